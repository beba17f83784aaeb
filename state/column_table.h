#ifndef TOMEDESK_STATE_COLUMN_TABLE_H_
#define TOMEDESK_STATE_COLUMN_TABLE_H_

#include <array>
#include <string>
#include <string_view>

// The roles a column can have, known from its header text.
enum class ColumnRole {
  kNone,
  kCondition,    // "zustand"
  kFormat,       // "format"
  kCategory,     // "sparten-nr."
  kPrice,        // "ihr preis in euro"
  kOrderNumber,  // "bestell-nr"
  kWeight,       // "gewicht in g"
  kBookId,       // "id"
  kAuthor,       // "autor"
  kPublisher,    // "verlag"
  kYear,         // "jahr"
  kPlace,        // "ort"
  kBinding,      // "einband"
  kShortInfo,    // "kurzinfo"
  kPages,        // "seiten"
  kTitle,        // "titel"
};

constexpr int kColumnSlots = 51;  // columns 1 to 50; slot 0 is never used

// The column table, kept across exports; Roles follows Names.
struct ColumnTable {
  std::array<std::string, kColumnSlots> Names;
  std::array<ColumnRole, kColumnSlots> Roles{};
};

// The role of a column by its header text, lower-cased (A-Z only) and
// compared whole: "AUTOR" -> kAuthor, " Autor" -> kNone.
ColumnRole RoleOfColumn(std::string_view header_text);

#endif  // TOMEDESK_STATE_COLUMN_TABLE_H_
