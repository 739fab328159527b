// Layout of the weapon shop: the weapon panel sliding up over the lower title (today's offer,
// a 3 x 3 grid of weapon cells, the selected weapon's upgrades), the purchase confirmation,
// the try-out popup and the special tip. Every screen of it sits on the title canvas, below
// the error tip, so that a refusal shows over the window that caused it.
#include <string>

#include "engine/context.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_mrg.h"
#include "meta/fuwuqi_manager.h"
#include "meta/jiaoyi_chuang_manager.h"
#include "meta/shop_manager.h"
#include "player/virus_player.h"
#include "save/data_manager.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "ui/error_manager.h"
#include "ui/menu_layer.h"
#include "ui/screen_builders.h"
#include "ui/shop_screens.h"
#include "ui/show_and_hide_manager.h"
#include "ui/show_and_hide_wepen_manager.h"
#include "ui/ui_kit.h"
#include "ui/ui_tittle_panel.h"
#include "ui/weapon_pictures.h"

namespace screens {

using engine::Color;
using engine::Vec2;
using ui_kit::ButtonRole;
using ui_kit::Image;
using ui_kit::Label;
using ui_kit::Node;

namespace {

// Builds the weapon shop in the menu layer and its popups on the canvas. BuildShop creates the
// offer strip, an empty grid and the upgrade buttons, then gives ShowAndHideWepenManager the
// pointers and MakeCell, the factory for the grid's cells. A weapon's slot number is the shared
// key: it indexes the save's fuwuqiList, the pictures, the names and the feature texts. Several
// instances are looked up once during the build, so the title and the menu have to exist first for
// their parts to be hidden while the shop is open.
constexpr Vec2 kC{0.5f, 0.5f};
// The grid steps by 300 and 182, so this size leaves 10 between columns and 8 between rows.
constexpr Vec2 kCell{290, 174};

// Returns a reference to the live save, not a copy, so each call sees current coins and levels.
PlayerSave& Record() { return PlayerDataManager::Instance().Data; }

std::string WeaponName(int slot) {
  static const char* kNames[] = {"战机",     "能量球",   "炮弹",     "双激光", "追踪导弹",
                                 "猎杀僚机", "护卫僚机", "重磅炸弹", "旋刃"};
  // The text key uses the slot as given, while the modulo wraps the fallback index at kSlots. The
  // table has nine names, so raising kSlots beyond that needs more of them.
  return T("Weapon" + std::to_string(slot), kNames[slot % weapon_pictures::kSlots]);
}

// A price with its currency icon.
engine::UiText& Price(engine::GameObject& parent, const std::string& icon, Vec2 at, float size) {
  // Sizes and offsets scale with the font size. At 40 the row is 184 by 52, with a 46 icon at -48
  // and a 120-wide number at 36. The number is returned; its parent is the row, which is how
  // MakeCell moves the whole price.
  auto& row = Node(parent, "Jiage", kC, at, {size * 4.6f, size * 1.3f});
  Image(row, "Icon", icon, kC, {-size * 1.2f, 0}, {size * 1.15f, size * 1.15f}).raycast_target = false;
  auto& n = Label(row, "N", "0", size, kC, {size * 0.9f, 0}, {size * 3, size * 1.25f}, 3);
  n.wrap = false;
  return n;
}

// Builds one weapon cell in its locked look and lets resetMsg adjust it to the save at the end.
// Two buttons share the area: the cell's own selects the weapon, and the one on the lock cover
// opens the purchase.
FuwuqiManager& MakeCell(engine::GameObject& grid, int slot) {
  // The remainder gives the column and the division the row, counted from the top left. Slot 5 is
  // column 2, row 1, so x is 300 and y is 8.
  const float x = -300.0f + 300.0f * static_cast<float>(slot % 3);
  const float y = 190.0f - 182.0f * static_cast<float>(slot / 3);
  auto& cell = Node(grid, "Fuwuqi" + std::to_string(slot), kC, {x, y}, kCell);
  auto& bg = cell.add_component<engine::UiImage>(engine::Picture(weapon_pictures::kLockedCell));
  bg.type = engine::UiImage::Type::Sliced;
  auto& select = cell.add_component<engine::UiButton>();
  select.target_graphic = &bg;
  auto& icon = Image(cell, "Zhanshi", weapon_pictures::Icon(slot), kC, {0, 16}, {106, 106});
  icon.raycast_target = false;
  auto& name = Label(cell, "Mingzi", WeaponName(slot), 32, kC, {0, -60}, {270, 42}, 3);
  name.wrap = false;
  // Reaches 7 beyond the cell on each side, which still fits the gaps of 10 and 8. It ignores
  // taps, since it would otherwise cover the select button.
  auto& frame = Image(cell, "Xuanzhong", weapon_pictures::kFrame, kC, {0, 0}, kCell + Vec2{14, 14});
  frame.type = engine::UiImage::Type::Sliced;
  frame.raycast_target = false;

  // Covers the cell of a weapon not owned: the lock and its price, and the buy button.
  auto& lock = Node(cell, "Suo", kC, {0, 0}, kCell);
  auto& shade = lock.add_component<engine::UiImage>(engine::Picture(weapon_pictures::kShade));
  shade.type = engine::UiImage::Type::Sliced;
  auto& buy = lock.add_component<engine::UiButton>();
  buy.target_graphic = &shade;
  Image(lock, "Lock", weapon_pictures::kLock, {0, 1}, {34, -32}, {48, 48}).raycast_target = false;
  auto& price = Price(lock, "ui/diamond", {0, 0}, 36);
  // Price anchors its row to the centre. Once the anchor is moved to the top right corner, the
  // position counts from there, so it has to be set again.
  price.game_object().parent()->get_component<engine::RectTransform>()->set_anchors({1, 1}, {1, 1});
  price.game_object().parent()->get_component<engine::RectTransform>()->anchored_position = {-72, -30};
  // A slot beyond the end of the save's list gets a price of 0 instead of an out-of-range read.
  price.text = std::to_string(static_cast<int>(slot < static_cast<int>(Record().fuwuqiList.size())
                                                   ? Record().fuwuqiList[static_cast<std::size_t>(slot)].jiage
                                                   : 0));
  auto& hint = Label(cell, "JiesuoTishi", "", 28, kC, {0, -64}, {270, 40}, 2);

  auto& c = cell.add_component<FuwuqiManager>();
  c.wuqiBean = slot;
  c.wepenType = slot;
  c.zhanshi = &icon;
  c.bg = &bg;
  c.yijiesuo = weapon_pictures::kOwnedCell;
  c.weijiesuo = weapon_pictures::kLockedCell;
  c.zhezhaoSuo = &lock;
  c.xuanzhongK = &frame.game_object();
  c.jiesuoTishi = &hint;
  select.on_click = [&c] { c.changePlayer(); };
  buy.on_click = [&c] { c.dakaJiaoyi(); };
  // Has to stay last, after the pointers and pictures it may need have been assigned.
  c.resetMsg();
  return c;
}

// One weapon upgrade: its name, "[Lv.N]", the value and the price in coins.
struct UpgradeButton {
  engine::UiButton* button;
  engine::UiText* level;
  engine::UiText* value;
  engine::UiText* price;
  engine::GameObject* hint;
};

UpgradeButton MakeUpgrade(engine::GameObject& parent, const std::string& name, const std::string& key,
                          const std::string& fallback, float x) {
  UpgradeButton u{};
  u.button = &ui_kit::Button(parent, name, ButtonRole::Secondary, "I18n_" + key, T(key, fallback), kC,
                             {x, -452}, {470, 140}, 40);
  // Relies on the button's first child being its face; the extra texts go there so that they
  // belong to the button's visible part.
  engine::GameObject& face = *u.button->game_object().children().front();
  if (auto* rt = ui_kit::ButtonLabel(*u.button)->game_object().get_component<engine::RectTransform>()) {
    // Turns the label into a 50-high strip along the top edge, 40 narrower than its parent, which
    // frees the lower part for the level and the price.
    rt->set_anchors({0, 1}, {1, 1});
    rt->pivot = {0.5f, 1};
    rt->anchored_position = {0, -8};
    rt->size_delta = {-40, 50};
  }
  u.level = &Label(face, "Lv", "[Lv.1]", 36, kC, {-110, -30}, {170, 46}, 3);
  u.level->color = Color::hex(0xFFD54A);
  u.level->wrap = false;
  u.value = &Label(face, "Zhi", "1", 34, {1, 1}, {-70, -36}, {110, 40}, 3);
  u.value->color = Color::hex(0xB8FFB0);
  u.value->wrap = false;
  u.price = &Price(face, "ui/coin", {95, -30}, 40);
  auto& hint = Image(face, "Tishi", "ui/arrow_up", {1, 1}, {-14, -6}, {52, 52});
  hint.raycast_target = false;
  // Hidden until WeaponUpgradeHints finds the upgrade affordable.
  hint.game_object().set_active(false);
  u.hint = &hint.game_object();
  return u;
}

// The upgrade buttons' hints: the coins would pay for the next level of the selected weapon.
struct WeaponUpgradeHints : engine::Component {
  engine::GameObject* atk = nullptr;
  engine::GameObject* sheshu = nullptr;
  // Compares the coins with the price of the next level on every frame, so a purchase, new coins
  // or another selection shows up without a notification. Having exactly the price counts as
  // enough. Without a valid weapon s is null, and both hints go off.
  void on_frame() override {
    const PlayerSave& r = Record();
    const ShowAndHideWepenManager* panel = ShowAndHideWepenManager::instance;
    const int slot = panel ? panel->suoyin : -1;
    // Slot 0 is excluded along with -1, which stands for a missing panel, so the hints stay off
    // for both. The upper bound protects the list access below.
    const bool ok = slot > 0 && slot < static_cast<int>(r.fuwuqiList.size());
    const FuwuqiBean* s = ok ? &r.fuwuqiList[static_cast<std::size_t>(slot)] : nullptr;
    if (atk) atk->set_active(s && r.jinbi >= UpgradePrice(s->atkLv));
    if (sheshu) sheshu->set_active(s && r.jinbi >= UpgradePrice(s->sheshuLv));
  }
};

// A popup's root, its backdrop and content; the component is attached by the caller.
struct Popup {
  engine::GameObject* root;
  engine::UiImage* mask;
  engine::GameObject* content;
  engine::GameObject* card;
};

// Mask and content are switched off separately from the root. When a builder later activates the
// root, nothing appears yet; the attached component gets the two nodes through Attach and can show
// them.
Popup MakePopup(engine::GameObject& canvas, const std::string& name, Vec2 card_size) {
  auto& root = ui_kit::Fill(canvas, name);
  root.set_active(false);
  auto& m = ui_kit::Fill(root, "Mask");
  auto& mask = m.add_component<engine::UiImage>(engine::Picture("white"), Color::hex(0x050816, 0.78f));
  m.set_active(false);
  auto& content = Node(root, "Content", kC, {0, 0}, {1080, 1920});
  content.set_active(false);
  auto& card = ui_kit::Panel(content, "Panel", kC, {0, 40}, card_size).game_object();
  return {&root, &mask, &content, &card};
}

// T has to offer layerType, mask and activeLayer. Call it while the root is still off, so that
// these are set before the activation.
template <class T>
T& Attach(const Popup& p) {
  auto& c = p.root->add_component<T>();
  c.layerType = UIBase::LayerType::Scale;
  c.mask = p.mask;
  c.activeLayer = p.content;
  return c;
}

engine::UiButton& Close(engine::GameObject& card, Vec2 size, const std::function<void()>& close) {
  auto& b = ui_kit::Button(card, "Guanbi", ButtonRole::Close, "X", "✕", {1, 1}, {-58, -58}, {96, 96}, 48);
  b.on_click = close;
  (void)size;
  return b;
}

// The weapon picture, the empty name and the price of 0 are starting values; the manager holds
// pointers to all three. The purchase itself is left to queren, and quxiao handles the refusal.
void BuildConfirmation(engine::GameObject& canvas) {
  Popup p = MakePopup(canvas, "JiaoyiChuangManager", {820, 760});
  engine::GameObject& card = *p.card;
  Label(card, "I18n_BuyWeapon", T("BuyWeapon", "购买武器"), 64, {0.5f, 1}, {0, -80}, {700, 90}, 4);
  auto& icon = Image(card, "Tubiao", weapon_pictures::Icon(1), kC, {0, 110}, {200, 200});
  auto& name = Label(card, "Mingzi", "", 52, kC, {0, -30}, {700, 70}, 3);
  name.color = Color::hex(0xFFD54A);
  auto& price = Price(card, "ui/diamond", {0, -115}, 56);
  auto& mgr = Attach<JiaoyiChuangManager>(p);
  mgr.jiage = &price;
  mgr.mingzi = &name;
  mgr.tubiao = &icon;
  ui_kit::Button(card, "Quxiao", ButtonRole::Secondary, "I18n_ShopCancel", T("ShopCancel", "取消"), kC,
                 {-190, -270}, {320, 130}, 52)
      .on_click = [&mgr] { mgr.quxiao(); };
  ui_kit::Button(card, "Queren", ButtonRole::Primary, "I18n_Buy", T("Buy", "购买"), kC, {190, -270},
                 {320, 130}, 52)
      .on_click = [&mgr] { mgr.queren(); };
  p.root->set_active(true);
}

// The text is fixed at build time, so the component gets no labels of its own, and the one button
// just closes the layer.
void BuildSpecialTip(engine::GameObject& canvas) {
  Popup p = MakePopup(canvas, "TishiTeshuJiemain", {820, 620});
  engine::GameObject& card = *p.card;
  Label(card, "I18n_SpecialWeapon", T("SpecialWeapon", "特殊武器"), 64, {0.5f, 1}, {0, -80}, {700, 90}, 4);
  auto& body =
      Label(card, "I18n_SpecialWeaponTip", T("SpecialWeaponTip", "该武器不在商店出售，请留意每日试用。"), 42,
            kC, {0, 20}, {700, 200}, 2);
  body.wrap = true;
  body.color = Color::hex(0xC9D6FF);
  auto& mgr = Attach<TishiTeshuJiemain>(p);
  ui_kit::Button(card, "Zhidaole", ButtonRole::Primary, "I18n_ShopOk", T("ShopOk", "确定"), kC, {0, -200},
                 {360, 130}, 52)
      .on_click = [&mgr] {
    ui_kit::PlayClick();
    mgr.CloseLayer();
  };
  p.root->set_active(true);
}

// Splits the work between two components: the manager owns the window, its price and its mark,
// while the trial carries out the try-out and the purchase and holds the picture. The trial is
// captured by reference, so it has to live as long as the buttons.
void BuildTryOutPopup(engine::GameObject& canvas, ShiyongJaince& trial) {
  Popup p = MakePopup(canvas, "ShiyongTanchuangManager", {860, 900});
  engine::GameObject& card = *p.card;
  Label(card, "I18n_DailyTryOut", T("DailyTryOut", "今日试用"), 64, {0.5f, 1}, {0, -80}, {700, 90}, 4);
  auto& picture = Image(card, "Tanchuangfeiji", weapon_pictures::Icon(ShopManager::OfferSlot()), kC, {0, 160},
                        {240, 240});
  auto& note = Label(card, "I18n_TryOutNote", T("TryOutNote", "试用一关"), 40, kC, {0, -5}, {760, 60}, 2);
  note.color = Color::hex(0xC9D6FF);
  auto& mgr = Attach<ShiyongTanchuangManager>(p);
  auto& try_button = ui_kit::Button(card, "Shiyong", ButtonRole::Reward, "I18n_TryOut", T("TryOut", "试用"),
                                    kC, {-195, -250}, {340, 140}, 52);
  engine::GameObject& face = *try_button.game_object().children().front();
  if (auto* rt = ui_kit::ButtonLabel(try_button)->game_object().get_component<engine::RectTransform>()) {
    // Makes room for the mark. On a face 340 wide the label shrinks to 220 and, shifted by 36,
    // begins at -74, just right of the mark, which ends at -76.
    rt->size_delta = {-120, -10};
    rt->anchored_position = {36, 0};
  }
  auto& mark = Image(face, "Tubiao", weapon_pictures::kFreeMark, {0, 0.5f}, {58, 0}, {72, 72});
  mark.raycast_target = false;
  try_button.on_click = [&trial] { trial.mianfeishiyoing(); };
  auto& buy = ui_kit::Button(card, "Goumai", ButtonRole::Primary, "I18n_Buy", T("Buy", "购买"), kC,
                             {195, -250}, {340, 140}, 52);
  buy.on_click = [&trial] { trial.goumaijiesuo(); };
  auto& price = Price(card, "ui/diamond", {195, -120}, 44);
  Close(card, {}, [&mgr] {
    ui_kit::PlayClick();
    mgr.CloseLayer();
  });
  mgr.jiage = &price;
  // The manager can swap this image between the two pictures given next, the free mark and the
  // advert mark.
  mgr.shiyong = &mark;
  mgr.feiguanggao = weapon_pictures::kFreeMark;
  mgr.guanggao = weapon_pictures::kAdMark;
  trial.tanchuangfeiji = &picture;
  p.root->set_active(true);
}

}  // namespace

void BuildShop(engine::GameObject& canvas) {
  weapon_pictures::Register(canvas.context());
  // Uses the menu layer if the menu has been built, otherwise the canvas, so the shop can be
  // created without a menu.
  engine::GameObject& layer =
      JianCeManager::instance && JianCeManager::instance->jiance ? *JianCeManager::instance->jiance : canvas;
  // The layer is switched on for the build and put back at the end, so building the shop changes
  // nothing about whether the menu is showing.
  const bool was_active = layer.active_self();
  layer.set_active(true);

  auto& trial_holder = Node(canvas, "ShiyongJaince", kC, {0, 0}, {10, 10});
  auto& trial = trial_holder.add_component<ShiyongJaince>();
  // These lists leave out slot 0: entry 0 holds the picture of slot 1, so the slot is the index
  // plus one.
  for (int s = 0; s + 1 < weapon_pictures::kSlots; ++s) {
    trial.tubiao.push_back(weapon_pictures::Icon(s + 1));
    trial.zhujiemiantubiao.push_back(weapon_pictures::Icon(s + 1));
  }

  // The entry first: the panel covers it while open.
  BuildShopEntry(layer);
  auto& panel = ui_kit::Panel(layer, "ShowAndHideWepenManager", kC, {0, ShowAndHideWepenManager::kPanelOpenY},
                              {1060, 1080}, weapon_pictures::kPanel)
                    .game_object();
  auto& head = Label(panel, "I18n_Weapons", T("Weapons", "武器"), 64, {0, 1}, {200, -60}, {340, 80}, 4);
  head.align = engine::TextAlign::Left;
  auto& gems = ui_kit::Panel(panel, "FuwuqiZhuanshi", {1, 1}, {-330, -62}, {300, 90}).game_object();
  gems.get_component<engine::UiImage>()->raycast_target = false;
  Image(gems, "Icon", "ui/diamond", {0, 0.5f}, {52, 0}, {60, 60});
  auto& gem_count = Label(gems, "ZhuanshiNum", "0", 48, {0, 0.5f}, {180, 0}, {200, 70}, 3);
  gem_count.align = engine::TextAlign::Left;
  gem_count.wrap = false;

  // Today's offer, at the top of the panel.
  auto& strip_root = Node(panel, "ShopManager", kC, {0, 350}, {1000, 140});
  auto& strip =
      ui_kit::Panel(strip_root, "Strip", kC, {0, 0}, {1000, 140}, weapon_pictures::kStrip).game_object();
  auto& offer = Image(strip, "ZhanshiFeiji", weapon_pictures::Icon(ShopManager::OfferSlot()), {0, 0.5f},
                      {90, 0}, {112, 112});
  auto& offer_title =
      Label(strip, "I18n_DailyTryOut", T("DailyTryOut", "今日试用"), 40, {0, 0.5f}, {300, 26}, {230, 56}, 3);
  offer_title.color = Color::hex(0xFFE27A);
  auto& offer_price = Price(strip, "ui/diamond", {-195, -32}, 38);
  auto& shop = strip_root.add_component<ShopManager>();
  shop.zhanshiFeiji = &offer;
  shop.shiyongFjjiage = &offer_price;
  shop.activeLayer = &strip;
  auto& try_ad = ui_kit::Button(strip, "ShangdianShiyong", ButtonRole::Reward, "I18n_TryOut",
                                T("TryOut", "试用"), {1, 0.5f}, {-370, 0}, {230, 104}, 42);
  engine::GameObject& try_face = *try_ad.game_object().children().front();
  if (auto* rt = ui_kit::ButtonLabel(try_ad)->game_object().get_component<engine::RectTransform>()) {
    rt->size_delta = {-100, -10};
    rt->anchored_position = {30, 0};
  }
  Image(try_face, "Ad", weapon_pictures::kAdMark, {0, 0.5f}, {46, 0}, {56, 56}).raycast_target = false;
  try_ad.on_click = [&shop] { shop.shangshangdianshiyong(); };
  ui_kit::Button(strip, "ShopGoumai", ButtonRole::Primary, "I18n_Buy", T("Buy", "购买"), {1, 0.5f}, {-125, 0},
                 {210, 104}, 42)
      .on_click = [&shop] { shop.goumaijiesuo(); };

  // Stays empty here; the manager receives it as cellParent together with makeCell.
  auto& grid = Node(panel, "Grid", kC, {0, -20}, {960, 600});

  // The selected weapon: its name, what it does, and its two upgrades.
  auto& name = Label(panel, "XuanzhongMingzi", "", 44, kC, {0, -303}, {900, 54}, 3);
  name.color = Color::hex(0xFFD54A);
  // One label per slot, stacked on the same spot and all hidden, so at most one should be switched
  // on at a time. The order is the slot order, which DataManager's tezheng takes over.
  std::vector<engine::GameObject*> features;
  for (int s = 0; s < weapon_pictures::kSlots; ++s) {
    const std::string key = "WeaponFeature" + std::to_string(s);
    auto& f = Label(panel, "I18n_" + key, T(key, ""), 32, kC, {0, -348}, {960, 40}, 2);
    f.color = Color::hex(0xC9D6FF);
    f.game_object().set_active(false);
    features.push_back(&f.game_object());
  }
  UpgradeButton atk = MakeUpgrade(panel, "UpAtk", "WeaponPower", "威力", -250);
  UpgradeButton rate = MakeUpgrade(panel, "UpSheshu", "FireRate", "射速", 250);

  auto& mgr = panel.add_component<ShowAndHideWepenManager>();
  mgr.plan = &panel;
  mgr.cellParent = &grid;
  mgr.makeCell = MakeCell;
  mgr.mingzi = &name;
  mgr.atkLv = atk.level;
  mgr.sheshuLv = rate.level;
  mgr.atk = atk.value;
  mgr.sheshu = rate.value;
  mgr.atkJiage = atk.price;
  mgr.sheshuJiage = rate.price;
  atk.button->on_click = [&mgr] { mgr.upHuoli(); };
  rate.button->on_click = [&mgr] { mgr.upShesu(); };
  auto& hints = panel.add_component<WeaponUpgradeHints>();
  hints.atk = atk.hint;
  hints.sheshu = rate.hint;
  // showOrHidePlan works in both directions, so without the IsOpen test a request to close would
  // open a closed panel.
  shop.closeShop = [&mgr] {
    if (mgr.IsOpen()) mgr.showOrHidePlan();
  };
  auto& close =
      ui_kit::Button(panel, "CloseWeapons", ButtonRole::Close, "X", "✕", {1, 1}, {-64, -62}, {100, 100}, 52);
  close.on_click = [&mgr] {
    ui_kit::PlayClick();
    mgr.showOrHidePlan();
  };
  // The ship rises into the freed space above the panel to show the weapon it carries.
  if (UITittlePanel::instance && UITittlePanel::instance->_titleBg)
    mgr.hideWhileOpen.push_back(UITittlePanel::instance->_titleBg);
  // The badge belongs to the flow object and is added just when the menu builder has already
  // stored it there; one assigned later would stay visible behind the panel.
  if (VirusGameMrg::instance && VirusGameMrg::instance->guanqia)
    mgr.hideWhileOpen.push_back(VirusGameMrg::instance->guanqia);
  if (ShowAndHideManager::instance && ShowAndHideManager::instance->plan)
    mgr.hideWhileOpen.push_back(ShowAndHideManager::instance->plan);

  if (PlayerMsgData::instance) {
    PlayerMsgData::instance->fuwuqiZhuanshiText = &gem_count;
  }
  if (DataManager* data = DataManager::Instance()) {
    data->tezheng = features;
    // The title's ship is the game's: its mounts are the weapons that re-read a bought rate.
    if (VirusPlayer::instance) data->liaojList = VirusPlayer::instance->_weaponList;
    // Emptied first, so a second build does not append a second set. Unlike the trial's lists this
    // one starts at slot 0, so the index is the slot itself.
    data->zhujitu.clear();
    for (int s = 0; s < weapon_pictures::kSlots; ++s) data->zhujitu.push_back(weapon_pictures::Icon(s));
  }
  shop.sr = PlayerMsgData::instance ? PlayerMsgData::instance->shipImg : nullptr;
  // Switched off after the wiring and before the layer gets its old state back, so the panel is
  // closed when the menu next appears.
  panel.set_active(false);
  layer.set_active(was_active);

  // The popups go on the canvas after the rest, so they lie above the shop panel and do not vanish
  // with the menu layer.
  BuildConfirmation(canvas);
  BuildSpecialTip(canvas);
  BuildTryOutPopup(canvas, trial);
  // Refusals show over the window that caused them.
  if (ErrorManager::instance && ErrorManager::instance->parant)
    ErrorManager::instance->parant->set_as_last_sibling();
}

}  // namespace screens
