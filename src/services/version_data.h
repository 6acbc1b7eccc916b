#pragma once
// VersionData: the build's version record, a tuning asset ("tuning/version"). The numbers
// are authored; the branch and commit are those of the build that made the package
// ("local" / "unknown" for a developer's own build).

#include <cstdint>
#include <string>

#include "engine/content/reflect.h"

namespace engine {
class AssetDatabase;
class Log;
}  // namespace engine

namespace game {

struct VersionData {
  std::int32_t VersionMajor = 0;
  std::int32_t VersionMinor = 1;
  std::int32_t VersionBuild = 1;
  std::int32_t CloudBuildNumber = 0;
  std::string Branch = "local";
  std::string CommitId = "unknown";

  // Major × 1000000 + minor × 1000 + build.
  [[nodiscard]] int GetVersionCode() const;
  // "1.4.12"
  [[nodiscard]] std::string GetVersionLongName() const;
  // "1.4": the name players see and analytics reports builds by.
  [[nodiscard]] std::string GetVersionName() const;
  // "branch-commit"
  [[nodiscard]] std::string GetSourceVersion() const;
  // "1.4.12-<cloud build>-<branch>-<commit>"
  [[nodiscard]] std::string GetFullDebugVersion() const;

  void reflect(engine::Visitor& v) {
    v("VersionMajor", VersionMajor);
    v("VersionMinor", VersionMinor);
    v("VersionBuild", VersionBuild);
    v("CloudBuildNumber", CloudBuildNumber);
    v("Branch", Branch);
    v("CommitId", CommitId);
  }
};

struct VersionUtils {
  static constexpr const char* VersionDataPath = "tuning/version";
  // A copy of the record at VersionDataPath; the construction defaults when the content
  // has none.
  [[nodiscard]] static VersionData GetVersionData(const engine::AssetDatabase& assets);
  // The record is authored content: at run time this only logs an error.
  static void SaveVersionData(const VersionData& version, engine::Log& log);
};

}  // namespace game
