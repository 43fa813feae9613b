#pragma once
// The fuzzed entry points: each takes one input as bytes, runs it through the code that reads
// outside data, and returns 0. A crash, a sanitizer report or a broken invariant (a trap) is the
// finding. libFuzzer drives them through fuzz_main.cpp (one program per entry, clang only); the
// regression test runs every kept finding through the same functions in every build.
#include <cstddef>
#include <cstdint>

namespace snack::fuzz {

// The bytes as a scene file, loaded with the game's components and assets, then 30 frames run.
int sceneInput(const uint8_t* data, size_t size);
// The bytes as a prefab file included by a scene, then 30 frames run.
int prefabInput(const uint8_t* data, size_t size);
// The bytes as a replay, played against a small scene for up to 3 seconds: parsing, then
// target lookup and touches.
int replayInput(const uint8_t* data, size_t size);
// The bytes as a command line, split at NUL bytes into arguments.
int commandLineInput(const uint8_t* data, size_t size);
// The bytes as a series of store operations on arbitrary keys and values.
int storeInput(const uint8_t* data, size_t size);
// The bytes as the files of a store (store_file_input.cpp): damaged, foreign and partial
// databases and logs, opened, read and written.
int storeFileInput(const uint8_t* data, size_t size);

}  // namespace snack::fuzz
