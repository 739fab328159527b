/*
 * Drives the handbook's list and the detail page opened from a met cell. Both read entries
 * straight from the save record and redraw from it, so neither keeps a copy of the progress.
 * Opening the list syncs the record before the cells are filled. The claim button and the rewarded
 * ad both end in TujianMsgManager::clicks, which pays, saves and refreshes the page, the list and
 * the balances.
 */
#include "meta/tujian_manager.h"

#include <string>

#include "enemy/virus_sprite.h"
#include "enemy/virus_tool.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "meta/tujian_data.h"
#include "presentation/rewarded_ad.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "ui/ui_kit.h"

namespace {

PlayerSave& Record() { return PlayerDataManager::Instance().Data; }

// The pointer goes into the record's vector, so it must not be kept across a SyncTujian call,
// which may grow the list and move its entries.
const BingduBean* Entry(int id) {
  const auto& list = Record().bingduMsgList;
  if (id < 0 || id >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(id)];
}

// Before the first claim progress runs to the kill target, after it to the later target.
int Target(const BingduBean& b) { return b.isLingqu ? b.maxYijq : b.max; }
// A target of zero or less gives a full bar instead of a division by zero. Otherwise 3 kills of 10
// give 0.3, and anything beyond the target stays at 1.
float Fill(const BingduBean& b) {
  const int target = Target(b);
  return target > 0 ? std::min(1.0f, static_cast<float>(b.curr) / static_cast<float>(target)) : 1.0f;
}

}  // namespace

// Searches the whole kind table, not only the kinds met; an id without a kind gets the skull.
std::string TujianPicture(int id, engine::Context& context) {
  for (const auto& row : splitfire::VirusTool::Kinds())
    if (row.handbookId == id)
      return splitfire::BaseVirusSprite::PictureName(std::string(row.name), id % 9, context);
  return "ui/skull";
}

void TujianWindow::Show(bool show) const {
  if (root) root->set_active(show);
  if (backdrop) backdrop->set_active(show);
  if (show && group) {
    // The local pointer lets the tween's functions hold the group itself and not this window
    // struct. The tween comes from the root's context, so a window with a group must have a root
    // as well.
    engine::UiGroup* g = group;
    // Starts from fully transparent, so every opening fades in again; hiding is immediate.
    g->alpha = 0;
    root->context()
        .tweens()
        .to([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1, 0.3f)
        .set_real_time();
  }
}

// An id with no entry is treated like a kind not yet met, so the cell shows its locked part.
void TujianZileiManager::initMsg() {
  const BingduBean* b = Entry(bingduMsg);
  const bool met = b && b->isjiesuo;
  if (yijiesuoMokuai) yijiesuoMokuai->set_active(met);
  if (weijiesuoMokuai) weijiesuoMokuai->set_active(!met);
  if (!met) return;
  if (bdName) bdName->text = b->bingduName.value_or("");
  if (bingduTu) bingduTu->picture = engine::Picture(TujianPicture(bingduMsg, context()));
  if (jindu) jindu->fill_amount = Fill(*b);
}

void TujianZileiManager::openMsg() {
  ui_kit::PlayClick();
  const BingduBean* b = Entry(bingduMsg);
  // Checks the entry again, because the click can also land on a cell whose kind is still locked.
  if (b && b->isjiesuo && TujianMsgManager::instance) TujianMsgManager::instance->OpenLayer(bingduMsg);
}

void TujianManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

bool TujianManager::IsOpen() const { return window.root && window.root->active_self(); }

void TujianManager::OpenLayer() {
  // Must come before the cells are filled: until the list has grown, missing slots read as null.
  // The save is written only when the sync changed something.
  if (SyncTujian(Record())) PlayerDataManager::Instance().SaveData();
  window.Show(true);
  initTujianList();
}

void TujianManager::CloseLayer() {
  ui_kit::PlayClick();
  window.Show(false);
}

void TujianManager::initTujianList() {
  // Page 1 covers ids 0 to 8 and page 2 ids 9 to 17. Id 17 is past the last slot, so the ninth
  // cell of page 2 is hidden.
  const int first = (yeshu - 1) * kPerPage;
  for (int i = 0; i < kPerPage; ++i) {
    TujianZileiManager* cell = tjList[static_cast<std::size_t>(i)];
    if (!cell) continue;
    const int id = first + i;
    cell->game_object().set_active(id < kTujianSlots);
    if (id < kTujianSlots) cell->setMsg(id);
  }
  if (yeshuWenben) yeshuWenben->text = std::to_string(yeshu) + " / 2";
}

// The page buttons step between exactly two pages, matching seventeen slots at nine a page. A
// larger kTujianSlots would need changes here, in xiayiye and in the page text.
void TujianManager::shangyiye() {
  ui_kit::PlayClick();
  if (yeshu == 1) return;
  yeshu = 1;
  initTujianList();
}

void TujianManager::xiayiye() {
  ui_kit::PlayClick();
  if (yeshu == 2) return;
  yeshu = 2;
  initTujianList();
}

void TujianMsgManager::on_create() {
  instance = this;
  // The handbook's ad pays what the page's claim pays.
  GugeGuanggaoManager::SetHandler(GuanggaoType::huoquzuanshi, [] {
    if (instance) instance->clicks();
  });
}

void TujianMsgManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

bool TujianMsgManager::IsOpen() const { return window.root && window.root->active_self(); }

void TujianMsgManager::OpenLayer(int id) {
  // Set before initMsg, which draws this entry; later claims pay the same one.
  bdModel = id;
  ++opened;
  initMsg();
  window.Show(true);
}

void TujianMsgManager::CloseLayer() {
  ui_kit::PlayClick();
  window.Show(false);
}

void TujianMsgManager::initMsg() {
  const BingduBean* b = Entry(bdModel);
  if (!b) return;
  if (direnAn) direnAn->text = b->bingduName.value_or("");
  if (bingduTu) bingduTu->picture = engine::Picture(TujianPicture(bdModel, context()));
  if (texing) texing->text = b->texing.value_or("");
  // A tip is picked anew on every redraw, so it can change after a claim as well as on opening.
  const auto& tips = Record().suijiCitiao;
  if (zhishi)
    zhishi->text = tips.empty() ? ""
                                : tips[static_cast<std::size_t>(
                                      context().cosmetic_random().range(0, static_cast<int>(tips.size())))];
  // Follows the same choice as TujianPay, so the number shown is what the next claim pays.
  if (zuanshiShul) zuanshiShul->text = std::to_string(b->isLingqu ? b->zhuanshi : b->chushijiangli);
  if (jinduWenben) jinduWenben->text = std::to_string(b->curr) + " / " + std::to_string(Target(*b));
  if (jindutiao) jindutiao->fill_amount = Fill(*b);
  if (lingqu) {
    const bool claimable = TujianClaimable(*b);
    lingqu->interactable = claimable;
    // A refused claim looks it: the button fades back.
    auto* g = lingqu->game_object().get_component<engine::UiGroup>();
    // Added only when the button has none, so later redraws reuse the same group.
    if (!g) g = &lingqu->game_object().add_component<engine::UiGroup>();
    g->alpha = claimable ? 1.0f : 0.45f;
  }
}

void TujianMsgManager::huoquBongduzhuanshi() {
  ui_kit::PlayClick();
  const BingduBean* b = Entry(bdModel);
  if (b && TujianClaimable(*b)) clicks();
}

// The ad comes here without the button's check, so TujianPay's own test is what stops a payment
// for an entry that is not claimable. Nothing is saved or redrawn when it pays nothing.
void TujianMsgManager::clicks() {
  if (TujianPay(Record(), bdModel) == 0) return;
  ++claims;
  PlayerDataManager::Instance().SaveData();
  initMsg();
  if (TujianManager::instance) TujianManager::instance->initTujianList();
  if (PlayerMsgData::instance) PlayerMsgData::instance->resetPlayerZhuanshiTili();
}
