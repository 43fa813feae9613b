// soundgen OUTDIR [--override DIR]
// Writes the game's sound effects and loops (Ogg Vorbis) into OUTDIR and removes the files there
// that it no longer makes. A file of the same name in DIR (where an artist's recording goes) is
// copied instead of synthesized.
#include <filesystem>
#include <iostream>
#include <string>

#include "soundgen.h"

int main(int argc, char** argv) {
  std::filesystem::path outDir, overrideDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--override" && i + 1 < argc) {
      overrideDir = argv[++i];
    } else if (outDir.empty() && !arg.starts_with("--")) {
      outDir = arg;
    } else {
      outDir.clear();
      break;
    }
  }
  if (outDir.empty()) {
    std::cerr << "usage: soundgen OUTDIR [--override DIR]\n";
    return 2;
  }
  return snack::soundgen::generateAll(outDir, overrideDir, std::cout) ? 0 : 1;
}
