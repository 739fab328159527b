// The handbook screens: the list of seventeen kinds on two pages (TujianManager, one cell
// TujianZileiManager per entry) and the detail page of a met kind with its diamond reward
// (TujianMsgManager).
#pragma once

#include <array>
#include <string>

#include "foundation/mono.h"

namespace engine {
class GameObject;
class UiButton;
class UiGroup;
class UiImage;
class UiText;
class Context;
}  // namespace engine

// Shows a window with its backdrop, fading it in.
struct TujianWindow {
  engine::GameObject* root = nullptr;
  engine::GameObject* backdrop = nullptr;
  engine::UiGroup* group = nullptr;
  void Show(bool show) const;
};

class TujianZileiManager final : public Mono {
 public:
  int bingduMsg = 0;  // the entry's handbook id
  engine::GameObject* yijiesuoMokuai = nullptr;
  engine::GameObject* weijiesuoMokuai = nullptr;
  engine::UiText* bdName = nullptr;
  engine::UiImage* bingduTu = nullptr;
  engine::UiImage* jindu = nullptr;

  void setMsg(int id) {
    bingduMsg = id;
    initMsg();
  }
  void initMsg();
  void openMsg();
};

class TujianManager final : public Mono {
 public:
  static inline TujianManager* instance = nullptr;
  static constexpr int kPerPage = 9;
  TujianWindow window;
  std::array<TujianZileiManager*, kPerPage> tjList{};
  int yeshu = 1;
  engine::UiText* yeshuWenben = nullptr;

  void OpenLayer();
  void CloseLayer();
  void initTujianList();
  void shangyiye();
  void xiayiye();
  bool IsOpen() const;

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
};

class TujianMsgManager final : public Mono {
 public:
  static inline TujianMsgManager* instance = nullptr;
  TujianWindow window;
  int bdModel = 0;
  engine::UiText* direnAn = nullptr;
  engine::UiImage* bingduTu = nullptr;
  engine::UiText* texing = nullptr;
  engine::UiText* zhishi = nullptr;
  engine::UiText* zuanshiShul = nullptr;
  engine::UiText* jinduWenben = nullptr;
  engine::UiImage* jindutiao = nullptr;
  engine::UiButton* lingqu = nullptr;
  int claims = 0;  // rewards paid in this process
  int opened = 0;  // pages shown in this process

  void OpenLayer(int id);
  void CloseLayer();
  void initMsg();
  void huoquBongduzhuanshi();
  void clicks();
  bool IsOpen() const;

 protected:
  void on_create() override;
  void on_destroy() override;
};

// The handbook picture of entry `id`: the kind's own silhouette.
std::string TujianPicture(int id, engine::Context& context);
