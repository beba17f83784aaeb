#ifndef TOMEDESK_PLATFORM_FILE_NAMES_H_
#define TOMEDESK_PLATFORM_FILE_NAMES_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/folder_listing.h"

// The longest name the system takes; a longer one is failure 64 before any
// lookup, whatever its components.
constexpr std::size_t kLongestName = 4096;

// A name that every operation fails before its lookup (empty, too long,
// or with a control byte), and that the hints therefore look up neither.
bool TakesNoLookup(std::string_view dos_name);

// A DOS name as the system takes it: every backslash becomes "/".
//   SystemName("..\\daten\\juni.txt") -> "../daten/juni.txt"
std::string SystemName(std::string_view dos_name);

// The path to use for a system name: the name itself when it exists as
// written; otherwise each component that does not exist is looked up in
// its directory's listing without regard to the case of A-Z, and a unique
// match takes its place. At the first component that neither exists nor
// has a unique match the lookup ends: it and the rest stay as written.
std::string ResolveCaseBlind(FolderListings& listings, const std::string& path);
// The same for a path that lstat has just found no name at.
std::string ResolveMissingCaseBlind(FolderListings& listings, const std::string& path);

// True when the directory that would hold path exists.
bool ParentDirectoryExists(const std::string& path);

// The folder the run works in, as the system names it; "." when the
// system cannot tell.
std::string CurrentFolder();
// True when the folder the run works in has been deleted (a folder made
// anew under its name is another one).
bool CurrentFolderGone();
// The user's home folder, "" when unknown.
std::string HomeFolder();

#endif  // TOMEDESK_PLATFORM_FILE_NAMES_H_
