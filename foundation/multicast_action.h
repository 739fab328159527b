// A list of handlers called in subscription order; Subscribe returns a token for Unsubscribe
// (C++ calls have no identity to remove them by).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class MulticastAction {
 public:
  using Token = std::uint64_t;

  Token Subscribe(std::function<void(Args...)> handler) {
    handlers_.push_back({++last_token_, std::move(handler)});
    return last_token_;
  }
  void Unsubscribe(Token token) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == token) {
        handlers_.erase(it);
        return;
      }
  }
  bool Empty() const { return handlers_.empty(); }
  // Calls a snapshot, so a handler may (un)subscribe others while it runs.
  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (auto& [token, handler] : snapshot) handler(args...);
  }

 private:
  std::vector<std::pair<Token, std::function<void(Args...)>>> handlers_;
  Token last_token_ = 0;
};
