/*
 * Formats engine ticks as an ISO 8601 UTC time by moving them to the Unix epoch, rounding down to
 * milliseconds and splitting off the day.
 */
#include "services/utc_timestamp.h"

#include <chrono>
#include <cstdio>

#include "engine/core/time.h"

namespace game {

std::string FormatUtcTimestamp(std::int64_t utcTicks) {
  using namespace std::chrono;
  const std::int64_t sinceEpoch = utcTicks - engine::kTicksAtUnixEpoch;
  // Floor division, so instants before 1970 still land on the right day.
  const std::int64_t ticksPerMs = engine::kTicksPerSecond / 1000;
  std::int64_t ms = sinceEpoch / ticksPerMs;
  // Integer division rounds toward zero, so one tick before the epoch first gives 0 ms; the step
  // down makes it -1, printed as 1969-12-31T23:59:59.999Z.
  if (sinceEpoch % ticksPerMs < 0)
    --ms;
  const sys_time<milliseconds> instant{milliseconds{ms}};
  const sys_days day = floor<days>(instant);
  const year_month_day date{day};
  // The day was floored, so the remainder is never negative.
  const hh_mm_ss<milliseconds> clock{instant - day};
  char text[40];
  std::snprintf(
      text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
      static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
      static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
  return text;
}

}  // namespace game
