#pragma once
// A file the program is asked to write (a screenshot, the log), checked at every step through to
// its close: a write that fails (a full disk, /dev/full) is reported, never taken for success.
//
// Only a regular file (made when missing) or a terminal is written. Anything else (a pipe, a
// socket, another device, a folder) is refused at opening, as the loaders refuse them: a pipe
// nobody reads would block the program for ever, and a device may swallow or refuse the bytes.
// A pipe is opened without waiting for a reader, so refusing it never blocks.
//
// Two ways to write a regular file: Stream writes in place as it goes (the log: what was written
// before a failure stays), Replace writes a hidden file beside it and renames it over the file at
// close (a screenshot: a failure leaves the old file as it was, never a cut-off picture).
#include <string>
#include <string_view>

namespace snack {

class OutputFile {
 public:
  enum class Mode { Stream, Replace };

  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Why path cannot be an output, or empty when it can: it exists and is neither a regular file
  // nor a terminal. Opens nothing, waits for nothing.
  static std::string refusal(const std::string& path);

  // Opens path for writing (a regular file starts empty); false with *why set when it is refused
  // or cannot be opened.
  bool open(const std::string& path, Mode mode, std::string* why);
  // Writes all of bytes; false once any write has failed (later writes do nothing).
  bool write(std::string_view bytes);
  // Syncs and closes the file (for Replace, puts it in place); false with *why set when this or
  // any write before failed. A Replace file that failed is removed.
  bool close(std::string* why);

  bool isOpen() const { return fd_ >= 0; }
  // The first failure since opening, or empty.
  const std::string& failure() const { return failure_; }

 private:
  void fail(const std::string& what);
  void discard();

  int fd_ = -1;
  bool regular_ = false;
  Mode mode_ = Mode::Stream;
  std::string path_;     // the file asked for
  std::string written_;  // the file written: path_, or for Replace the hidden file beside it
  std::string failure_;
};

}  // namespace snack
