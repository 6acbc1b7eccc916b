#pragma once
// What animation clips can drive on the graphics components: a renderer's own material
// colours, text colour, light colour and intensity, camera field of view, fog.

namespace engine {

class AnimatableProperties;

void RegisterGraphicsAnimatableProperties(AnimatableProperties& properties);

}  // namespace engine
