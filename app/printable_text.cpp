#include "app/printable_text.h"

namespace snack {

namespace {

// The length of the valid UTF-8 sequence of two or more bytes at the start of s, else 0.
size_t utf8Sequence(std::string_view s) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  }
  if (length == 0 || s.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string printableText(std::string_view bytes) {
  static const char* hex = "0123456789abcdef";
  auto escaped = [](unsigned char b) { return std::string("\\x") + hex[b >> 4] + hex[b & 15]; };
  std::string out;
  while (!bytes.empty()) {
    const auto b = static_cast<unsigned char>(bytes[0]);
    size_t taken = 1;
    if (b == '\\') {
      out += "\\\\";
    } else if (b == '\n') {
      out += "\\n";
    } else if (b == '\r') {
      out += "\\r";
    } else if (b == '\t') {
      out += "\\t";
    } else if (b < 0x20 || b == 0x7f) {
      out += escaped(b);
    } else if (b < 0x80) {
      out += char(b);
    } else if ((taken = utf8Sequence(bytes)) == 0) {
      taken = 1;
      out += escaped(b);
    } else if (b == 0xC2 && static_cast<unsigned char>(bytes[1]) < 0xA0) {
      out += escaped(b) + escaped(static_cast<unsigned char>(bytes[1]));  // a C1 control, U+0080..U+009F
    } else {
      out.append(bytes.substr(0, taken));
    }
    bytes.remove_prefix(taken);
  }
  return out;
}

}  // namespace snack
