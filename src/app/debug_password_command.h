#pragma once
// `fortune-sprint --set-debug-password`: stores the debug panel's password as a salted
// PBKDF2 hash in the player data folder (--data-dir, else the system's), where the panel
// reads it. The password is read from the terminal without echo (asked twice), or as the
// first line of standard input when that is not a terminal; never from the command line,
// where other users could read it in the process list. An empty password is refused.

#include <cstdio>
#include <optional>
#include <string>

#include "app/options.h"

namespace app {

// Reads the password from `in` (prompts and messages go to `err`), writes the hash and
// returns the exit code: 0 when stored, 1 when it could not be (the reason on `err`).
int SetDebugPassword(const Options& options, std::FILE* in, std::FILE* err);

// The first line of `in` without its line end; nullopt at the end of input.
std::optional<std::string> ReadSecretLine(std::FILE* in);

}  // namespace app
