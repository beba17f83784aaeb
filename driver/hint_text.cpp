/*
 * Turns a table entry and a list of named values into a finished German sentence. RenderText hands
 * the entry's template to Fill, which copies plain text, replaces places through Shown and passes
 * selects to FillSelect, which calls Fill again for the chosen branch. The functions that build a
 * HintValue mostly just record its form, so escaping and quoting happen at rendering, except for
 * pieces, which are inserted unchanged. The count of unfilled places is the one state kept between
 * calls.
 */
#include "driver/hint_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/file_names.h"
#include "state/run_notes.h"

namespace {

constexpr std::string_view kPrefix = "tomedesk: ";

std::string Escaped(unsigned char byte) {
  switch (byte) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: {
      char text[8];
      std::snprintf(text, sizeof text, "\\x%02X", byte);
      return text;
    }
  }
}

std::string InQuotes(std::string text) { return "\u201E" + text + "\u201C"; }

// A negative bytes means that name is complete and its own size counts. Above kLongestName the
// name is cut and the true length follows: 5000 letters n become 60, an ellipsis and the remark
// with 5000.
std::string ShownNameIn(std::string_view name, std::int64_t bytes, const FileCoding& coding, const HintStyle& style) {
  if (bytes < 0) bytes = static_cast<std::int64_t>(name.size());
  if (bytes <= static_cast<std::int64_t>(kLongestName)) return ShownText(name, coding, kWhole);
  return ShownText(name, coding) + " " + RenderText(HintId::kNameLength, {Number("bytes", bytes)}, style);
}

std::string ShownLine(const HintValue& value, const HintStyle& style) {
  std::string shown = InQuotes(ShownText(value.Text, value.Coding));
  // A line is cut for two reasons: it exceeds the default limit, or the caller passed only its
  // start and the true length is larger. Rendered strings are compared because the limit counts
  // characters, not bytes.
  bool cut = ShownText(value.Text, value.Coding) != ShownText(value.Text, value.Coding, kWhole) ||
             value.Number > static_cast<std::int64_t>(value.Text.size());
  if (cut) shown += " " + RenderText(HintId::kLineLength, {Number("bytes", value.Number)}, style);
  return shown;
}

std::string Shown(const HintValue& value, const HintStyle& style) {
  switch (value.Form) {
    case ValueForm::kShown: return ShownText(value.Text, value.Coding);
    case ValueForm::kQuoted: return InQuotes(ShownText(value.Text, value.Coding));
    case ValueForm::kName: return ShownNameIn(value.Text, value.Number, value.Coding, style);
    case ValueForm::kQuotedName: return InQuotes(ShownNameIn(value.Text, value.Number, value.Coding, style));
    case ValueForm::kCommand: return CommandName(value.Text);
    case ValueForm::kNumber: return std::to_string(value.Number);
    // A piece is not escaped here, so bytes from a file must have passed through ShownText before
    // they become one.
    case ValueForm::kPiece: return value.Text;
    case ValueForm::kQuotedLine: return ShownLine(value, style);
  }
  return value.Text;
}

const HintValue* Find(const HintValues& values, std::string_view place) {
  for (const HintValue& value : values) {
    if (value.Place == place) return &value;
  }
  return nullptr;
}

// The end of the place or select that begins at text[open] ("{").
std::size_t Closing(std::string_view text, std::size_t open) {
  // The depth lets inner places pass: in {anzahl:{zeile}|x} the brace after zeile lowers it from 2
  // to 1, and only the last one to 0. An unclosed brace gives npos.
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// The branches of a select, split at the "|" outside inner places.
std::vector<std::string_view> Branches(std::string_view body) {
  std::vector<std::string_view> branches;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '{') ++depth;
    if (body[i] == '}') --depth;
    if (body[i] == '|' && depth == 0) {
      branches.push_back(body.substr(start, i - start));
      start = i + 1;
    }
  }
  branches.push_back(body.substr(start));
  return branches;
}

bool NamesAnUntypableFile(const HintValues& values) {
  return std::any_of(values.begin(), values.end(), [](const HintValue& value) {
    return value.Form == ValueForm::kCommand && CommandName(value.Text).empty();
  });
}

void Fill(std::string_view text, const HintValues& values, const HintStyle& style, std::string& out);

std::int64_t unfilled_places = 0;

// "{anzahl:eins|viele}" takes the first branch for 1; "{anzahl:keins|eins|
// viele}" the first for 0 and the second for 1. "lauf" is 1 in a run,
// "windows" on Windows, and "tippbar" where every file a command names can
// be typed.
void FillSelect(std::string_view name, std::string_view body, const HintValues& values, const HintStyle& style,
                std::string& out) {
  // Stays 0 when no value has this name; such a select is not counted as unfilled. The three
  // reserved names are tested first, so a value of the same name would not be used.
  std::int64_t number = 0;
  if (name == "lauf") {
    number = style.Checking ? 0 : 1;
  } else if (name == "windows") {
    number = style.System == SystemKind::kWindows ? 1 : 0;
  } else if (name == "tippbar") {
    number = NamesAnUntypableFile(values) ? 0 : 1;
  } else if (const HintValue* value = Find(values, name)) {
    number = value->Number;
  }
  std::vector<std::string_view> branches = Branches(body);
  // Unless there are three branches, 1 takes the first and any other number the second. A single
  // branch therefore appears only for 1: otherwise the index 1 is out of range and nothing is
  // written.
  std::size_t chosen = branches.size() == 3 ? (number == 0 ? 0 : number == 1 ? 1 : 2) : (number == 1 ? 0 : 1);
  if (chosen < branches.size()) Fill(branches[chosen], values, style, out);
}

void Fill(std::string_view text, const HintValues& values, const HintStyle& style, std::string& out) {
  while (!text.empty()) {
    std::size_t open = text.find('{');
    out.append(text.substr(0, open));
    if (open == std::string_view::npos) return;
    std::size_t close = Closing(text, open);
    std::string_view inner = text.substr(open + 1, close - open - 1);
    std::size_t colon = inner.find(':');
    if (colon != std::string_view::npos) {
      FillSelect(inner.substr(0, colon), inner.substr(colon + 1), values, style, out);
    } else if (const HintValue* value = Find(values, inner)) {
      // The value goes straight to out and is not scanned again, so a brace in a file name cannot
      // start a place.
      out += Shown(*value, style);
    } else {
      // A place without its value shows as it stands, and is counted, for
      // the tests of the choosers to find.
      out.append(text.substr(open, close - open + 1));
      ++unfilled_places;
    }
    // Without a closing brace the rest has been used up; npos + 1 would wrap to 0 and the loop
    // would not end.
    text.remove_prefix(close == std::string_view::npos ? text.size() : close + 1);
  }
}


}  // namespace

// The bytes are copied, but place stays a view in this and the other builders, so its characters
// must outlive the value, as string literals do.
HintValue Shown(std::string_view place, std::string_view bytes, const FileCoding& coding) {
  return {place, ValueForm::kShown, std::string(bytes), 0, coding};
}
HintValue Quoted(std::string_view place, std::string_view bytes, const FileCoding& coding) {
  return {place, ValueForm::kQuoted, std::string(bytes), 0, coding};
}
HintValue Name(std::string_view place, std::string_view name, std::int64_t bytes, const FileCoding& coding) {
  return {place, ValueForm::kName, std::string(name), bytes, coding};
}
HintValue QuotedName(std::string_view place, std::string_view name, std::int64_t bytes, const FileCoding& coding) {
  return {place, ValueForm::kQuotedName, std::string(name), bytes, coding};
}
HintValue Command(std::string_view place, std::string_view disk_name) {
  return {place, ValueForm::kCommand, std::string(disk_name), 0, {}};
}
HintValue Number(std::string_view place, std::int64_t number) { return {place, ValueForm::kNumber, "", number, {}}; }
HintValue Piece(std::string_view place, std::string text) { return {place, ValueForm::kPiece, std::move(text), 0, {}}; }
HintValue QuotedLine(std::string_view place, std::string_view text, std::int64_t bytes, const FileCoding& coding) {
  return {place, ValueForm::kQuotedLine, std::string(text), bytes, coding};
}
HintValue Grouped(std::string_view place, std::int64_t number) {
  // Negating as unsigned is defined even for INT64_MIN, whose magnitude 9223372036854775808 does
  // not fit the signed type.
  std::uint64_t magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  std::string digits = std::to_string(magnitude);
  std::string text = number < 0 ? "\u2212" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A dot goes where a multiple of three digits remains: for 32768 at i = 2, with 768 left. The
    // test i > 0 keeps 999 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += '.';
    text += digits[i];
  }
  return Piece(place, std::move(text));
}
HintValue Factor(std::string_view place, float factor) {
  char digits[32];
  char* end = std::to_chars(digits, digits + sizeof digits, factor).ptr;
  std::string text(digits, end);
  std::replace(text.begin(), text.end(), '.', ',');
  return Piece(place, std::move(text));
}

std::string RenderText(HintId id, const HintValues& values, const HintStyle& style) {
  std::string out;
  Fill(EntryOf(id).Text, values, style, out);
  return out;
}

std::string RenderHint(HintId id, const HintValues& values, const HintStyle& style) {
  std::string hint = std::string(kPrefix) + RenderText(id, values, style);
  std::string_view kind = EntryOf(id).Kind;
  if (!kind.empty()) hint += " [" + std::string(kind) + "]";
  return hint;
}

std::string ListOf(const std::vector<std::string>& items, std::int64_t count, const HintStyle& style) {
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) list += ", ";
    list += items[i];
  }
  auto named = static_cast<std::int64_t>(items.size());
  if (count > named) list += " " + RenderText(HintId::kMoreItems, {Number("anzahl", count - named)}, style);
  return list;
}

std::string RowListOf(const std::vector<std::int64_t>& rows, std::int64_t count, const HintStyle& style) {
  std::vector<std::string> items;
  for (std::int64_t row : rows) items.push_back(std::to_string(row));
  return ListOf(items, count, style);
}

std::string ShownText(std::string_view bytes, std::size_t limit) { return ShownText(bytes, FileCoding{}, limit); }

std::string ShownText(std::string_view bytes, const FileCoding& coding, std::size_t limit) {
  std::string shown;
  std::size_t characters = 0;
  while (!bytes.empty()) {
    // Tested only while bytes remain, so a text of exactly limit characters gets no ellipsis.
    if (characters == limit) return shown + "\u2026";
    TextCharacter c = NextCharacter(bytes, coding);
    // What stands for no character is escaped: a replacement character that was not itself UTF-8
    // in the text or, under the UTF-8 page, whatever did not read as UTF-8.
    bool no_character = !c.Utf8 && (c.Code == kReplacementCharacter || coding.Page == CodePage::kUtf8);
    if (c.Code < 32 || c.Code == 127 || (c.Code >= 0x80 && c.Code <= 0x9F) || no_character) {
      // Escapes work on bytes, the limit on characters: C2 9B is one control character, counts
      // once and shows as \xC2\x9B.
      for (std::size_t i = 0; i < c.Length; ++i) shown += Escaped(static_cast<unsigned char>(bytes[i]));
    } else if (c.Utf8) {
      shown.append(bytes.substr(0, c.Length));
    } else {
      AppendUtf8(shown, c.Code);
    }
    // c.Length must be at least 1, or the loop would not end.
    bytes.remove_prefix(c.Length);
    ++characters;
  }
  return shown;
}

std::string QuotedText(std::string_view bytes, const FileCoding& coding) { return InQuotes(ShownText(bytes, coding)); }

std::string ShownName(std::string_view name, std::int64_t bytes, const FileCoding& coding) {
  return ShownNameIn(name, bytes, coding, HintStyle{});
}

std::string CommandName(std::string_view name) {
  // A difference shows that something had to be escaped and cannot be typed. kWhole matters: under
  // the default limit a long name would differ by its ellipsis and lose its command.
  if (name.empty() || ShownText(name, kWhole) != name) return "";
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  bool plain = path[0] != '-' && std::all_of(path.begin(), path.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-' || c == '/';
  });
  if (plain) return path;
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes: the string is closed, an escaped quote added
  // and a new string opened, so Lager's.txt becomes 'Lager'\''s.txt'.
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  // A name that begins with "-" would read as an option.
  if (path[0] == '-') return "./" + quoted + "'";
  return quoted + "'";
}

std::int64_t UnfilledPlaceCount() { return unfilled_places; }
