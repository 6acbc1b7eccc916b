// The command line: the input is split at NUL bytes into the words after the program name.
// Any words give options to run with, the help, or one line naming what is wrong.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"fortune-sprint"};
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(static_cast<char>(data[i]));
    }
  }
  if (size > 0)
    words.push_back(word);
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& w : words)
    argv.push_back(w.data());
  argv.push_back(nullptr);

  const app::ParseResult result = app::ParseOptions(static_cast<int>(words.size()), argv.data());
  const bool consistent = result.options
                              ? result.exitCode == 0 && result.message.empty()
                              : (result.exitCode == 0 || result.exitCode == 2) &&
                                    !result.message.empty() && result.message.back() == '\n';
  if (!consistent) {
    std::fprintf(stderr, "inconsistent result: exit %d, %s options, message \"%s\"\n",
                 result.exitCode, result.options ? "with" : "no", result.message.c_str());
    std::abort();
  }
  return 0;
}
