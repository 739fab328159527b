/*
 * Runs the in-play display from two events and a per-frame update. A level-coin event sends a
 * pooled coin picture along a curve to the counter, and its landing starts the count-up in
 * on_frame; a tip event shows one of two warnings. SetLeftVirus_2 fills nenglzhi and opens the
 * full-power period, and on_frame ends that period and begins the decay, so both share isJc,
 * chixu, isJianshao and shifouZuida. on_frame also writes shot power and shot count to the player
 * adapter, so a value set elsewhere may be replaced on the next frame.
 */
#include "ui/ui_main_panel.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "enemy/virus_tool.h"
#include "engine/context.h"
#include "engine/render.h"
#include "engine/tween.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_data_adapter.h"
#include "flow/virus_game_mrg.h"
#include "meta/jiangli_tanchuang_plan.h"
#include "player/virus_player_data_adapter.h"
#include "presentation/presentation_hooks.h"
#include "save/player_data_manager.h"
#include "ui/ui_kit.h"
#include "waves/wave_virus_data.h"


namespace {

PlayerSave& Record() { return PlayerDataManager::Instance().Data; }
std::string Int(long long v) { return std::to_string(v); }
// Perk colour (leixing 0 red, 1 gold, 2 blue) -> index into the red, blue, gold picture lists.
int PerkPictureIndex(CitiaoLeixing l) {
  // Whatever is neither hongse nor lanse gives 2, so the list indexed with this needs three
  // entries.
  return l == CitiaoLeixing::hongse ? 0 : l == CitiaoLeixing::lanse ? 1 : 2;
}

}  // namespace

void UIMainPanel::on_create() {
  UI::BasePanel::on_create();
  instance = this;
  _isLerp = false;
  if (_coinText)
    _coinText->text = std::to_string(0);  // not a literal: GCC 12 warns falsely (-Wrestrict) on one
  if (warning) warning->set_active(false);
  if (warningTitle) warningTitle->set_active(false);
}

void UIMainPanel::on_destroy() {
  // A newer panel may already hold instance, so only the current holder clears it.
  if (instance == this) instance = nullptr;
}

void UIMainPanel::on_enable() {
  Tool::EventManager::AddListener<Events::UIVirusAddLevelCoinEvent>(this);
  Tool::EventManager::AddListener<Events::UIVirusTipEvent>(this);
}

void UIMainPanel::on_disable() {
  Tool::EventManager::RemoveListener<Events::UIVirusAddLevelCoinEvent>(this);
  Tool::EventManager::RemoveListener<Events::UIVirusTipEvent>(this);
}

// Fades from the present alpha in half a second. Killing the tween with this id first lets a
// reversal take over cleanly; two live fades would both write alpha.
void UIMainPanel::FadeGroup(float alpha) {
  if (!_canvasGroup) return;
  engine::UiGroup* g = _canvasGroup;
  context().tweens().kill_target(g->game_object().id());
  context()
      .tweens()
      .to([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, 0.5f)
      .set_target(g->game_object().id());
}

void UIMainPanel::Active() {
  const int c = Record().currGuanqia;
  if (guanqiaL) guanqiaL->set_active(c != 1);
  if (jiantouL) jiantouL->set_active(c != 1);
  if (wenziL) wenziL->text = Int(c - 1);
  if (wenziC) wenziC->text = Int(c);
  if (wenziR) wenziR->text = Int(c + 1);
  // Multiples of 5 are marked, with at most one mark on: level 4 marks the right entry, 5 the
  // centre, 6 the left.
  bool centre = c % 5 == 0, left = !centre && (c - 1) % 5 == 0, right = !centre && !left && (c + 1) % 5 == 0;
  if (kulouC) kulouC->set_active(centre);
  if (kulouL) kulouL->set_active(left);
  if (kulouR) kulouR->set_active(right);
  if (_coinText) _coinText->text = std::to_string(0);
  _lastCoin = 0;
  shown_ = true;
  if (_canvasGroup) {
    _canvasGroup->game_object().set_active(true);
    _canvasGroup->alpha = 0;
  }
  FadeGroup(1);
}

void UIMainPanel::UnActive() {
  FadeGroup(0);
  // Puts the shot count back to two and clears shifouZuida together, so the next full bar can
  // grant its extra shots again.
  VirusPlayerDataAdapter::setShootNum(2);
  shifouZuida = false;
  shown_ = false;
}

void UIMainPanel::showGuanqia(bool tf) {
  if (guanqia) guanqia->set_active(tf);
}

void UIMainPanel::gengxinJindu() {
  if (jinbi) jinbi->text = Int(VirusGameDataAdapter::GetCurLevelCoin());
  // Taking off 1e-4 keeps float noise from adding a percent: 20.00001 still shows 20, while 20.3
  // shows 21.
  if (progressText)
    progressText->text = fmt::format("{}%", static_cast<long long>(std::ceil(nenglzhi * 100 - 1e-4f)));
  if (progressImage) progressImage->fill_amount = nenglzhi;
}

// Adds a fifth, so five calls from 0 fill the bar; a call on a full bar restarts the period. Decay
// pauses, but jianshaoshijian keeps the time it had left.
void UIMainPanel::SetLeftVirus_2() {
  isJianshao = false;
  if (nenglzhi < 1)
    nenglzhi += 0.2f;
  else
    nenglzhi = 1;
  if (jinbi) jinbi->text = Int(VirusGameDataAdapter::GetCurLevelCoin());
  if (nenglzhi >= 1) {
    isJc = true;
    chixu = 6;
    // Refilling within the period must not grant the shots twice; the flag drops when the period
    // ends or in UnActive.
    if (!shifouZuida) {
      if (VirusGameMrg::instance) VirusGameMrg::instance->setHuoliMaxAddShoot();
      shifouZuida = true;
    }
    if (quankai) quankai->set_active(true);
  } else {
    isJc = false;
    if (quankai) quankai->set_active(false);
  }
  gengxinJindu();
}

// Reuses the coin returned last and makes a new one only when none is idle. That path dereferences
// coinParent, so the caller checks it first.
engine::GameObject* UIMainPanel::TakeCoin() {
  if (!idle_coins_.empty()) {
    engine::GameObject* coin = idle_coins_.back();
    idle_coins_.pop_back();
    coin->set_active(true);
    return coin;
  }
  return &ui_kit::Image(*coinParent, "Coin", "ui/coin", {0.5f, 0.5f}, {0, 0}, {64, 64}).game_object();
}

void UIMainPanel::ReturnCoin(engine::GameObject* coin) {
  coin->set_active(false);
  idle_coins_.push_back(coin);
}

void UIMainPanel::OnEvent(Events::UIVirusAddLevelCoinEvent e) {
  if (!coinParent || !_coinBg) return;
  engine::Vec2 s = ui_kit::ScreenToCentred(engine::world_to_screen(context(), e.WorldPos));
  engine::GameObject* coin = TakeCoin();
  // The bar gains its hundredth at take-off, not on landing, and only below full.
  if (Record().isOpenRonglu && nenglzhi < 1) {
    nenglzhi += 0.01f;
    gengxinJindu();
  }
  auto* rt = coin->get_component<engine::RectTransform>();
  rt->anchored_position = s;
  engine::Vec2 end = ui_kit::CentreOf(*_coinBg);
  engine::Random& random = context().cosmetic_random();
  engine::Vec2 d = (end - s).normalized();
  engine::Vec2 p{d.y, -d.x};  // turned by -90 degrees
  float sign = random.range(0, 2) == 1 ? 1.0f : -1.0f;
  float t = random.range(0.3f, 0.5f), r = random.range(1.0f, 2.0f);
  // The curve bends 100 to 200 units to a random side, 30 to 50 percent of the way along. From (0,
  // 0) to (0, 1000) with t 0.4, r 1.5 and sign 1, mid is (150, 400) and the flight lasts one
  // second.
  engine::Vec2 mid = s + (end - s) * t + p * (sign * r * 100);
  ++in_flight_;
  context()
      .tweens()
      .value(0, 10, (end - s).length() / 1000,
             [rt, s, end, mid](float v) {
               rt->anchored_position = splitfire::VirusTool::GetBesselPoint(s, end, mid, v / 10);
             })
      .set_target(coin->id())
      .on_complete([this, coin] {
        --in_flight_;
        // A coin rejoins the pool only on landing, so one still flying cannot be handed out again.
        ReturnCoin(coin);
        if (jinbi) jinbi->text = Int(VirusGameDataAdapter::GetCurLevelCoin());
        _isLerp = true;
        PlayVirusSound("LevelCoin", 0.7f);
      });
}

void UIMainPanel::OnEvent(Events::UIVirusTipEvent) {
  if (!warningTitle) return;
  auto* title_image = warningTitle->get_component<engine::UiImage>();
  if (splitfire::WaveVirusDataAdapter::IsShowBoss()) {
    PlayVirusSound("Waring", 0.7f);
    if (title_image) title_image->set_enabled(true);
    if (warningText) warningText->text = "巨型病毒入侵";
    // A blink that ends hidden: shown exactly while the whole part of the value divides by 3.
    context()
        .tweens()
        .value(0, 31, 3,
               [this](float v) {
                 // Eleven flashes of about a tenth of a second, at 0, 3 and so on to 30; the last
                 // value, 31, leaves remainder 1.
                 bool on = static_cast<int>(v) % 3 == 0;
                 if (warning) warning->set_active(on);
                 warningTitle->set_active(on);
               })
        .set_ease(engine::Ease::Linear);
    return;
  }
  if (title_image) title_image->set_enabled(false);
  if (warningText) warningText->text = "大量病毒入侵";
  warningTitle->set_active(true);
  context().tweens().delayed_call(3, [this] { warningTitle->set_active(false); }).set_real_time();
}

void UIMainPanel::on_frame() {
  const float dt = context().time().delta();
  const float level_coin = static_cast<float>(VirusGameDataAdapter::GetCurLevelCoin());
  if (_isLerp) {
    // Closes a share of the gap: at 60 frames a second a twelfth, so 0 heading for 120 becomes 10,
    // then about 19. Such steps never quite arrive, hence the snap below 0.1.
    _lastCoin = engine::lerp(_lastCoin, level_coin, 5 * dt);
    if (std::fabs(_lastCoin - level_coin) < 0.1f) {
      _isLerp = false;
      _lastCoin = level_coin;
    }
    if (_coinText)
      _coinText->text = splitfire::VirusTool::GetStrByIntger(static_cast<long long>(std::ceil(_lastCoin)));
  }
  if (isJc) {
    chixu -= dt;
    if (chixu <= 0) {
      chixu = 6;
      // From here the bar loses 0.05 every three seconds, so a full one needs about a minute to
      // empty.
      isJianshao = true;
      VirusPlayerDataAdapter::setShootNum(2);
      shifouZuida = false;
      isJc = false;
      if (quankai) quankai->set_active(false);
    }
  }
  const auto* popup = JiangliTanchuangPlan::instance;
  const std::size_t n = popup ? popup->citiaoB.size() : 0;
  for (std::size_t i = 0; i < buffShow.size(); ++i) {
    bool show = n > 0 && (i == 0 || n != 1);
    buffShow[i]->game_object().set_active(show && i < n);
    // The size test keeps the index from PerkPictureIndex, 0 to 2, inside the list.
    if (show && i < n && hljList.size() == 3)
      buffShow[i]->picture = hljList[PerkPictureIndex(popup->citiaoB[i].leixing)];
  }
  PlayerSave& record = Record();
  if (record.isOpenHuobao)
    VirusPlayerDataAdapter::setShootPower(nenglzhi < 1 ? record.playerAtk * 2 : record.playerAtk);
  // Written after the isOpenHuobao value, so this one stands when both flags are set: below full,
  // playerAtk 10 gives 16, not 20.
  if (record.isOpenJiaota)
    VirusPlayerDataAdapter::setShootPower(
        nenglzhi < 1 ? record.playerAtk + static_cast<int>(record.playerAtk * 0.6f) : record.playerAtk);
  if (isJianshao) {
    jianshaoshijian -= dt;
    if (jianshaoshijian <= 0) {
      jianshaoshijian = 3;
      nenglzhi = std::max(0.0f, nenglzhi - 0.05f);
      gengxinJindu();
    }
  }
  if (nenglzhi >= 1 && !record.isKing && VirusPlayerDataAdapter::GetShootNum() <= 2)
    VirusPlayerDataAdapter::setShootNum(3);
  // Comes last so that ten shots override the counts of two and three set earlier in the frame.
  if (record.isKing) VirusPlayerDataAdapter::setShootNum(10);
}
