/*
 * Turns the relative paths in scene data into cached sprite and clip records, or into an error
 * text that names the file. A sprite passes several steps, each of which may refuse it: read the
 * head of the SVG, take a size from its start tag, compare that with the size limit, then ask the
 * installed check. A clip is tested only for its extension and for being a regular file; its sound
 * data is not read. Only successes enter the maps, so a path that failed is tried afresh on the
 * next call.
 */
#include "platform/scene/assets.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace snack {
namespace {

// Reads the file up to the end of the <svg ...> start tag, at most 64 KiB: enough for any prolog,
// comment or doctype before it, and no need to read the drawing itself.
bool readSvgHeader(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.clear();
  char buf[4096];
  // The limit equals 16 full reads of 4096 bytes. Each round searches the whole text again, so a
  // tag split between two reads is still found.
  while (out.size() < 65536 && in) {
    in.read(buf, sizeof buf);
    // The last read of a short file fails the stream, yet gcount still tells how many bytes
    // arrived.
    out.append(buf, size_t(in.gcount()));
    const size_t tag = out.find("<svg");
    if (tag != std::string::npos && out.find('>', tag) != std::string::npos) break;
  }
  // Also true when no tag turned up; parseSvgSize then reports what is missing.
  return true;
}

// A length in design pixels; false for relative units (%, em, ex) that give no size of their own.
bool parseLength(const std::string& text, float& out) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const float value = std::strtof(begin, &end);
  if (end == begin) return false;
  // Whatever strtof left over is the unit. At 96 px to the inch, "72pt" gives 72 * 96 / 72 = 96
  // px, and "25.4mm" gives 96 px as well.
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  float factor;
  if (unit.empty() || unit == "px")
    factor = 1;
  else if (unit == "pt")
    factor = 96.0f / 72.0f;
  else if (unit == "pc")
    factor = 16;
  else if (unit == "in")
    factor = 96;
  else if (unit == "cm")
    factor = 96.0f / 2.54f;
  else if (unit == "mm")
    factor = 9.6f / 2.54f;
  else
    return false;
  out = value * factor;
  // Zero, negative and NaN lengths all fail this comparison, and the caller then treats the side
  // as not given.
  return out > 0;
}

}  // namespace

bool parseSvgSize(const std::string& header, float& width, float& height, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  size_t at = 0;
  for (;;) {
    at = header.find("<svg", at);
    if (at == std::string::npos) return fail("no <svg> start tag");
    // The character after "<svg" must end the name, so a longer tag name that merely starts this
    // way is passed over.
    const char next = at + 4 < header.size() ? header[at + 4] : '\0';
    if (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/') break;
    at += 4;
  }
  at += 4;
  std::string widthText, heightText, viewBox;
  bool closed = false;
  while (at < header.size()) {
    const char c = header[at];
    if (c == '>') {
      closed = true;
      break;
    }
    if (std::isspace(static_cast<unsigned char>(c)) || c == '/') {
      ++at;
      continue;
    }
    const size_t nameStart = at;
    while (at < header.size() && header[at] != '=' && header[at] != '>' &&
           !std::isspace(static_cast<unsigned char>(header[at])))
      ++at;
    const std::string name = header.substr(nameStart, at - nameStart);
    while (at < header.size() && std::isspace(static_cast<unsigned char>(header[at]))) ++at;
    // The position already stands on the next name or the closing bracket, so the loop simply
    // carries on from there.
    if (at >= header.size() || header[at] != '=') continue;  // an attribute without a value
    ++at;
    while (at < header.size() && std::isspace(static_cast<unsigned char>(header[at]))) ++at;
    if (at >= header.size() || (header[at] != '"' && header[at] != '\'')) return fail("malformed <svg> start tag");
    const char quote = header[at++];
    // The value runs to the same kind of quote that opened it, so the other kind may appear
    // inside.
    const size_t valueEnd = header.find(quote, at);
    if (valueEnd == std::string::npos) return fail("malformed <svg> start tag");
    const std::string value = header.substr(at, valueEnd - at);
    at = valueEnd + 1;
    if (name == "width") widthText = value;
    if (name == "height") heightText = value;
    if (name == "viewBox") viewBox = value;
  }
  if (!closed) return fail("the <svg> start tag does not end within the first 64 KiB");

  float w = 0, h = 0, vbw = 0, vbh = 0;
  const bool hasW = !widthText.empty() && parseLength(widthText, w);
  const bool hasH = !heightText.empty() && parseLength(heightText, h);
  bool hasViewBox = false;
  if (!viewBox.empty()) {
    // strtof skips spaces but not commas. "0,0,200,100" becomes four numbers, of which the last
    // two give a 200 x 100 box.
    for (char& c : viewBox)
      if (c == ',') c = ' ';
    std::vector<float> numbers;
    const char* p = viewBox.c_str();
    for (;;) {
      char* end = nullptr;
      const float v = std::strtof(p, &end);
      if (end == p) break;
      numbers.push_back(v);
      p = end;
    }
    if (numbers.size() == 4 && numbers[2] > 0 && numbers[3] > 0) {
      hasViewBox = true;
      vbw = numbers[2];
      vbh = numbers[3];
    }
  }
  // Explicit lengths win over the viewBox. With width 50, no height and a 200 x 100 viewBox, the
  // height becomes 50 * 100 / 200 = 25. A side such as "100%" counts as not given.
  if (hasW && hasH) {
    width = w, height = h;
  } else if (hasViewBox) {
    // One given side keeps the viewBox's aspect ratio, as a browser would draw it.
    if (hasW)
      width = w, height = w * vbh / vbw;
    else if (hasH)
      width = h * vbw / vbh, height = h;
    else
      width = vbw, height = vbh;
  } else {
    return fail("no usable size: give the <svg> tag width and height in px, or a viewBox");
  }
  return true;
}

const SpriteAsset* Assets::sprite(const std::string& relPath, std::string* error) {
  if (auto it = sprites_.find(relPath); it != sprites_.end()) return it->second.get();
  auto sprite = std::make_unique<SpriteAsset>();
  sprite->pixelsPerUnit = pixelsPerUnit_;
  // Must be set before artPath, which builds the file name from it.
  sprite->path = relPath;
  const std::string file = artPath(*sprite);
  std::string header;
  if (!readSvgHeader(file, header)) {
    if (error) *error = "art file '" + file + "' not found";
    return nullptr;
  }
  std::string why;
  if (!parseSvgSize(header, sprite->width, sprite->height, &why)) {
    if (error) *error = "art file '" + file + "': " + why;
    return nullptr;
  }
  // Written as a negated <=, so a NaN is refused along with sizes that are too large or infinite.
  if (!(sprite->width <= maxArtPixels_ && sprite->height <= maxArtPixels_)) {
    if (error)
      *error = "art file '" + file + "' declares " + std::to_string(sprite->width) + " x " +
               std::to_string(sprite->height) + " px, larger than the limit of " +
               std::to_string(int(maxArtPixels_)) + " px a side (four times the design canvas)";
    return nullptr;
  }
  if (spriteCheck && !spriteCheck(*sprite, &why)) {
    if (error) *error = "art file '" + file + "': " + why;
    return nullptr;
  }
  // Taken before the move empties the unique_ptr; the object itself keeps its address when the map
  // becomes its owner.
  const SpriteAsset* out = sprite.get();
  sprites_.emplace(relPath, std::move(sprite));
  return out;
}

const AudioClip* Assets::clip(const std::string& relPath, std::string* error) {
  if (auto it = clips_.find(relPath); it != clips_.end()) return it->second.get();
  auto clip = std::make_unique<AudioClip>();
  clip->path = relPath;
  const std::string file = soundPath(*clip);
  std::string ext = std::filesystem::path(relPath).extension().string();
  // Lower-cases only this copy of the extension, so "HIT.WAV" passes the test while the path keeps
  // its spelling.
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ".wav" && ext != ".ogg") {
    if (error) *error = "sound file '" + file + "' is not a .wav or .ogg file";
    return nullptr;
  }
  std::error_code ec;
  // The error_code form does not throw; a failed lookup counts as not a regular file.
  if (!std::filesystem::is_regular_file(file, ec)) {
    if (error)
      *error = "sound file '" + file + "' not found (sounds are generated into the build tree: run the app "
               "and the tests on build/assets)";
    return nullptr;
  }
  const AudioClip* out = clip.get();
  clips_.emplace(relPath, std::move(clip));
  return out;
}

}  // namespace snack
