/*
 * Lets the player pick one of three perks and applies it to the save or the HUD. OpenLayer calls
 * tingzhisheji, draws the perks and shows them; Select moves the choice; ok applies it, adds it to
 * JiangliTanchuangPlan and closes. CloseLayer moves the banner on by one, calls playG and then
 * kaishisheji, which ends the pause begun on opening. The slots of citiaoList and the chosen index
 * dangqianXuze tie these steps together.
 */
#include "meta/sw_buff_manager.h"

#include "engine/context.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_mrg.h"
#include "i18n/read_text_config.h"
#include "meta/citiao_table.h"
#include "meta/jiangli_tanchuang_plan.h"
#include "save/player_data_manager.h"
#include "ui/progress_widgets.h"
#include "ui/ui_kit.h"
#include "ui/ui_main_panel.h"
#include "waves/virus_mrg.h"

namespace {

PlayerSave& Record() { return PlayerDataManager::Instance().Data; }

// The key is the perk's id and the field name, such as "PWUP002_biaoti"; when no such text is
// loaded, the perk's own saved text is used.
std::string Looked(const CitiaoBean& perk, const char* field, const SaveString& fallback) {
  std::string key = perk.CitiaoId.value_or("") + "_" + field;
  if (auto* t = ReadTextConfig::_instance; t && t->HasText("UI", key)) return t->GetText("UI", key);
  return fallback.value_or("");
}

}  // namespace

void SwBuffManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

// Each picture array here follows this order: hongse 0, lanse 1, everything else 2.
int SwBuffManager::ColourIndex(CitiaoLeixing leixing) {
  return leixing == CitiaoLeixing::hongse ? 0 : leixing == CitiaoLeixing::lanse ? 1 : 2;
}

std::string SwBuffManager::Title(const CitiaoBean& perk) { return Looked(perk, "biaoti", perk.biaoti); }
std::string SwBuffManager::Description(const CitiaoBean& perk) {
  return Looked(perk, "miaoshu", perk.miaoshu);
}

void SwBuffManager::OpenLayer() {
  UIBase::OpenLayer();
  if (VirusGameMrg::instance) VirusGameMrg::instance->tingzhisheji();
  PlayerSave& record = Record();
  if (FillCitiaoList(record)) PlayerDataManager::Instance().SaveData();
  // A copy, because the draw below erases from it and the saved list has to stay whole.
  allCt = record.citiaoList;
  engine::Random& random = context().random();
  for (int slot = 0; slot < 3 && !allCt.empty(); ++slot) {
    int i = random.range(0, static_cast<int>(allCt.size()));
    citiaoList[slot] = allCt[i];
    // Erasing the drawn entry keeps it from being drawn again for another slot. The loop stops
    // early when the list holds fewer than three.
    allCt.erase(allCt.begin() + i);
  }
  for (int slot = 0; slot < 3; ++slot) ShowSlot(slot);
  shengchengTu();
  ShowFrames();
}

void SwBuffManager::ShowSlot(int slot) {
  const CitiaoBean& perk = citiaoList[slot];
  if (biaoti[slot]) biaoti[slot]->text = Title(perk);
  if (miaoshu[slot]) miaoshu[slot]->text = Description(perk);
}

void SwBuffManager::shengchengTu() {
  for (int slot = 0; slot < 3; ++slot) {
    int c = ColourIndex(citiaoList[slot].leixing);
    if (imgList[slot]) imgList[slot]->picture = iconPictures[c];
    if (imgList2[slot]) imgList2[slot]->picture = iconPictures2[c];
  }
}

void SwBuffManager::ShowFrames() {
  // All three frames are redrawn, not just the new choice, so that the card chosen before loses
  // its mark.
  for (int slot = 0; slot < 3; ++slot) {
    if (!xuanzetuList[slot]) continue;
    int c = ColourIndex(citiaoList[slot].leixing);
    xuanzetuList[slot]->picture = slot == dangqianXuze ? xuanzhong[c] : weixuanzhong[c];
  }
  // Only the chosen card carries the large picture, in its perk's colour.
  for (int slot = 0; slot < 3; ++slot) {
    engine::UiImage* big = hljDaList[slot];
    if (!big) continue;
    big->game_object().set_active(slot == dangqianXuze);
    big->picture = daPictures[ColourIndex(citiaoList[slot].leixing)];
  }
}

void SwBuffManager::Select(int slot) {
  ui_kit::PlayClick();
  dangqianXuze = slot;
  ShowSlot(slot);
  shengchengTu();
  ShowFrames();
}

void SwBuffManager::ok() {
  // Once the layer is closed a further press does nothing, so a perk cannot be applied twice.
  if (!isOpen) return;
  ui_kit::PlayClick();
  chuliBuff();
  if (JiangliTanchuangPlan::instance)
    JiangliTanchuangPlan::instance->citiaoB.push_back(citiaoList[dangqianXuze]);
  CloseLayer();
}

void SwBuffManager::chuliBuff() {
  // Ids are compared as exact strings: "PWUP0010" matches but "PWUP010" would not. A missing or
  // unlisted id changes nothing and skips the save.
  const std::string id = citiaoList[dangqianXuze].CitiaoId.value_or("");
  PlayerSave& record = Record();
  bool changed = true;
  if (id == "PWUP002") {
    // This perk only raises the HUD's value, so there is nothing in the record to write.
    changed = false;
    if (auto* hud = UIMainPanel::instance) {
      hud->nenglzhi += 0.3f;
      hud->gengxinJindu();
    }
  } else if (id == "PWUP003") {
    record.isAddDiaoluoli = true;
  } else if (id == "PWUP006") {
    // Adds up in the record: taking this perk twice raises shesu by 0.6, while the plain flags
    // stay simply true.
    record.shesu += 0.3;
    record.isOpenGit = true;
  } else if (id == "PWUP007") {
    record.isOpenFn = true;
  } else if (id == "PWUP008") {
    record.isOpenJrMohe = true;
  } else if (id == "PWUP009") {
    record.isOpenRonglu = true;
  } else if (id == "PWUP0010") {
    record.isOpenHuobao = true;
  } else if (id == "PWUP0012") {
    record.isOpenJiaota = true;
  } else {
    changed = false;
  }
  if (changed) PlayerDataManager::Instance().SaveData();
}

void SwBuffManager::CloseLayer() {
  // Closing moves the banner on and calls playG, so a second close must not get past this check.
  if (!isOpen) return;
  UIBase::CloseLayer();
  if (auto* banner = BociShow::instance) {
    banner->boci += 1;
    banner->Show();
  }
  splitfire::VirusMrg::Instance().playG();
  if (VirusGameMrg::instance) VirusGameMrg::instance->kaishisheji();
}
