#include "platform/file_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/files.h"

namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::string ResolveCaseBlind(FolderListings& listings, const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  return ResolveMissingCaseBlind(listings, path);
}

std::string ResolveMissingCaseBlind(FolderListings& listings, const std::string& path) {
  std::string resolved;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = std::min(path.find('/', start), path.size());
    std::string_view part = std::string_view(path).substr(start, end - start);
    std::size_t folder_end = resolved.size();
    if (start > 0) resolved.push_back('/');
    bool first = start == 0;
    start = end + 1;
    std::size_t part_start = resolved.size();
    resolved += part;
    if (part.empty() || part == "." || part == "..") continue;
    // The whole name as written is known to be missing.
    bool whole_name = end == path.size() && resolved == path;
    if (!whole_name && Exists(resolved)) continue;
    // The folder that holds the component: "/" for the root of an absolute path.
    std::string folder = first ? "." : folder_end == 0 ? "/" : resolved.substr(0, folder_end);
    std::string match = UniqueCaseBlindMatch(listings, folder, part);
    if (match.empty()) {
      // Nothing below a missing folder can be found: the rest stays as written.
      resolved.append(path, end);
      return resolved;
    }
    resolved.replace(part_start, std::string::npos, match);
  }
  return resolved;
}

bool ParentDirectoryExists(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return true;
  std::string parent = slash == 0 ? "/" : path.substr(0, slash);
  struct stat info;
  return ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string CurrentFolder() {
  char folder[4096];
  if (::getcwd(folder, sizeof folder) != nullptr) return folder;
  // A deleted folder has no name left to get; the kernel still tells the
  // one it had.
  ssize_t n = ::readlink("/proc/self/cwd", folder, sizeof folder - 1);
  if (n <= 0) return ".";
  std::string name(folder, static_cast<std::size_t>(n));
  constexpr std::string_view kDeleted = " (deleted)";
  if (name.ends_with(kDeleted)) name.resize(name.size() - kDeleted.size());
  return name;
}

bool CurrentFolderGone() {
  struct stat info;
  return ::stat(".", &info) == 0 && info.st_nlink == 0;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "";
}
