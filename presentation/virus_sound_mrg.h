// The gameplay sound effects by type, and the background music with its change-over: every
// other track plays once before one repeats, and a change fades out, swaps and fades in.
// Effects follow the saved sound switch at every call; the music follows the music switch
// only when it changes track. Without an audio service in the context all of it is silent,
// but the track bookkeeping goes on, so the same calls work in headless runs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/tween.h"
#include "foundation/singleton.h"
#include "presentation/virus_sound_type.h"

namespace engine {
class Audio;
}

class VirusSoundMrg final : public Singleton<VirusSoundMrg> {
 public:
  static inline VirusSoundMrg* instance = nullptr;

  static constexpr float kFadeSeconds = 0.5f;

  // The music tracks; the change-over cycles through every index of this list.
  std::vector<std::string> _bgClips = {"Sounds/Music1", "Sounds/Music2", "Sounds/Music3"};
  // Indices not yet played in the current cycle.
  std::vector<int> _bgclipList;
  // Whether each type's clip exists, looked up on its first play (a missing one stays silent).
  std::map<VirusSoundType, bool> _cacheClips;
  int _bgClipIndex = 0;

  void PlaySound(VirusSoundType soundType, float vloum);
  void PlayBgSound();
  void CloseBg();

  // The music source: the context's audio service, or null (silent).
  engine::Audio* _audioSource() const;
  // The fade's share of the music volume, 1 outside a change-over.
  float MusicFade() const { return _musicFade; }

 protected:
  void on_create() override;
  void on_start() override;
  void on_frame() override;
  void on_destroy() override;

 private:
  void RefillBgList();
  void SetMusicFade(float fade);

  float _musicFade = 1;
  engine::Sequence _fade;
};
