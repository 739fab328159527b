// The player bot's break in a level: once per level, some seconds into play, it lets go of the
// ship and presses the pause key. On the session's first pause it flips the card's sound switch
// off and on again and resumes with the card's button; at the second it is called away from the
// window instead (the window loses the focus, which pauses play), comes back a little later and
// resumes with the card's button; at the third it leaves the level for the title from the card
// (a player called away, who plays the level again); at the others it resumes with the key.
#pragma once

#include <cstdint>

#include "app/autoplay/autoplay_view.h"

namespace splitfire::autoplay {

class PauseBreak {
 public:
  static constexpr int kPlayFramesBeforePause = 900;
  static constexpr int kRetryFrames = 60;  // a pause key that found no level to pause
  static constexpr int kFocusAtPause = 2;
  static constexpr int kAwayFrames = 90;  // away from the window this long
  static constexpr int kQuitAtPause = 3;

  // Every look: `frames` of play since the last look.
  void Saw(const Sight& sight, int frames);
  // Time to ask for a pause (the card is not up, the window has the focus).
  bool Due(std::uint64_t frame) const;
  // The next pause is asked for by leaving the window, not with the key.
  bool ByFocus() const { return pauses_ + 1 == kFocusAtPause; }
  void KeyPressed(std::uint64_t frame);
  void FocusLost(std::uint64_t frame);
  // Away from the window: nothing is looked at or pressed.
  bool Away() const { return away_; }
  // Time to give the window its focus back (once per time away).
  bool FocusBack(std::uint64_t frame);

  // The card is up: the button to press next, or null when the key is to resume.
  const SeenButton* OnCard(const Sight& sight);
  // Whether to press the key that resumes (once per pause).
  bool ResumeByKey();
  void Pressed(const SeenButton& button);
  int Pauses() const { return pauses_; }
  // The card went away at this look.
  bool Resumed() const { return resumed_; }

 private:
  bool ByCard() const { return pauses_ == 1 || pauses_ == kFocusAtPause || pauses_ == kQuitAtPause; }

  int play_frames_ = 0;
  bool taken_ = false;  // this level's pause
  bool on_card_ = false;
  bool key_resumed_ = false;
  bool resumed_ = false;
  bool away_ = false;
  int pauses_ = 0;
  int sound_flips_ = 0;
  std::uint64_t retry_at_ = 0;
  std::uint64_t back_at_ = 0;
};

}  // namespace splitfire::autoplay
