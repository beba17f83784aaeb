#include "conversion/column_roles.h"

#include <cstdint>

#include "conversion/conversion_sites.h"
#include "conversion/field_handlers.h"
#include "text/byte_text.h"
#include "text/numeric_model.h"
#include "state/run_constants.h"

namespace {

// The column table has the slots 0 to 50; a field beyond them ends the run.
std::size_t ColumnIndex(float field_number, Site index_site, Site limit_site) {
  std::int64_t index = RoundHalfEven(field_number, index_site);
  if (index < 0 || index >= kColumnSlots) Fail(kFailIndex, kOpTableIndex, limit_site);
  return static_cast<std::size_t>(index);
}

// Only these two exact names let a blank field reach its handler: the ID
// column then still drops it, the weight column fills it from an earlier
// weight of the row.
bool HandlesBlankField(ColumnRole role, const std::string& column_name) {
  if (role == ColumnRole::kBookId) return column_name == kExactIdName;
  if (role == ColumnRole::kWeight) return column_name == kExactWeightName;
  return false;
}

}  // namespace

void HeaderField(ByteLoopState& loop, ColumnTable& columns) {
  std::size_t column = ColumnIndex(loop.FieldNumber, kSiteHeaderColumnIndex, kSiteHeaderColumnLimit);
  columns.Names[column] = loop.FieldText;
  columns.Roles[column] = RoleOfColumn(loop.FieldText);
  loop.DropField = EqualsLower(loop.FieldText, kIdMark);
}

void DataField(RunState& state) {
  std::size_t column = ColumnIndex(state.Loop.FieldNumber, kSiteDataColumnIndex, kSiteDataColumnLimit);
  ColumnRole role = state.Columns.Roles[column];
  if (role == ColumnRole::kNone) return;
  if (IsBlank(state.Loop.FieldText) && !HandlesBlankField(role, state.Columns.Names[column])) {
    NoteBlankFieldKept(state.Notes.Export, role);
    return;
  }
  HandleColumnField(state, role);
}
