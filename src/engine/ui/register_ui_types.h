#pragma once
// Makes the UI's component types loadable from content, and their colours, fills, alphas
// and rectangles animatable by clips.

namespace engine {
class AnimatableProperties;
class ComponentRegistry;
}  // namespace engine

namespace engine::ui {

void RegisterUiTypes(ComponentRegistry& components, AnimatableProperties& properties);

}  // namespace engine::ui
