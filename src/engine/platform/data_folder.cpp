/*
 * Settles which folder holds the player's data, takes an exclusive lock on it and copies files
 * between two stores. The lock's constructor does its work in a fixed order: make the folder, open
 * the lock file, check it, lock it, and only then write the process id into it. Failure is
 * reported in three ways: resolving throws, the lock keeps a status and a text for the caller to
 * check, and copying collects its problems and carries on.
 */
#include "engine/platform/data_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if __has_include(<sys/file.h>)
#include <sys/file.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "engine/platform/file_store.h"

namespace engine {
namespace {

std::string SystemReason(int errorNumber) {
  return std::generic_category().message(errorNumber);
}

}  // namespace

std::string ResolveDataFolder(std::optional<std::string> overrideDir) {
  if (overrideDir) {
    if (overrideDir->empty()) {
      throw std::runtime_error("The data folder given with --data-dir is empty");
    }
    // Handed back exactly as given: no folder is made and trailing slashes stay.
    return std::move(*overrideDir);
  }
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  // The desktop's data home, as the XDG base directories name it; read here, a start
  // without a window need not open SDL.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  std::string folder;
  // A variable that is set but empty counts as unset, so an empty XDG_DATA_HOME falls through to
  // HOME.
  if (dataHome != nullptr && *dataHome != '\0') {
    folder = dataHome;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    folder = std::string(home) + "/.local/share";
  } else {
    throw std::runtime_error(
        "The system offers no folder for the player's data (neither XDG_DATA_HOME nor HOME is "
        "set); pass one with --data-dir");
  }
  // "/data/" becomes "/data" before the suffix is added; a lone "/" is kept.
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  folder += "/Fortune Sprint/FortuneSprint";
  // Each missing level is made for this user only.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string level = folder.substr(0, slash);
    // A level that already exists is accepted and keeps its permissions.
    if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) {
      throw std::runtime_error("The system offers no folder for the player's data (cannot make " +
                               level + ": " + SystemReason(errno) + "); pass one with --data-dir");
    }
    if (slash == std::string::npos)
      break;
  }
  return folder;
#else
  // SDL allocates this string, and the deleter hands it back to SDL on every way out, the throw
  // included.
  const std::unique_ptr<char, decltype(&SDL_free)> path(
      SDL_GetPrefPath("Fortune Sprint", "FortuneSprint"), &SDL_free);
  if (path == nullptr) {
    throw std::runtime_error(std::string("The system offers no folder for the player's data (") +
                             SDL_GetError() + "); pass one with --data-dir");
  }
  std::string folder(path.get());
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  return folder;
#endif
}

DataFolderLock::DataFolderLock(const std::string& folder) {
  // Only records the outcome. Each use must be followed by a return, or the end of the constructor
  // would overwrite the status with Held.
  const auto fail = [&](Status status, const std::string& why) {
    status_ = status;
    error_ = "the player data folder " + folder + " " + why;
  };
  std::error_code ec;
  // The error is not looked at here: if the folder could not be made, the open below fails and
  // gives the reason.
  std::filesystem::create_directories(folder, ec);
  const std::string path = folder + "/.lock";
  // No link is followed and a pipe planted under the name is not waited on.
  fd_ =
      ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd_ < 0) {
    // Saved at once, since building the message may change errno.
    const int reason = errno;
    fail(Status::Failed, "cannot be locked: " + path + ": " + SystemReason(reason));
    return;
  }
  struct stat info {};
  // Asks about the open descriptor, not the path, so the file checked is the very one that gets
  // locked.
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    fail(Status::Failed, "cannot be locked: " + path + " is not a regular file");
    return;
  }
#if __has_include(<sys/file.h>)
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    // EWOULDBLOCK means the lock is held elsewhere. flock belongs to the open file, so a second
    // lock object in this same process is refused too.
    if (reason != EWOULDBLOCK) {
      fail(Status::Failed, "cannot be locked: " + path + ": " + SystemReason(reason));
      return;
    }
    char holder[32] = {};
    const ssize_t count = ::pread(fd_, holder, sizeof holder - 1, 0);
    // A failed or empty read leaves the id out of the message. Keeping digits only drops the
    // newline: "4711\n" becomes "4711".
    std::string pid(holder, count > 0 ? static_cast<std::size_t>(count) : 0);
    pid.erase(std::remove_if(pid.begin(), pid.end(), [](char c) { return c < '0' || c > '9'; }),
              pid.end());
    fail(Status::InUse, "is in use by another instance of the game" +
                            (pid.empty() ? std::string() : " (process " + pid + ")"));
    return;
  }
#else
  // Every system the game ships on has flock; elsewhere the folder goes unguarded.
#endif
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Done only once the lock is held, so a refused instance never wipes the holder's id. Without
  // the truncation, "99\n" written over "12345\n" would leave "99\n45\n", which reads as process
  // 9945.
  if (::ftruncate(fd_, 0) == 0) {
    // Only for the message of another instance: a failure here changes nothing.
    [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
  }
  status_ = Status::Held;
}

DataFolderLock::~DataFolderLock() {
  // Also closes a file that was opened but then failed a check or was refused the lock.
  if (fd_ >= 0) {
    ::close(fd_);  // releases the lock
  }
}

std::vector<std::string> CopyDataFiles(const FileStore& from, FileStore& to, std::size_t maxBytes) {
  std::vector<std::string> problems;
  // One bad file does not stop the rest, and files already copied stay; an empty result means that
  // every listed file was copied.
  for (const std::string& name : from.ListFiles()) {
    const FileRead read = from.ReadText(name, maxBytes);
    std::string error;
    if (!read) {
      problems.push_back(read.error);
    } else if (!to.WriteTextAtomic(name, read.text, &error)) {
      problems.push_back(error);
    }
  }
  return problems;
}

}  // namespace engine
