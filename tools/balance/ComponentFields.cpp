/*
 * Copies a component's int and string fields into two maps by visiting it once during
 * construction, so later lookups neither touch the component nor see changes made to it.
 */
#include "tools/balance/ComponentFields.h"

#include "platform/core/component.h"

namespace snack {

ComponentFields::ComponentFields(Component& component) { component.fields(*this); }

std::optional<int> ComponentFields::integer(const std::string& name) const {
  auto it = integers_.find(name);
  return it == integers_.end() ? std::nullopt : std::optional<int>(it->second);
}

std::optional<std::string> ComponentFields::text(const std::string& name) const {
  auto it = texts_.find(name);
  return it == texts_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

}  // namespace snack
