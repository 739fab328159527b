// The interface sounds: a short list of sources played and stopped by index (0 the button
// click, 1 the spin loop of the wheel and the lottery, 2 the fanfare). They ignore the sound
// switch: only gameplay effects follow it.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "foundation/mono.h"

struct YinxiaoSource {
  std::string clip;
  float volume = 0.7f;
  bool loop = false;
  engine::Voice voice{};  // what the source is playing, if anything
};

class AudioManagers final : public Mono {
 public:
  static inline AudioManagers* instance = nullptr;

  std::vector<YinxiaoSource> yinxiaoList = {
      {"Sounds/ButtonClick", 0.7f, false},
      {"Sounds/WheelSpin", 0.7f, true},
      {"Sounds/Fanfare", 0.7f, false},
  };

  // From the start: a source already playing starts over.
  void playYx(int yx);
  void tingzhiYx(int yx);

 protected:
  void on_create() override;
  void on_destroy() override;

 private:
  YinxiaoSource* Source(int yx, const char* call);
};
