#pragma once
// A whole file read into memory in one read (art documents, fonts).
#include <string>
#include <vector>

namespace snack {

// Replaces out with the bytes of the file at path; false when it cannot be opened or read.
bool readFileBytes(const std::string& path, std::vector<char>& out);

}  // namespace snack
