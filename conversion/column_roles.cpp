#include "conversion/column_roles.h"
// placeholder
ColumnRole RoleOfColumn(std::string_view) { return ColumnRole::kNone; }
void HeaderField(RunState&) {}
void DataField(RunState&) {}
