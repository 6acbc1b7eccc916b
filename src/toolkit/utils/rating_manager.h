#pragma once
// RatingManager: opens the game's store page so the player can rate it. The page of each
// platform comes from the RatingConf tuning asset; only https pages are opened, through
// the engine's checked URL opener. The single instance lives in the scene. Content:
//   {"type": "RatingManager", "conf": "@tuning/rating"}
//   {"type": "RatingConf", "platformsConf": [{"platform": "Android",
//    "ratingUrl": "https://play.google.com/store/apps/details?id=…"}]}

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/reflect.h"
#include "engine/platform/system_actions.h"
#include "toolkit/unique_instance.h"

namespace toolkit {

// "LinuxDesktop", "Android" or "iOS": the names platforms go by in content.
[[nodiscard]] std::string_view PlatformName(engine::PlatformId platform);

struct RatingPlatformConf {
  std::string platform;   // a PlatformName
  std::string ratingUrl;  // the store page, https
  void reflect(engine::Visitor& v) {
    v("platform", platform);
    v("ratingUrl", ratingUrl);
  }
};

struct RatingConf {
  std::vector<RatingPlatformConf> platformsConf;
  void reflect(engine::Visitor& v) { v("platformsConf", platformsConf); }
  // An unknown platform name, or a page that is not an https URL.
  [[nodiscard]] std::string Validate() const;
};

class RatingManager final : public UniqueInstance<RatingManager> {
 public:
  engine::AssetRef<RatingConf> conf;

  // Opens the first page authored for the platform the game runs on; true when the system
  // took it. Logs "OpenRating called but no conf defined for current platform." otherwise.
  bool OpenRating();
  // OpenRating on the scene's instance; logs an error when there is none.
  static void TryOpenRating(engine::Engine& engine);
  // Test seam: the platform the pages are chosen for (the running one by default).
  void SetPlatform(engine::PlatformId platform) { platform_ = platform; }

  void Reflect(engine::Visitor& v) override;

 private:
  engine::PlatformId platform_ = engine::CurrentPlatform();
};

}  // namespace toolkit
