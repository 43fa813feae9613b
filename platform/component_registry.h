#pragma once
// Component types by name.  (skeleton: to be completed)
namespace snack {
class ComponentRegistry {};
}  // namespace snack
