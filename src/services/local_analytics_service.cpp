/*
 * Builds one ordered JSON object per event, adds the build and the UTC time, and sends the text
 * through Write to the log and then to the file. The build is empty until SetBuild is called, so
 * that call belongs before the first event.
 */
#include "services/local_analytics_service.h"

#include <nlohmann/json.hpp>

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "services/utc_timestamp.h"

namespace game {

void LocalAnalyticsService::OnCreated() {
  engine::Engine& e = engine();
  if (IAnalyticsService::Find(e) != nullptr) {
    e.log().Warning("There is more than one analytics service: this one is not used", this);
    return;
  }
  IAnalyticsService::Register(e, *this);
  // The name comes from content and may differ from the one file_ was constructed with; changing
  // fileName after this point does not move the output.
  file_ = JsonLinesFile(fileName);
}

void LocalAnalyticsService::AddProgressionEvent(ProgressionStatus status,
                                                std::string_view progression,
                                                std::optional<int> score,
                                                std::string_view levelName) {
  nlohmann::ordered_json line;
  line["event"] = "progression";
  line["status"] = ProgressionStatusName(status);
  line["progression"] = progression;
  // Tests for presence, not value, so a score of 0 is written.
  if (score)
    line["score"] = *score;
  if (!levelName.empty())
    line["level"] = levelName;
  line["build"] = build_;
  line["time"] = FormatUtcTimestamp(engine().time().UtcNowTicks());
  // Indent -1 keeps the object on one line; invalid UTF-8 is replaced, where the default handler
  // would throw.
  Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalAnalyticsService::AddDesignEvent(std::string_view eventName) {
  nlohmann::ordered_json line;
  line["event"] = "design";
  line["name"] = eventName;
  line["build"] = build_;
  line["time"] = FormatUtcTimestamp(engine().time().UtcNowTicks());
  Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalAnalyticsService::Write(std::string line) {
  engine::Engine& e = engine();
  e.log().Info("Analytics: " + line, this);
  file_.Append(e.platform().files, e.log(), line, this);
}

void LocalAnalyticsService::Reflect(engine::Visitor& v) {
  v("fileName", fileName);
}

}  // namespace game
