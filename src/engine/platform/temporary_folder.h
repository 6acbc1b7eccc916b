#pragma once
// TemporaryFolder: a fresh, empty folder under the system's temporary directory, removed
// with everything in it when the object goes. The bot plays in one when no --data-dir is
// given, so that its runs never touch the player's own save and start from the same
// state every time (which a seeded run needs to replay).

#include <string>

namespace engine {

class TemporaryFolder {
 public:
  // Creates "<tmp>/<prefix>XXXXXX"; throws std::runtime_error naming the folder when the
  // system refuses.
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace engine
