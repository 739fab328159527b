// Layout of the title's side menu and of the settings window its first entry opens.
#include <array>
#include <string>

#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "meta/tujian_manager.h"
#include "presentation/kai_guan_manager.h"
#include "ui/menu_layer.h"
#include "ui/screen_builders.h"
#include "ui/shezhi_manager.h"
#include "ui/side_menu.h"
#include "ui/ui_an_contorl.h"
#include "ui/ui_kit.h"

namespace screens {

using engine::Color;
using engine::Vec2;
using ui_kit::ButtonRole;
using ui_kit::Image;
using ui_kit::Label;
namespace {

// Builds the settings window, the title's sliding side menu and the slide-in of two title widgets.
// The windows are built first, and the drawer's entries look them up through their static
// instances when clicked, so no pointer to them is stored here. The drawer and its toggle button
// go into the menu layer, while the components that move them sit on the title itself. Positions
// are given to those components as start and end pairs, which have to agree with the layout.
constexpr Vec2 kC{0.5f, 0.5f};

// The settings' language buttons: choice type and the language's own name (a table row, so
// the glyph check covers it).
struct LanguageButton {
  int type;
  const char* key;
};
// The order here is just the order of the buttons, while the number is what chooseLanguage
// receives. Rows can be moved freely as long as each number stays with its key; the numbers must
// also differ, since they form the button names.
constexpr std::array<LanguageButton, 10> kLanguages = {{{8, "LangChinese"},
                                                        {0, "LangEnglish"},
                                                        {4, "LangSpanish"},
                                                        {3, "LangPortuguese"},
                                                        {5, "LangFrench"},
                                                        {9, "LangItalian"},
                                                        {1, "LangTurkish"},
                                                        {2, "LangArabic"},
                                                        {10, "LangIndonesian"},
                                                        {11, "LangThai"}}};

// One labelled on/off row for the sound kind given in `which`. The knob is placed in the on
// position, and the component gets the knob, the track and both track pictures before
// BuildSettings activates the window.
void Switch(engine::GameObject& panel, const std::string& name, const std::string& key,
            const std::string& text, YinxiaoMeiju which, float y) {
  auto& row = ui_kit::Node(panel, name, {0.5f, 1}, {0, y}, {720, 120});
  Label(row, "I18n_" + key, T(key, text), 52, kC, {-170, 0}, {360, 90}, 3);
  auto& track = Image(row, "Track", "ui/btn_primary", kC, {200, 0}, {230, 110});
  track.type = engine::UiImage::Type::Sliced;
  // The button component sits on this image, so it has to receive touches.
  track.raycast_target = true;
  auto& knob = Image(track.game_object(), "Qiu", "ui/knob", kC, {KaiGuanManager::kOnX, 0}, {96, 96});
  auto& sw = row.add_component<KaiGuanManager>();
  sw.qiu = &knob.game_object();
  sw.beijing = &track;
  sw.open = engine::Picture("ui/btn_primary");
  sw.close = engine::Picture("ui/bar_back");
  sw.isYinxiaoOrYinyue = which;
  track.game_object().add_component<engine::UiButton>().on_click = [&sw] {
    ui_kit::PlayClick();
    sw.setOnOrOff();
  };
}

void BuildSettings(engine::GameObject& popups) {
  Window w = MakeWindow(popups, "Shezhi", "ZhezhaoSz", "Settings", "设置", 1220);
  auto& mgr = w.root->add_component<ShezhiManager>();
  mgr.window = w.root;
  mgr.backdrop = w.backdrop;
  mgr.group = w.group;
  Switch(*w.panel, "Yinxiao", "Sound", "音效", YinxiaoMeiju::yinxiao, -220);
  Switch(*w.panel, "Yinyue", "Music", "音乐", YinxiaoMeiju::yinyue, -360);
  Image(*w.panel, "Line", "ui/line", {0.5f, 1}, {0, -450}, {720, 12});
  Label(*w.panel, "I18n_Language", T("Language", "语言"), 52, {0.5f, 1}, {0, -520}, {720, 80}, 3);
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    const LanguageButton& l = kLanguages[i];
    // Two columns filled row by row, where i / 2 is an integer division: i = 3 gives x = 185 and y
    // = -750. The tenth button ends 1162 below the top of a panel 1220 high, so another row needs
    // a taller panel.
    const float x = i % 2 == 0 ? -185.0f : 185.0f;
    const float y = -630.0f - 120.0f * static_cast<float>(i / 2);
    // The key doubles as the fallback text, so without a table the button reads, for example,
    // "LangThai".
    auto& b =
        ui_kit::Button(*w.panel, "Yuyan" + std::to_string(l.type), ButtonRole::Secondary,
                       std::string("I18n_") + l.key, T(l.key, l.key), {0.5f, 1}, {x, y}, {340, 104}, 44);
    const int type = l.type;
    b.on_click = [&mgr, type] { mgr.chooseLanguage(type); };
    auto& mark = Image(b.game_object(), "Xuanzhong", "ui/dot", {0, 0.5f}, {40, 4}, {40, 40});
    // The two lists are filled in step: the mark at an index belongs to the type at the same
    // index.
    mgr.languageTypes.push_back(type);
    mgr.languageMarks.push_back(&mark.game_object());
  }
  CloseCross(*w.panel).on_click = [&mgr] { mgr.close(); };
  w.root->set_active(true);  // the switches read their saved state once
  w.root->set_active(false);
  w.backdrop->set_active(false);
}

}  // namespace

void BuildSideMenu(engine::GameObject& title, engine::GameObject& popups) {
  BuildSettings(popups);
  BuildHandbook(popups);
  // The menu layer exists once BuildMenuLayer has run. Without its manager the title takes its
  // place, and the search for "Tili" below then goes through the title's own children.
  engine::GameObject* layer = JianCeManager::instance ? JianCeManager::instance->jiance : &title;

  // Starts out of sight: 420 wide and centred at x = -230 from the left edge, it spans -440 to
  // -20. Open, at x = 250, it spans 40 to 460. The start value below repeats this position, so
  // change both together.
  auto& drawer = ui_kit::Panel(*layer, "Caidan", {0, 0.5f}, {-230, 330}, {420, 340}).game_object();
  auto& menu = title.add_component<CemianCaidanManager>();
  menu.caidan = &drawer;
  menu.start = {-230, 330};
  menu.end = {250, 330};
  struct Entry {
    const char* name;
    const char* key;
    const char* text;
    // A plain function pointer, so the entries' lambdas cannot capture anything; they check the
    // window's instance at the click instead.
    void (*open)();
  };
  const Entry entries[] = {
      {"OpenShezhi", "Settings", "设置",
       [] {
         if (ShezhiManager::instance) ShezhiManager::instance->open();
       }},
      {"OpenTujian", "Handbook", "病毒图鉴",
       [] {
         ui_kit::PlayClick();
         if (TujianManager::instance) TujianManager::instance->OpenLayer();
       }},
  };
  // Entries sit at y = 75 and -75 in a drawer 340 high. A third would land at -225, below the
  // drawer's edge at -170, so adding one means a new height and start value.
  float y = 75;
  for (const Entry& e : entries) {
    ui_kit::Button(drawer, e.name, ButtonRole::Secondary, std::string("I18n_") + e.key, T(e.key, e.text), kC,
                   {0, y}, {340, 120}, 48)
        .on_click = e.open;
    y -= 150;
  }
  auto& toggle = ui_kit::Button(*layer, "CaidanBtn", ButtonRole::Secondary, "I18n_Menu", T("Menu", "菜单"),
                                {0, 1}, {120, -360}, {200, 110}, 44);
  toggle.on_click = [&menu] {
    ui_kit::PlayClick();
    menu.openOrCloseCaidan();
  };

  // The stamina counter drops in from above and the menu button from the left as the menu opens.
  auto& slides = title.add_component<UiAnContorl>();
  for (engine::GameObject* c : layer->children())
    if (c->name() == "Tili") slides.zhuangtai = c;
  // Without a "Tili" child the counter's slide is left unset, while the menu button still gets its
  // own.
  if (slides.zhuangtai) {
    // The resting place is read from the layout, so moving the counter needs no change here.
    slides.end = slides.zhuangtai->get_component<engine::RectTransform>()->anchored_position;
    slides.start = slides.end + Vec2{0, 260};
  }
  slides.zhuangtaiSx = &toggle.game_object();
  slides.endSx = toggle.game_object().get_component<engine::RectTransform>()->anchored_position;
  // From x = 120 this gives -200, and a button 200 wide then spans -300 to -100, wholly beyond the
  // left edge.
  slides.startSx = slides.endSx - Vec2{320, 0};
}

}  // namespace screens
