#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "text/byte_text.h"

namespace {

using FolderKey = std::pair<std::uint64_t, std::uint64_t>;

constexpr std::uint32_t kFree = 0, kDeleted = 1;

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

// FNV-1a of the lower-case form.
std::size_t HashLower(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211ULL;
  return static_cast<std::size_t>(hash);
}

std::string_view NameAt(const FolderListing& listing, std::uint32_t slot) {
  return std::string_view(listing.Names.c_str() + (slot - 2));
}

constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

// The names of the lower-case form of a name: how many the listing holds,
// counted up to two, and the table index of the first in the probe.
struct AlikeNames {
  int Count = 0;
  std::size_t First = kNoSlot;
};

AlikeNames AlikeOf(const FolderListing& listing, std::string_view name) {
  AlikeNames alike;
  if (listing.Slots.empty()) return alike;
  std::size_t mask = listing.Slots.size() - 1;
  for (std::size_t i = HashLower(name) & mask; listing.Slots[i] != kFree && alike.Count < 2; i = (i + 1) & mask) {
    std::uint32_t slot = listing.Slots[i];
    if (slot == kDeleted || !EqualsCaseBlind(NameAt(listing, slot), name)) continue;
    if (alike.Count++ == 0) alike.First = i;
  }
  return alike;
}

// The table index of the name as written, or kNoSlot: a name is entered
// once, so it stands in one slot at most.
std::size_t ExactSlot(const FolderListing& listing, std::string_view name) {
  if (listing.Slots.empty()) return kNoSlot;
  std::size_t mask = listing.Slots.size() - 1;
  for (std::size_t i = HashLower(name) & mask; listing.Slots[i] != kFree; i = (i + 1) & mask) {
    std::uint32_t slot = listing.Slots[i];
    if (slot != kDeleted && NameAt(listing, slot) == name) return i;
  }
  return kNoSlot;
}

void Grow(FolderListing& listing) {
  std::vector<std::uint32_t> old = std::move(listing.Slots);
  listing.Slots.assign(old.empty() ? 64 : old.size() * 2, kFree);
  listing.Filled = 0;
  std::size_t mask = listing.Slots.size() - 1;
  for (std::uint32_t slot : old) {
    if (slot == kFree || slot == kDeleted) continue;
    std::size_t i = HashLower(NameAt(listing, slot)) & mask;
    while (listing.Slots[i] != kFree) i = (i + 1) & mask;
    listing.Slots[i] = slot;
    ++listing.Filled;
  }
}

// A folder's names, read one by one, would double the text of them time
// after time; room for a few dozen is taken at once.
constexpr std::size_t kFirstNamesRoom = 1024;

void Enter(FolderListing& listing, std::string_view name) {
  if (ExactSlot(listing, name) != kNoSlot) return;
  if (listing.Names.empty()) listing.Names.reserve(kFirstNamesRoom);
  if ((listing.Filled + 1) * 2 > listing.Slots.size()) Grow(listing);
  std::size_t mask = listing.Slots.size() - 1;
  std::size_t i = HashLower(name) & mask;
  while (listing.Slots[i] != kFree && listing.Slots[i] != kDeleted) i = (i + 1) & mask;
  if (listing.Slots[i] == kFree) ++listing.Filled;
  listing.Slots[i] = static_cast<std::uint32_t>(listing.Names.size() + 2);
  listing.Names.append(name);
  listing.Names.push_back('\0');
}

// The entries are read in blocks into a buffer on the stack: a folder is
// listed at most once a run, and opendir's buffer of its own would be one
// more allocation for nothing. An error ends the listing as readdir's would.
FolderListing ReadListing(const std::string& directory) {
  FolderListing listing;
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return listing;
  listing.Readable = true;
  alignas(struct dirent64) char block[32768];
  ssize_t got;
  while ((got = ::getdents64(fd, block, sizeof block)) > 0) {
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(block + at);
      std::string_view name = entry->d_name;
      if (name != "." && name != "..") Enter(listing, name);
      at += entry->d_reclen;
    }
  }
  ::close(fd);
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
  const FolderListing& listing = found->second;
  AlikeNames alike = AlikeOf(listing, component);
  return alike.Count == 1 ? std::string(NameAt(listing, listing.Slots[alike.First])) : "";
}

void NoteCreated(FolderListings& listings, const std::string& path, bool no_name_before) {
  if (listings.Folders.empty()) return;
  struct stat info;
  if (!no_name_before && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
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
  if (std::size_t i = ExactSlot(*listing, name); i != kNoSlot) listing->Slots[i] = kDeleted;
}
