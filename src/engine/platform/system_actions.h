#pragma once
// Things the game asks of the operating system: opening a web page, knowing where it runs.

#include <functional>
#include <string>
#include <string_view>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {

class Log;

// Hands a checked URL to the system; true when the system accepted it.
using UrlOpener = std::function<bool(const std::string& url)>;

// Opens a web page (store page, privacy policy) in the system browser. Only absolute http and
// https URLs (scheme in any case) with a host, no credentials, and nothing but printable ASCII
// without spaces are passed on; anything else is refused with a warning naming the URL, and
// false is returned. Also false, with a warning, when the system cannot open it.
bool OpenUrl(std::string_view url, Log& log);

// Test seam: replaces what OpenUrl hands accepted URLs to and returns the previous opener.
// An empty function restores the system's. Main thread only.
UrlOpener SetUrlOpener(UrlOpener opener);

enum class PlatformId { LinuxDesktop, Android, iOS };

// Fixed at compile time. Desktop builds other than Linux behave as the Linux one.
constexpr PlatformId CurrentPlatform() {
#if defined(__ANDROID__)
  return PlatformId::Android;
#elif defined(TARGET_OS_IOS) && TARGET_OS_IOS
  return PlatformId::iOS;
#else
  return PlatformId::LinuxDesktop;
#endif
}

}  // namespace engine
