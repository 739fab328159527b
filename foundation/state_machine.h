// A finite-state machine over the values of an enumeration, with per-state behaviour taken
// from methods of its owning component.
//
// C++ has no attributes, so the owner describes its marked methods in a table: a member
// `std::vector<FSMMethod> FSMMethods()` listing the methods its own class declares, followed
// by those of its direct base class, each with its FSMAttribute marks. The binding rules are
// those of attribute marks: a method with exactly one mark is bound, a later binding for the
// same state and role replaces an earlier one, and an enter or exit method may be a plain call
// or return an engine::Routine (then it runs over frames and changes asked meanwhile are
// redirected or queued). Owners without a table bind with StateMachine::Bind.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "foundation/fsm_enum.h"
#include "foundation/multicast_action.h"

namespace MirtStateMachine {

enum class FSMActionName : std::int32_t { Enter = 0, Exit = 1, Finally = 2, Update = 3 };

struct FSMAttribute {
  std::string EnumValue;
  FSMActionName ActionName;
  FSMAttribute(std::string enumValue, FSMActionName actionName)
      : EnumValue(std::move(enumValue)), ActionName(actionName) {}
};

// One method of the owner as the machine sees it. A callable that takes arguments or returns
// anything but void or engine::Routine is kept, but cannot be bound.
struct FSMMethod {
  std::string Name;
  std::vector<FSMAttribute> Attributes;
  std::function<void()> Call;                    // a plain method
  std::function<engine::Routine()> RoutineCall;  // a method returning a routine

  template <class F>
  FSMMethod(std::string name, std::vector<FSMAttribute> attributes, F method)
      : Name(std::move(name)), Attributes(std::move(attributes)) {
    if constexpr (std::invocable<F>) {
      using R = std::invoke_result_t<F>;
      if constexpr (std::same_as<R, engine::Routine>)
        RoutineCall = std::move(method);
      else if constexpr (std::is_void_v<R>)
        Call = std::move(method);
    }
  }
};

engine::Routine FSMEmptyRoutine();
inline void FSMDoNothing() {}

// The calls of one state. The placeholder (current before the first change) has no State.
struct StateMapping {
  std::optional<std::int64_t> State;
  std::string_view StateName;
  bool HasEnterRoutine = false;
  bool HasExitRoutine = false;
  std::function<void()> EnterCall = FSMDoNothing;
  std::function<void()> ExitCall = FSMDoNothing;
  std::function<void()> Finally = FSMDoNothing;
  std::function<void()> Update = FSMDoNothing;
  std::function<engine::Routine()> EnterRoutine = FSMEmptyRoutine;
  std::function<engine::Routine()> ExitRoutine = FSMEmptyRoutine;
};

class IStateMachine {
 public:
  virtual ~IStateMachine() = default;
  virtual engine::Component* Component() const = 0;
  virtual StateMapping& CurrentStateMap() const = 0;
};

template <class T>
class StateMachine;

// Drives the machines of the components on its object: per-frame updates and routines.
class StateMachineRunner : public engine::Component {
 public:
  template <class T, class C>
  StateMachine<T>& Initialize(C* component);
  template <class T, class C>
  StateMachine<T>& Initialize(C* component, T startState);

  bool UserFrameUpdate() const { return _userFrameUpdate; }
  void UserFrameUpdate(bool value) { _userFrameUpdate = value; }

 protected:
  void on_frame() override;

 private:
  std::vector<std::unique_ptr<IStateMachine>> _stateMachineList;
  bool _userFrameUpdate = true;
};

template <class C>
std::vector<FSMMethod> FSMMethodsOf(C* component) {
  if constexpr (requires { component->FSMMethods(); })
    return component->FSMMethods();
  else
    return {};
}

template <class T>
class StateMachine final : public IStateMachine {
 public:
  // `engine` may be null for a machine whose states are all plain calls.
  StateMachine(StateMachineRunner* engine, engine::Component* component,
               const std::vector<FSMMethod>& methods)
      : _engine(engine), _component(component) {
    const auto& values = FSMEnum<T>::values;
    if (values.size() == 0)
      throw std::invalid_argument("Enum provided to Initialize must have at least 1 visible definition");
    for (const auto& v : values) {
      auto mapping = std::make_unique<StateMapping>();
      mapping->State = static_cast<std::int64_t>(v.value);
      mapping->StateName = v.name;
      _stateLookup.emplace(*mapping->State, std::move(mapping));
    }
    for (const auto& method : methods) {
      if (method.Attributes.size() != 1) continue;
      const FSMAttribute& mark = method.Attributes.front();
      BindMethod(MappingNamed(mark.EnumValue), mark.ActionName, method);
    }
    _currentState = &_placeholder;
  }

  // Finds or adds the runner on the component's object and makes a machine there.
  template <class C>
  static StateMachine& Initialize(C* component) {
    return RunnerOf(component).template Initialize<T>(component);
  }
  template <class C>
  static StateMachine& Initialize(C* component, T startState) {
    return RunnerOf(component).template Initialize<T>(component, startState);
  }

  // Explicit registration, with the same rules as a marked method.
  template <class F>
  void Bind(T state, FSMActionName actionName, F method, std::string name = "bound call") {
    BindMethod(MappingOf(state, true), actionName, FSMMethod(std::move(name), {}, std::move(method)));
  }

  void ChangeState(T newState) {
    if (_stateLookup.empty())
      throw std::runtime_error(
          "States have not been configured, please call initialized before trying to set state");
    StateMapping* next = MappingOf(newState, false);
    if (!next)
      throw std::runtime_error(
          "No state with the name " + std::to_string(static_cast<std::int64_t>(newState)) +
          " can be found. Please make sure you are called the correct type the statemachine "
          "was initialized with");
    if (next == _currentState) return;
    if (_queuedChange) {
      RequireEngine().stop_routine(_queuedChange);
      _queuedChange = {};
    }
    if (_isInTransition) {
      if (_exitRoutine) {
        // The running transition enters the latest request instead of its former target.
        _destinationState = next;
        return;
      }
      if (_enterRoutine) {
        _queuedChange = RequireEngine().start_routine(WaitForPreviousTransition(next));
        return;
      }
    }
    if (_currentState->HasExitRoutine || next->HasEnterRoutine) {
      _isInTransition = true;
      _currentTransition = RequireEngine().start_routine(ChangeToNewStateRoutine(next));
      return;
    }
    _currentState->ExitCall();
    _currentState->Finally();
    _lastState = _currentState;
    _currentState = next;
    _currentState->EnterCall();
    RaiseChanged();
    _isInTransition = false;
  }

  // The current state; the value 0 of T before the first change.
  T State() const { return ValueOf(_currentState); }
  // The state before the last completed change; the value 0 of T when there is none.
  T LastState() const { return ValueOf(_lastState); }
  bool IsInTransition() const { return _isInTransition; }

  MulticastAction<T> Changed;

  engine::Component* Component() const override { return _component; }
  StateMapping& CurrentStateMap() const override { return *_currentState; }

 private:
  template <class C>
  static StateMachineRunner& RunnerOf(C* component) {
    engine::GameObject& object = component->game_object();
    auto* runner = object.template get_component<StateMachineRunner>();
    if (!runner) runner = &object.template add_component<StateMachineRunner>();
    return *runner;
  }

  StateMachineRunner& RequireEngine() {
    if (!_engine) throw std::logic_error("StateMachine: a routine-based state needs a StateMachineRunner");
    return *_engine;
  }

  static T ValueOf(const StateMapping* mapping) {
    return mapping && mapping->State ? static_cast<T>(*mapping->State) : static_cast<T>(0);
  }

  StateMapping* MappingOf(T state, bool must_exist) {
    auto found = _stateLookup.find(static_cast<std::int64_t>(state));
    if (found != _stateLookup.end()) return found->second.get();
    if (must_exist)
      throw std::invalid_argument("Requested value '" + std::to_string(static_cast<std::int64_t>(state)) +
                                  "' was not found.");
    return nullptr;
  }

  StateMapping& MappingNamed(std::string_view name) {
    for (const auto& v : FSMEnum<T>::values)
      if (v.name == name) return *MappingOf(v.value, true);
    throw std::invalid_argument("Requested value '" + std::string(name) + "' was not found.");
  }

  static void BindMethod(StateMapping* mapping, FSMActionName actionName, const FSMMethod& method) {
    BindMethod(*mapping, actionName, method);
  }
  static void BindMethod(StateMapping& mapping, FSMActionName actionName, const FSMMethod& method) {
    auto unbindable = [&] {
      return std::invalid_argument("Unabled to create delegate for method called " + method.Name);
    };
    switch (actionName) {
      case FSMActionName::Enter:
      case FSMActionName::Exit: {
        bool enter = actionName == FSMActionName::Enter;
        bool& has_routine = enter ? mapping.HasEnterRoutine : mapping.HasExitRoutine;
        if (method.RoutineCall) {
          has_routine = true;
          (enter ? mapping.EnterRoutine : mapping.ExitRoutine) = method.RoutineCall;
        } else if (method.Call) {
          has_routine = false;
          (enter ? mapping.EnterCall : mapping.ExitCall) = method.Call;
        } else {
          throw unbindable();
        }
        break;
      }
      case FSMActionName::Finally:
      case FSMActionName::Update:
        if (!method.Call) throw unbindable();
        (actionName == FSMActionName::Finally ? mapping.Finally : mapping.Update) = method.Call;
        break;
    }
  }

  void RaiseChanged() {
    if (!Changed.Empty()) Changed.Invoke(State());
  }

  engine::Routine ChangeToNewStateRoutine(StateMapping* newState) {
    _destinationState = newState;
    if (_currentState->HasExitRoutine) {
      engine::Routine exit = _currentState->ExitRoutine();
      if (exit.valid()) {
        _exitRoutine = RequireEngine().start_routine(std::move(exit));
        if (RequireEngine().is_running(_exitRoutine)) co_await _exitRoutine;
      }
      _exitRoutine = {};
    } else {
      _currentState->ExitCall();
    }
    _currentState->Finally();
    _lastState = _currentState;
    _currentState = _destinationState;
    if (!_currentState) {
      _isInTransition = false;
      co_return;
    }
    if (_currentState->HasEnterRoutine) {
      engine::Routine enter = _currentState->EnterRoutine();
      if (enter.valid()) {
        _enterRoutine = RequireEngine().start_routine(std::move(enter));
        if (RequireEngine().is_running(_enterRoutine)) co_await _enterRoutine;
        _enterRoutine = {};
      }
    } else {
      _currentState->EnterCall();
    }
    RaiseChanged();
    _isInTransition = false;
  }

  engine::Routine WaitForPreviousTransition(StateMapping* next) {
    while (_isInTransition) co_await engine::next_frame();
    // Forget ourselves first: ChangeState stops a pending deferred change, and this one is done.
    _queuedChange = {};
    ChangeState(static_cast<T>(*next->State));
  }

  StateMachineRunner* _engine;
  engine::Component* _component;
  std::unordered_map<std::int64_t, std::unique_ptr<StateMapping>> _stateLookup;
  StateMapping _placeholder;
  StateMapping* _currentState = nullptr;
  StateMapping* _lastState = nullptr;
  StateMapping* _destinationState = nullptr;
  bool _isInTransition = false;
  engine::RoutineHandle _currentTransition, _enterRoutine, _exitRoutine, _queuedChange;
};

template <class T, class C>
StateMachine<T>& StateMachineRunner::Initialize(C* component) {
  auto machine = std::make_unique<StateMachine<T>>(this, component, FSMMethodsOf(component));
  StateMachine<T>& ref = *machine;
  _stateMachineList.push_back(std::move(machine));
  return ref;
}

template <class T, class C>
StateMachine<T>& StateMachineRunner::Initialize(C* component, T startState) {
  StateMachine<T>& machine = Initialize<T>(component);
  machine.ChangeState(startState);
  return machine;
}

}  // namespace MirtStateMachine
