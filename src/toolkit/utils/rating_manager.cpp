/*
 * Picks the store page matching the current platform from a tuning record and hands it to the
 * engine's URL opener. Validate reports the first bad entry of a record, while OpenRating does its
 * own lookup and https check when called. TryOpenRating is the entry for callers that hold only
 * the engine.
 */
#include "toolkit/utils/rating_manager.h"

#include "engine/engine.h"

namespace toolkit {

namespace {
// The platforms Validate accepts. A new one must be added here and in PlatformName, or its entries
// are refused.
constexpr engine::PlatformId kPlatforms[] = {engine::PlatformId::LinuxDesktop,
                                             engine::PlatformId::Android, engine::PlatformId::iOS};
}  // namespace

std::string_view PlatformName(engine::PlatformId platform) {
  switch (platform) {
    case engine::PlatformId::LinuxDesktop:
      return "LinuxDesktop";
    case engine::PlatformId::Android:
      return "Android";
    case engine::PlatformId::iOS:
      return "iOS";
  }
  return "";
}

std::string RatingConf::Validate() const {
  for (std::size_t i = 0; i < platformsConf.size(); ++i) {
    const RatingPlatformConf& entry = platformsConf[i];
    // Names the entry in the message, such as platformsConf[1] for the second.
    const std::string at = "platformsConf[" + std::to_string(i) + "]";
    bool known = false;
    for (engine::PlatformId platform : kPlatforms)
      known = known || PlatformName(platform) == entry.platform;
    if (!known)
      return at + ".platform '" + entry.platform + "' is not LinuxDesktop, Android or iOS";
    if (!entry.ratingUrl.starts_with("https://") || entry.ratingUrl.size() <= 8)
      return at + ".ratingUrl must be an https:// store page";
  }
  return {};
}

bool RatingManager::OpenRating() {
  if (conf) {
    for (const RatingPlatformConf& entry : conf->platformsConf) {
      // The first entry for the platform decides: if its page is refused or fails to open, later
      // duplicates are not tried.
      if (entry.platform != PlatformName(platform_))
        continue;
      // Checked again here: the record may have been built by code rather than loaded.
      if (!entry.ratingUrl.starts_with("https://")) {
        engine().log().Error("OpenRating: the store page must be an https URL", this);
        return false;
      }
      return engine::OpenUrl(entry.ratingUrl, engine().log());
    }
  }
  engine().log().Error("OpenRating called but no conf defined for current platform.", this);
  return false;
}

void RatingManager::TryOpenRating(engine::Engine& engine) {
  if (RatingManager* manager = Instance(engine)) {
    // The result is dropped, since OpenRating logs its own refusals.
    manager->OpenRating();
    return;
  }
  engine.log().Error("TryOpenRating but there is not RatingManager instance in the scene.");
}

void RatingManager::Reflect(engine::Visitor& v) {
  v("conf", conf);
}

}  // namespace toolkit
