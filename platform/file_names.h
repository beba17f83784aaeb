#ifndef TOMEDESK_PLATFORM_FILE_NAMES_H_
#define TOMEDESK_PLATFORM_FILE_NAMES_H_

#include <string>
#include <string_view>

// A DOS name as the system takes it: every backslash becomes "/".
//   SystemName("..\\daten\\juni.txt") -> "../daten/juni.txt"
std::string SystemName(std::string_view dos_name);

// The path to use for a system name: the name itself when it exists as
// written; otherwise each component that does not exist is looked up in
// its directory without regard to the case of A-Z, and a unique match
// takes its place. Components without a unique match stay as written.
std::string ResolveCaseBlind(const std::string& path);

// True when the directory that would hold path exists.
bool ParentDirectoryExists(const std::string& path);

#endif  // TOMEDESK_PLATFORM_FILE_NAMES_H_
