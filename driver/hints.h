#ifndef TOMEDESK_DRIVER_HINTS_H_
#define TOMEDESK_DRIVER_HINTS_H_

#include <string>
#include <string_view>
#include <vector>

#include "driver/hint_choice.h"

// The hints for a person at the end of a run: German, UTF-8, one line
// each (no line end), each beginning with "tomedesk: " and ending with its
// kind in brackets, in the order of what they are about: the settings
// file, the list file, then each export in list order, and within one
// file by line. The kinds that hinweise-aus= names are left out, but never
// a failure's. No hints for a run with nothing to say.
std::vector<std::string> ChooseHints(const RunNotes& notes, const HintSurroundings& around,
                                     const HintStyle& style = {});

// Writes the hints to standard error, each ended by LF; a refused write
// is ignored. After a line that standard error shares and that is still
// open (open_line), an LF first, so that each hint has a line of its own.
void PrintHints(const std::vector<std::string>& hints, bool open_line);

// The known key that a settings key most likely means: the one of
// "zustand", "datei", "gross", "klein" and "user" within an edit distance
// of 2, or one that the key is with blanks or tabs after it; "" when none
// is.
//   LikelyKey("zustnad") -> "zustand"    LikelyKey("user ") -> "user"
//   LikelyKey("farbe") -> ""
std::string_view LikelyKey(std::string_view key);

#endif  // TOMEDESK_DRIVER_HINTS_H_
