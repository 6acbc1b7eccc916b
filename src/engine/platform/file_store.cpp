/*
 * Keeps files in one data folder through POSIX descriptors. Calls that act on a relative name
 * check it as text in FullPath, then OpenParent walks down to the folder that holds it; the final
 * open, rename or unlink is made relative to that descriptor, so renaming a folder higher up does
 * not change where it acts. ReadRegularFile takes a path outside this scheme and shares ReadOpened
 * with ReadText. Failures travel through errno, and injected faults set it too, so they take the
 * same error paths as real ones.
 */
#include "engine/platform/file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/platform/browser_storage.h"

namespace engine {
namespace {

// Gives the text as a string of its own, which a later call cannot overwrite as it may with
// strerror.
std::string SystemReason(int errorNumber) {
  return std::generic_category().message(errorNumber);
}

// Callers may pass null when they only want the outcome, as Exists does; the text is then dropped.
void SetError(std::string* error, std::string text) {
  if (error != nullptr) {
    *error = std::move(text);
  }
}

// Closes the descriptor on every path out; Release() hands it back for a checked close.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  // The source is left at -1, so just one of the two objects closes the descriptor.
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      // The source is emptied before the old descriptor here is closed, so ownership is never
      // shared.
      Reset(other.Release());
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { Reset(-1); }
  [[nodiscard]] int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  void Reset(int fd) {
    // 0 is a valid descriptor, so only negative values mean that nothing is held.
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = fd;
  }
  int fd_;
};

// The phrases are worded to follow "is" in the refusal messages.
std::string_view KindOf(mode_t mode) {
  if (S_ISDIR(mode)) {
    return "a folder";
  }
  if (S_ISFIFO(mode)) {
    return "a pipe";
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return "a device";
  }
  if (S_ISSOCK(mode)) {
    return "a socket";
  }
  if (S_ISLNK(mode)) {
    return "a link";
  }
  return "not a regular file";
}

// The text stays empty, so bytes gathered before an error are not passed on.
FileRead Failure(FileRead::Status status, std::string error) {
  FileRead result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

// Reads an opened file: regular ones only (checked on the descriptor, so nothing can be
// swapped in between), at most `maxBytes` however the file grows meanwhile.
FileRead ReadOpened(const FileDescriptor& file, const std::string& shown, std::size_t maxBytes,
                    int injectedError) {
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    // Saved at once, because building the message can allocate memory and change errno.
    const int reason = errno;
    return Failure(FileRead::Status::Failed,
                   "Could not read " + shown + ": " + SystemReason(reason));
  }
  if (!S_ISREG(info.st_mode)) {
    return Failure(FileRead::Status::NotAFile,
                   shown + " is " + std::string(KindOf(info.st_mode)) + ", not a regular file");
  }
  // Takes the size as text because the second use knows only that the limit was passed: with a
  // limit of 100 the messages read "is 250 bytes" or "is over 100 bytes".
  const auto tooLarge = [&](std::string_view size) {
    return Failure(FileRead::Status::TooLarge, shown + " is " + std::string(size) +
                                                   " bytes, more than the " +
                                                   std::to_string(maxBytes) + " it may hold");
  };
  // A negative size is ruled out before the cast to an unsigned type. A file of exactly maxBytes
  // passes.
  if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > maxBytes) {
    return tooLarge(std::to_string(info.st_size));
  }
  FileRead result;
  // The size only saves reallocations; how much is really read is decided by the loop.
  result.text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  // Runs until read reports the end of the file. With full reads, 40000 bytes arrive as 16384,
  // 16384 and 7232, then 0.
  for (;;) {
    ssize_t count = -1;
    if (injectedError != 0) {
      errno = injectedError;
    } else {
      count = ::read(file.Get(), buffer, sizeof buffer);
    }
    if (count == 0) {
      result.status = FileRead::Status::Read;
      return result;
    }
    if (count < 0) {
      // A signal arrived before any data was read, so the call is repeated.
      if (errno == EINTR) {
        continue;
      }
      const int reason = errno;
      return Failure(FileRead::Status::Failed,
                     "Could not read " + shown + ": " + SystemReason(reason));
    }
    // Checked before appending, so the text never exceeds the limit even if the file grew after
    // fstat. With a limit of 100 and 90 bytes held, 10 more are accepted and 11 are refused.
    if (result.text.size() + static_cast<std::size_t>(count) > maxBytes) {
      return tooLarge("over " + std::to_string(maxBytes));
    }
    result.text.append(buffer, static_cast<std::size_t>(count));
  }
}

// The flags of every open for reading: never block on a pipe, never take a terminal.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// Makes a directory entry (a rename) durable. Some file systems cannot sync a folder at all;
// by then the new file is complete and in place, so failing here would only mislead the caller.
void SyncFolder(int folder) {
  ::fsync(folder);
  // Reached whatever fsync returned.
  PersistBrowserStorage();
}

// True when `name` exists in the folder, links included.
bool EntryExists(int folder, const std::string& name) {
  struct stat info {};
  // Any failure counts as absent, not just ENOENT. A link counts as present even when its target
  // is gone.
  return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  // O_NONBLOCK lets this open return at once on a pipe; ReadOpened then refuses it by its type.
  FileDescriptor file(::open(path.c_str(), kReadFlags));
  if (file.Get() < 0) {
    const int reason = errno;
    return Failure(reason == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed,
                   "Could not open " + path + ": " + SystemReason(reason));
  }
  return ReadOpened(file, path, maxBytes, 0);
}

// The folder holding a data file, opened, and the file's own name in it.
class FileStore::Parent {
 public:
  Parent(FileDescriptor folder, std::string name, std::string path)
      : folder_(std::move(folder)), name_(std::move(name)), path_(std::move(path)) {}
  // Valid only while this object lives, since its destructor closes the descriptor.
  [[nodiscard]] int Folder() const { return folder_.Get(); }
  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] const std::string& Path() const { return path_; }

 private:
  FileDescriptor folder_;
  std::string name_;
  std::string path_;  // the full path, for messages
};

FileStore::FileStore(std::string folder) : folder_(std::move(folder)) {
  // "/data//" becomes "/data"; the size test keeps a lone "/" from being stripped to nothing.
  while (folder_.size() > 1 && folder_.back() == '/') {
    folder_.pop_back();
  }
  if (folder_.empty()) {
    throw std::runtime_error("The player data folder path is empty");
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // The type is checked separately, so a path that exists but is no folder is refused.
  // is_directory follows links, which lets the data folder itself be one.
  if (!ec && !std::filesystem::is_directory(folder_, ec)) {
    ec = std::make_error_code(std::errc::not_a_directory);
  }
  if (ec) {
    throw std::runtime_error("Cannot use \"" + folder_ +
                             "\" as the player data folder: " + ec.message());
  }
}

// Works on the text alone and touches no disk; links are dealt with by OpenParent.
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
  // The name is later passed on as a C string, which would end at the NUL and so name something
  // other than what was checked.
  if (relative.find('\0') != std::string_view::npos ||
      relative.find('\\') != std::string_view::npos) {
    return refuse("it contains a NUL byte or a backslash");
  }
  std::string_view rest = relative;
  // Compares whole components, so "a/../b" is refused while "a..b" passes. Empty and "."
  // components pass as well and are dropped in OpenParent.
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    if (rest.substr(0, slash) == "..") {
      return refuse("it leaves the data folder through \"..\"");
    }
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return folder_ + "/" + std::string(relative);
}

// Steps down with one openat per component, each relative to the folder opened before it.
// O_NOFOLLOW covers just the last component of a path, so opening the whole path in one call would
// still follow links in the middle.
std::optional<FileStore::Parent> FileStore::OpenParent(std::string_view relative, bool create,
                                                       std::string* error, bool* missing) const {
  auto path = FullPath(relative, error);
  if (!path) {
    return std::nullopt;
  }
  std::vector<std::string> parts;
  for (std::string_view rest = relative; !rest.empty();) {
    const auto slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    // "saves//./slot.dat" yields the two parts "saves" and "slot.dat".
    if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  // "." leaves no parts, and "saves/" asks for a folder. back() is valid here because FullPath has
  // refused empty names.
  if (parts.empty() || relative.back() == '/') {
    SetError(error, "Refused data file name \"" + std::string(relative) + "\": it names no file");
    return std::nullopt;
  }
  FileDescriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) {
    const int reason = errno;
    // The flag is only ever set to true, so callers start it as false.
    if (reason == ENOENT && missing != nullptr) {
      *missing = true;
    }
    SetError(error, "Could not open the data folder " + folder_ + ": " + SystemReason(reason));
    return std::nullopt;
  }
  std::string reached = folder_;
  // Stops before the last part, the file's own name, which is left for the caller to act on. For a
  // name without subfolders the loop does not run.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const char* part = parts[i].c_str();
    reached += "/" + parts[i];
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int next = ::openat(folder.Get(), part, kFlags);
    // EEXIST from mkdirat is accepted because something else may have created the name in between;
    // the second openat still refuses it if it is a link or not a folder. When mkdirat fails
    // otherwise, its errno is the one reported below.
    if (next < 0 && errno == ENOENT && create &&
        (::mkdirat(folder.Get(), part, 0755) == 0 || errno == EEXIST)) {
      next = ::openat(folder.Get(), part, kFlags);
    }
    if (next < 0) {
      const int reason = errno;
      if (reason == ENOENT && missing != nullptr) {
        *missing = true;
      }
      // A link can show up as either error depending on the system, and a plain file gives
      // ENOTDIR, so both share one message.
      const bool notFolder = reason == ELOOP || reason == ENOTDIR;
      SetError(error, "Could not reach " + *path + ": " + reached +
                          (notFolder ? " is a link or not a folder, which the data folder never "
                                       "follows"
                                     : ": " + SystemReason(reason)));
      return std::nullopt;
    }
    // The move assignment closes the level above, so a deep path does not pile up descriptors.
    folder = FileDescriptor(next);
  }
  return Parent(std::move(folder), parts.back(), std::move(*path));
}

FileRead FileStore::ReadText(std::string_view relative, std::size_t maxBytes) const {
  FileRead failed;
  bool missing = false;
  const auto parent = OpenParent(relative, /*create=*/false, &failed.error, &missing);
  if (!parent) {
    // A missing subfolder means the file is missing too; a refused name or any other error is
    // Failed.
    failed.status = missing ? FileRead::Status::Missing : FileRead::Status::Failed;
    return failed;
  }
  const std::string& shown = parent->Path();
  // Injected sets errno before it returns true, so the -1 is handled like a failed openat.
  FileDescriptor file(Injected(ReadStage::Open) ? -1
                                                : ::openat(parent->Folder(), parent->Name().c_str(),
                                                           kReadFlags | O_NOFOLLOW));
  if (file.Get() < 0) {
    const int reason = errno;
    struct stat info {};
    // ELOOP alone is not taken as proof of a link: the entry itself is looked at, and without a
    // link there the result is Failed.
    if (reason == ELOOP &&
        ::fstatat(parent->Folder(), parent->Name().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(info.st_mode)) {
      return Failure(FileRead::Status::NotAFile,
                     shown + " is a link, which the data folder never follows");
    }
    return Failure(reason == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed,
                   "Could not open " + shown + ": " + SystemReason(reason));
  }
  // ReadOpened does not know the store, so the fault is handed down as a plain error number, with
  // 0 for none.
  return ReadOpened(file, shown, maxBytes,
                    faults_.readFailAt == ReadStage::Read ? faults_.errorNumber : 0);
}

bool FileStore::Exists(std::string_view relative) const {
  const auto parent = OpenParent(relative, /*create=*/false, nullptr);
  // The entry is looked at but not opened, so an unreadable file or a pipe still counts.
  return parent && EntryExists(parent->Folder(), parent->Name());
}

bool FileStore::Remove(std::string_view relative, std::string* error) const {
  bool missing = false;
  const auto parent = OpenParent(relative, /*create=*/false, error, &missing);
  if (!parent) {
    // If a subfolder on the way is not there, the file cannot be either, so it counts as removed.
    return missing;
  }
  // With flag 0 a link is removed itself, not its target, and folders are not removed.
  if (::unlinkat(parent->Folder(), parent->Name().c_str(), 0) != 0 && errno != ENOENT) {
    const int reason = errno;
    SetError(error, "Could not remove " + parent->Path() + ": " + SystemReason(reason));
    return false;
  }
  return true;
}

bool FileStore::Injected(WriteStage stage) const {
  // The default None matches none of the stages callers ask about, so nothing is injected.
  if (faults_.failAt != stage) {
    return false;
  }
  errno = faults_.errorNumber;
  return true;
}

bool FileStore::Injected(ReadStage stage) const {
  if (faults_.readFailAt != stage) {
    return false;
  }
  errno = faults_.errorNumber;
  return true;
}

bool FileStore::WriteTextAtomic(std::string_view relative, std::string_view text,
                                std::string* error) {
  std::string reason;
  const auto parent = OpenParent(relative, /*create=*/true, &reason);
  if (!parent) {
    SetError(error, "Could not save: " + reason);
    return false;
  }
  const int folder = parent->Folder();
  const std::string& path = parent->Path();
  // Lies in the same folder as the target, because a rename cannot cross file systems.
  const std::string temporaryName = parent->Name() + ".tmp";
  const std::string temporary = path + ".tmp";
  // Call this straight after the failing step: it copies errno before unlinkat can change it. It
  // also removes the temporary file, so it is used only after the exclusive open has made that
  // file ours.
  const auto fail = [&](std::string_view step) {
    const int why = errno;
    ::unlinkat(folder, temporaryName.c_str(), 0);
    SetError(error, "Could not save " + path + " (" + std::string(step) + " " + temporary +
                        "): " + SystemReason(why));
    return false;
  };

  // A stale temporary file from an interrupted save, or a link planted under its name, is
  // cleared first; O_EXCL | O_NOFOLLOW then guarantee the write lands in a new file of ours.
  ::unlinkat(folder, temporaryName.c_str(), 0);
  FileDescriptor file(Injected(WriteStage::Open)
                          ? -1
                          : ::openat(folder, temporaryName.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (file.Get() < 0) {
    // Whatever holds the name now is not ours, so it is left alone.
    const int why = errno;
    SetError(error,
             "Could not save " + path + " (creating " + temporary + "): " + SystemReason(why));
    return false;
  }

  // An injected write failure lets half the text out first, as a disk filling up would.
  const bool failWrite = faults_.failAt == WriteStage::Write;
  // With 101 bytes of text, 50 are written before the injected failure.
  const size_t toWrite = failWrite ? text.size() / 2 : text.size();
  size_t written = 0;
  // write may take fewer bytes than asked, so each turn goes on from what was accepted. Empty text
  // skips the loop and gives an empty file.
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
  // Asked after the real writes, so that they cannot overwrite the injected errno before fail
  // reads it.
  if (Injected(WriteStage::Write)) {
    return fail("writing");
  }

  // The content must reach the disk before the rename; otherwise a crash could leave the target
  // name on an incomplete file.
  if (Injected(WriteStage::Sync) || ::fsync(file.Get()) != 0) {
    return fail("syncing");
  }
  // Closed by hand because a late write error can surface here and the destructor would ignore it.
  // Release empties the wrapper, so the descriptor is not closed twice.
  if (::close(file.Release()) != 0) {
    return fail("closing");
  }
  // The switch from old to new happens in this one step, and until then the target is untouched. A
  // link under the target name is replaced, not followed.
  if (Injected(WriteStage::Rename) ||
      ::renameat(folder, temporaryName.c_str(), folder, parent->Name().c_str()) != 0) {
    return fail("renaming");
  }
  SyncFolder(folder);
  return true;
}

// Writes straight into the existing file, without the temporary copy and rename of
// WriteTextAtomic; O_APPEND puts each write at the current end.
bool FileStore::AppendText(std::string_view relative, std::string_view text, std::string* error) {
  std::string reason;
  const auto parent = OpenParent(relative, /*create=*/true, &reason);
  if (!parent) {
    SetError(error, "Could not write: " + reason);
    return false;
  }
  const std::string& path = parent->Path();
  // Non-blocking so that a pipe under the name is refused at once instead of waited on.
  FileDescriptor file(::openat(
      parent->Folder(), parent->Name().c_str(),
      O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644));
  if (file.Get() < 0) {
    const int why = errno;
    std::string what = SystemReason(why);
    // A non-blocking open for writing gives ENXIO on a pipe that nobody reads. A pipe with a
    // reader does open, and is caught by the type check further down.
    if (why == ELOOP) {
      what = "it is a link, which the data folder never follows";
    } else if (why == ENXIO) {
      what = "it is a pipe or a socket, not a regular file";
    }
    SetError(error, "Could not write " + path + ": " + what);
    return false;
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    SetError(error, "Could not write " + path + ": it is " + std::string(KindOf(info.st_mode)) +
                        ", not a regular file");
    return false;
  }
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(file.Get(), text.data() + written, text.size() - written);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      const int why = errno;
      SetError(error, "Could not write " + path + ": " + SystemReason(why));
      return false;
    }
    written += static_cast<size_t>(count);
  }
  // The result counts because some file systems report a failed write only on close.
  if (::close(file.Release()) != 0) {
    const int why = errno;
    SetError(error, "Could not write " + path + ": " + SystemReason(why));
    return false;
  }
  return true;
}

std::optional<std::string> FileStore::KeepCorruptCopy(std::string_view relative,
                                                      std::string* error) const {
  const auto parent = OpenParent(relative, /*create=*/false, error);
  if (!parent) {
    return std::nullopt;
  }
  const int folder = parent->Folder();
  const std::string& path = parent->Path();
  // Checked first so that a missing file gets a message of its own instead of 21 failed renames.
  if (!EntryExists(folder, parent->Name())) {
    SetError(error, "Could not keep " + path + " aside: it is not there");
    return std::nullopt;
  }
  const std::string copy = parent->Name() + ".corrupt";
  // Moves the entry without reading its content, so damaged data is kept as it is. A link is moved
  // itself, not its target.
  if (::renameat(folder, parent->Name().c_str(), folder, copy.c_str()) == 0) {
    SyncFolder(folder);
    return path + ".corrupt";
  }
  // Kept from the first attempt for the final message, as the calls in the loop change errno.
  const int reason = errno;
  // The usual name is held by something that cannot be replaced; older numbered copies are
  // never replaced either.
  for (int n = 1; n <= kNumberedCorruptCopies; ++n) {
    const std::string numbered = copy + "." + std::to_string(n);
    // A rename could replace an older copy, so taken numbers are skipped: with .corrupt.1 and
    // .corrupt.2 present, .corrupt.3 is tried. A rename that fails moves on to the next number.
    if (EntryExists(folder, numbered)) {
      continue;
    }
    if (::renameat(folder, parent->Name().c_str(), folder, numbered.c_str()) == 0) {
      SyncFolder(folder);
      return path + ".corrupt." + std::to_string(n);
    }
  }
  SetError(error, "Could not keep " + path + " aside as " + path + ".corrupt (" +
                      SystemReason(reason) + ") nor as " + path + ".corrupt.1 to .corrupt." +
                      std::to_string(kNumberedCorruptCopies));
  return std::nullopt;
}

std::vector<std::string> FileStore::ListFiles() const {
  std::vector<std::string> names;
  FileDescriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // fdopendir takes over the descriptor only when it succeeds; otherwise the wrapper still closes
  // it. A folder that cannot be opened gives an empty list.
  DIR* listing = folder.Get() >= 0 ? ::fdopendir(folder.Get()) : nullptr;
  if (listing == nullptr) {
    return names;
  }
  folder.Release();  // closedir closes it
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    struct stat info {};
    // The lookup is relative to the listed folder and does not follow links, so a link to a
    // regular file is left out. The dot test also drops "." and "..".
    if (name.front() == '.' || name.ends_with(".tmp") ||
        ::fstatat(::dirfd(listing), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode)) {
      continue;
    }
    names.push_back(name);
  }
  ::closedir(listing);
  // readdir promises no order, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string FileStore::PlainFileName(std::string_view name, std::string_view fallback) {
  std::string out;
  // Goes byte by byte over ASCII ranges, whatever the locale, so a two-byte UTF-8 letter becomes
  // two underscores. "../a.b" turns into "___a_b". Different names can meet: "a.b" and "a b" both
  // give "a_b".
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    out.push_back(plain ? c : '_');
  }
  // Each byte adds one character, so only an empty name gets the fallback, which is returned
  // unfiltered.
  return out.empty() ? std::string(fallback) : out;
}

}  // namespace engine
