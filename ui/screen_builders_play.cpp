// Layout of the HUD, its banners and bars, the title, the menu layer and the coin counter.
#include <string>

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "engine/ui_tween.h"
#include "flow/virus_game_mrg.h"
#include "i18n/read_text_config.h"
#include "save/data_manager.h"
#include "save/player_data_manager.h"
#include "ui/guanqia_show_manager.h"
#include "ui/menu_layer.h"
#include "ui/progress_widgets.h"
#include "ui/screen_builders.h"
#include "ui/ui_coin_panel.h"
#include "ui/ui_kit.h"
#include "ui/ui_main_panel.h"
#include "ui/ui_tittle_panel.h"

namespace screens {

using engine::Color;
using engine::Vec2;
using ui_kit::Image;
using ui_kit::Label;
using ui_kit::Node;
// Creates the play-side UI in code: the builders make nodes on a canvas, then store raw pointers
// to them in the components that drive them at run time. The HUD, title and coin panel roots are
// switched off first, wired, and switched on afterwards, so activation finds the panel's pointers
// in place. Singletons tie the builders together: the wave banner is handed over through
// BociShow::instance, whose component the HUD builder adds, so the HUD has to be built before the
// banners. The menu layer passes its badge to VirusGameMrg and a counter to DataManager if these
// exist.
constexpr Vec2 kC{0.5f, 0.5f};

// Falls back when the text table does not exist or lacks the key, so the builders can run without
// any loaded text. The result is a copy made at the call: a label built from it does not follow a
// later change of the table by itself.
std::string T(std::string_view key, const std::string& fallback) {
  if (auto* t = ReadTextConfig::_instance; t && t->HasText("UI", key)) return t->GetText("UI", key);
  return fallback;
}

engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int sort_order) {
  auto& canvas = scene.create(name);
  canvas.add_component<engine::UiCanvas>().sort_order = sort_order;
  return canvas;
}

namespace {

// The title's level badge rests here; it shrinks into the HUD's level strip (at the top, this
// small) when a run starts.
constexpr Vec2 kBadgeAt{0, 150};
// Shared by the HUD's level strip and the badge's guanqiaLayout, so the badge ends where the strip
// is. Change it here rather than at one of the uses.
constexpr float kHudStripY = 880;
// Fits the badge to the strip: its width of 800 times 0.45 is 360, the strip's width. Resizing
// either node means working this out again.
constexpr float kBadgeInHud = 0.45f;
constexpr float kArrowX = 230;

// A counter box: panel, icon at its left, number text.
engine::UiText& Counter(engine::GameObject& parent, const std::string& name, const std::string& icon, Vec2 at,
                        engine::GameObject** box_out) {
  // Both children hang on the box's left edge. The icon covers 24 to 92 and the text 100 to 310 of
  // the 330 width, so a wider icon would run into the number.
  auto& box = ui_kit::Panel(parent, name, kC, at, {330, 100}).game_object();
  box.get_component<engine::UiImage>()->raycast_target = false;
  Image(box, "Icon", icon, {0, 0.5f}, {58, 0}, {68, 68});
  auto& text = Label(box, "Text", "0", 56, {0, 0.5f}, {205, 0}, {210, 80}, 3);
  text.align = engine::TextAlign::Left;
  text.wrap = false;
  // Optional result: the Atk counter passes null because it needs just the text.
  if (box_out) *box_out = &box;
  return text;
}

}  // namespace

// Works in two stages. UIMainPanel is added and wired while the root is off, then the root is
// switched on; the wave, experience, boss and combo components join the already active object and
// get their pointers straight after. A new UIMainPanel field belongs before that switch.
UIMainPanel& BuildHud(engine::GameObject& canvas) {
  auto& root = ui_kit::Fill(canvas, "UIMainPanel");
  root.set_active(false);
  auto& group = root.add_component<engine::UiGroup>();
  group.alpha = 0;
  // With alpha 0 the HUD is invisible although its root ends up active, and the unseen group does
  // not block input. The panel receives the group as _canvasGroup to change this.
  group.blocks_input = false;
  auto& band =
      Image(root, "TopBand", "white", {0.5f, 1}, {0, -125}, {1080, 250}, Color::hex(0x0B1026, 0.55f));
  (void)band;

  engine::GameObject* coin_box = nullptr;
  auto& coin_text = Counter(root, "LevelCoin", "ui/coin", {-345, 880}, &coin_box);
  // The exact count, kept for whoever reads it; the box shows the compact one.
  auto& exact = Label(*coin_box, "Jinbi", "0", 32, kC, {0, -70}, {300, 40}, 2);
  exact.game_object().set_active(false);

  // Level strip: previous, current and next level.
  auto& strip = Node(root, "Guanqia", kC, {0, kHudStripY}, {360, 110});
  // The flag picks the picture and the size, nothing else. With centres 125 apart, the middle tile
  // ends at 48 and a side tile begins at 87, which leaves 39 for the 22-wide arrow at 64.
  auto tile = [&](const char* name, float x, bool current) -> engine::GameObject& {
    auto& t = Image(strip, name, current ? "ui/tile_current" : "ui/tile", kC, {x, 0},
                    current ? Vec2{96, 96} : Vec2{76, 76})
                  .game_object();
    return t;
  };
  auto& tl = tile("GuanqiaL", -125, false);
  auto& tc = tile("GuanqiaC", 0, true);
  auto& tr = tile("GuanqiaR", 125, false);
  auto number = [](engine::GameObject& t, float size) -> engine::UiText& {
    auto& n = Label(t, "Wenzi", "1", size, kC, {0, 0}, {90, 70}, 3);
    n.wrap = false;
    return n;
  };
  auto skull = [](engine::GameObject& t) -> engine::GameObject& {
    return Image(t, "Kulou", "ui/skull", {0.5f, 1}, {0, 8}, {50, 50}).game_object();
  };
  auto& ja = Image(strip, "JiantouL", "ui/arrow", kC, {-64, 0}, {22, 28}).game_object();
  auto& jb = Image(strip, "JiantouR", "ui/arrow", kC, {64, 0}, {22, 28}).game_object();

  engine::GameObject* wave_box = nullptr;
  auto& wave_text = Counter(root, "Wave", "ui/skull", {345, 880}, &wave_box);
  wave_text.style.size = 48;

  auto& exp_lv = Label(root, "Lv", "等级 1", 36, kC, {-400, 772}, {200, 50}, 3);
  exp_lv.color = Color::hex(0xFFD54A);
  // Bar returns the image that fills, not the frame around it; the frame is its parent. The
  // picture is 8 smaller than the bar in both directions, a rim of 4 on each side.
  auto& exp =
      ui_kit::Bar(root, "Jingyan",
                  ui_kit::BarPicture(canvas.context(), Color::hex(0xFFE27A), Color::hex(0xF2A900), {692, 22}),
                  kC, {60, 772}, {700, 30});

  std::vector<engine::UiImage*> icons;
  for (int i = 0; i < 2; ++i) {
    auto& icon =
        Image(root, "BuffShow" + std::to_string(i), "ui/perk_icon0", kC, {-470.0f + 80 * i, 690}, {70, 70});
    icon.game_object().set_active(false);
    icons.push_back(&icon);
  }

  auto& energy =
      ui_kit::Bar(root, "Energy",
                  ui_kit::BarPicture(canvas.context(), Color::hex(0x9FF5FF), Color::hex(0x22B8E0), {752, 40}),
                  kC, {30, -880}, {760, 48});
  Image(root, "EnergyIcon", "ui/bolt", kC, {-405, -880}, {70, 70});
  // Placed on the bar's frame instead of the filling image, so the text is centred on the whole
  // bar; without a parent it goes on the root.
  auto& percent = Label(energy.game_object().parent() ? *energy.game_object().parent() : root, "Percent",
                        "0%", 36, kC, {0, 0}, {300, 44}, 3);
  auto& full = Label(root, "Quankai", T("FullPower", "火力全开"), 56, kC, {30, -815}, {600, 70}, 4);
  full.color = Color::hex(0xFFD54A);
  full.style.outline_color = Color::hex(0x8A2A00);
  full.game_object().set_active(false);

  auto& warning_title =
      Label(root, "WarningTitle", T("SwarmIncoming", "大量病毒入侵"), 72, kC, {0, 350}, {900, 100}, 5);
  warning_title.color = Color::hex(0xFF6B6B);
  auto& warning = Image(root, "Warning", "ui/skull", kC, {0, 470}, {120, 120}).game_object();

  auto& coins = ui_kit::Fill(root, "CoinParent");

  auto& panel = root.add_component<UIMainPanel>();
  panel._coinBg = coin_box;
  panel.coinParent = &coins;
  panel._coinText = &coin_text;
  panel.jinbi = &exact;
  panel.progressText = &percent;
  panel.progressImage = &energy;
  panel.quankai = &full.game_object();
  panel.warning = &warning;
  panel.warningTitle = &warning_title.game_object();
  panel.warningText = &warning_title;
  panel._canvasGroup = &group;
  panel.guanqiaL = &tl;
  panel.guanqiaC = &tc;
  panel.guanqiaR = &tr;
  panel.jiantouL = &ja;
  panel.jiantouR = &jb;
  panel.wenziL = &number(tl, 40);
  panel.wenziC = &number(tc, 50);
  panel.wenziR = &number(tr, 40);
  panel.kulouL = &skull(tl);
  panel.kulouC = &skull(tc);
  panel.kulouR = &skull(tr);
  panel.guanqia = &strip;
  panel.buffShow = icons;
  // An index here is not the number in the picture's name: 1 holds perk_icon2 and 2 holds
  // perk_icon1. Sorting the names would change what an index picks.
  panel.hljList = {"ui/perk_icon0", "ui/perk_icon2", "ui/perk_icon1"};
  root.set_active(true);

  auto& boci = wave_box->add_component<BociShow>();
  boci.bociuWenben = &wave_text;
  // Has to follow the line that sets the text pointer. The banner fields img and bannerText are
  // still unset here; BuildBanners fills them in later.
  boci.setMsgWenben();

  auto& jy = root.add_component<JingyanZhi>();
  jy.lv = &exp_lv;
  jy.jyantiao = &exp;

  auto& boss = Node(root, "BossBar", kC, {0, 690}, {760, 70});
  Image(boss, "Skull", "ui/skull", kC, {-300, 0}, {72, 72});
  auto& boss_fill =
      ui_kit::Bar(boss, "Bar",
                  ui_kit::BarPicture(canvas.context(), Color::hex(0xFF8A8A), Color::hex(0xC62828), {572, 28}),
                  kC, {30, 0}, {580, 36});
  // Sits on the root, not on the boss node: that node is switched off below, and a component on it
  // would be switched off too.
  auto& boss_bar = root.add_component<BossXueTiaoManager>();
  boss_bar.xuetiao = &boss;
  boss_bar.jinduT = &boss_fill;
  boss_fill.fill_amount = 1;
  boss.set_active(false);

  auto& combo_parent = ui_kit::Fill(root, "ComboParent");
  root.add_component<ComboM>().shengcWz = &combo_parent;
  return panel;
}

// Leaves both banners hidden. Without a BociShow the wave banner is still created, but no
// component gets hold of it. JiesuanTishi is put on the canvas so that hiding its banner does not
// switch off the component as well.
void BuildBanners(engine::GameObject& canvas) {
  auto& wave = Image(canvas, "BociBanner", "ui/banner_diyibo", kC, {0, 260}, {720, 170});
  wave.type = engine::UiImage::Type::Sliced;
  auto& wave_text = Label(wave.game_object(), "Text", "第一波", 80, kC, {0, 6}, {640, 110}, 5);
  wave.game_object().set_active(false);
  if (BociShow::instance) {
    BociShow::instance->img = &wave;
    BociShow::instance->bannerText = &wave_text;
  }

  auto& cleared = Image(canvas, "JiesuanTishi", "ui/banner_jiaomie", kC, {0, 260}, {800, 170});
  cleared.type = engine::UiImage::Type::Sliced;
  auto& cleared_text = Label(cleared.game_object(), "Text", "", 72, kC, {0, 6}, {720, 110}, 5);
  auto& tishi = canvas.add_component<JiesuanTishi>();
  tishi.img = &cleared;
  tishi.text = &cleared_text;
  tishi.banner = &cleared.game_object();
  cleared.game_object().set_active(false);
}

UITittlePanel& BuildTitle(engine::GameObject& canvas) {
  auto& root = ui_kit::Fill(canvas, "UITittlePanel");
  root.set_active(false);
  auto& rays = Image(root, "RotateBg", "ui/rays", kC, {0, 500}, {1500, 1500});
  auto& logo = Node(root, "TitleBg", kC, {0, UITittlePanel::kTitleHiddenY}, {1000, 360});
  auto& name = Label(logo, "Logo", "SPLITFIRE", 132, kC, {0, 10}, {1000, 170}, 7);
  name.style.outline_color = Color::hex(0x1B2A8A);
  auto& sub = Label(logo, "Sub", "分裂火力 · VIRUS BLASTER", 44, kC, {0, -105}, {900, 60}, 3);
  sub.color = Color::hex(0x9FD8FF);
  // A filled image with amount 0 draws nothing; raising the amount uncovers the line, so at 0.5
  // the 760-wide middle one shows 380.
  auto line = [&](const char* n, float y, float w) -> engine::UiImage& {
    auto& l = Image(logo, n, "ui/line", kC, {0, y}, {w, 12});
    l.type = engine::UiImage::Type::Filled;
    l.fill_amount = 0;
    return l;
  };
  auto& mid = line("Line", -62, 760);
  auto& top = line("TopLine", 118, 520);
  auto& bottom = line("BottomLine", -150, 520);
  auto& top_dot = Image(logo, "TopCircle", "ui/dot", kC, {0, 118}, {32, 32}).game_object();
  auto& bottom_dot = Image(logo, "BottomCircle", "ui/dot", kC, {0, -150}, {32, 32}).game_object();

  auto& fill =
      ui_kit::Bar(root, "Progress",
                  ui_kit::BarPicture(canvas.context(), Color::hex(0x8DF0B0), Color::hex(0x1FA45A), {692, 36}),
                  kC, {0, -720}, {700, 44});
  // Relies on Bar nesting the filling image in a frame object. The panel can then treat the bar
  // and its number as one node.
  auto& progress_bg = *fill.game_object().parent();
  auto& num = Label(progress_bg, "Num", "0%", 36, kC, {0, 0}, {300, 44}, 3);
  auto& tip = Label(root, "I18n_Loading", T("Loading", "加载中…"), 44, kC, {0, -650}, {700, 60}, 3);
  tip.color = Color::hex(0xC9D6FF);

  auto& panel = root.add_component<UITittlePanel>();
  panel._rotateBg = &rays.game_object();
  panel._titleBg = &logo;
  panel.lineImage = &mid;
  panel.topLineImage = &top;
  panel.bottonLineImage = &bottom;
  panel.topCircle = &top_dot;
  panel.bottomCircle = &bottom_dot;
  panel._progressBar = &fill;
  panel._progressNum = &num;
  panel._progressBg = &progress_bg;
  panel.tipObj = &tip.game_object();
  root.set_active(true);
  rays.game_object().set_active(false);
  return panel;
}

// Makes the counter in its final column but at the hidden height, so sliding it into view changes
// y alone.
UICoinPanel& BuildCoinPanel(engine::GameObject& canvas) {
  auto& root = ui_kit::Fill(canvas, "UICoinPanel");
  root.set_active(false);
  engine::GameObject* box = nullptr;
  auto& text = Counter(root, "CoinBg", "ui/coin", {UICoinPanel::kShown.x, UICoinPanel::kHiddenY}, &box);
  auto& coins = ui_kit::Fill(root, "CoinParent");
  auto& panel = root.add_component<UICoinPanel>();
  panel._coinBg = box;
  panel._coinText = &text;
  panel.coinParent = &coins;
  root.set_active(true);
  return panel;
}

// Builds the start menu and, beside it on the canvas, the level badge, and leaves both hidden.
// BuildShop finds this layer through JianCeManager and hangs its panel there, so the menu has to
// be built before the shop.
void BuildMenuLayer(engine::GameObject& canvas) {
  auto& layer = Node(canvas, "Jiance", kC, {0, 0}, {1080, 1920});
  layer.set_active(false);
  engine::GameObject* tili_box = nullptr;
  auto& tili = Counter(layer, "Tili", "ui/bolt", {300, 860}, &tili_box);
  // The ship's shot power, across from the diamonds: what the fire-power upgrades bought.
  auto& atk = Counter(layer, "Atk", "ui/arrow_up", {-300, 740}, nullptr);
  if (DataManager* data = DataManager::Instance()) data->atk = &atk;

  // On the canvas, not in the menu layer: the flow shows and hides it, and it must stay up
  // while it shrinks into the HUD after the menu has gone.
  auto& badge = Node(canvas, "GuanqiaBadge", kC, kBadgeAt, {800, 300});
  auto& level_label = Label(badge, "Level", "", 64, kC, {0, 110}, {700, 90}, 4);
  level_label.color = Color::hex(0xFFFFFF);
  auto& map = Node(badge, "Fulei", kC, {0, -20}, {800, 160});
  auto& dian = Image(badge, "Dian", "ui/dot", kC, {-290, -20}, {24, 24}).game_object();

  auto& start = ui_kit::Button(layer, "StartButton", ui_kit::ButtonRole::Primary, "I18n_Start",
                               T("Start", "开始游戏"), kC, {0, -600}, {560, 160}, 72);
  start.on_click = [] {
    ui_kit::PlayClick();
    // Looked up at the tap, not at build time, so the button also works with a flow object created
    // after the menu.
    if (VirusGameMrg::instance) VirusGameMrg::instance->playGamer();
  };
  auto& cost = Node(start.game_object(), "Cost", {1, 0.5f}, {-70, 8}, {110, 60});
  Image(cost, "Bolt", "ui/bolt", kC, {-22, 0}, {48, 48});
  Label(cost, "N", "3", 40, kC, {24, 0}, {50, 50}, 3);
  auto& hint = Label(layer, "I18n_TapToStart", T("TapToStart", "点击开始"), 36, kC, {0, -720}, {600, 50}, 2);
  hint.color = Color::hex(0xC9D6FF);

  auto& menu = canvas.add_component<JianCeManager>();
  menu.jiance = &layer;
  menu.tiliText = &tili;

  auto& levels = badge.add_component<GuanqiaShowManager>();
  levels.fulei = &map;
  levels.dian = &dian;
  // One brief activation after the wiring, then off again: the layer's content is switched on once
  // during the build, and the menu still starts hidden.
  layer.set_active(true);
  layer.set_active(false);
  badge.set_active(false);

  // The title's level badge: "Level N" over the map, refreshed whenever the badge is shown.
  struct BadgeText : engine::Component {
    engine::UiText* text = nullptr;
    // Rebuilds the text on every frame, so a new level or text table shows without anyone
    // notifying the label. For a stored level of 7 the marker in 第{0}关 is found at byte 3, its
    // three bytes are replaced, and the label reads 第7关.
    void on_frame() override {
      if (text) {
        std::string pattern = T("LevelNumber", "第{0}关");
        auto at = pattern.find("{0}");
        std::string level = std::to_string(PlayerDataManager::Instance().Data.currGuanqia);
        // A pattern without the marker still shows the level, because the number is appended.
        text->text = at == std::string::npos ? pattern + level : pattern.replace(at, 3, level);
      }
    }
  };
  badge.add_component<BadgeText>().text = &level_label;

  // The arrow hint beside the level name, nudging left at it while the title is up.
  auto& arrow = Image(badge, "Zuojiantou", "ui/arrow", kC, {kArrowX, 110}, {40, 48}).game_object();
  arrow.get_component<engine::RectTransform>()->set_rotation(180);
  arrow.get_component<engine::UiImage>()->raycast_target = false;
  // Half a second from 230 to 206 and the same back, repeating without end. The target derives
  // from kArrowX, so the swing moves with the arrow.
  engine::tween_anchored_x(*arrow.get_component<engine::RectTransform>(), kArrowX - 24, 0.5f)
      .set_ease(engine::Ease::InOutQuad)
      .set_loops(-1, engine::LoopType::Yoyo);
  arrow.set_active(false);

  // The arrow has its own switch: showing the badge alone does not show it.
  if (auto* flow = VirusGameMrg::instance) {
    flow->guanqia = &badge;
    flow->zuojiantou = &arrow;
    // Out of the HUD's level strip at the top, to its place above the upgrades, at full size.
    flow->guanqiaLayout = {kBadgeAt, {0, kHudStripY}, kHudStripY, 0, 1, kBadgeInHud};
  }
}

}  // namespace screens
