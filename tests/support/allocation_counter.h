#pragma once
// Counts heap allocations while counting is on, so that a test can hold a steady-state loop to
// no allocation: set gAllocations to 0 and gCountAllocations to true around the loop.
//
// It replaces the global operator new of the test program: include it in one file of a program.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
long gAllocations = 0;
bool gCountAllocations = false;
}  // namespace

// Out of line, so the compiler does not pair an inlined free() with a new-expression and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (gCountAllocations) ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The nothrow form too (std::stable_sort's buffer uses it), so every new here pairs with this
// delete; the array forms go through these by default.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gCountAllocations) ++gAllocations;
  return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
