#include "conversion/upload_row.h"
// placeholder
void WriteUploadRow(RunState&) {}
