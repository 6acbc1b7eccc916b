/*
 * Reads UTC time as 100-ns ticks, from the installed clock if there is one, else from system_clock
 * shifted by kTicksAtUnixEpoch.
 */
#include "engine/core/time.h"

#include <chrono>

namespace engine {

std::int64_t Time::UtcNowTicks() const {
  if (utcClock_)
    return utcClock_();
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto hundredNs =
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
          sinceEpoch);
  return kTicksAtUnixEpoch + hundredNs.count();
}

}  // namespace engine
