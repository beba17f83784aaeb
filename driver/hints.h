#ifndef TOMEDESK_DRIVER_HINTS_H_
#define TOMEDESK_DRIVER_HINTS_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "state/run_hints.h"

// What the names of a run are on the system at its end, looked up without
// touching them: a hint says what a name really is and where the file it
// left behind lies.
struct HintSurroundings {
  std::string Folder;  // the current directory
  NameFacts Settings, List, Export, Upload, Index, LinkList;
};

// The hints for a person at the end of a run: German, UTF-8, one line
// each (no line end), each beginning with "tomedesk: ", in the order of
// what they are about: the settings file, the list file, then each export
// in list order, and within one file by line. Each names the file, the
// line or the order numbers where it has them, and what the user can do.
// Every failure report gets one. No hints for a run with nothing to say.
std::vector<std::string> ChooseHints(const RunHints& hints, const HintSurroundings& around);

// Writes the hints to standard error, each ended by LF; a refused write
// is ignored. After a line that standard error shares and that is still
// open (open_line), an LF first, so that each hint has a line of its own.
void PrintHints(const std::vector<std::string>& hints, bool open_line);

// A text from a file as a hint shows it: valid UTF-8 as it is, control
// bytes (C1 controls included) and bytes that are no UTF-8 as escapes, at
// most limit characters and then "…".
//   ShownText("a.txt\nb.txt") -> "a.txt\\nb.txt"
//   ShownText("B\x81" "cher") -> "B\\x81cher"
std::string ShownText(std::string_view bytes, std::size_t limit = 60);

// A name as a hint shows it: whole, escaped as ShownText does; one longer
// than the system takes is cut and its length said.
std::string ShownName(std::string_view name);
// The same for a name of which only the first bytes were held (a list
// line read past after the byte that makes it too long): `bytes` in all.
std::string ShownName(std::string_view name, std::int64_t bytes);

// A name as a shell command takes it: the system's "/" for every
// backslash, in single quotes unless it needs none; "" for a name that
// cannot be typed (a control byte, a byte that is no UTF-8).
//   CommandName("lager\\alt.txt") -> "lager/alt.txt"
//   CommandName("mein export.txt") -> "'mein export.txt'"
std::string CommandName(std::string_view name);

// The known key that a settings key most likely means: the one of
// "zustand", "datei", "gross", "klein" and "user" within an edit distance
// of 2, or one that the key is with blanks or tabs after it; "" when none
// is.
//   LikelyKey("zustnad") -> "zustand"    LikelyKey("user ") -> "user"
//   LikelyKey("farbe") -> ""
std::string_view LikelyKey(std::string_view key);

#endif  // TOMEDESK_DRIVER_HINTS_H_
