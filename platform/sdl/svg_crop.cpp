/*
 * Cuts a rectangle out of an SVG picture by rewriting the root start tag, without parsing the rest
 * of the document. crop() finds that tag, splits it into attributes, works out which user units
 * lie under the wanted pixels and writes a new tag between the untouched text before and after it.
 * croppable() is a separate test of whether such a cut shows the same as the whole picture; crop()
 * does not ask it, so a caller has to.
 */
#include "platform/sdl/svg_crop.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace snack {
namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Where the root <svg start tag begins, and the index of its closing '>'.
bool findRootTag(std::string_view doc, size_t& begin, size_t& end) {
  // The character after the match decides: a longer name such as <svgfoo is passed over and the
  // search goes on behind it.
  for (size_t at = 0;; at += 4) {
    at = doc.find("<svg", at);
    if (at == std::string_view::npos) return false;
    const char next = at + 4 < doc.size() ? doc[at + 4] : '\0';
    if (isSpace(next) || next == '>') {
      begin = at;
      break;
    }
  }
  // A '>' inside a quoted value does not end the tag, so the scan remembers which quote is open;
  // the other kind is plain text meanwhile.
  char quote = 0;
  for (size_t i = begin + 4; i < doc.size(); ++i) {
    const char c = doc[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      end = i;
      return true;
    }
  }
  return false;
}

struct Attribute {
  std::string_view name, text;  // text: the whole attribute as written
  std::string_view value;
};

// The attributes of the start tag's inside (after "<svg", before '>').
bool attributesOf(std::string_view inside, std::vector<Attribute>& out) {
  size_t at = 0;
  while (at < inside.size()) {
    if (isSpace(inside[at]) || inside[at] == '/') {
      ++at;
      continue;
    }
    const size_t start = at;
    while (at < inside.size() && inside[at] != '=' && !isSpace(inside[at])) ++at;
    const std::string_view name = inside.substr(start, at - start);
    while (at < inside.size() && isSpace(inside[at])) ++at;
    // An attribute without a value ends the reading: crop() then fails instead of writing a tag
    // with pieces lost.
    if (at >= inside.size() || inside[at] != '=') return false;
    ++at;
    while (at < inside.size() && isSpace(inside[at])) ++at;
    if (at >= inside.size() || (inside[at] != '"' && inside[at] != '\'')) return false;
    const char quote = inside[at++];
    const size_t close = inside.find(quote, at);
    if (close == std::string_view::npos) return false;
    out.push_back(Attribute{name, inside.substr(start, close + 1 - start), inside.substr(at, close - at)});
    at = close + 1;
  }
  return true;
}

// A length in px (unitless or "px"); false for anything else.
bool pixels(std::string_view text, double& out) {
  // strtod() needs a terminated string, hence the copy. What follows the number is the unit:
  // "64px" leaves "px" and passes, "100%" leaves "%" and fails.
  const std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  if (end == s.c_str()) return false;
  std::string_view unit(end);
  while (!unit.empty() && isSpace(unit.back())) unit.remove_suffix(1);
  return (unit.empty() || unit == "px") && out > 0;
}

// Commas and spaces both part the numbers: "0,0 24 24" gives 0, 0, 24, 24. A width or height of
// zero or less is refused, as crop() divides by them.
bool viewBoxOf(std::string_view text, double box[4]) {
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = ' ';
  const char* p = s.c_str();
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    box[i] = std::strtod(p, &end);
    if (end == p) return false;
    p = end;
  }
  return box[2] > 0 && box[3] > 0;
}

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// The name of the tag that holds position at in doc (the last '<' before it).
std::string_view enclosingTag(std::string_view doc, size_t at) {
  // For a '%' in text behind a closing tag this finds that closing tag, whose name comes out empty
  // because '/' ends it; croppable() then says no.
  const size_t open = doc.rfind('<', at);
  if (open == std::string_view::npos) return {};
  size_t end = open + 1;
  while (end < doc.size() && !isSpace(doc[end]) && doc[end] != '>' && doc[end] != '/') ++end;
  return doc.substr(open + 1, end - open - 1);
}

}  // namespace

bool SvgCrop::croppable(std::string_view doc) {
  if (doc.find("userSpaceOnUse") != std::string_view::npos) return false;
  for (size_t at = doc.find('%'); at != std::string_view::npos; at = doc.find('%', at + 1)) {
    const std::string_view tag = enclosingTag(doc, at);
    if (tag != "linearGradient" && tag != "radialGradient" && tag != "stop") return false;
  }
  size_t begin = 0, end = 0;
  return findRootTag(doc, begin, end);
}

bool SvgCrop::crop(std::string_view doc, int pictureWidth, int pictureHeight, int x, int y, int w, int h,
                   std::string& out) {
  size_t begin = 0, end = 0;
  if (!findRootTag(doc, begin, end) || pictureWidth <= 0 || pictureHeight <= 0 || w <= 0 || h <= 0) return false;
  std::vector<Attribute> attributes;
  if (!attributesOf(doc.substr(begin + 4, end - begin - 4), attributes)) return false;
  double box[4] = {0, 0, 0, 0};
  double width = 0, height = 0;
  bool hasBox = false, hasWidth = false, hasHeight = false;
  for (const Attribute& a : attributes) {
    if (a.name == "viewBox") hasBox = viewBoxOf(a.value, box);
    if (a.name == "width") hasWidth = pixels(a.value, width);
    if (a.name == "height") hasHeight = pixels(a.value, height);
  }
  if (!hasBox) {
    // Without a viewBox one user unit is one px, so width and height take its place; both are
    // needed.
    if (!hasWidth || !hasHeight) return false;
    box[2] = width, box[3] = height;
  }
  // Pixels per user unit on each axis. With viewBox 0 0 100 50 drawn at 2000 x 1000 both are 20,
  // and the 500 x 500 pixels at 500, 0 become viewBox 25 0 25 25.
  const double sx = pictureWidth / box[2], sy = pictureHeight / box[3];
  out.clear();
  out.reserve(doc.size() + 96);
  out.append(doc.substr(0, begin));
  out.append("<svg");
  // The four attributes written anew below are left out here, since XML forbids an attribute to
  // appear twice in a tag.
  for (const Attribute& a : attributes)
    if (a.name != "viewBox" && a.name != "width" && a.name != "height" && a.name != "preserveAspectRatio")
      out.append(" ").append(a.text);
  out.append(" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"" +
             number(box[0] + x / sx) + " " + number(box[1] + y / sy) + " " + number(w / sx) + " " + number(h / sy) +
             "\" preserveAspectRatio=\"none\"");
  out.append(doc.substr(end));
  return true;
}

}  // namespace snack
