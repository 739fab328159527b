/*
 * Takes the title screen from loading bar to logo and away again. SetLoadingBar reaching 1 brings
 * the coin counter down and sets the saved flag isjiazaiguo, which lets a later Active bring it
 * down by itself. Active drops the title and plays a sequence whose last step turns on _isRotate,
 * and on_frame swings the background while that is set. Tweens carry the id of the object they
 * move, or of the panel for the sequence, so Active and UnActive can cancel each other's work.
 */
#include "ui/ui_tittle_panel.h"

#include <cmath>
#include <string>

#include "engine/context.h"
#include "engine/tween.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_mrg.h"
#include "save/player_data_manager.h"
#include "ui/menu_layer.h"

namespace {

void Save() { PlayerDataManager::Instance().SaveData(); }
engine::RectTransform* Rect(engine::GameObject* o) {
  return o ? o->get_component<engine::RectTransform>() : nullptr;
}

}  // namespace

void UITittlePanel::on_create() {
  UI::BasePanel::on_create();
  for (engine::GameObject* o : {iconObj, topCircle, bottomCircle})
    if (o) o->set_active(false);
  if (auto* rt = Rect(_titleBg)) {
    rt->anchored_position = {0, kTitleHiddenY};
    rt->set_scale({0, 0});
  }
  instance = this;
  _isRotate = false;
  _isLeft = true;
  if (_progressNum) _progressNum->text = "0%";
  if (_progressBar) _progressBar->fill_amount = 0;
  PlayerSave& record = PlayerDataManager::Instance().Data;
  // The flag is saved, so a true left from the last session would bring the counter down before
  // this session's loading ends.
  if (record.isjiazaiguo) {
    record.isjiazaiguo = false;
    Save();
  }
}

void UITittlePanel::on_destroy() {
  if (instance == this) instance = nullptr;
}

// Starts from wherever the object is now, and tags the tween with its id so that kill_target can
// stop it.
void UITittlePanel::MoveY(engine::GameObject* o, float y, float seconds, engine::Ease ease) {
  auto* rt = Rect(o);
  if (!rt) return;
  context()
      .tweens()
      .to([rt] { return rt->anchored_position.y; }, [rt](float v) { rt->anchored_position.y = v; }, y,
          seconds)
      .set_ease(ease)
      .set_target(o->id());
}

// The percentage is cut, not rounded, so 0.999 shows 99% and 100% waits for the real end. Every
// call with 1 or more repeats the finishing steps, but the flag is saved only the first time.
void UITittlePanel::SetLoadingBar(float value) {
  if (_progressBar) _progressBar->fill_amount = value;
  if (_progressNum) _progressNum->text = std::to_string(static_cast<int>(value * 100)) + "%";
  if (value < 1) return;
  if (_progressBg) _progressBg->set_active(false);
  if (tipObj) tipObj->set_active(false);
  yanchidakaiJiance();
  startMoveJinbi();
  PlayerSave& record = PlayerDataManager::Instance().Data;
  if (!record.isjiazaiguo) {
    record.isjiazaiguo = true;
    Save();
  }
}

void UITittlePanel::startMoveJinbi() { MoveY(_coinBg, kCoinShownY, 0.8f); }
void UITittlePanel::yanchidakaiJiance() {
  if (JianCeManager::instance) JianCeManager::instance->openJiance();
}

void UITittlePanel::Active() {
  game_object().set_active(true);
  if (_rotateBg) _rotateBg->set_active(true);
  for (engine::UiImage* line : {lineImage, topLineImage, bottonLineImage})
    if (line) {
      line->fill_amount = 0;
      line->game_object().set_active(true);
    }
  if (_titleBg) {
    // The slide and shrink begun by UnActive share this id; left alive, they would pull against
    // the drop and the growth started here.
    context().tweens().kill_target(_titleBg->id());
    MoveY(_titleBg, kTitleY, 1.0f);
  }
  if (auto* rt = Rect(_coinBg)) {
    context().tweens().kill_target(_coinBg->id());
    rt->anchored_position = {rt->anchored_position.x, kCoinHiddenY};
    // Back from a run the loading bar is long done: the counter comes down with the title.
    if (PlayerDataManager::Instance().Data.isjiazaiguo) startMoveJinbi();
  }
  if (VirusGameMrg::instance) VirusGameMrg::instance->showGunaqia();

  auto& tweens = context().tweens();
  auto* title = Rect(_titleBg);
  auto seq = tweens.sequence();
  if (title)
    seq.append(tweens.value(0, 1, 1.0f,
                            [title](float v) {
                              title->set_scale({v, v});
                            })
                   .set_ease(engine::Ease::OutBack));
  if (lineImage) seq.append(tweens.value(0, 1, 0.5f, [l = lineImage](float v) { l->fill_amount = v; }));
  seq.append(tweens.value(0, 1, 0.3f, [t = topLineImage, b = bottonLineImage](float v) {
    if (t) t->fill_amount = v;
    if (b) b->fill_amount = v;
  }));
  seq.append_callback([this] {
    if (topCircle) topCircle->set_active(true);
    if (bottomCircle) bottomCircle->set_active(true);
    if (topLineImage) topLineImage->game_object().set_active(false);
    if (bottonLineImage) bottonLineImage->game_object().set_active(false);
    _isRotate = true;
  });
  seq.set_target(game_object().id());
}

void UITittlePanel::UnActive() {
  for (engine::GameObject* o : {_rotateBg, iconObj, topCircle, bottomCircle})
    if (o) o->set_active(false);
  _isRotate = false;
  // Without this, hiding the panel partway through the sequence would still let its callback show
  // the circles and restart the swing.
  context().tweens().kill_target(game_object().id());
  if (auto* rt = Rect(_titleBg)) {
    context().tweens().kill_target(_titleBg->id());
    MoveY(_titleBg, kTitleHiddenY, 1.0f, engine::Ease::InOutBack);
    context()
        .tweens()
        .value(rt->scale().x, 0, 1.0f,
               [rt](float v) {
                 rt->set_scale({v, v});
               })
        .set_target(_titleBg->id());
  }
  MoveY(_coinBg, kCoinHiddenY, 0.8f);
  if (VirusGameMrg::instance) VirusGameMrg::instance->hideGuanqia();
}

void UITittlePanel::on_frame() {
  if (!_isRotate || !_rotateBg) return;
  engine::Transform& tf = _rotateBg->transform();
  float step = 10 * context().time().delta();
  float angle = tf.local_rotation() + (_isLeft ? step : -step);
  tf.set_local_rotation(angle);
  // Folds the angle into 0 to 360 so that both limits can be tested: -16 becomes 344 and turns the
  // swing upward, 16 turns it downward. Between the limits the direction stands, so at 10 degrees
  // a second one sweep takes about three seconds.
  float a = std::fmod(angle, 360.0f);
  if (a < 0) a += 360;
  if (a > 15 && a < 90) _isLeft = false;
  if (a > 270 && a < 345) _isLeft = true;
}
