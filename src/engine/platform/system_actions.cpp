/*
 * Filters a URL before the operating system sees it. OpenUrl checks the scheme first, then the
 * shape of the rest, and only then calls the current opener, a process-wide function that
 * SetUrlOpener can swap. Every refusal logs a warning and returns false.
 */
#include "engine/platform/system_actions.h"

#include <SDL.h>

#include <cstdio>
#include <optional>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

bool SystemOpen(const std::string& url) {
  return SDL_OpenURL(url.c_str()) == 0;
}

UrlOpener& CurrentOpener() {
  // Built on first use and returned by reference, so SetUrlOpener replaces the very object OpenUrl
  // calls.
  static UrlOpener opener = SystemOpen;
  return opener;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) {
      return false;
    }
  }
  return true;
}

// The URL as it may appear in a log line: bytes that could forge or garble a line are escaped.
std::string Printable(std::string_view url) {
  std::string out;
  for (const char c : url) {
    // Where char is signed, bytes from 0x80 up are negative and would print as eight hex digits;
    // the cast keeps them at two.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) {
      // Room for a backslash, an x, two hex digits and the terminator: a newline becomes \x0A.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

// The reason a URL is malformed, or nullopt when its shape after "scheme:" is acceptable.
std::optional<std::string_view> MalformedReason(std::string_view url, size_t colon) {
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f) {
      return "it contains spaces, control characters or non-ASCII bytes";
    }
  }
  const std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") {
    return "it has no \"//\" and host";
  }
  // The search starts past the slashes: in "//host:80/a" it stops at 9, and 9 - 2 = 7 characters
  // give "host:80". With no delimiter, npos - 2 is still huge and substr takes everything to the
  // end.
  const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
  if (authority.find('@') != std::string_view::npos) {
    return "it carries user credentials";
  }
  // A port follows the last colon unless that colon sits inside an "[IPv6]" host.
  std::string_view host = authority;
  std::string_view port;
  const auto portColon = authority.rfind(':');
  // "[::1]:80" splits at its last colon, while in "[::1]" a bracket follows that colon, so the
  // whole text is the host.
  if (portColon != std::string_view::npos &&
      authority.find(']', portColon) == std::string_view::npos) {
    host = authority.substr(0, portColon);
    port = authority.substr(portColon + 1);
  }
  if (host.empty()) {
    return "it has no host";
  }
  for (const char c : port) {
    if (c < '0' || c > '9') {
      return "its port is not a number";
    }
  }
  return std::nullopt;
}

}  // namespace

UrlOpener SetUrlOpener(UrlOpener opener) {
  UrlOpener previous = std::move(CurrentOpener());
  // The slot was just moved from and must be refilled at once, since OpenUrl calls it without
  // testing for an empty function.
  CurrentOpener() = opener ? std::move(opener) : UrlOpener(SystemOpen);
  return previous;
}

bool OpenUrl(std::string_view url, Log& log) {
  const auto colon = url.find(':');
  // Without a colon the scheme is empty and refused below, so MalformedReason always gets a real
  // colon position.
  const std::string_view scheme =
      colon == std::string_view::npos ? std::string_view() : url.substr(0, colon);
  if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https")) {
    log.Warning("Refused to open URL with an unsupported scheme: " + Printable(url));
    return false;
  }
  if (const auto reason = MalformedReason(url, colon)) {
    log.Warning("Refused to open malformed URL (" + std::string(*reason) + "): " + Printable(url));
    return false;
  }
  const std::string accepted(url);
  if (!CurrentOpener()(accepted)) {
    // Logged without Printable because the checks above admit only printable ASCII.
    log.Warning("The system could not open URL: " + accepted);
    return false;
  }
  return true;
}

}  // namespace engine
