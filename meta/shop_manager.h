// The daily try-out offer: ShopManager is the offer strip of the weapon panel (try it through
// an ad, or buy it); ShiyongJaince is the offer's icon on the title, which runs the try-out
// and its purchase; ShiyongTanchuangManager is the try-out popup behind that icon. A try-out
// puts today's weapon on the ship for one level without owning it.
#pragma once

#include <string>
#include <vector>

#include "ui/ui_base.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

class ShopManager final : public UIBase {
 public:
  static inline ShopManager* instance = nullptr;

  engine::UiImage* sr = nullptr;            // the ship's picture in the menu
  engine::UiImage* zhanshiFeiji = nullptr;  // the offer's picture
  engine::UiText* shiyongFjjiage = nullptr;
  // Closes the shop (the weapon panel it sits in); unset, the panel's own close runs.
  std::function<void()> closeShop;

  // Today's offer: a weapon slot.
  static int OfferSlot();

  using UIBase::OpenLayer;
  void OpenLayer(std::function<void()> action) override;
  void shangshangdianshiyong();
  void shiyongwuqi();
  void shiyongWq();
  void goumaijiesuo();
  // The end of a try-out, when its level ends.
  void huanyuan();

 protected:
  void on_create() override {
    UIBase::on_create();
    instance = this;
  }
  void on_destroy() override;
};

class ShiyongJaince final : public Mono {
 public:
  static inline ShiyongJaince* instance = nullptr;

  std::vector<std::string> tubiao;            // offer pictures by `suijiFeiji`
  std::vector<std::string> zhujiemiantubiao;  // menu icons by `suijiFeiji`
  engine::UiImage* zhujiemian = nullptr;
  engine::UiImage* tanchuangfeiji = nullptr;
  int shopAdTryOuts = 0;  // try-outs the weapon panel's offer strip got through an ad, this run

  // The popup's try button: the first try-out is free, later ones are watched for.
  void mianfeishiyoing();
  void shiyongs();
  void goumaijiesuo();
  void ShowOffer();

 protected:
  void on_create() override;
  void on_destroy() override;
  void on_start() override { ShowOffer(); }
};

class ShiyongTanchuangManager final : public UIBase {
 public:
  static inline ShiyongTanchuangManager* instance = nullptr;

  engine::UiText* jiage = nullptr;
  engine::UiImage* shiyong = nullptr;
  std::string feiguanggao;  // the try button's picture while it is free
  std::string guanggao;     // and once an ad is asked for

  using UIBase::OpenLayer;
  void OpenLayer(std::function<void()> action) override;
  void resetTu();

 protected:
  void on_create() override {
    UIBase::on_create();
    instance = this;
  }
  void on_destroy() override {
    if (instance == this) instance = nullptr;
  }
};
