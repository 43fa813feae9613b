#pragma once
// Keeps every shared library now loaded in memory until the process ends.
//
// LeakSanitizer checks for leaks at exit, and names each leak by the libraries on its stack. The
// GL driver (libGLX_mesa, the DRI driver, LLVM) is unloaded when SDL closes its window, so the
// leaks it keeps for the life of the process are reported from "<unknown module>": no
// suppression can name them, and every windowed sanitizer run failed. Pinned, they stay named,
// and tools/lsan.supp suppresses them by library like the other system libraries.
#include <dlfcn.h>

#include <fstream>
#include <set>
#include <string>

namespace snack::test {

inline void keepLoadedLibraries() {
  std::ifstream maps("/proc/self/maps");
  std::set<std::string> paths;
  for (std::string line; std::getline(maps, line);) {
    const size_t slash = line.find('/');
    if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) paths.insert(line.substr(slash));
  }
  // RTLD_NOLOAD only finds what is loaded; RTLD_NODELETE then keeps it past its last dlclose.
  for (const std::string& path : paths) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace snack::test
