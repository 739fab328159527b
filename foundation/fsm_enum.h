// How a state machine learns the values of its enumeration and their names, in declaration
// order (C++ cannot list them). An enumeration used by a machine specialises FSMEnum:
//
//   template <> struct MirtStateMachine::FSMEnum<Mode> {
//     static constexpr std::array<FSMEnumValue<Mode>, 2> values{{{Mode::Idle, "Idle"}, {Mode::Run, "Run"}}};
//   };
#pragma once

#include <array>
#include <string_view>

namespace MirtStateMachine {

template <class T>
struct FSMEnumValue {
  T value;
  std::string_view name;
};

template <class T>
struct FSMEnum;  // specialised per enumeration

}  // namespace MirtStateMachine
