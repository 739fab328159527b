// The event bus: small value records delivered synchronously, by record type, to every
// listener registered for that type. Components listen exactly while they are enabled:
// EventStartListening in on_enable, EventStopListening (same types, same order) in on_disable.
//
// Dispatch walks the live list: a listener appended during a dispatch is called in it, and
// one that removes itself makes the entry moving into its slot miss that dispatch.
#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Tool {

class IEventListenerBase {
 public:
  virtual ~IEventListenerBase() = default;
};

// A component listening for several record types derives from one IEventListener per type.
template <class E>
class IEventListener : public IEventListenerBase {
 public:
  virtual void OnEvent(E eventType) = 0;
};

class EventManager {
 public:
  using ListenerList = std::vector<IEventListenerBase*>;

  template <class E>
  static void AddListener(IEventListener<E>* listener) {
    IEventListenerBase* base = listener;
    auto& list = _subscribersList()[std::type_index(typeid(E))];
    if (!list) list = std::make_shared<ListenerList>();
    if (SubscriptionExists(typeid(E), base)) return;
    list->push_back(base);
  }

  template <class E>
  static void RemoveListener(IEventListener<E>* listener) {
    RemoveBase(typeid(E), listener);
  }

  template <class E>
  static void TriggerEvent(E newEvent) {
    auto& map = _subscribersList();
    auto found = map.find(std::type_index(typeid(E)));
    if (found == map.end()) return;
    // Holding the list keeps it alive if its key is dropped mid-dispatch; it is then empty
    // and the walk ends, as it would on the live list.
    std::shared_ptr<ListenerList> list = found->second;
    for (std::size_t i = 0; i < list->size(); ++i)
      if (auto* listener = dynamic_cast<IEventListener<E>*>((*list)[i])) listener->OnEvent(newEvent);
  }

  // True while record type E has a key (at least one listener).
  template <class E>
  static bool HasListeners() {
    return _subscribersList().count(std::type_index(typeid(E))) != 0;
  }
  template <class E>
  static std::size_t ListenerCount() {
    auto& map = _subscribersList();
    auto found = map.find(std::type_index(typeid(E)));
    return found == map.end() ? 0 : found->second->size();
  }

  // Drops every key; the game-context reset calls it so a fresh context starts with an empty bus.
  static void Clear();

 private:
  static std::unordered_map<std::type_index, std::shared_ptr<ListenerList>>& _subscribersList();
  static bool SubscriptionExists(std::type_index type, IEventListenerBase* receiver);
  static void RemoveBase(std::type_index type, IEventListenerBase* listener);
};

// The design's extension operations on a listener.
struct EventRegister {
  template <class E>
  static void EventStartListening(IEventListener<E>* caller) {
    EventManager::AddListener<E>(caller);
  }
  template <class E>
  static void EventStopListening(IEventListener<E>* caller) {
    EventManager::RemoveListener<E>(caller);
  }
};

template <class E>
void EventStartListening(IEventListener<E>* caller) {
  EventManager::AddListener<E>(caller);
}
template <class E>
void EventStopListening(IEventListener<E>* caller) {
  EventManager::RemoveListener<E>(caller);
}

}  // namespace Tool
