/*
 * Turns the command line into a checked Options value, or into a message and an exit code. CLI11
 * only splits the arguments: flags land in Options directly, while the text of each valued option
 * is kept raw and later handed to that option's apply function from one table, which either stores
 * the checked value or returns the wording of what was expected. ParseOptions goes through parse
 * errors, swallowed options, leftover arguments, the password rule, the values and finally the
 * capture pair, and the first failure ends it.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <cctype>
#include <cstdlib>
#include <string>
#endif

#include <CLI/CLI.hpp>

#include "engine/platform/device_language.h"

namespace app {
namespace {

constexpr std::string_view kProgram = "fortune-sprint";

// The reason a value was refused, completing "--option expects <reason>, got ...";
// nullopt when the value was accepted and stored.
using Refusal = std::optional<std::string>;

// A whole decimal number within [min, max], nothing else around it (no sign, no spaces).
std::optional<int64_t> ParseWhole(std::string_view text, int64_t min, int64_t max) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts a minus for a signed type, so "-0" would pass a minimum of 0 without the
  // explicit test. Comparing the end pointer refuses trailing text such as "12a", and a number too
  // large for 64 bits is caught through ec.
  if (text.empty() || text.front() == '-' || ec != std::errc() ||
      end != text.data() + text.size() || value < min || value > max) {
    return std::nullopt;
  }
  return value;
}

// Reads a finite decimal number within [min, max] that uses up the whole text; "0.5x" stops at the
// x and gives nullopt.
std::optional<double> ParseReal(std::string_view text, double min, double max) {
  double value = 0.0;
#if defined(__EMSCRIPTEN__)
  // emscripten 3.1's C++ library has no floating-point from_chars: strtod, held to the same
  // plain decimal text (no spaces, no sign but '-', no hexadecimal).
  const std::string copy(text);
  char* stop = nullptr;
  value = std::strtod(copy.c_str(), &stop);
  const bool plain = !text.empty() && text.front() != '+' &&
                     std::isspace(static_cast<unsigned char>(text.front())) == 0 &&
                     text.find_first_of("xX") == std::string_view::npos;
  const auto ec = plain ? std::errc() : std::errc::invalid_argument;
  // strtod ran on the copy, so its stopping point is carried over as an offset into the original
  // text; the check below can then serve both branches.
  const char* const end = text.data() + (stop - copy.c_str());
#else
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
#endif
  // The finite test matters for "nan": it parses, and both range comparisons are false for it, so
  // without the test it would be returned as valid.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value) || value < min || value > max) {
    return std::nullopt;
  }
  return value;
}

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// Letters, digits, "_" and "-"; with `pathLike`, also "/"-separated parts that may hold dots
// but are never empty, "." or "..", so the name cannot reach outside the content folder.
bool IsAssetName(std::string_view text, bool pathLike) {
  if (text.empty() || text.size() > 128) {
    return false;
  }
  size_t partStart = 0;
  // Runs one step past the last character so that the final part is checked like the earlier ones:
  // "a/b" tests "a" at i = 1 and "b" at i = 3. A trailing slash leaves an empty last part and is
  // refused. The end test comes first in the condition, so text[i] is not read past the end.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || (pathLike && text[i] == '/')) {
      const std::string_view part = text.substr(partStart, i - partStart);
      if (part.empty() || part == "." || part == "..") {
        return false;
      }
      partStart = i + 1;
    } else if (!IsNameCharacter(text[i]) && !(pathLike && text[i] == '.')) {
      return false;
    }
  }
  return true;
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overload makes a missing or unreadable path come out as false instead of
  // throwing.
  return std::filesystem::is_directory(path, ec);
}

// Shared by the counting options: stores a whole number from min up to the largest int, or returns
// `expected` and leaves the target untouched. The upper bound keeps the cast to int lossless.
Refusal ApplyCount(std::string_view text, int64_t min, std::optional<int>& target,
                   const char* expected) {
  const auto value = ParseWhole(text, min, std::numeric_limits<int>::max());
  if (!value) {
    return expected;
  }
  target = static_cast<int>(*value);
  return std::nullopt;
}

Refusal ApplySize(std::string_view text, Options& options) {
  const auto x = text.find_first_of("xX");
  constexpr int64_t kMin = 64;
  constexpr int64_t kMax = 8192;
  // Each step runs only when the one before it succeeded, so a missing separator or a bad width
  // also leaves height empty and one test covers all cases. "540x960" splits at index 3 into 540
  // and 960; in "540x960x2" the second part is "960x2", which ParseWhole refuses.
  const auto width =
      x == std::string_view::npos ? std::nullopt : ParseWhole(text.substr(0, x), kMin, kMax);
  const auto height = width ? ParseWhole(text.substr(x + 1), kMin, kMax) : std::nullopt;
  if (!height) {
    return "WxH with each side 64..8192";
  }
  options.size = WindowSize{static_cast<int>(*width), static_cast<int>(*height)};
  return std::nullopt;
}

Refusal ApplyScreenshot(std::string_view text, Options& options) {
  const std::filesystem::path path(text);
  std::string extension = path.extension().string();
  // Lowers ASCII letters only for the comparison, so "shot.PNG" is accepted and stored with its
  // own spelling.
  for (char& c : extension) {
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  // A bare file name has no parent path and lands in the current folder, so there is nothing to
  // look up. The test below also refuses an existing folder that happens to be called something
  // like "shots.png".
  const bool folderExists = !path.has_parent_path() || IsFolder(path.parent_path());
  if (extension != ".png" || !folderExists || IsFolder(path)) {
    return "a .png file path in an existing folder";
  }
  options.screenshot = std::string(text);
  return std::nullopt;
}

Refusal ApplyCaptureEvery(std::string_view text, Options& options) {
  return ApplyCount(text, 1, options.captureEvery, "a number of frames >= 1");
}

Refusal ApplyCaptureDir(std::string_view text, Options& options) {
  if (text.empty() || !IsFolder(text)) {
    return "an existing folder for the captured frames";
  }
  options.captureDir = std::string(text);
  return std::nullopt;
}

Refusal ApplyAutoplay(std::string_view text, Options& options) {
  return ApplyCount(text, 1, options.autoplayLevels, "a number of levels >= 1");
}

Refusal ApplyFrames(std::string_view text, Options& options) {
  return ApplyCount(text, 1, options.frames, "a number of frames >= 1");
}

Refusal ApplyDataDir(std::string_view text, Options& options) {
  std::error_code ec;
  // A path that does not exist yet is accepted and not created here; only empty text, or an
  // existing entry that is not a folder, is refused.
  if (text.empty() || (std::filesystem::exists(text, ec) && !IsFolder(text))) {
    return "a folder path (created when missing)";
  }
  options.dataDir = std::string(text);
  return std::nullopt;
}

Refusal ApplyContent(std::string_view text, Options& options) {
  if (text.empty() || !IsFolder(text)) {
    return "an existing content folder";
  }
  options.contentDir = std::string(text);
  return std::nullopt;
}

Refusal ApplySeed(std::string_view text, Options& options) {
  // Parsing in 64 bits lets the full unsigned 32-bit range through and refuses 4294967296 instead
  // of wrapping it to 0.
  const auto value = ParseWhole(text, 0, std::numeric_limits<uint32_t>::max());
  if (!value) {
    return "a whole number 0..4294967295";
  }
  options.seed = static_cast<uint32_t>(*value);
  return std::nullopt;
}

Refusal ApplyLanguage(std::string_view text, Options& options) {
  // The mapped language serves only to refuse unknown codes and is then dropped; the text itself
  // is what gets stored.
  if (engine::LanguageFromLocaleCode(text) == engine::SystemLanguage::Unknown) {
    return "a language code such as \"fr\" or \"pt-BR\"";
  }
  options.languageCode = std::string(text);
  return std::nullopt;
}

Refusal ApplyScene(std::string_view text, Options& options) {
  if (!IsAssetName(text, /*pathLike=*/true)) {
    return "a scene asset name such as \"main\"";
  }
  options.scene = std::string(text);
  return std::nullopt;
}

Refusal ApplyLevel(std::string_view text, Options& options) {
  return ApplyCount(text, 0, options.level, "a level index >= 0");
}

Refusal ApplyCohort(std::string_view text, Options& options) {
  // Unlike a scene name, a cohort may hold neither slashes nor dots.
  if (!IsAssetName(text, /*pathLike=*/false)) {
    return "a cohort name of letters, digits, \"_\" or \"-\"";
  }
  options.cohort = std::string(text);
  return std::nullopt;
}

Refusal ApplyBotSkill(std::string_view text, Options& options) {
  const auto value = ParseReal(text, 0.0, 1.0);
  if (!value) {
    return "a number 0..1";
  }
  options.botSkill = static_cast<float>(*value);
  return std::nullopt;
}

// One row of the option table: the three texts CLI11 needs for the help, and the function that
// checks the raw value and stores it in Options.
struct ValueOption {
  const char* name;
  const char* valueName;
  const char* description;
  Refusal (*apply)(std::string_view text, Options& options);
};

// In the order --help lists them.
const std::vector<ValueOption>& ValueOptions() {
  // Built once, on first use. Values are applied in this order, whatever their order on the
  // command line, so of two bad values the one listed first here is reported. ParseOptions
  // compares some of these names as text, so renaming "--data-dir", "--cohort" or "--scene" means
  // changing it there too.
  static const std::vector<ValueOption> table = {
      {"--autoplay", "N", "A steering bot plays N levels (N >= 1)", ApplyAutoplay},
      {"--frames", "N", "Stop after N frames (N >= 1)", ApplyFrames},
      {"--data-dir", "DIR",
       "Folder for the player's data (created when missing; --autoplay without it plays in a "
       "fresh temporary folder)",
       ApplyDataDir},
      {"--content", "DIR", "Folder the game content is loaded from (default \"content\")",
       ApplyContent},
      {"--seed", "S", "Seed for every random choice (unsigned 32-bit)", ApplySeed},
      {"--screenshot", "FILE", "Save a PNG of the last frame to FILE", ApplyScreenshot},
      {"--capture-every", "N",
       "Fixed-step capture: each frame advances the game by 1/60 s and every Nth frame is saved "
       "as a PNG into --capture-dir (with --seed the frames come out the same every time)",
       ApplyCaptureEvery},
      {"--capture-dir", "DIR", "Existing folder --capture-every writes its frames to",
       ApplyCaptureDir},
      {"--lang", "CODE", "Play in this language instead of the device's (e.g. fr, pt-BR)",
       ApplyLanguage},
      {"--size", "WxH", "Window or render size in pixels, e.g. 540x960", ApplySize},
      {"--scene", "NAME", "Scene asset to start with (default \"main\")", ApplyScene},
      {"--level", "N", "Development: prepare level index N (N >= 0)", ApplyLevel},
      {"--cohort", "NAME", "Force this A/B test cohort", ApplyCohort},
      {"--bot-skill", "X", "How well the bot steers, 0..1 (default 1)", ApplyBotSkill},
  };
  return table;
}

// The value as it appears in a one-line message: quotes and unprintable bytes escaped.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20; the cast
    // prevents that, so UTF-8 text passes through unescaped.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      // Exactly fits a backslash, an x, two hex digits and the terminator: a tab becomes \x09.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      if (c == '"' || c == '\\') {
        out += '\\';
      }
      out += c;
    }
  }
  return out + "\"";
}

ParseResult Failure(std::string_view what) {
  std::string line = std::string(kProgram) + ": " + std::string(what);
  // Line breaks within the text become spaces before the final newline is added, which keeps the
  // message on a single line.
  for (char& c : line) {
    if (c == '\n' || c == '\r') {
      c = ' ';
    }
  }
  return ParseResult{std::nullopt, 2, std::move(line) + "\n"};
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv) {
  CLI::App cli("Fortune Sprint: a portrait 3D runner.", std::string(kProgram));
  // Starts out with the defaults, and flags are written into it during the parse itself, so
  // whatever is not given keeps its default.
  Options options;

  cli.add_flag("--headless", options.headless, "Run without a window or an audio device");
  cli.add_flag("--stats", options.stats, "Print draw calls, triangles and frame time every second");
  cli.add_flag("--physics-debug", options.physicsDebug, "Draw the physics colliders");
  cli.add_flag("--no-save", options.noSave,
               "Play from a copy of the player's data and keep nothing (runs beside an instance "
               "that uses the data folder)");
  cli.add_flag("--set-debug-password", options.setDebugPassword,
               "Store the debug panel's password (typed, or read from standard input) as a "
               "salted hash in the data folder, then exit");

  const auto& table = ValueOptions();
  // CLI11 keeps references to these strings, so the vector has its full size from the start;
  // growing it after add_option would move them and leave the references dangling. Index i means
  // the same option in table, texts and added.
  std::vector<std::string> texts(table.size());
  std::vector<CLI::Option*> added;
  for (size_t i = 0; i < table.size(); ++i) {
    added.push_back(cli.add_option(table[i].name, texts[i], table[i].description)
                        ->type_name(table[i].valueName));
  }

  // Extras are collected rather than thrown so the message can name the first one plainly.
  cli.allow_extras();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so it has to be caught first; otherwise --help would
    // end as a failure with code 2.
    return ParseResult{std::nullopt, 0, cli.help()};
  } catch (const CLI::ParseError& error) {
    return Failure(std::string(error.what()) + " (see --help)");
  }
  // These take any name, so a forgotten value would silently swallow the next option
  // ("--cohort --headless" would force a cohort "--headless" and open a window); checked
  // before the extras, which the swallowing leaves behind ("--scene --frames 5").
  for (size_t i = 0; i < table.size(); ++i) {
    const std::string_view name = table[i].name;
    // The other options need no such test when their own check turns the text away: after "--seed
    // --stats", ParseWhole refuses "--stats".
    if (added[i]->count() != 0 && texts[i].starts_with("--") &&
        (name == "--cohort" || name == "--scene" || name == "--data-dir")) {
      return Failure(std::string(name) + " expects a value before the next option, got " +
                     Quoted(texts[i]));
    }
  }
  if (const auto extras = cli.remaining(); !extras.empty()) {
    // Only the first leftover is named. A lone "-" is called an argument, while "-x" or "--foo" is
    // called an unknown option.
    const std::string& first = extras.front();
    return Failure(
        (first.size() > 1 && first.front() == '-' ? "unknown option " : "unexpected argument ") +
        Quoted(first) + " (see --help)");
  }

  // Comes before the values are applied, so the conflict is reported even if the other option's
  // value is bad as well. Using count() also catches an option given with its default, such as
  // "--bot-skill 1", which a look at the Options fields would miss.
  if (options.setDebugPassword) {
    const bool flags = options.headless || options.stats || options.physicsDebug || options.noSave;
    for (size_t i = 0; i < table.size(); ++i) {
      if (added[i]->count() != 0 && std::string_view(table[i].name) != "--data-dir") {
        return Failure("--set-debug-password goes with --data-dir only, not " +
                       std::string(table[i].name));
      }
    }
    if (flags) {
      return Failure("--set-debug-password goes with --data-dir only");
    }
  }
  for (size_t i = 0; i < table.size(); ++i) {
    // An option left out has an empty text, which must not reach its apply function: --frames, for
    // one, would refuse it.
    if (added[i]->count() == 0) {
      continue;
    }
    // A Refusal that holds text counts as true, so this branch is the failing one: "--frames 0"
    // ends in "--frames expects a number of frames >= 1, got "0"".
    if (const Refusal refusal = table[i].apply(texts[i], options)) {
      return Failure(std::string(table[i].name) + " expects " + *refusal + ", got " +
                     Quoted(texts[i]));
    }
  }
  // The two options are valid only as a pair. With both or neither the two sides are equal;
  // otherwise the message names the missing partner.
  if (options.captureEvery.has_value() != options.captureDir.has_value()) {
    return Failure(options.captureEvery ? "--capture-every needs --capture-dir DIR"
                                        : "--capture-dir goes with --capture-every N");
  }
  return ParseResult{std::move(options), 0, {}};
}

}  // namespace app
