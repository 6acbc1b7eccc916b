#pragma once
// The question every game rule asks about A/B features: is the feature with this key
// active for this player? The A/B controller answers it in the game; rules take it as a
// parameter so they stay testable without a scene.

#include <string_view>

namespace game {

class IFeatureQuery {
 public:
  // A key missing from the authored feature list is inactive. With `useCache` the answer
  // is computed once per key and then kept (every game rule asks with the cache).
  virtual bool IsFeatureActive(std::string_view id, bool useCache = true) = 0;

 protected:
  ~IFeatureQuery() = default;
};

// The answer of `features`, or false when there is none (a test or tool without features).
inline bool IsActive(IFeatureQuery* features, std::string_view id) {
  return features != nullptr && features->IsFeatureActive(id, true);
}

}  // namespace game
