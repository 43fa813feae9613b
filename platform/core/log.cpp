/*
 * Passes each line to memory, if kept, and then to the sinks in the order they were added.
 */
#include "platform/core/log.h"

namespace snack {

void Log::info(const std::string& message) { write(message); }

void Log::error(const std::string& message) { write("ERROR: " + message); }

void Log::addSink(Sink sink) { sinks_.push_back(std::move(sink)); }

void Log::write(const std::string& line) {
  if (keep_) lines_.push_back(line);
  for (auto& sink : sinks_) sink(line);
}

}  // namespace snack
