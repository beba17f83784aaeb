#ifndef TOMEDESK_CONVERSION_COLUMN_ROLES_H_
#define TOMEDESK_CONVERSION_COLUMN_ROLES_H_

#include <string_view>

#include "state/run_state.h"


// A field of the header row: records it as the name of column FieldNumber
// (failure 9 beyond column 50) with its role, and drops an "id" column
// (any letter case) from the row.
void HeaderField(ByteLoopState& loop, ColumnTable& columns);

// A field of a data row: routes it to the handler of its column's role.
// A blank field is handled only in a column named exactly "ID" or exactly
// "Gewicht in g"; everywhere else it stays as read. Failure 9 beyond
// column 50.
void DataField(RunState& state);

#endif  // TOMEDESK_CONVERSION_COLUMN_ROLES_H_
