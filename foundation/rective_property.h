// A value that calls its observers on every assignment, changed or not. An observer given
// as object and member function is added once; a free lambda is a new call each time.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

template <class T>
class RectiveProperty {
 public:
  RectiveProperty() : _value() {}
  explicit RectiveProperty(T initValue) : _value(std::move(initValue)) {}

  const T& Value() const { return _value; }
  void Value(T value) {
    _value = std::move(value);
    // By index: an observer may subscribe another while it runs.
    for (std::size_t i = 0; i < ValueChangeAction.size(); ++i) {
      auto call = ValueChangeAction[i].call;
      call(_value);
    }
  }

  template <class Obj>
  void Subscibe(Obj* target, void (Obj::*method)(T)) {
    std::string key(sizeof(method), '\0');
    std::memcpy(key.data(), &method, sizeof(method));
    for (const auto& o : ValueChangeAction)
      if (o.target == target && o.method == key) return;
    ValueChangeAction.push_back({target, std::move(key), [target, method](T v) { (target->*method)(v); }});
  }
  void Subscibe(void (*obsever)(T)) {
    std::string key(sizeof(obsever), '\0');
    std::memcpy(key.data(), &obsever, sizeof(obsever));
    for (const auto& o : ValueChangeAction)
      if (!o.target && o.method == key) return;
    ValueChangeAction.push_back({nullptr, std::move(key), obsever});
  }
  void Subscibe(std::function<void(T)> obsever) {
    ValueChangeAction.push_back({nullptr, {}, std::move(obsever)});
  }

  std::size_t ObserverCount() const { return ValueChangeAction.size(); }

 private:
  struct Observer {
    const void* target;
    std::string method;  // bytes of the function or member pointer; empty for a lambda
    std::function<void(T)> call;
  };
  T _value;
  std::vector<Observer> ValueChangeAction;
};
