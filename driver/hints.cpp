/*
 * Collects the hints of a run from the choosers, sorts them by file and position, drops the
 * silenced kinds and writes the rest to standard error. The order in which the choosers are called
 * matters between hints of equal position, since the sort is stable. LikelyKey stands apart and
 * finds the known key behind a misspelt one.
 */
#include "driver/hints.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "platform/console.h"

namespace {

constexpr std::array<std::string_view, 6> kKnownKeys = {"zustand", "datei", "gross", "klein", "user", "hinweise-aus"};

// Levenshtein distance in one row: before it is overwritten, row[j] is the value for one character
// less of a, and diagonal keeps the old row[j - 1]. Swapped neighbours cost 2, as in zustnad for
// zustand.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string_view WithoutTrailingBlanksAndTabs(std::string_view key) {
  std::size_t end = key.find_last_not_of(" \t");
  return end == std::string_view::npos ? std::string_view() : key.substr(0, end + 1);
}

bool Silenced(const RunNotes& notes, std::string_view kind) {
  if (kind == kFailureKind) return false;
  return std::find(notes.SilencedKinds.begin(), notes.SilencedKinds.end(), kind) != notes.SilencedKinds.end();
}

}  // namespace

std::string_view LikelyKey(std::string_view key) {
  std::string_view trimmed = WithoutTrailingBlanksAndTabs(key);
  std::string_view best;
  // 3 is the first distance that is too large; on a tie the earlier known key stays.
  std::size_t best_distance = 3;
  for (std::string_view known : kKnownKeys) {
    // The trimmed key is compared first: datei with three blanks is 3 edits away and would find no
    // key by distance.
    if (trimmed == known) return known;
    std::size_t distance = EditDistance(key, known);
    if (distance < best_distance) {
      best = known;
      best_distance = distance;
    }
  }
  return best;
}

std::vector<std::string> ChooseHints(const RunNotes& notes, const HintSurroundings& around, const HintStyle& style) {
  std::vector<PlacedHint> placed;
  ChooseSettingsHints(notes, around, style, placed);
  ChooseListHints(notes, around, style, placed);
  placed.insert(placed.end(), notes.ExportHints.begin(), notes.ExportHints.end());
  ChooseRunEndExportHints(notes, style, placed);
  if (notes.Failure) placed.push_back(ChooseFailureHint(notes, around, style));
  std::stable_sort(placed.begin(), placed.end(), [](const PlacedHint& a, const PlacedHint& b) {
    return std::tie(a.File, a.Line, a.Row, a.Order) < std::tie(b.File, b.Line, b.Row, b.Order);
  });
  std::vector<std::string> out;
  for (PlacedHint& hint : placed) {
    if (!Silenced(notes, hint.Kind)) out.push_back(std::move(hint.Text));
  }
  return out;
}

void PrintHints(const std::vector<std::string>& hints, bool open_line) {
  if (hints.empty()) return;
  std::string text = open_line ? "\n" : "";
  for (const std::string& hint : hints) text += hint + "\n";
  WriteStandardError(text);
}
