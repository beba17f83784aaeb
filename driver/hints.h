#ifndef TOMEDESK_DRIVER_HINTS_H_
#define TOMEDESK_DRIVER_HINTS_H_

#include <string>
#include <string_view>
#include <vector>

#include "state/run_hints.h"

// The hints for a person at the end of a run: German, UTF-8, one line
// each (no line end), each beginning with "tomedesk: ", in the order the
// run met their causes. Each names the file, the line or the order numbers
// where it has them, and what the user can do. folder is the current
// directory, named where a file was left behind empty in it. No hints for
// a run with nothing to say.
std::vector<std::string> ChooseHints(const RunHints& hints, std::string_view folder);

// Writes the hints to standard error, each ended by LF; a refused write
// is ignored.
void PrintHints(const std::vector<std::string>& hints);

// A text from a file as a hint shows it: valid UTF-8 as it is, control
// bytes (C1 controls included) and bytes that are no UTF-8 as escapes, at
// most limit characters and then "…".
//   ShownText("a.txt\nb.txt") -> "a.txt\\nb.txt"
//   ShownText("B\x81" "cher") -> "B\\x81cher"
std::string ShownText(std::string_view bytes, std::size_t limit = 60);

// A name as a command that a hint proposes takes it: "/" for every
// backslash, in single quotes unless it needs none.
//   ShellName("lager\\e.txt") -> "lager/e.txt"    ShellName("a b") -> "'a b'"
std::string ShellName(std::string_view name);

// The known key that a settings key most likely means: the one of
// "zustand", "datei", "gross", "klein" and "user" within an edit distance
// of 2, or one that the key is with blanks or tabs after it; "" when none
// is.
//   LikelyKey("zustnad") -> "zustand"    LikelyKey("user ") -> "user"
//   LikelyKey("farbe") -> ""
std::string_view LikelyKey(std::string_view key);

#endif  // TOMEDESK_DRIVER_HINTS_H_
