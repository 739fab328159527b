// The perk choice between waves: three different perks drawn from the table on three cards
// coloured by their kind; picking one applies it, lists it for the level's settlement and
// starts the next wave.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "save/player_save.h"
#include "ui/ui_base.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

class SwBuffManager final : public UIBase {
 public:
  static inline SwBuffManager* instance = nullptr;

  std::array<CitiaoBean, 3> citiaoList{};
  std::vector<CitiaoBean> allCt;
  int dangqianXuze = 0;

  std::array<engine::UiText*, 3> biaoti{};
  std::array<engine::UiText*, 3> miaoshu{};
  std::array<engine::UiImage*, 3> xuanzetuList{};  // card frames
  std::array<engine::UiImage*, 3> imgList{};       // colour icon per card
  std::array<engine::UiImage*, 3> imgList2{};      // colour band under each card's title
  std::array<engine::UiImage*, 3> hljDaList{};     // the large colour picture of the chosen card
  std::array<engine::UiText*, 3> leixingText{};    // colour name under the title
  // Pictures by colour, in the order red, blue, gold.
  std::array<std::string, 3> xuanzhong{"ui/card0_on", "ui/card2_on", "ui/card1_on"};
  std::array<std::string, 3> weixuanzhong{"ui/card0", "ui/card2", "ui/card1"};
  std::array<std::string, 3> iconPictures{"ui/perk_icon0", "ui/perk_icon2", "ui/perk_icon1"};
  std::array<std::string, 3> iconPictures2{"ui/perk_band0", "ui/perk_band2", "ui/perk_band1"};
  std::array<std::string, 3> daPictures{"ui/perk_burst0", "ui/perk_burst2", "ui/perk_burst1"};

  using UIBase::CloseLayer;
  using UIBase::OpenLayer;
  void OpenLayer() override;
  void CloseLayer() override;
  void select1() { Select(0); }
  void select2() { Select(1); }
  void select3() { Select(2); }
  void ok();
  void chuliBuff();
  void shengchengTu();

  // Red, blue, gold order of the picture lists for a perk colour.
  static int ColourIndex(CitiaoLeixing leixing);
  // The perk's title and description in the current language (the table's text when missing).
  static std::string Title(const CitiaoBean& perk);
  static std::string Description(const CitiaoBean& perk);

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;

 private:
  void Select(int slot);
  void ShowSlot(int slot);
  void ShowFrames();
};
