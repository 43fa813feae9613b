// Writes one key to a store, prints "written" and kills itself with SIGKILL before the store is
// closed, so a test can check that the write was already on disk.
// Usage: store_crash_writer PATH KEY VALUE
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/store/store.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PATH KEY VALUE\n", argv[0]);
    return 2;
  }
  snack::Log log;
  log.addSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  snack::Store store(argv[1], log);
  store.setInt(argv[2], static_cast<int32_t>(std::strtol(argv[3], nullptr, 10)));
  std::printf("written\n");
  std::fflush(stdout);
  std::raise(SIGKILL);
  return 1;
}
