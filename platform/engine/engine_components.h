#pragma once
namespace snack {

class ComponentRegistry;

// Registers the engine's own components (Camera, SpriteRenderer, colliders, UI, audio, ...).
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace snack
