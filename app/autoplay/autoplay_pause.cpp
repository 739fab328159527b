/*
 * Turns each look into a count of play and a count of pauses, and lets the latter choose the way
 * out of a pause. Saw has to run before the questions are asked, since they answer from the state
 * it leaves. A pause counts when the card appears, whatever brought it up.
 */
#include "app/autoplay/autoplay_pause.h"

namespace splitfire::autoplay {

void PauseBreak::Saw(const Sight& sight, int frames) {
  const bool card = sight.button(Role::PauseResume) != nullptr;
  if (card && !on_card_) {
    ++pauses_;
    taken_ = true;
    key_resumed_ = false;
  }
  resumed_ = on_card_ && !card;
  on_card_ = card;
  if (sight.button(Role::Start)) {  // the title: the next level gets its own break
    play_frames_ = 0;
    taken_ = false;
  } else if (sight.ship && !sight.viruses.empty() && sight.buttons.empty()) {
    play_frames_ += frames;
  }
}

bool PauseBreak::Due(std::uint64_t frame) const {
  // taken_ waits for the card itself, so a key press that paused nothing is tried again 60 frames
  // later.
  return !taken_ && !on_card_ && !away_ && play_frames_ >= kPlayFramesBeforePause && frame >= retry_at_;
}

void PauseBreak::KeyPressed(std::uint64_t frame) { retry_at_ = frame + kRetryFrames; }

void PauseBreak::FocusLost(std::uint64_t frame) {
  away_ = true;
  // Lost at frame 1000: back from 1090, and no new pause is due before 1150.
  back_at_ = frame + kAwayFrames;
  retry_at_ = back_at_ + kRetryFrames;  // left when nothing could pause: tried again after
}

bool PauseBreak::FocusBack(std::uint64_t frame) {
  if (!away_ || frame < back_at_) return false;
  away_ = false;
  return true;
}

const SeenButton* PauseBreak::OnCard(const Sight& sight) {
  if (pauses_ == kQuitAtPause) return sight.button(Role::PauseQuit);
  if (pauses_ == kFocusAtPause) return away_ ? nullptr : sight.button(Role::PauseResume);
  if (pauses_ != 1) return nullptr;
  if (sound_flips_ < 2)
    if (const SeenButton* sound = sight.button(Role::PauseSound)) return sound;
  return sight.button(Role::PauseResume);
}

bool PauseBreak::ResumeByKey() {
  if (ByCard() || key_resumed_) return false;
  key_resumed_ = true;
  return true;
}

void PauseBreak::Pressed(const SeenButton& button) {
  if (button.role == Role::PauseSound) ++sound_flips_;
}

}  // namespace splitfire::autoplay
