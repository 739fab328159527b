// The intro dialogue: one line per tap over its own picture; the tap after the last line
// closes it. The record keeps that it is still to be seen (`isKaichangbai`) until the last
// line has been shown.
#pragma once

#include <string>
#include <vector>

#include "engine/picture.h"
#include "foundation/mono.h"

namespace engine {
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

class KaichangbaiManager final : public Mono {
 public:
  static inline KaichangbaiManager* instance = nullptr;
  engine::GameObject* panel = nullptr;
  std::vector<std::string> duihuaList;  // text table keys of the lines
  std::vector<engine::Picture> beijList;
  int youbiao = 0;
  bool shifouwanc = false;
  engine::UiText* wenben = nullptr;
  engine::UiImage* beij = nullptr;

  void OpenLayer();
  void qiehuanNext();
  bool IsOpen() const;

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
};
