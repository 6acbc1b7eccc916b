// fortune-sprint: the game. See --help for the options.

#include <cstdio>

#include "app/application.h"
#include "app/debug_password_command.h"
#include "app/options.h"

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseOptions(argc, argv);
  // Help and refusals both come back without options and return here, so the dereferences of
  // parsed.options further down always find a value.
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  if (parsed.options->setDebugPassword)
    return app::SetDebugPassword(*parsed.options, stdin, stderr);
  return app::RunApplication(*parsed.options);
}
