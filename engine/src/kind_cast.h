// dynamic_cast over every component of every object each frame costs more than the walk
// itself: a failed cast compares type names through the whole hierarchy. Whether a concrete
// type is a T never changes, so it is asked once per type.
#pragma once

#include <typeinfo>
#include <unordered_map>

#include "engine/component.h"

namespace engine::detail {

template <class T>
T* kind_cast(Component* c) {
  thread_local std::unordered_map<const std::type_info*, bool> is_kind;
  const std::type_info* type = &typeid(*c);
  auto it = is_kind.find(type);
  if (it == is_kind.end()) it = is_kind.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
  return it->second ? dynamic_cast<T*>(c) : nullptr;
}

}  // namespace engine::detail
