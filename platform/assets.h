#pragma once
// Sprite and clip assets.  (skeleton: to be completed)
#include <string>
namespace snack {
class Assets {
 public:
  explicit Assets(std::string root) : root_(std::move(root)) {}
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};
}  // namespace snack
