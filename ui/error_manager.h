// The error tip of the menu screens: every refusal (too few coins, and so on) shows its fixed
// text in a short-lived tip that pops in over the menu and removes itself.
#pragma once

#include <string>

#include "foundation/mono.h"

namespace engine {
class GameObject;
}

class ErrorManager final : public Mono {
 public:
  static inline ErrorManager* instance = nullptr;

  engine::GameObject* parant = nullptr;  // where tips appear (null: this object)
  float zihui = 0.3f;                    // seconds a tip lives

  void genterError(const std::string& msg);

  int TipsShown() const { return shown_; }
  const std::string& LastTip() const { return last_; }

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;

 private:
  int shown_ = 0;
  std::string last_;
};
