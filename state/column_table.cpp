/*
 * Turns a column's header text into its role by a linear search through a fixed table of German
 * names.
 */
#include "state/column_table.h"

#include <utility>

#include "text/byte_text.h"

namespace {

// Names are distinct, so their order decides nothing; they stay in lower case because only the
// header text is lower-cased. A further entry needs the array's 15 raised.
constexpr std::array<std::pair<std::string_view, ColumnRole>, 15> kRoleNames{{
    {"zustand", ColumnRole::kCondition},
    {"format", ColumnRole::kFormat},
    {"sparten-nr.", ColumnRole::kCategory},
    {"ihr preis in euro", ColumnRole::kPrice},
    {"bestell-nr", ColumnRole::kOrderNumber},
    {"gewicht in g", ColumnRole::kWeight},
    {"id", ColumnRole::kBookId},
    {"autor", ColumnRole::kAuthor},
    {"verlag", ColumnRole::kPublisher},
    {"jahr", ColumnRole::kYear},
    {"ort", ColumnRole::kPlace},
    {"einband", ColumnRole::kBinding},
    {"kurzinfo", ColumnRole::kShortInfo},
    {"seiten", ColumnRole::kPages},
    {"titel", ColumnRole::kTitle},
}};

}  // namespace

ColumnRole RoleOfColumn(std::string_view header_text) {
  for (const auto& [name, role] : kRoleNames) {
    if (EqualsLower(header_text, name)) return role;
  }
  // An empty header ends here too, since no listed name is empty.
  return ColumnRole::kNone;
}
