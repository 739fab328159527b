// The cast behind every lookup by kind (components, services). A plain dynamic_cast that fails
// walks the class tree comparing type names as strings, and the lookups by kind fail on nearly
// everything they pass; whether a concrete class is a T never changes, so each thread
// remembers it per concrete class.
#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

template <class T, class Base>
T* kind_cast(Base* c) {
  static_assert(std::is_polymorphic_v<Base>);
  if constexpr (std::is_base_of_v<T, Base>) {
    return c;
  } else {
    struct Seen {
      const std::type_info* type = nullptr;
      bool is_a = false;
    };
    // Direct-mapped by the address of the concrete class's type record; a clash only costs
    // the cast again.
    thread_local Seen seen[64];
    const std::type_info* type = &typeid(*c);
    Seen& slot = seen[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
    if (slot.type != type) slot = {type, dynamic_cast<T*>(c) != nullptr};
    return slot.is_a ? dynamic_cast<T*>(c) : nullptr;
  }
}

}  // namespace engine
