// Recorded input: a plain text file, one event a line, that a person can also write by hand.
//
//   <frame> down|move|up <x> <y>      pointer, x and y in the 1080 x 1920 reference frame
//   <frame> key-down|key-up <name>    keys by name: left, right, up, down, space, escape, a..z
//   <frame> focus-lost|focus-gained   the window lost or got back the keyboard focus
//   # a comment, to the end of the line; blank lines are ignored
//
// Frames count from 1; an event of frame N is applied at the start of frame N.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"

namespace engine {

class Context;

struct ScriptedEvent {
  std::uint64_t frame = 0;
  InputEvent event{InputEvent::Kind::Pointer};
};

// Formats one event as a line (no newline).
std::string format_scripted_event(const ScriptedEvent& e);

struct ScriptParse {
  std::vector<ScriptedEvent> events;  // in file order, frames never decreasing
  std::string error;                  // empty when the whole text was read
};
// Reads the text; the first bad line stops the read and is named with its number.
ScriptParse parse_input_script(std::string_view text, std::string_view source_name);

// Feeds a script into a context frame by frame: call before each frame.
class InputReplay {
 public:
  explicit InputReplay(std::vector<ScriptedEvent> events) : events_(std::move(events)) {}
  // Injects the events of the frame about to run (the context's next frame number).
  void before_frame(Context& context);
  bool finished() const { return next_ >= events_.size(); }
  std::uint64_t last_frame() const { return events_.empty() ? 0 : events_.back().frame; }

 private:
  std::vector<ScriptedEvent> events_;
  std::size_t next_ = 0;
};

// Records every input event the context applies, real or injected, as script lines.
class InputRecorder {
 public:
  explicit InputRecorder(Context& context);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
