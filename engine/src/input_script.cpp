/*
 * Turns input events into lines of text and back, so that a run can be recorded and played again.
 * Each line holds a frame number, an event word and its arguments. The parser returns events whose
 * frames never decrease, and the replay depends on that order because it stops at the first event
 * still to come. The recorder listens to the context's input and formats what it hears with the
 * same function that defines the text form. On a bad line, parsing stops with an error while the
 * events before it stay in the result, so callers must look at the error first.
 */
#include "engine/input_script.h"

#include <charconv>
#include <cstdio>

#include "engine/context.h"
#include "float_chars.h"

namespace engine {
namespace {

// Carriage returns go too, so files with CRLF line ends parse the same.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The words are views into `s`, so the text behind it has to outlive them.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    // After trailing blanks `i` and `j` both stand at the end; without this check an empty word
    // would be added.
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// The whole word must be used up: from_chars reads 12 from "12x", but `p` then stops before the
// end and the word is refused.
template <class T>
bool parse_number(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}
// As a non-template it wins over the template for a float, so coordinates go through the
// counterpart of format_float.
bool parse_number(std::string_view s, float& out) { return detail::parse_float(s, out); }

}  // namespace

std::string format_scripted_event(const ScriptedEvent& e) {
  // Room for the longest pointer line: 20 digits of frame, 4 letters of phase, two numbers of up
  // to 31 characters and 3 spaces make 89, plus the terminator.
  char buf[96];
  switch (e.event.kind) {
    case InputEvent::Kind::Pointer: {
      const char* phase = e.event.phase == PointerPhase::Down ? "down" : e.event.phase == PointerPhase::Up ? "up" : "move";
      // Shortest text that reads back to the same float: a replay must hit the same pixels.
      char x[32], y[32];
      *detail::format_float(x, x + sizeof x - 1, e.event.position.x) = 0;
      *detail::format_float(y, y + sizeof y - 1, e.event.position.y) = 0;
      std::snprintf(buf, sizeof buf, "%llu %s %s %s", static_cast<unsigned long long>(e.frame), phase, x, y);
      return buf;
    }
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
      return std::to_string(e.frame) + (e.event.kind == InputEvent::Kind::KeyDown ? " key-down " : " key-up ") +
             std::string(key_name(e.event.key));
    case InputEvent::Kind::FocusLost: return std::to_string(e.frame) + " focus-lost";
    case InputEvent::Kind::FocusGained: return std::to_string(e.frame) + " focus-gained";
  }
  // Reached only for a kind without a case above; the recorder skips the empty text.
  return {};
}

ScriptParse parse_input_script(std::string_view text, std::string_view source_name) {
  ScriptParse result;
  std::size_t line_no = 0;
  std::uint64_t last_frame = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is still read: the rest becomes empty and the loop ends after
    // it.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++line_no;
    // A '#' starts a comment anywhere in a line, not just at its start.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trim(line);
    if (line.empty()) continue;

    // Only fills in the error; each caller must return right after it. The line is quoted as it
    // stands after the comment and outer blanks are cut.
    auto fail = [&](const std::string& why) {
      result.error = std::string(source_name) + ":" + std::to_string(line_no) + ": " + why + " in '" +
                     std::string(line) + "'";
    };
    auto w = words(line);
    ScriptedEvent e;
    // The word count is tested first, so `w[0]` and `w[1]` exist from here on.
    if (w.size() < 2 || !parse_number(w[0], e.frame) || e.frame == 0) {
      fail("expected a frame number (1 or more) and an event");
      return result;
    }
    // Equal frames are allowed: several events of one frame keep the order of their lines.
    if (e.frame < last_frame) {
      fail("frame numbers must not decrease");
      return result;
    }
    if (w[1] == "down" || w[1] == "move" || w[1] == "up") {
      float x, y;
      if (w.size() != 4 || !parse_number(w[2], x) || !parse_number(w[3], y)) {
        fail("expected '<frame> " + std::string(w[1]) + " <x> <y>'");
        return result;
      }
      e.event.kind = InputEvent::Kind::Pointer;
      e.event.phase = w[1] == "down" ? PointerPhase::Down : w[1] == "up" ? PointerPhase::Up : PointerPhase::Move;
      e.event.position = {x, y};
    } else if (w[1] == "key-down" || w[1] == "key-up") {
      // A wrong word count and an unknown name both end as an empty optional and share one
      // message.
      auto key = w.size() == 3 ? key_from_name(w[2]) : std::nullopt;
      if (!key) {
        fail("expected '<frame> " + std::string(w[1]) + " <key name>' with a known key name");
        return result;
      }
      e.event.kind = w[1] == "key-down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      e.event.key = *key;
    } else if (w[1] == "focus-lost" || w[1] == "focus-gained") {
      if (w.size() != 2) {
        fail("expected '<frame> " + std::string(w[1]) + "' with nothing after it");
        return result;
      }
      e.event.kind = w[1] == "focus-lost" ? InputEvent::Kind::FocusLost : InputEvent::Kind::FocusGained;
    } else {
      fail("unknown event '" + std::string(w[1]) +
           "' (down, move, up, key-down, key-up, focus-lost, focus-gained)");
      return result;
    }
    last_frame = e.frame;
    result.events.push_back(e);
  }
  return result;
}

void InputReplay::before_frame(Context& context) {
  // The frame about to run: with none counted yet, events of frame 1 are due.
  std::uint64_t frame = context.time().frame_count() + 1;
  auto& input = context.input();
  // With `<=`, an event whose frame has already passed is delivered late instead of blocking those
  // behind it. `next_` only moves forward, so each event is injected once.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const InputEvent& e = events_[next_++].event;
    if (e.kind == InputEvent::Kind::Pointer)
      input.inject_pointer(e.phase, e.position);
    else if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp)
      input.inject_key(e.key, e.kind == InputEvent::Kind::KeyDown);
    else
      input.inject_focus(e.kind == InputEvent::Kind::FocusGained);
  }
}

InputRecorder::InputRecorder(Context& context) {
  // The observer keeps the recorder's address and a reference to the context, so both must still
  // be in place whenever it is called.
  context.input().add_observer([this, &context](const InputEvent& e) {
    std::string line = format_scripted_event({context.time().frame_count(), e});
    if (!line.empty()) text_ += line + "\n";
  });
}

}  // namespace engine
