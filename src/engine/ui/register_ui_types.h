#pragma once
// Makes the UI's component types loadable from content, and their colours, fills, alphas
// and rectangles animatable by clips.

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

void RegisterUiTypes(ComponentRegistry& components);

}  // namespace engine::ui
