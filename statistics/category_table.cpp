#include "statistics/category_table.h"

#include <string>
#include <utility>

#include "platform/console.h"
#include "text/number_text.h"
#include "text/numeric_model.h"

namespace {

constexpr Site kSiteTableFull = 0x4201;
constexpr Site kSiteEntries = 0x4202;
constexpr Site kSiteBookCount = 0x4203;

constexpr int kMaxCategories = kCategorySlots - 1;

int EntryCount(const RunState& state) { return static_cast<int>(state.CategoryEntries); }

// The plain number text without its sign position: " 12" -> "12", and
// "-3" -> "3", so a negative number shows as its magnitude.
std::string BareNumber(float value) { return NumberText(value).substr(1); }

void SortCategories(RunState& state) {
  int entries = EntryCount(state);
  for (int i = 1; i < entries; ++i) {
    for (int j = i + 1; j <= entries; ++j) {
      if (state.CategoryNumbers[i] > state.CategoryNumbers[j]) {
        std::swap(state.CategoryNumbers[i], state.CategoryNumbers[j]);
        std::swap(state.CategoryBookCounts[i], state.CategoryBookCounts[j]);
      }
    }
  }
}

// The first slot from 1 that holds number, or entries + 1. No two slots
// hold equal numbers (a number is appended only when no slot holds it, and
// sorting only moves them), so the slot counted last, when it still holds
// the number, is that first slot: rows of one category often come together.
int FindCategory(const RunState& state, int entries, float number) {
  int last = state.CategoryLastSlot;
  if (last >= 1 && last <= entries && state.CategoryNumbers[last] == number) return last;
  int slot = 1;
  while (slot <= entries && state.CategoryNumbers[slot] != number) ++slot;
  return slot;
}

}  // namespace

void EnterCategory(RunState& state, float CategoryNumber) {
  int entries = EntryCount(state);
  int slot = FindCategory(state, entries, CategoryNumber);
  if (slot > entries) {
    if (entries >= kMaxCategories) Fail(kFailIndex, kOpTableIndex, kSiteTableFull);
    state.CategoryEntries = Store32(static_cast<double>(state.CategoryEntries) + 1, kSiteEntries);
    state.CategoryNumbers[slot] = CategoryNumber;
  }
  state.CategoryBookCounts[slot] =
      Store32(static_cast<double>(state.CategoryBookCounts[slot]) + 1, kSiteBookCount);
  state.CategoryLastSlot = slot;
}

void PrintCategoryTable(RunState& state) {
  SortCategories(state);
  ConsoleState& console = state.Console;
  PrintLineEnd(console);
  PrintLineEnd(console);
  PrintText(console, "Sparten ");
  int entries = EntryCount(state);
  for (int k = 1; k <= entries; ++k) {
    PrintText(console, BareNumber(state.CategoryNumbers[k]) + ":");
    PrintText(console, BareNumber(state.CategoryBookCounts[k]));
    if (k == entries) {
      PrintTextLine(console, ".");
    } else {
      PrintText(console, " ");
    }
  }
}
