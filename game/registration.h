#pragma once
namespace snack {
class ComponentRegistry;
class Engine;
// Makes every game component known to scene files by its type name.
void registerGameComponents(ComponentRegistry& registry);
// Writes the four level parameters, as a level button does (the app's --params C,T,S,N), with
// the order limits of a level that has no menu of its own: every item, three an order, nothing new.
void applyLevelParameters(Engine& engine, int customers, int targetScore, int seconds, int levelNumber);
}  // namespace snack
