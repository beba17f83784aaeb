#include "statistics/run_totals.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "statistics/statistics_sites.h"
#include "text/number_text.h"
#include "text/numeric_model.h"
#include "text/read_number.h"

namespace {

constexpr std::size_t kLabelWidth = 15;
constexpr std::size_t kCellWidth = 20;

// One column of the report: a group of books and its four totals.
struct Group {
  float Count, Volume, Weight, Price;
};

float AddNumber(float total, double number, Site site) {
  return Store32(static_cast<double>(total) + number, site);
}

// One group's four sums, in this order, each stored where it is taken.
void AddToGroup(float& weight, float& count, float& price, float& volume, const RowAmounts& row,
                float row_volume, Site base) {
  weight = AddNumber(weight, row.Weight, static_cast<Site>(base + 2));
  count = AddNumber(count, 1, static_cast<Site>(base + 3));
  price = AddNumber(price, row.Price, static_cast<Site>(base + 5));
  volume = AddNumber(volume, row_volume, static_cast<Site>(base + 6));
}

Site ValueSite(int line, int group) {
  return static_cast<Site>(kSiteReportValue + 3 * (line - 1) + group);
}

// The label and heading cells are laid out on the stack and the values in
// one text kept for the whole report: a line of the report allocates nothing.
void PrintLabel(ConsoleState& console, std::string_view label) {
  char cell[kLabelWidth];
  std::fill(std::begin(cell), std::end(cell), ' ');
  label.substr(0, kLabelWidth).copy(cell, kLabelWidth);
  PrintText(console, std::string_view(cell, kLabelWidth));
}

// Right-aligned; a longer heading keeps its last 20 bytes.
void PrintHeading(ConsoleState& console, std::string_view heading) {
  char cell[kCellWidth];
  std::fill(std::begin(cell), std::end(cell), ' ');
  std::string_view shown = heading.substr(heading.size() - std::min(heading.size(), kCellWidth));
  shown.copy(cell + kCellWidth - shown.size(), shown.size());
  PrintText(console, std::string_view(cell, kCellWidth));
}

void PrintBlankCell(ConsoleState& console) { PrintHeading(console, ""); }

template <typename Number>
void PrintValue(ConsoleState& console, std::string& cell, std::string_view picture, Number value) {
  cell.clear();
  AppendWithPicture(cell, picture, value);
  PrintField(console, cell);
}

void PrintSumLines(ConsoleState& console, std::string& cell, const Group (&groups)[3]) {
  PrintLabel(console, "Summe Volumen");
  for (const Group& g : groups) {
    PrintValue(console, cell, "####,###,###.### m^3", static_cast<double>(g.Volume) / 1000000000.0);
  }
  PrintLineEnd(console);
  PrintLabel(console, "Summe Gewicht");
  for (int i = 0; i < 3; ++i) {
    PrintValue(console, cell, "##,###,###,###.## kg",
               Store32(static_cast<double>(groups[i].Weight) / 1000.0, ValueSite(4, i)));
  }
  PrintLineEnd(console);
  PrintLabel(console, "Summe Euro:");
  for (const Group& g : groups) PrintValue(console, cell, "####,###,###.## Euro", g.Price);
  PrintLineEnd(console);
  PrintLabel(console, "Anzahl Buecher: ");
  for (const Group& g : groups) PrintValue(console, cell, "####,###,###,###,###", g.Count);
  PrintLineEnd(console);
}

// Lines 7 to 9: volume in cm^3, weight in g and price per book.
struct PerBookLine {
  int Line;
  std::string_view Label;
  std::string_view Picture;
};

constexpr PerBookLine kPerBookLines[] = {
    {7, "Volumen/Buch: ", "##,###,### cm^3/Buch"},
    {8, "Gewicht/Buch: ", "#,###,###,### g/Buch"},
    {9, "Euro/Buch: ", "###,###.## Euro/Buch"},
};

double PerBookValue(const Group& g, int line) {
  double count = static_cast<double>(g.Count);
  if (line == 7) return static_cast<double>(g.Volume) / (1000.0 * count);
  if (line == 8) return static_cast<double>(g.Weight) / count;
  return static_cast<double>(g.Price) / count;
}

// A group without books gets a blank cell. The line ends only when its
// last cell is blank; an open line is ended by the next label's column check.
void PrintPerBookLine(ConsoleState& console, std::string& cell, const Group (&groups)[3],
                      const PerBookLine& line) {
  PrintLabel(console, line.Label);
  for (int i = 0; i < 3; ++i) {
    if (groups[i].Count > 0) {
      float value = Store32(PerBookValue(groups[i], line.Line), ValueSite(line.Line, i));
      PrintValue(console, cell, line.Picture, value);
    } else {
      PrintBlankCell(console);
    }
  }
  if (!(groups[2].Count > 0)) PrintLineEnd(console);
}

// A whole of 0 gets a blank cell instead of a division by zero.
void PrintShareLine(ConsoleState& console, std::string& cell, std::string_view label, float whole,
                    float sold, float offered, int line) {
  PrintLabel(console, label);
  PrintHeading(console, "100.00 %");
  const float parts[] = {sold, offered};
  for (int i = 0; i < 2; ++i) {
    if (whole == 0) {
      PrintBlankCell(console);
      continue;
    }
    double share = (100.0 * static_cast<double>(parts[i])) / static_cast<double>(whole);
    PrintValue(console, cell, "###############.## %", Store32(share, ValueSite(line, i + 1)));
  }
}

}  // namespace

RowAmounts AddToAllBooks(RunTotals& t, const RowSlots& slots, double weight) {
  RowAmounts row{weight, ReadNumber(slots.Price, kSiteAllPriceRead)};
  t.PriceAll = AddNumber(t.PriceAll, row.Price, kSiteAllPrice);
  t.WeightAll = AddNumber(t.WeightAll, row.Weight, kSiteAllWeight);
  return row;
}

void AddToSoldBooks(RunTotals& t, const RowAmounts& row, float volume) {
  AddToGroup(t.WeightSold, t.CountSold, t.PriceSold, t.VolumeSold, row, volume, kSiteSoldSums);
}

void AddToBooksOnOffer(RunTotals& t, const RowAmounts& row, float volume) {
  AddToGroup(t.WeightOffered, t.CountOffered, t.PriceOffered, t.VolumeOffered, row, volume, kSiteOfferedSums);
}

void PrintStockReport(ConsoleState& console, const RunTotals& t) {
  const Group groups[3] = {{t.CountAll, t.VolumeAll, t.WeightAll, t.PriceAll},
                           {t.CountSold, t.VolumeSold, t.WeightSold, t.PriceSold},
                           {t.CountOffered, t.VolumeOffered, t.WeightOffered, t.PriceOffered}};
  PrintLineEnd(console);
  PrintLabel(console, "Berechnet");
  PrintHeading(console, "Alle Buecher");
  PrintHeading(console, "Verkaufte Buecher");
  PrintHeading(console, "Aktuelle im Verkauf");
  PrintLineEnd(console);
  std::string cell;
  PrintSumLines(console, cell, groups);
  for (const PerBookLine& line : kPerBookLines) PrintPerBookLine(console, cell, groups, line);
  if (!(t.CountAll > 0)) return;
  // Lines 10 to 13 stay open; the category table ends the last of them.
  PrintShareLine(console, cell, "Prozente Anz: ", t.CountAll, t.CountSold, t.CountOffered, 10);
  PrintShareLine(console, cell, "Prozente Vol: ", t.VolumeAll, t.VolumeSold, t.VolumeOffered, 11);
  PrintShareLine(console, cell, "Prozente Gew: ", t.WeightAll, t.WeightSold, t.WeightOffered, 12);
  PrintShareLine(console, cell, "Prozente Eur: ", t.PriceAll, t.PriceSold, t.PriceOffered, 13);
}
