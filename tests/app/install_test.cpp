// `make install`: the build installed under a scratch prefix holds the game, its assets, the
// desktop entry and the icons, and the installed game runs from there alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/run_binary.h"
#include "tests/support/test_dir.h"

namespace {

namespace fs = std::filesystem;
using snack::test::slurp;

// Installs the build with CMake under a scratch prefix, checks the installed files, then starts
// the installed binary from another folder. The steps depend on each other: the file checks and
// the run need a successful install, and the run's output file is read after the process has
// ended.
TEST(InstallTest, TheInstalledGameRunsFromItsPrefixAndTheDesktopMenuFindsIt) {
  // The blanks in the folder name put the quoting to the test, in the shell commands and in the
  // desktop entry's Exec line.
  const fs::path prefix = snack::test::freshTestDir("install_") / "prefix with space";
  // The log goes beside the prefix, not into it, so the installed tree holds nothing but what the
  // install put there.
  const std::string install = std::string("\"" SNACK_CMAKE "\" --install \"" SNACK_BINARY_DIR "\" --prefix \"") +
                              prefix.string() + "\" > \"" + (prefix.parent_path() / "install.log").string() + "\" 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << slurp(prefix.parent_path() / "install.log");

  const fs::path binary = prefix / "bin/snackstand";
  EXPECT_TRUE(fs::exists(binary));
  const std::string entry = slurp(prefix / "share/applications/snackstand.desktop");
  EXPECT_NE(entry.find("[Desktop Entry]\nType=Application\nName=Snack Stand\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Exec=\"" + binary.string() + "\"\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Icon=snackstand\n"), std::string::npos) << entry;
  // file_size throws for a missing file, so an absent icon fails the test just as an empty one
  // does.
  for (const char* icon : {"48x48/apps/snackstand.png", "256x256/apps/snackstand.png", "scalable/apps/snackstand.svg"})
    EXPECT_GT(fs::file_size(prefix / "share/icons/hicolor" / icon), 0u) << icon;
  const fs::path assets = prefix / "share/snackstand/assets";
  for (const char* file : {"project.json", "ads.json", "scenes/1.MainScene.json", "art/menus/app_icon.svg",
                           "sounds/music_menu.ogg", "fonts/DejaVuSans-Bold.ttf"})
    EXPECT_TRUE(fs::is_regular_file(assets / file)) << file;

  // Run from elsewhere: nothing but the prefix tells it where its assets are.
  const fs::path elsewhere = prefix.parent_path() / "elsewhere";
  fs::create_directories(elsewhere);
  // The relative names s.db and out.txt land in the folder the command changes to. Standard error
  // joins the same file, so the search for ERROR below covers both streams.
  std::string command = "cd \"" + elsewhere.string() + "\" && \"" + binary.string() +
                        "\" --headless --save s.db --scene 1.MainScene --seconds 1 > out.txt 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << slurp(elsewhere / "out.txt");
  EXPECT_EQ(slurp(elsewhere / "out.txt").find("ERROR"), std::string::npos) << slurp(elsewhere / "out.txt");
  // A failed install returns before this point, which leaves its log on disk.
  fs::remove_all(prefix.parent_path());
}

}  // namespace
