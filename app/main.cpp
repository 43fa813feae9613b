// The program entry: everything else lives in snack_app, where the tests reach it.
#include "app/runner.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Art is rasterized on a few threads, and glibc gives each thread that allocates a heap of its
  // own, whose freed pictures then stay with the process: one heap for all keeps the peak down.
  mallopt(M_ARENA_MAX, 1);
#endif
  return snack::runCommandLine(argc, argv);
}
