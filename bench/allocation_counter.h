#pragma once
// Heap allocations counted by the global operator new that a benchmark binary links in
// (allocation_counter.cpp replaces it; kept in its own file so no caller sees new and free meet).
#include <cstdint>

namespace snack::bench {

// Allocations made through any operator new since the program started.
uint64_t allocationCount();

}  // namespace snack::bench
