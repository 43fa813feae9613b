#pragma once
// The record present_probe.cpp keeps in a shared file for bench_run (see there).
#include <cstdint>

namespace snack::bench {

constexpr const char* kPresentProbeVariable = "SNACK_PRESENT_PROBE";

struct PresentRecord {
  int64_t frames = 0;   // frames shown; written last, after the fields below
  int64_t firstNs = 0;  // CLOCK_MONOTONIC at the return of the first present
  int64_t lastNs = 0;   // and of the latest
  int64_t pixels = 0;   // pixels put on screen, summed over the frames
};

}  // namespace snack::bench
