// The player save as it might be found on disk: any bytes at all.
#include "tests/fuzz/save_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return CheckSaveRoundTrip<PlayerSave>(data, size);
}
