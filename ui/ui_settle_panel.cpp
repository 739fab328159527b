/*
 * Drives two panels that open and close by tweening scale and alpha. The result card picks a tip
 * from the list loaded in on_create, shows the level's coins and steps through its coin pictures
 * in on_frame while _isActive is set. The restart panel only grows its button, fades in and shows
 * the number it is given.
 */
#include "ui/ui_settle_panel.h"

#include "enemy/virus_tool.h"
#include "engine/assets.h"
#include "engine/context.h"
#include "engine/tween.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"

// Text "a/b/c" gives "a" and "b", so each tip must end with a slash. Line breaks vanish without
// leaving a space, and "//" yields an empty piece.
std::vector<std::string> UISettlePanel::SplitTips(std::string_view text) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (c == '/') {
      pieces.push_back(piece);
      piece.clear();
    } else if (c != '\n' && c != '\r') {
      piece += c;
    }
  }
  return pieces;  // the text after the final '/' is never pushed
}

void UISettlePanel::on_create() {
  UI::BasePanel::on_create();
  if (auto text = context().assets().read_text("Tip.txt")) _tipStrList = SplitTips(*text);
  if (getAwardBtn)
    getAwardBtn->on_click = [] { Tool::EventManager::TriggerEvent(FirstByteClick5DownEvent{}); };
}

void UISettlePanel::Active() {
  game_object().set_active(true);
  if (auto* rt = _resultBg ? _resultBg->get_component<engine::RectTransform>() : nullptr) {
    rt->set_scale({0, 0});
    context()
        .tweens()
        .value(0, 1, 0.5f,
               [rt](float v) {
                 rt->set_scale({v, v});
               })
        .set_ease(engine::Ease::OutBounce);
  }
  _index = _count = 0;
  _isActive = true;
  if (coinImage && !_coinSheets.empty()) coinImage->picture = _coinSheets[0];
  // The drawn number is used directly as an index, so the empty list is ruled out first.
  if (_tipText && !_tipStrList.empty())
    _tipText->text = _tipStrList[context().random().range(0, static_cast<int>(_tipStrList.size()))];
  SetCoinText(VirusGameDataAdapter::GetCurLevelCoin());
}

void UISettlePanel::UnActive() {
  _isActive = false;
  auto* rt = _resultBg ? _resultBg->get_component<engine::RectTransform>() : nullptr;
  // With nothing to shrink, or the card already hidden, it is switched off at once instead of
  // after the tween.
  if (!rt || !game_object().active_self()) {
    game_object().set_active(false);
    return;
  }
  // Shrinks from the present scale, so a card closed while still growing does not jump to full
  // size first.
  context()
      .tweens()
      .value(rt->scale().x, 0, 0.5f,
             [rt](float v) {
               rt->set_scale({v, v});
             })
      .set_ease(engine::Ease::InBounce)
      .on_complete([this] { game_object().set_active(false); });
}

void UISettlePanel::SetCoinText(int coin) {
  if (_coinText) _coinText->text = splitfire::VirusTool::GetStrByIntger(coin);
}

void UISettlePanel::on_frame() {
  if (!_isActive || _coinSheets.empty()) return;
  // Counts frames, not seconds: the picture changes on every fifth frame and wraps to the first
  // after the last.
  if (++_count > 4) {
    _count = 0;
    _index = (_index + 1) % static_cast<int>(_coinSheets.size());
    if (coinImage) coinImage->picture = _coinSheets[_index];
  }
}

void UIRestartPanel::Active() {
  game_object().set_active(true);
  if (auto* rt = _adBtn ? _adBtn->get_component<engine::RectTransform>() : nullptr)
    context()
        .tweens()
        .value(rt->scale().x, 1, 0.5f,
               [rt](float v) {
                 rt->set_scale({v, v});
               })
        .set_ease(engine::Ease::InOutBounce);
  if (canvasGroup) {
    engine::UiGroup* g = canvasGroup;
    context().tweens().to([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1, 0.5f);
  }
}

void UIRestartPanel::UnActive() {
  game_object().set_active(false);
  // Hides without a tween, but resets scale and alpha so that the next Active grows and fades in
  // from nothing.
  if (auto* rt = _adBtn ? _adBtn->get_component<engine::RectTransform>() : nullptr) rt->set_scale({0, 0});
  if (canvasGroup) canvasGroup->alpha = 0;
}

void UIRestartPanel::SetLeftTime(int value) {
  if (_leftTimeText) _leftTimeText->text = std::to_string(value);
}
