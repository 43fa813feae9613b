#pragma once
namespace snack {
class ComponentRegistry;
// Makes every game component known to scene files by its type name.
void registerGameComponents(ComponentRegistry& registry);
}  // namespace snack
