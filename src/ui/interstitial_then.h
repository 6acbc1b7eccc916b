#pragma once
// The exits of the screens go through an interstitial: the publishing service answers
// once, after the ad or at once when none is shown, and the screen goes on either way.

#include <functional>

namespace engine {
class Engine;
}

namespace game {

// Asks for an interstitial (pacing conditions respected) and runs `next` when it is over;
// runs `next` at once when the scene has no publishing service.
void ShowInterstitialThen(engine::Engine& engine, std::function<void()> next);

}  // namespace game
