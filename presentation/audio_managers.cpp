/*
 * Plays and stops sounds by list index. Source checks the index for both calls, and the voice kept
 * in the list entry lets a later call stop what an earlier one began.
 */
#include "presentation/audio_managers.h"

#include "engine/context.h"
#include "engine/log.h"

void AudioManagers::on_create() { instance = this; }

void AudioManagers::on_destroy() {
  if (instance == this) instance = nullptr;
}

YinxiaoSource* AudioManagers::Source(int yx, const char* call) {
  if (yx < 0 || yx >= static_cast<int>(yinxiaoList.size())) {
    engine::log_warning(std::string("AudioManagers.") + call + ": no source " + std::to_string(yx) +
                        " (there are " + std::to_string(yinxiaoList.size()) + ")");
    return nullptr;
  }
  return &yinxiaoList[static_cast<std::size_t>(yx)];
}

void AudioManagers::playYx(int yx) {
  auto* source = Source(yx, "playYx");
  auto* audio = context().service<engine::Audio>();
  if (!source || !audio) return;
  // The entry holds one voice, so the old one is stopped before its handle is overwritten; a
  // looping sound could not be stopped through the entry afterwards.
  audio->stop(source->voice);
  source->voice = audio->play(source->clip, source->volume, source->loop);
}

void AudioManagers::tingzhiYx(int yx) {
  auto* source = Source(yx, "tingzhiYx");
  auto* audio = context().service<engine::Audio>();
  if (!source || !audio) return;
  audio->stop(source->voice);
  source->voice = {};
}
