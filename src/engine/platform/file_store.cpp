#include "engine/platform/file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

std::string SystemReason(int errorNumber) {
  return std::generic_category().message(errorNumber);
}

void SetError(std::string* error, std::string text) {
  if (error != nullptr) {
    *error = std::move(text);
  }
}

// Closes the descriptor on every path out of a write; Release() hands it back for the checked
// close of the success path.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  [[nodiscard]] int Get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Makes a directory entry (a rename) durable. Some file systems cannot sync a folder at all;
// by then the new file is complete and in place, so failing here would only mislead the caller.
void SyncFolder(const std::string& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) {
    ::fsync(dir.Get());
  }
}

std::string ParentFolder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

FileStore::FileStore(std::string folder) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.back() == '/') {
    folder_.pop_back();
  }
  if (folder_.empty()) {
    throw std::runtime_error("The player data folder path is empty");
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (!ec && !std::filesystem::is_directory(folder_, ec)) {
    ec = std::make_error_code(std::errc::not_a_directory);
  }
  if (ec) {
    throw std::runtime_error("Cannot use \"" + folder_ +
                             "\" as the player data folder: " + ec.message());
  }
}

std::optional<std::string> FileStore::FullPath(std::string_view relative,
                                               std::string* error) const {
  const auto refuse = [&](std::string_view why) -> std::optional<std::string> {
    SetError(error,
             "Refused data file name \"" + std::string(relative) + "\": " + std::string(why));
    return std::nullopt;
  };
  if (relative.empty()) {
    return refuse("it is empty");
  }
  if (relative.front() == '/') {
    return refuse("it is an absolute path");
  }
  if (relative.find('\0') != std::string_view::npos ||
      relative.find('\\') != std::string_view::npos) {
    return refuse("it contains a NUL byte or a backslash");
  }
  std::string_view rest = relative;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    if (rest.substr(0, slash) == "..") {
      return refuse("it leaves the data folder through \"..\"");
    }
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return folder_ + "/" + std::string(relative);
}

std::optional<std::string> FileStore::ReadText(std::string_view relative,
                                               std::string* error) const {
  const auto path = FullPath(relative, error);
  if (!path) {
    return std::nullopt;
  }
  FileDescriptor file(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    const int reason = errno;
    SetError(error, "Could not open " + *path + ": " + SystemReason(reason));
    return std::nullopt;
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
    if (count == 0) {
      return text;
    }
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      const int reason = errno;
      SetError(error, "Could not read " + *path + ": " + SystemReason(reason));
      return std::nullopt;
    }
    text.append(buffer, static_cast<size_t>(count));
  }
}

bool FileStore::Exists(std::string_view relative) const {
  const auto path = FullPath(relative);
  std::error_code ec;
  return path && std::filesystem::exists(*path, ec);
}

bool FileStore::Remove(std::string_view relative, std::string* error) const {
  const auto path = FullPath(relative, error);
  if (!path) {
    return false;
  }
  if (::unlink(path->c_str()) != 0 && errno != ENOENT) {
    const int reason = errno;
    SetError(error, "Could not remove " + *path + ": " + SystemReason(reason));
    return false;
  }
  return true;
}

bool FileStore::Injected(WriteStage stage) const {
  if (faults_.failAt != stage) {
    return false;
  }
  errno = faults_.errorNumber;
  return true;
}

bool FileStore::WriteTextAtomic(std::string_view relative, std::string_view text,
                                std::string* error) {
  const auto path = FullPath(relative, error);
  if (!path) {
    return false;
  }
  const std::string folder = ParentFolder(*path);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    SetError(error, "Could not save " + *path + ": cannot create its folder: " + ec.message());
    return false;
  }

  const std::string temporary = *path + ".tmp";
  const auto fail = [&](std::string_view step) {
    const int reason = errno;
    ::unlink(temporary.c_str());
    SetError(error, "Could not save " + *path + " (" + std::string(step) + " " + temporary +
                        "): " + SystemReason(reason));
    return false;
  };

  // A stale temporary file from an interrupted save, or a link planted under its name, is
  // cleared first; O_EXCL | O_NOFOLLOW then guarantee the write lands in a new file of ours.
  ::unlink(temporary.c_str());
  FileDescriptor file(
      Injected(WriteStage::Open)
          ? -1
          : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (file.Get() < 0) {
    // Whatever holds the name now is not ours, so it is left alone.
    const int reason = errno;
    SetError(error,
             "Could not save " + *path + " (creating " + temporary + "): " + SystemReason(reason));
    return false;
  }

  // An injected write failure lets half the text out first, as a disk filling up would.
  const bool failWrite = faults_.failAt == WriteStage::Write;
  const size_t toWrite = failWrite ? text.size() / 2 : text.size();
  size_t written = 0;
  while (written < toWrite) {
    const ssize_t count = ::write(file.Get(), text.data() + written, toWrite - written);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      return fail("writing");
    }
    written += static_cast<size_t>(count);
  }
  if (Injected(WriteStage::Write)) {
    return fail("writing");
  }

  if (Injected(WriteStage::Sync) || ::fsync(file.Get()) != 0) {
    return fail("syncing");
  }
  if (::close(file.Release()) != 0) {
    return fail("closing");
  }
  if (Injected(WriteStage::Rename) || ::rename(temporary.c_str(), path->c_str()) != 0) {
    return fail("renaming");
  }
  SyncFolder(folder);
  return true;
}

bool FileStore::KeepCorruptCopy(std::string_view relative, std::string* error) const {
  const auto path = FullPath(relative, error);
  if (!path) {
    return false;
  }
  const std::string copy = *path + ".corrupt";
  if (::rename(path->c_str(), copy.c_str()) != 0) {
    const int reason = errno;
    SetError(error, "Could not keep " + *path + " aside as " + copy + ": " + SystemReason(reason));
    return false;
  }
  SyncFolder(ParentFolder(*path));
  return true;
}

}  // namespace engine
