#include "platform/folder_listing.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "text/byte_text.h"

namespace {

using FolderKey = std::pair<std::uint64_t, std::uint64_t>;

bool KeyOf(FolderListings& listings, const std::string& directory, FolderKey& key) {
  if (auto known = listings.Keys.find(directory); known != listings.Keys.end()) {
    key = known->second;
    return true;
  }
  struct stat info;
  if (::stat(directory.c_str(), &info) != 0) return false;
  key = {info.st_dev, info.st_ino};
  listings.Keys.emplace(directory, key);
  return true;
}

void Enter(FolderListing& listing, std::string_view name) {
  std::vector<std::string>& names = listing.Names[LowerCase(name)];
  if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

FolderListing ReadListing(const std::string& directory) {
  FolderListing listing;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return listing;
  listing.Readable = true;
  while (struct dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") Enter(listing, name);
  }
  ::closedir(dir);
  return listing;
}

// The listing of the folder that holds path when it has been read, and the
// last component of path as name.
FolderListing* ListingHolding(FolderListings& listings, const std::string& path, std::string_view& name) {
  if (listings.Folders.empty()) return nullptr;
  std::size_t slash = path.find_last_of('/');
  std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  name = slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
  FolderKey key;
  if (!KeyOf(listings, directory, key)) return nullptr;
  auto found = listings.Folders.find(key);
  return found == listings.Folders.end() || !found->second.Readable ? nullptr : &found->second;
}

}  // namespace

std::string UniqueCaseBlindMatch(FolderListings& listings, const std::string& directory,
                                 std::string_view component) {
  FolderKey key;
  if (!KeyOf(listings, directory, key)) return "";
  auto found = listings.Folders.find(key);
  if (found == listings.Folders.end()) found = listings.Folders.emplace(key, ReadListing(directory)).first;
  const auto& names = found->second.Names;
  auto same = names.find(LowerCase(component));
  return same == names.end() || same->second.size() != 1 ? "" : same->second.front();
}

void NoteCreated(FolderListings& listings, const std::string& path) {
  if (listings.Folders.empty()) return;
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    std::unique_ptr<char, decltype(&::free)> target(::realpath(path.c_str(), nullptr), &::free);
    // Without the target's name no listing can be trusted to hold it.
    if (target == nullptr) {
      listings.Folders.clear();
    } else {
      NoteCreated(listings, target.get());
    }
    return;
  }
  std::string_view name;
  if (FolderListing* listing = ListingHolding(listings, path, name)) Enter(*listing, name);
}

void NoteDeleted(FolderListings& listings, const std::string& path) {
  std::string_view name;
  FolderListing* listing = ListingHolding(listings, path, name);
  if (listing == nullptr) return;
  auto same = listing->Names.find(LowerCase(name));
  if (same == listing->Names.end()) return;
  std::erase(same->second, name);
  if (same->second.empty()) listing->Names.erase(same);
}
