// The on/off switch of the settings screen, one for the sound effects and one for the music.
// Each flip is saved at once; the music switch also stops the music or starts another track.
// The knob slides in real time, as the settings screen may hold the game at time scale 0.
#pragma once

#include "engine/picture.h"
#include "engine/tween.h"
#include "foundation/mono.h"
#include "presentation/virus_sound_type.h"

namespace engine {
class GameObject;
class UiImage;
}  // namespace engine

class KaiGuanManager final : public Mono {
 public:
  static constexpr float kOnX = -62;
  static constexpr float kOffX = 52;
  static constexpr float kSlideSeconds = 0.6f;

  engine::GameObject* qiu = nullptr;  // the knob
  bool kaiguan = false;
  engine::UiImage* beijing = nullptr;  // the switch's background
  engine::Picture open, close;
  YinxiaoMeiju isYinxiaoOrYinyue = YinxiaoMeiju::yinxiao;
  int flips = 0;  // in this process

  void setOnOrOff();

 protected:
  void on_start() override;
  // Each time it is shown: the settings screen and the pause card carry the same switches, so a
  // flip on one must show on the other.
  void on_enable() override;

 private:
  bool& SavedSwitch() const;
  void Show(bool on);

  engine::Tween _slide;
  bool started_ = false;
};
