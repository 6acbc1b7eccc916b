#pragma once
// The game's command line: how it runs (window or headless, bot play, frame limit) and the
// development switches.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct WindowSize {
  int width = 0;
  int height = 0;
};

// Every value has been checked: ranges hold, named folders exist, the language is known.
struct Options {
  bool headless = false;              // no window, no audio device
  std::optional<int> autoplayLevels;  // a steering bot plays this many levels (>= 1)
  std::optional<int> frames;          // stop after this many frames (>= 1)
  std::optional<std::string> dataDir;
  std::string contentDir = "content";  // an existing folder
  std::optional<uint32_t> seed;
  std::optional<std::string> screenshot;  // a .png path in an existing folder
  // Fixed-step capture in the window: every frame advances the game by exactly 1/60 s and
  // every Nth frame is written as a PNG into captureDir (>= 1; needs captureDir).
  std::optional<int> captureEvery;
  std::optional<std::string> captureDir;    // an existing folder
  std::optional<std::string> languageCode;  // as given, e.g. "pt-BR"
  std::optional<WindowSize> size;           // each side 64..8192
  std::string scene = "main";
  std::optional<int> level;  // development: prepare this level index (>= 0)
  std::optional<std::string> cohort;
  float botSkill = 1.0f;  // 0..1
  bool stats = false;     // print draw calls, triangles and frame time every second
  bool physicsDebug = false;
  bool noSave = false;  // play from a copy of the player's data, keep nothing, take no lock
  // Store the debug panel's password (read from stdin) instead of playing; only --data-dir
  // goes with it.
  bool setDebugPassword = false;
};

// Either options to run with (exitCode 0, empty message), or no options and an exit code with
// the text to print as it is: --help gives code 0 and the help for stdout; a wrong value or an
// unknown option gives code 2 and one newline-terminated line for stderr,
// "fortune-sprint: <what is wrong>".
struct ParseResult {
  std::optional<Options> options;
  int exitCode = 0;
  std::string message;
};

[[nodiscard]] ParseResult ParseOptions(int argc, char** argv);

}  // namespace app
