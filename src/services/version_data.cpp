/*
 * Turns the version numbers into the code and strings that name a build, and fetches the record
 * from the content. The formatters read only the record's own fields, so they also work on the
 * default record GetVersionData returns when the asset is not found.
 */
#include "services/version_data.h"

#include <fmt/format.h>

#include "engine/content/asset_database.h"
#include "engine/core/log.h"

namespace game {

// 1.4.12 gives 1004012. Codes sort like versions only while minor and build stay below 1000:
// 1.0.1000 and 1.1.0 both give 1001000.
int VersionData::GetVersionCode() const {
  return VersionMajor * 1000000 + VersionMinor * 1000 + VersionBuild;
}

std::string VersionData::GetVersionLongName() const {
  return fmt::format("{0}.{1}.{2}", VersionMajor, VersionMinor, VersionBuild);
}

std::string VersionData::GetVersionName() const {
  return fmt::format("{0}.{1}", VersionMajor, VersionMinor);
}

std::string VersionData::GetSourceVersion() const {
  return fmt::format("{0}-{1}", Branch, CommitId);
}

std::string VersionData::GetFullDebugVersion() const {
  return fmt::format("{0}.{1}.{2}-{3}-{4}-{5}", VersionMajor, VersionMinor, VersionBuild,
                     CloudBuildNumber, Branch, CommitId);
}

VersionData VersionUtils::GetVersionData(const engine::AssetDatabase& assets) {
  if (const VersionData* version = assets.Find<VersionData>(VersionDataPath))
    return *version;
  return {};
}

void VersionUtils::SaveVersionData(const VersionData& /*version*/, engine::Log& log) {
  log.Error("SaveVersionData should be called only in editor (nothing done outside editor)");
}

}  // namespace game
