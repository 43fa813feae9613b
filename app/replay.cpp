/*
 * Parses scripted input into timed actions and plays them into an engine, frame by frame. parse
 * cuts the text into lines, splitFields cuts a line into fields, and parseLine checks them against
 * the syntax table before parseArguments fills the action. During playback beforeFrame must come
 * before the engine's step and afterFrame once the picture is drawn; next_ marks the first action
 * that has not run. Targets stay text until run resolves them, so a missing object shows up during
 * playback. The first such fault is kept in error_ and ends playback for good.
 */
#include "app/replay.h"

#include <charconv>
#include <cmath>
#include <map>

#include "app/printable_text.h"
#include "platform/input/touch_point.h"
#include "platform/scene/data_file.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/draw/screen.h"

namespace snack {

namespace {

// The whole field must be a number: for "1.5s" from_chars stops at the 's', so ptr is not end and
// the result is false. The finite check is needed because from_chars also reads "inf" and "nan".
// On false, out may still have been written.
bool parseNumber(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

// Points farther out than this from the canvas origin are no finger's; a float keeps them exact
// enough, and their screen positions stay finite.
constexpr double kMaxCanvasCoordinate = 100000;

// Input repeated in a message, cut to a short excerpt (a line may hold megabytes) and made safe
// for a terminal (a replay may hold any bytes).
std::string excerpt(std::string_view text) {
  // The cut is made before escaping, so the input shown is bounded but its escaped form can be
  // longer. A text of 41 bytes keeps its first 37.
  constexpr size_t kExcerpt = 40;
  if (text.size() <= kExcerpt) return printableText(text);
  return printableText(text.substr(0, kExcerpt - 3)) + "... (" + std::to_string(text.size()) + " characters)";
}

std::string inQuotes(std::string_view text) { return "'" + excerpt(text) + "'"; }

bool parseCoordinate(std::string_view text, double& out) {
  return parseNumber(text, out) && std::fabs(out) <= kMaxCanvasCoordinate;
}

// Splits a line into fields at blanks; "..." keeps blanks inside a field, '#' outside quotes
// starts a comment. False and *error on an unterminated quote.
bool splitFields(std::string_view line, std::vector<std::string>& fields, std::string& error) {
  fields.clear();
  std::string field;
  bool inField = false, inQuote = false;
  for (char c : line) {
    if (inQuote) {
      if (c == '"')
        inQuote = false;
      else
        field += c;
      continue;
    }
    if (c == '#') break;
    if (c == ' ' || c == '\t' || c == '\r') {
      if (inField) fields.push_back(std::move(field));
      // The move leaves field in an unspecified state, so it is cleared before the next field uses
      // it.
      field.clear();
      inField = false;
      continue;
    }
    // Set by an opening quote too, so "" yields an empty field instead of none. Quotes do not end
    // a field: a"b c"d is the single field ab cd.
    inField = true;
    if (c == '"')
      inQuote = true;
    else
      field += c;
  }
  if (inQuote) {
    error = "a quote is not closed";
    return false;
  }
  // The last field may have no blank after it, so it is stored here.
  if (inField) fields.push_back(std::move(field));
  return true;
}

bool parseTarget(const std::string& field, std::string& out, std::string& error) {
  // A lone "@" and "@:" are refused because they name neither an object nor a type.
  if (!field.starts_with('@') || field.size() == 1 || field == "@:") {
    error = "expected a target @NAME, @PATH/TO/OBJECT or @:Type, not " + inQuotes(field);
    return false;
  }
  out = field.substr(1);
  return true;
}

// The count in arguments leaves out the time and the action name.
struct Syntax {
  ReplayAction::Kind kind;
  size_t arguments;
  const char* form;  // for messages
};

const std::map<std::string, Syntax, std::less<>>& syntaxes() {
  using K = ReplayAction::Kind;
  static const std::map<std::string, Syntax, std::less<>> table = {
      {"tap", {K::Tap, 1, "tap @TARGET"}},
      {"down", {K::Down, 2, "down X Y"}},
      {"move", {K::Move, 2, "move X Y"}},
      {"up", {K::Up, 0, "up"}},
      {"drag", {K::Drag, 3, "drag @FROM @TO SECONDS"}},
      {"back", {K::Back, 0, "back"}},
      {"screenshot", {K::Screenshot, 1, "screenshot FILE"}},
      {"quit", {K::Quit, 0, "quit"}},
  };
  return table;
}

// The arguments of one action line (fields after the time and the action name).
bool parseArguments(const std::vector<std::string>& args, ReplayAction& a, std::string& error) {
  using K = ReplayAction::Kind;
  double x = 0, y = 0;
  switch (a.kind) {
    case K::Tap:
      return parseTarget(args[0], a.target, error);
    case K::Down:
    case K::Move:
      // The coordinates are checked in two passes so that the message can tell text that is no
      // number from a number out of range.
      if (!parseNumber(args[0], x) || !parseNumber(args[1], y)) {
        error = "expected canvas pixels X Y, not " + inQuotes(args[0] + " " + args[1]);
        return false;
      }
      if (!parseCoordinate(args[0], x) || !parseCoordinate(args[1], y)) {
        error = "canvas pixels X Y lie within +-100000, not " + inQuotes(args[0] + " " + args[1]);
        return false;
      }
      a.point = {float(x), float(y)};
      return true;
    case K::Drag:
      if (!parseTarget(args[0], a.target, error) || !parseTarget(args[1], a.target2, error)) return false;
      // The float check matters because the action stores a float: 1e39 is a finite double but too
      // large for one.
      if (!parseNumber(args[2], x) || x < 0 || !std::isfinite(float(x))) {
        error = "expected the drag's duration in seconds (0 or more), not " + inQuotes(args[2]);
        return false;
      }
      a.seconds = float(x);
      return true;
    case K::Screenshot:
      a.file = args[0];
      if (a.file.empty()) error = "the screenshot file name is empty";
      return !a.file.empty();
    case K::Up:
    case K::Back:
    case K::Quit:
      return true;
  }
  return true;
}

// One non-blank line. False and *error (the reason alone) on a fault.
bool parseLine(const std::vector<std::string>& fields, double previousTime, ReplayAction& a, std::string& error) {
  if (!parseNumber(fields[0], a.time) || a.time < 0) {
    error = "expected a time in seconds (0 or more) first, not " + inQuotes(fields[0]);
    return false;
  }
  // Equal times pass, and such actions run in file order.
  if (a.time < previousTime) {
    error = "time " + excerpt(fields[0]) + " comes before the time of an earlier line";
    return false;
  }
  if (fields.size() < 2) {
    error = "an action must follow the time";
    return false;
  }
  auto it = syntaxes().find(fields[1]);
  if (it == syntaxes().end()) {
    error = "unknown action " + inQuotes(fields[1]) + " (known: back, down, drag, move, quit, screenshot, tap, up)";
    return false;
  }
  const Syntax& syntax = it->second;
  // The size check above keeps this subtraction from wrapping. "0.5 tap @A" has three fields,
  // which leaves one argument, as tap wants. parseArguments indexes its fields without checking,
  // so it relies on this match.
  if (fields.size() - 2 != syntax.arguments) {
    error = std::string("expected ") + syntax.form;
    return false;
  }
  a.kind = syntax.kind;
  return parseArguments({fields.begin() + 2, fields.end()}, a, error);
}

}  // namespace

std::optional<Replay> Replay::parse(std::string_view text, const std::string& fileName, std::string* error) {
  Replay replay;
  replay.fileName_ = fileName;
  std::vector<std::string> fields;
  std::string why;
  int lineNumber = 0;
  double previousTime = 0;
  // The <= lets an empty text or the end after a final newline count as one last blank line. For
  // "a\n" the starts are 0 and 2; the next would be 3, which ends the loop.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    ReplayAction action;
    action.line = lineNumber;
    if (!splitFields(line, fields, why) || (!fields.empty() && !parseLine(fields, previousTime, action, why))) {
      if (error) *error = "replay " + fileName + ":" + std::to_string(lineNumber) + ": " + why;
      return std::nullopt;
    }
    // Blank and comment lines still advance lineNumber, so messages match the file, but they leave
    // previousTime alone.
    if (fields.empty()) continue;
    previousTime = action.time;
    replay.actions_.push_back(std::move(action));
  }
  return replay;
}

std::optional<Replay> Replay::load(const std::string& path, std::string* error) {
  // Read whole before the run; a pipe from the shell works, an endless source stops at the cap.
  constexpr size_t kMaxReplayBytes = size_t(32) << 20;
  std::string text, why;
  if (!DataFile::readStream(path, kMaxReplayBytes, text, &why)) {
    if (error) *error = "replay " + path + ": cannot read: " + why;
    return std::nullopt;
  }
  return parse(text, path, error);
}

// Touches already under way advance before new actions start, so a tap begun in this call is not
// stepped until the next frame. The tolerance lets an action run on time when summed frame times
// fall a hair short of it. next_ moves on only after success, so finished() stays false after a
// fault.
bool Replay::beforeFrame(Engine& engine, double frameEnd) {
  if (!error_.empty()) return false;
  finger(engine).step(frameEnd);
  while (next_ < actions_.size() && actions_[next_].time <= frameEnd + kTimeTolerance) {
    if (!run(engine, actions_[next_], frameEnd)) return false;
    ++next_;
  }
  return true;
}

void Replay::afterFrame() {
  for (const std::string& path : pendingShots_)
    if (screenshotWriter_) screenshotWriter_(path);
  // Cleared even without a writer, so old requests do not pile up or reach a later frame.
  pendingShots_.clear();
}

// Made on demand because parsing has no engine. The sink stays bound to the engine of the first
// call; later calls get the same finger whatever engine they pass.
Finger& Replay::finger(Engine& engine) {
  if (!finger_) {
    sink_ = std::make_unique<InputQueueSink>(engine.input());
    finger_ = std::make_unique<Finger>(*sink_);
  }
  return *finger_;
}

bool Replay::run(Engine& engine, const ReplayAction& a, double frameEnd) {
  using K = ReplayAction::Kind;
  Finger& hand = finger(engine);
  Vec2 from, to;
  switch (a.kind) {
    case K::Tap:
      if (!resolve(engine, a, a.target, from)) return false;
      hand.tap(from, frameEnd);
      return true;
    case K::Drag:
      // Both ends are resolved before the finger moves, so a missing @TO fails without leaving a
      // press behind.
      if (!resolve(engine, a, a.target, from) || !resolve(engine, a, a.target2, to)) return false;
      hand.drag({from, to}, a.seconds, frameEnd);
      return true;
    case K::Down:
      // Script coordinates are canvas pixels and are converted when the action runs, using the
      // screen as it is then. Tap and drag points come from resolve as screen positions already.
      hand.press(engine.screen().canvasToScreen(a.point));
      return true;
    case K::Move:
      hand.moveTo(engine.screen().canvasToScreen(a.point));
      return true;
    case K::Up:
      hand.lift();
      return true;
    case K::Back:
      engine.input().pushBack();
      return true;
    case K::Screenshot:
      // Only noted here, as this frame is not drawn yet; afterFrame hands the path to the writer.
      pendingShots_.push_back(a.file);
      return true;
    case K::Quit:
      // The loop in beforeFrame goes on after this, so later actions due in the same frame still
      // run.
      engine.app().quit();
      return true;
  }
  return true;
}

// Writes screen only on success. An object that is not found and one that has no touch point give
// different messages.
bool Replay::resolve(Engine& engine, const ReplayAction& a, const std::string& target, Vec2& screen) {
  GameObject* obj = findTouchTarget(engine, target);
  if (!obj) return fail(a, "no active object @" + excerpt(target));
  std::string why;
  std::optional<Vec2> point = touchPointOf(engine, *obj, &why);
  if (!point) return fail(a, "@" + excerpt(target) + ": " + why);
  screen = *point;
  return true;
}

// Returns false so that callers can return it directly. Setting error_ is also what makes later
// beforeFrame calls refuse to go on.
bool Replay::fail(const ReplayAction& a, const std::string& reason) {
  error_ = "replay " + fileName_ + ":" + std::to_string(a.line) + ": " + reason;
  return false;
}

}  // namespace snack
