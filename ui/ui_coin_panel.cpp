/*
 * Shows a coin count that catches up with coins flying into it. An add-coin event sends one pooled
 * coin along a curve to the frame, and its landing sets _isLerp, which lets on_frame roll the
 * count towards the run's total. _isSet stays on until the roll-up ends, so coins landing
 * meanwhile join it without restarting the sounds. _lastCoin carries the shown value from one
 * roll-up to the next.
 */
#include "ui/ui_coin_panel.h"

#include <algorithm>
#include <cmath>

#include "enemy/virus_tool.h"
#include "engine/context.h"
#include "engine/tween.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_data_adapter.h"
#include "presentation/presentation_hooks.h"
#include "save/player_data_manager.h"
#include "ui/ui_an_contorl.h"
#include "ui/ui_kit.h"

namespace {

engine::RectTransform* Rect(engine::GameObject* o) {
  return o ? o->get_component<engine::RectTransform>() : nullptr;
}

void SlideTo(engine::Context& context, engine::RectTransform* rt, engine::Vec2 to, float seconds) {
  // Stops an earlier slide of the same object first; otherwise Active soon followed by UnActive
  // would leave two tweens writing one position.
  context.tweens().kill_target(rt->game_object().id());
  context.tweens()
      .to([rt] { return rt->anchored_position; }, [rt](engine::Vec2 p) { rt->anchored_position = p; }, to,
          seconds)
      .set_ease(engine::Ease::OutCubic)
      .set_target(rt->game_object().id());
}

}  // namespace

void UICoinPanel::on_create() {
  UI::BasePanel::on_create();
  const std::string coins = std::to_string(PlayerDataManager::Instance().Data.jinbi);
  if (_coinText) _coinText->text = coins;
  if (zhuangtaiWenben) zhuangtaiWenben->text = coins;
  _lastCoin = static_cast<float>(PlayerDataManager::Instance().Data.jinbi);
  instance = this;
}

void UICoinPanel::on_destroy() {
  // A newer panel may already have taken over instance, and this one must not clear it.
  if (instance == this) instance = nullptr;
}

void UICoinPanel::on_enable() { Tool::EventManager::AddListener<Events::UIVirusAddTotalCoinEvent>(this); }
void UICoinPanel::on_disable() { Tool::EventManager::RemoveListener<Events::UIVirusAddTotalCoinEvent>(this); }

void UICoinPanel::Active() {
  auto* rt = Rect(_coinBg);
  if (!rt) return;
  // The slide starts from {-330, 1100} wherever the frame was, so showing it twice replays the
  // whole entrance.
  rt->anchored_position = {kShown.x - 30, kHiddenY};
  SlideTo(context(), rt, kShown, 0.5f);
  if (UiAnContorl::instance) UiAnContorl::instance->danxianShow();
}

void UICoinPanel::UnActive() {
  auto* rt = Rect(_coinBg);
  if (!rt) return;
  SlideTo(context(), rt, {rt->anchored_position.x, kHiddenY}, 0.5f);
}

void UICoinPanel::SetCoinText() {
  const std::string total = splitfire::VirusTool::GetStrByIntger(VirusGameDataAdapter::GetTotalCoin());
  if (_coinText) _coinText->text = total;
  _lastCoin = static_cast<float>(VirusGameDataAdapter::GetTotalCoin());
}

void UICoinPanel::PlayCoinSound() {
  ++sounds_;
  PlayVirusSound("TotalCoin", 0.7f);
}

void UICoinPanel::OnEvent(Events::UIVirusAddTotalCoinEvent e) {
  if (!coinParent || !_coinBg) return;
  engine::GameObject* coin;
  if (!idle_coins_.empty()) {
    coin = idle_coins_.back();
    idle_coins_.pop_back();
    coin->set_active(true);
  } else {
    coin = &ui_kit::Image(*coinParent, "Coin", "ui/coin", {0.5f, 0.5f}, {0, 0}, {64, 64}).game_object();
  }
  auto* rt = Rect(coin);
  const engine::Vec2 s = e.UiPos;
  rt->anchored_position = s;
  const engine::Vec2 end = ui_kit::CentreOf(*_coinBg);
  engine::Random& random = context().cosmetic_random();
  engine::Vec2 d = (end - s).normalized();
  engine::Vec2 p{d.y, -d.x};
  float sign = e.IsPositive ? 1.0f : -1.0f;
  // About half the draws of t are negative and clamp to 0, which puts the bend beside the start
  // point; the rest put it up to halfway along. r moves it 200 to 400 units sideways, and
  // IsPositive picks the side.
  float t = std::clamp(random.range(-0.5f, 0.5f), 0.0f, 1.0f), r = random.range(1.0f, 2.0f);
  engine::Vec2 mid = s + (end - s) * t + p * (sign * r * 200);
  ++in_flight_;
  // Flies at 1500 units a second, so 750 units take 0.5 s; v / 10 turns the tween's 0..10 into the
  // curve's 0..1.
  context()
      .tweens()
      .value(0, 10, (end - s).length() / 1500,
             [rt, s, end, mid](float v) {
               rt->anchored_position = splitfire::VirusTool::GetBesselPoint(s, end, mid, v / 10);
             })
      .set_target(coin->id())
      .on_complete([this, coin] {
        --in_flight_;
        coin->set_active(false);
        idle_coins_.push_back(coin);
        _isLerp = true;
        // Only the first landing of a roll-up starts the sounds: one now and up to five more from
        // on_frame, 0.15 s apart. A roll-up that ends sooner cuts the run short.
        if (!_isSet) {
          _isSet = true;
          _totalTime = 0.15f;
          _num = 5;
          PlayCoinSound();
        }
      });
}

void UICoinPanel::on_frame() {
  if (!_isLerp) return;
  const float dt = context().time().delta();
  const float total = static_cast<float>(VirusGameDataAdapter::GetTotalCoin());
  // Closes a share of the remaining gap, about a twelfth per frame at 60 frames a second, so the
  // count slows as it nears the total.
  _lastCoin = engine::lerp(_lastCoin, total, 5 * dt);
  const int saved = PlayerDataManager::Instance().Data.jinbi;
  const bool done = std::fabs(_lastCoin - total) < 0.1f;
  if (done) {
    _isLerp = false;
    _isSet = false;
    _lastCoin = total;
  }
  const std::string coins = std::to_string(saved);
  // The roll-up counts the run's coins, but it comes to rest on the saved coins: a tripled
  // claim pays more into the save than the run counted.
  if (_coinText)
    _coinText->text =
        splitfire::VirusTool::GetStrByIntger(done ? saved : static_cast<long long>(std::lround(_lastCoin)));
  if (zhuangtaiWenben) zhuangtaiWenben->text = coins;
  _totalTime -= dt;
  if (_totalTime <= 0 && _num > 0) {
    --_num;
    PlayCoinSound();
    _totalTime = 0.15f;
  }
}
