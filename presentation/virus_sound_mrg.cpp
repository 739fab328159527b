#include "presentation/virus_sound_mrg.h"

#include "engine/audio.h"
#include "engine/context.h"
#include "engine/input.h"
#include "engine/log.h"
#include "save/player_data_manager.h"

engine::Audio* VirusSoundMrg::_audioSource() const { return context().service<engine::Audio>(); }

void VirusSoundMrg::on_create() {
  instance = this;
  _bgClipIndex = 0;
  RefillBgList();
}

void VirusSoundMrg::on_destroy() {
  _fade.kill();
  if (instance == this) instance = nullptr;
  Singleton<VirusSoundMrg>::on_destroy();
}

// The first track starts whatever the music switch says; only a change of track asks it.
// A player who turned the music off hears none at the next start either.
void VirusSoundMrg::on_start() {
  if (_bgClips.empty() || !PlayerDataManager::Instance().Data.yinyueKaiguan) return;
  if (auto* audio = _audioSource()) {
    audio->play_music(_bgClips[static_cast<std::size_t>(_bgClipIndex)]);
    audio->set_music_volume(_musicFade);
  }
}

// Developer shortcut: space changes the track.
void VirusSoundMrg::on_frame() {
  if (context().input().key_down(engine::Key::Space)) PlayBgSound();
}

void VirusSoundMrg::RefillBgList() {
  _bgclipList.clear();
  for (int i = 0; i < static_cast<int>(_bgClips.size()); ++i)
    if (i != _bgClipIndex) _bgclipList.push_back(i);
}

void VirusSoundMrg::PlaySound(VirusSoundType soundType, float vloum) {
  if (!PlayerDataManager::Instance().Data.yinxiaoKaiguan) return;
  const std::string clip = VirusSoundClip(soundType);
  if (clip.empty()) {
    engine::log_warning("VirusSoundMrg.PlaySound: no sound type " +
                        std::to_string(static_cast<int>(soundType)));
    return;
  }
  auto* audio = _audioSource();
  if (!audio) return;
  auto cached = _cacheClips.find(soundType);
  if (cached == _cacheClips.end()) cached = _cacheClips.emplace(soundType, audio->preload(clip)).first;
  if (cached->second) audio->play(clip, vloum);
}

void VirusSoundMrg::SetMusicFade(float fade) {
  _musicFade = fade;
  if (auto* audio = _audioSource()) audio->set_music_volume(fade);
}

void VirusSoundMrg::PlayBgSound() {
  if (!PlayerDataManager::Instance().Data.yinyueKaiguan) return;
  if (_bgclipList.empty()) RefillBgList();
  if (_bgclipList.empty()) return;  // a single track: nothing to change to
  const int at = context().cosmetic_random().range(0, static_cast<int>(_bgclipList.size()));
  _bgClipIndex = _bgclipList[static_cast<std::size_t>(at)];
  _bgclipList.erase(_bgclipList.begin() + at);

  // A change asked for during another's fade takes over from the volume it had reached.
  // Real time: the music changes over while a panel holds the game at time scale 0.
  _fade.kill();
  auto& tweens = context().tweens();
  auto get = [this] { return _musicFade; };
  auto set = [this](float v) { SetMusicFade(v); };
  _fade = tweens.sequence()
              .append(tweens.to(get, set, 0.0f, kFadeSeconds).set_ease(engine::Ease::Linear))
              .append_callback([this] {
                if (auto* audio = _audioSource()) {
                  audio->play_music(_bgClips[static_cast<std::size_t>(_bgClipIndex)]);
                  audio->set_music_volume(_musicFade);
                }
              })
              .append(tweens.to(get, set, 1.0f, kFadeSeconds).set_ease(engine::Ease::Linear))
              .set_real_time()
              .set_target(game_object().id());
}

// A change-over under way stops too: it would start its track at the end of the fade.
void VirusSoundMrg::CloseBg() {
  _fade.kill();
  if (auto* audio = _audioSource()) audio->stop_music();
}
