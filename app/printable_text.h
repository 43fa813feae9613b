#pragma once
// Text from outside (a store key, a replay line) as it may be shown on a terminal: one line, no
// byte that a terminal would take as a command, nothing that is not UTF-8.
#include <string>
#include <string_view>

namespace snack {

// bytes with a backslash doubled, a line break or tab as \n, \r or \t, and as \xHH every other
// control byte (C0, DEL and the C1 controls) and every byte that is not part of valid UTF-8;
// the rest, valid UTF-8 included, as it is.
std::string printableText(std::string_view bytes);

}  // namespace snack
