// How many viruses of each kind were born since the game context began: counted at every
// birth, so a pooled body reborn within one frame (a swallower's copy) still counts.
#pragma once

#include <map>
#include <string>

namespace splitfire {

class VirusBirths {
 public:
  VirusBirths() = delete;
  static void Count(const std::string& kindName);
  static const std::map<std::string, int>& All() { return births_; }

 private:
  static inline std::map<std::string, int> births_;
};

}  // namespace splitfire
