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
    return std::move(*overrideDir);
  }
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
}

DataFolderLock::DataFolderLock(const std::string& folder) {
  const auto fail = [&](Status status, const std::string& why) {
    status_ = status;
    error_ = "the player data folder " + folder + " " + why;
  };
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string path = folder + "/.lock";
  // No link is followed and a pipe planted under the name is not waited on.
  fd_ =
      ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd_ < 0) {
    const int reason = errno;
    fail(Status::Failed, "cannot be locked: " + path + ": " + SystemReason(reason));
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    fail(Status::Failed, "cannot be locked: " + path + " is not a regular file");
    return;
  }
#if __has_include(<sys/file.h>)
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    if (reason != EWOULDBLOCK) {
      fail(Status::Failed, "cannot be locked: " + path + ": " + SystemReason(reason));
      return;
    }
    char holder[32] = {};
    const ssize_t count = ::pread(fd_, holder, sizeof holder - 1, 0);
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
  if (::ftruncate(fd_, 0) == 0) {
    // Only for the message of another instance: a failure here changes nothing.
    [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
  }
  status_ = Status::Held;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) {
    ::close(fd_);  // releases the lock
  }
}

std::vector<std::string> CopyDataFiles(const FileStore& from, FileStore& to, std::size_t maxBytes) {
  std::vector<std::string> problems;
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
