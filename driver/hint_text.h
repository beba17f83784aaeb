#ifndef TOMEDESK_DRIVER_HINT_TEXT_H_
#define TOMEDESK_DRIVER_HINT_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "driver/hint_table.h"
#include "platform/system_kind.h"

// The one renderer of hint texts. A sentence of the table (driver/
// hint_table.h) has named places, "{datei}", and selects, "{anzahl:Zeile
// wird|Zeilen werden}" (the first branch when the value is 1) and
// "{lauf:wird|würde}" (the first in a run, the second in a check). Each
// value says how it is shown: escaped, quoted, as a name, as a shell
// command's file, or as a number or a piece rendered before.

enum class ValueForm {
  kShown,     // ShownText, at most 60 characters
  kQuoted,    // ShownText in „…“
  kName,      // ShownName: whole, or cut with its length
  kQuotedName,  // ShownName in „…“
  kCommand,   // CommandName: the name for a shell
  kNumber,    // a decimal number
  kPiece,     // a text rendered before, taken as it is
  kQuotedLine,  // a settings line in „…“, with its length when cut
};

struct HintValue {
  std::string_view Place;
  ValueForm Form = ValueForm::kShown;
  std::string Text;
  std::int64_t Number = 0;  // a number, or the bytes of a cut name or line
};
using HintValues = std::vector<HintValue>;

HintValue Shown(std::string_view place, std::string_view bytes);
HintValue Quoted(std::string_view place, std::string_view bytes);
HintValue Name(std::string_view place, std::string_view name, std::int64_t bytes = -1);
HintValue QuotedName(std::string_view place, std::string_view name, std::int64_t bytes = -1);
// The file a command acts on, named as it stands on disk.
HintValue Command(std::string_view place, std::string_view disk_name);
HintValue Number(std::string_view place, std::int64_t number);
HintValue Piece(std::string_view place, std::string text);
HintValue QuotedLine(std::string_view place, std::string_view text, std::int64_t bytes);

// How a text is rendered: for which system's cures, and whether told as
// what a run did or as what it will do.
struct HintStyle {
  SystemKind System = kBuildSystem;
  bool Checking = false;
};

// The sentence of an entry with its places filled: the Windows form on
// Windows where the entry has one, and the entry's form without commands
// when a command's file cannot be typed.
std::string RenderText(HintId id, const HintValues& values, const HintStyle& style);
// A whole hint: "tomedesk: ", the sentence, and its kind in brackets.
std::string RenderHint(HintId id, const HintValues& values, const HintStyle& style);
// The places rendered so far whose value the chooser did not give: each
// shows as it stands ("{zeile}"). The tests of the choosers keep it at 0.
std::int64_t UnfilledPlaceCount();

// "2, 3, 5" of the first items, then " und 4 weitere" for the rest of count.
std::string ListOf(const std::vector<std::string>& items, std::int64_t count, const HintStyle& style);
// The same of rows.
std::string RowListOf(const std::vector<std::int64_t>& rows, std::int64_t count, const HintStyle& style);

// A text in the hints' quotation marks, shown as ShownText shows it:
//   QuotedText("Autor ") -> "„Autor “"
std::string QuotedText(std::string_view bytes);

// A text from a file as a hint shows it: valid UTF-8 as it is, control
// bytes (C1 controls included) and bytes that are no UTF-8 as escapes, at
// most limit characters and then "…".
//   ShownText("a.txt\nb.txt") -> "a.txt\\nb.txt"
//   ShownText("B\x81" "cher") -> "B\\x81cher"
std::string ShownText(std::string_view bytes, std::size_t limit = 60);

// A name as a hint shows it: whole, escaped as ShownText does; one longer
// than the system takes is cut and its length said. bytes is the name's
// length when name holds only its start.
std::string ShownName(std::string_view name, std::int64_t bytes = -1);

// A name as a shell command takes it: the system's "/" for every
// backslash, in single quotes unless it needs none; "" for a name that
// cannot be typed (a control byte, a byte that is no UTF-8).
//   CommandName("lager\\alt.txt") -> "lager/alt.txt"
//   CommandName("mein export.txt") -> "'mein export.txt'"
std::string CommandName(std::string_view name);

#endif  // TOMEDESK_DRIVER_HINT_TEXT_H_
