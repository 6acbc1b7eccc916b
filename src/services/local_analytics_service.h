#pragma once
// LocalAnalyticsService: the analytics of this build, with no SDK behind it. Every event
// becomes one JSON object on a line of its own, appended to `fileName` in the player data
// folder and flushed at once:
//   {"event":"progression","status":"fail","progression":"level_3","score":0,
//    "level":"level_3","build":"0.1","time":"2026-12-23T09:39:08.123Z"}
//   {"event":"design","name":"set_quality_1","build":"0.1","time":"…"}
// "score" and "level" appear only when known. A file that cannot be written is logged as
// an error and the game goes on. Each event is also logged (information).

#include <string>

#include "engine/scene/component.h"
#include "services/analytics_service.h"
#include "services/json_lines_file.h"

namespace game {

class LocalAnalyticsService final : public engine::Component, public IAnalyticsService {
 public:
  std::string fileName = "analytics.jsonl";

  LocalAnalyticsService() = default;
  LocalAnalyticsService(const LocalAnalyticsService& other)
      : engine::Component(other), IAnalyticsService(other), fileName(other.fileName) {}

  void AddProgressionEvent(ProgressionStatus status, std::string_view progression,
                           std::optional<int> score, std::string_view levelName) override;
  void AddDesignEvent(std::string_view eventName) override;
  void SetBuild(std::string_view buildName) override { build_ = buildName; }
  [[nodiscard]] const std::string& build() const { return build_; }

  void Reflect(engine::Visitor& v) override;

 protected:
  // Registers itself as the service (the first one created wins).
  void OnCreated() override;

 private:
  void Write(std::string line);

  std::string build_;
  JsonLinesFile file_{"analytics.jsonl"};
};

}  // namespace game
