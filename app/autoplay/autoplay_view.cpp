#include "app/autoplay/autoplay_view.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/context.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "ui/weapon_pictures.h"

namespace splitfire::autoplay {
namespace {

constexpr float kVirusBodyRadius = 0.5f;  // drawn radius of a virus at scale 1
// A fading panel is not pressed until it is (nearly) fully shown.
constexpr float kOpaqueEnough = 0.95f;

bool IsUnder(const engine::GameObject* hit, const engine::GameObject& button) {
  for (; hit; hit = hit->parent())
    if (hit == &button) return true;
  return false;
}

const RoleName* RoleOf(const engine::GameObject& o) {
  for (const auto& r : kRoleNames) {
    if (r.name != o.name()) continue;
    for (const engine::GameObject* up = o.parent(); up; up = up->parent())
      if (up->name() == r.panel) return &r;
  }
  return nullptr;
}

const engine::GameObject* Below(const engine::GameObject& o, std::string_view name) {
  for (const engine::GameObject* c : o.children()) {
    if (c->name() == name) return c;
    if (const engine::GameObject* found = Below(*c, name)) return found;
  }
  return nullptr;
}

// What an upgrade button says: "Lv.N", and a hint arrow when the coins would pay for it; other
// buttons carry the same kind of mark when they have something to give.
void ReadUpgrade(const engine::GameObject& o, SeenButton& seen) {
  const engine::GameObject* hint = Below(o, "Tishi");
  seen.hinted = hint && hint->active_in_hierarchy();
  const engine::GameObject* lv = Below(o, "Lv");
  const auto* text = lv ? lv->get_component<engine::UiText>() : nullptr;
  if (!text) return;
  const std::string& t = text->text;
  auto at = t.find_first_of("0123456789");
  if (at != std::string::npos) seen.level = std::atoi(t.c_str() + at);
}

int NumberIn(const engine::GameObject* o) {
  const auto* text = o ? o->get_component<engine::UiText>() : nullptr;
  if (!text) return -1;
  auto at = text->text.find_first_of("0123456789");
  return at == std::string::npos ? -1 : std::atoi(text->text.c_str() + at);
}

// A counter as it is written, short for large amounts ("1.2K"): read as a person would, the
// amount it says at least.
int AmountIn(const engine::GameObject* o) {
  const auto* text = o ? o->get_component<engine::UiText>() : nullptr;
  if (!text) return -1;
  const char* s = text->text.c_str();
  char* end = nullptr;
  const double n = std::strtod(s, &end);
  if (end == s) return -1;
  double scale = 1;
  if (*end == 'K') scale = 1e3;
  if (*end == 'M') scale = 1e6;
  if (*end == 'B') scale = 1e9;
  return static_cast<int>(std::min(n * scale, 2e9));
}

bool Shown(const engine::GameObject* o) { return o && o->active_in_hierarchy(); }

const engine::GameObject* WindowOf(const engine::GameObject& o, const RoleName& role) {
  const engine::GameObject* window = o.parent();
  while (window && window->name() != role.panel) window = window->parent();
  return window;
}

// What an exchange window says about the diamonds, read from the window the button is on.
void ReadExchange(const engine::GameObject& o, const RoleName& role, SeenButton& seen) {
  const engine::GameObject* window = WindowOf(o, role);
  if (!window) return;
  seen.owned = NumberIn(Below(*window, "Yongyou"));
  seen.chosen = NumberIn(Below(*window, "Zhuanshi"));
}

float GroupAlpha(const engine::GameObject& object) {
  float alpha = 1;
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (auto* g = o->get_component<engine::UiGroup>()) alpha *= g->alpha;
  return alpha;
}

struct Walker {
  engine::Context& context;
  engine::UiSystem* ui;
  Sight& out;
  // Buttons in sight, in the order met; whether each is covered is asked of the interface
  // once for all of them when the walk is over.
  struct Candidate {
    engine::GameObject* object;
    const RoleName* role;
    SeenButton seen;
  };
  std::vector<Candidate> candidates;

  void Visit(engine::GameObject& o) {
    if (!o.active_in_hierarchy()) return;  // pools keep most objects asleep: skip them whole
    if (o.compare_tag("Virus")) {
      auto p = o.transform().position();
      out.viruses.push_back({o.id(), {p.x, p.y}, kVirusBodyRadius * std::abs(o.transform().lossy_scale().x)});
    } else if (o.compare_tag("Nengliang")) {
      out.blocks.push_back(o.transform().position().xy());
    } else if (!out.ship && o.compare_tag("Player")) {
      auto p = o.transform().position();
      out.ship = true;
      out.ship_world = {p.x, p.y};
      out.ship_screen = out.view.world_to_screen(out.ship_world);
    } else if (ui) {
      // Views compare the length before the letters.
      const std::string_view name = o.name();
      if (name == std::string_view("ZhuanshiNum")) out.diamonds = AmountIn(&o);
      if (name == std::string_view("TitleZhuanshi")) out.title_diamonds = AmountIn(Below(o, "Text"));
      if (name == std::string_view("Yeshu")) out.handbook_page = NumberIn(&o);
      if (name.size() == 7 && name.starts_with("Yindao")) out.tutorial_pointer = name[6] - '0';
      if (MayHaveRole(name))
        if (const RoleName* role = RoleOf(o)) Button(o, *role);
    }
    // Most children are pooled objects asleep: they are passed without being read.
    const auto& children = o.children();
    const auto& awake = o.children_awake();
    for (std::size_t i = 0; i < children.size(); ++i)
      if (awake[i]) Visit(*children[i]);
  }

  void Button(engine::GameObject& o, const RoleName& role) {
    auto* button = o.get_component<engine::UiButton>();
    auto* rect = o.get_component<engine::RectTransform>();
    if (!button || !rect || !button->enabled() || !button->is_interactable()) return;
    if (GroupAlpha(o) < kOpaqueEnough) return;
    engine::Vec2 c[4];
    rect->screen_corners(c);
    SeenButton seen{role.role, role.slot, o.id(), {}, c[0], c[0]};
    for (auto& p : c) {
      seen.centre = seen.centre + p * 0.25f;
      seen.min = {std::min(seen.min.x, p.x), std::min(seen.min.y, p.y)};
      seen.max = {std::max(seen.max.x, p.x), std::max(seen.max.y, p.y)};
    }
    if (seen.max.x - seen.min.x < 4 || seen.max.y - seen.min.y < 4) return;  // shrunk away
    if (seen.centre.x < 0 || seen.centre.y < 0 || seen.centre.x > engine::kReferenceWidth ||
        seen.centre.y > engine::kReferenceHeight)
      return;
    candidates.push_back({&o, &role, seen});
  }

  void ReadUncovered() {
    std::vector<engine::Vec2> centres;
    for (const Candidate& c : candidates) centres.push_back(c.seen.centre);
    std::vector<engine::GameObject*> hits;
    ui->hit_test(centres, hits);
    for (std::size_t i = 0; i < candidates.size(); ++i)
      if (IsUnder(hits[i], *candidates[i].object))  // else covered by something else
        Read(*candidates[i].object, *candidates[i].role, candidates[i].seen);
  }

  void Read(const engine::GameObject& o, const RoleName& role, SeenButton seen) {
    switch (role.role) {
      case Role::Upgrade:
      case Role::WeaponUpgrade:
        ReadUpgrade(o, seen);
        break;
      case Role::WeaponsOpen:
        seen.hinted = Shown(Below(o, "Tishi"));
        break;
      case Role::TryOutOpen:
        seen.hinted = Shown(Below(o, "Mianfei"));  // the gift: a free try
        break;
      case Role::TryOutTake:
        if (const engine::GameObject* mark = Below(o, "Tubiao"))
          if (const auto* img = mark->get_component<engine::UiImage>())
            seen.hinted = img->picture.name == weapon_pictures::kFreeMark;
        break;
      case Role::WeaponBuy:
        seen.price = NumberIn(Below(o, "N"));
        break;
      case Role::OfferBuy:  // the price stands on the popup beside the button
        if (const engine::GameObject* window = WindowOf(o, role))
          if (const engine::GameObject* price = Below(*window, "Jiage"))
            seen.price = NumberIn(Below(*price, "N"));
        break;
      case Role::WeaponSelect:
        if (Shown(Below(o, "Suo"))) return;          // locked: the press would land on its lock
        seen.hinted = Shown(Below(o, "Xuanzhong"));  // already the selection
        break;
      case Role::ExchangeConfirm:
      case Role::ExchangePlus:
      case Role::CoinExchangeConfirm:
      case Role::CoinExchangePlus:
      case Role::CoinExchangeMinus:
        ReadExchange(o, role, seen);
        break;
      case Role::HandbookCell:
        seen.hinted = Shown(Below(o, "Yijiesuo"));  // a met kind; an unmet one shows "?"
        if (const engine::GameObject* bar = Below(o, "Jindu"))
          if (const engine::GameObject* fill = Below(*bar, "Fill"))
            if (const auto* img = fill->get_component<engine::UiImage>()) seen.full = img->fill_amount >= 1;
        break;
      case Role::SettingsLanguage:
        seen.hinted = Shown(Below(o, "Xuanzhong"));  // the language read now
        break;
      default:
        ReadUpgrade(o, seen);  // the daily screens' claim marks are read the same way
        break;
    }
    out.buttons.push_back(seen);
  }
};

}  // namespace

void Look(engine::Context& context, Sight& out) {
  out.view = engine::CameraView::current(context);
  out.ship = false;
  out.viruses.clear();
  out.blocks.clear();
  out.buttons.clear();
  out.diamonds = -1;
  out.title_diamonds = -1;
  out.handbook_page = 0;
  out.tutorial_pointer = 0;
  Walker walker{context, context.service<engine::UiSystem>(), out, {}};
  for (auto* root : context.scene().roots()) walker.Visit(*root);
  if (walker.ui) walker.ReadUncovered();
}

}  // namespace splitfire::autoplay
