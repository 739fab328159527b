// The scene component behind the one shared cryptographic draw (the prize wheel uses it).
#pragma once

#include <cstdint>

#include "foundation/mono.h"

class ToolControler : public Mono {
 public:
  static ToolControler& GetInstance();

  // 0 … maxNumber from the cryptographic source (maxNumber + 1 only for the one extreme draw).
  int GetRNGRandom(int maxNumber);
  // The scaling of one 64-bit draw: trunc(|n| / (2^63 − 1) × (maxNumber + 1)), computed exactly.
  static int ScaleRNG(std::int64_t n, int maxNumber);

  static inline ToolControler* instance = nullptr;

 protected:
  void on_create() override;
  void on_destroy() override;
};
