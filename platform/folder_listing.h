#ifndef TOMEDESK_PLATFORM_FOLDER_LISTING_H_
#define TOMEDESK_PLATFORM_FOLDER_LISTING_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The names in every folder that a case-blind lookup of the run has looked
// into. A folder is read once, at its first lookup, and follows the files
// that the run creates and deletes in it afterwards, so a lookup costs the
// same in a folder of ten files as in one of ten thousand. Files that other
// programs create or delete during the run are not seen.
//
// A folder of a hundred thousand exports and their upload files is held in
// a few megabytes: the names stand one after the other in one text, each
// ended by a NUL, and an open-addressing table of their offsets, hashed by
// the lower-case form, finds them.
struct FolderListing {
  bool Readable = false;  // the folder could be listed; one that could not matches nothing
  std::string Names;                 // every name, each ended by a NUL
  std::vector<std::uint32_t> Slots;  // 0 free, 1 a deleted name, else its offset in Names plus 2
  std::size_t Filled = 0;            // slots that are not free
};

struct FolderListings {
  // By device and inode, so that every name of a folder finds its listing.
  std::map<std::pair<std::uint64_t, std::uint64_t>, FolderListing> Folders;
  // The device and inode of each folder name looked into: the run creates
  // and deletes files, never folders, so a name keeps its folder.
  std::unordered_map<std::string, std::pair<std::uint64_t, std::uint64_t>> Keys;
};

// The one entry of directory (a system path; "." for the current folder)
// whose name equals component without regard to the case of A-Z, or the
// empty text when there is none or more than one.
//   UniqueCaseBlindMatch(listings, "lager", "LISTE.TXT") -> "Liste.txt"
std::string UniqueCaseBlindMatch(FolderListings& listings, const std::string& directory,
                                 std::string_view component);

// The run has created the file at path, or deleted the name path (which
// existed as written): a folder listed before follows. A file created
// through a symbolic link is entered in its target's folder; no_name_before
// says that lstat found no name at path just before, so no link can be there.
void NoteCreated(FolderListings& listings, const std::string& path, bool no_name_before = false);
void NoteDeleted(FolderListings& listings, const std::string& path);

#endif  // TOMEDESK_PLATFORM_FOLDER_LISTING_H_
