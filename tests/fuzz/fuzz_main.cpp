// One libFuzzer program per entry of fuzz_inputs.h; SNACK_FUZZ_ENTRY names it.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return snack::fuzz::SNACK_FUZZ_ENTRY(data, size);
}
