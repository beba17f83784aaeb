#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// The one entry of directory whose name matches component without regard
// to case, or the empty text when there is none or more than one.
std::string UniqueMatch(const std::string& directory, const std::string& component) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return "";
  std::string match;
  int matches = 0;
  while (struct dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (SameIgnoringCase(name, component)) {
      match = name;
      ++matches;
    }
  }
  ::closedir(dir);
  return matches == 1 ? match : "";
}

std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/') {
      parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  parts.push_back(part);
  return parts;
}

}  // namespace

std::string SystemName(std::string_view dos_name) {
  std::string name(dos_name);
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return name;
}

std::string ResolveCaseBlind(const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  std::vector<std::string> parts = SplitComponents(path);
  std::string resolved;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string directory = resolved;
    if (i > 0) resolved.push_back('/');
    if (part.empty() || part == "." || part == "..") {
      resolved += part;
      continue;
    }
    std::string candidate = resolved + part;
    if (!Exists(candidate)) {
      std::string match = UniqueMatch(i == 0 ? "." : (directory.empty() ? "/" : directory), part);
      if (!match.empty()) candidate = resolved + match;
    }
    resolved = candidate;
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
