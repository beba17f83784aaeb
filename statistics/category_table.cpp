#include "statistics/category_table.h"

#include <string>
#include <utility>

#include "platform/console.h"
#include "statistics/statistics_sites.h"
#include "text/number_text.h"
#include "text/numeric_model.h"

namespace {

constexpr int kMaxCategories = kCategorySlots - 1;

int EntryCount(const CategoryTable& table) { return static_cast<int>(table.Entries); }

// The plain number text without its sign position: " 12" -> "12", and
// "-3" -> "3", so a negative number shows as its magnitude.
std::string BareNumber(float value) { return NumberText(value).substr(1); }

void SortCategories(CategoryTable& table) {
  int entries = EntryCount(table);
  for (int i = 1; i < entries; ++i) {
    for (int j = i + 1; j <= entries; ++j) {
      if (table.Numbers[i] > table.Numbers[j]) {
        std::swap(table.Numbers[i], table.Numbers[j]);
        std::swap(table.BookCounts[i], table.BookCounts[j]);
      }
    }
  }
}

// The guess slot of a whole number that has one, or -1.
int GuessIndex(float number) {
  if (!(number >= 0 && number < kCategoryGuesses)) return -1;
  auto whole = static_cast<int>(number);
  return static_cast<float>(whole) == number ? whole : -1;
}

// The first slot from 1 that holds number, or entries + 1. No two slots
// hold equal numbers (a number is appended only when no slot holds it, and
// sorting only moves them), so a guessed slot that still holds the number is
// that first slot; most categories are small whole numbers.
int FindCategory(const CategoryTable& table, int entries, float number) {
  if (int guess = GuessIndex(number); guess >= 0) {
    int slot = table.SlotGuesses[static_cast<std::size_t>(guess)];
    if (slot >= 1 && slot <= entries && table.Numbers[slot] == number) return slot;
  }
  int slot = 1;
  while (slot <= entries && table.Numbers[slot] != number) ++slot;
  return slot;
}

}  // namespace

void EnterCategory(CategoryTable& table, float CategoryNumber) {
  int entries = EntryCount(table);
  int slot = FindCategory(table, entries, CategoryNumber);
  if (slot > entries) {
    if (entries >= kMaxCategories) Fail(kFailIndex, kOpTableIndex, kSiteTableFull);
    table.Entries = Store32(static_cast<double>(table.Entries) + 1, kSiteEntries);
    table.Numbers[slot] = CategoryNumber;
  }
  table.BookCounts[slot] =
      Store32(static_cast<double>(table.BookCounts[slot]) + 1, kSiteBookCount);
  if (int guess = GuessIndex(CategoryNumber); guess >= 0) {
    table.SlotGuesses[static_cast<std::size_t>(guess)] = static_cast<std::uint16_t>(slot);
  }
}

void PrintCategoryTable(ConsoleState& console, CategoryTable& table) {
  SortCategories(table);
  PrintLineEnd(console);
  PrintLineEnd(console);
  PrintText(console, "Sparten ");
  int entries = EntryCount(table);
  for (int k = 1; k <= entries; ++k) {
    PrintText(console, BareNumber(table.Numbers[k]) + ":");
    PrintText(console, BareNumber(table.BookCounts[k]));
    if (k == entries) {
      PrintTextLine(console, ".");
    } else {
      PrintText(console, " ");
    }
  }
}
