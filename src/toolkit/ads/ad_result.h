#pragma once
// How an ad ended, as the toolkit's ad layer answers every request: exactly one answer
// per request, either later (after the ad) or before the request returns (nothing shown).

#include <cstdint>
#include <functional>

namespace toolkit {

enum class AdResult : std::int32_t { Finished = 0, Skipped = 1, Failed = 2 };

using AdCallback = std::function<void(AdResult)>;

}  // namespace toolkit
