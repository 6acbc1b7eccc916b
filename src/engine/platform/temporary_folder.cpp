/*
 * Creates a uniquely named folder on construction and deletes the whole tree on destruction.
 */
#include "engine/platform/temporary_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace engine {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error)
    base = "/tmp";
  const std::string pattern = (base / (prefix + "XXXXXX")).string();
  // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
  // buffer, not the string's constant text.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder " + pattern + ": " +
                             std::strerror(errno));
  }
  path_ = name.data();
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;  // a folder the system already cleaned is fine
  // The error_code overload reports file system failures without throwing, which a destructor must
  // not do.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine
