#pragma once
// UTC wall-clock ticks (100 ns since 0001-01-01) as ISO 8601 text with milliseconds,
// "2026-12-23T09:39:08.123Z", the form log readers and dashboards sort by.

#include <cstdint>
#include <string>

namespace game {

[[nodiscard]] std::string FormatUtcTimestamp(std::int64_t utcTicks);

}  // namespace game
