/*
 * Keeps one list of listener pointers per record type, without owning the listeners. The lists are
 * shared, so a dispatch in progress can go on holding one after its key is removed.
 */
#include "foundation/event_manager.h"

#include <algorithm>

#include "foundation/game_context.h"

namespace Tool {

std::unordered_map<std::type_index, std::shared_ptr<EventManager::ListenerList>>&
EventManager::_subscribersList() {
  // Created on first use and never deleted, so it remains usable while other statics are
  // destroyed; the reset hook is registered once with it.
  static auto* map = [] {
    auto* m = new std::unordered_map<std::type_index, std::shared_ptr<ListenerList>>();
    RegisterGameReset([] { Clear(); });
    return m;
  }();
  return *map;
}

void EventManager::Clear() {
  // Lists held by a running dispatch stay alive; they just stop being reachable.
  for (auto& [type, list] : _subscribersList()) list->clear();
  _subscribersList().clear();
}

bool EventManager::SubscriptionExists(std::type_index type, IEventListenerBase* receiver) {
  auto& map = _subscribersList();
  auto found = map.find(type);
  if (found == map.end()) return false;
  const auto& list = *found->second;
  return std::find(list.begin(), list.end(), receiver) != list.end();
}

void EventManager::RemoveBase(std::type_index type, IEventListenerBase* listener) {
  auto& map = _subscribersList();
  auto found = map.find(type);
  if (found == map.end()) return;
  auto& list = *found->second;
  auto at = std::find(list.begin(), list.end(), listener);
  if (at == list.end()) return;
  list.erase(at);
  // HasListeners tests only for the key, so an emptied list must not keep one.
  if (list.empty()) map.erase(found);
}

}  // namespace Tool
