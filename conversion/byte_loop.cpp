#include "conversion/byte_loop.h"
// placeholder until the byte loop lands
void ConvertExport(RunState&) {}
void HandleExportByte(RunState&, unsigned char) {}
void EndField(RunState&) {}
void EndRow(RunState&) {}
void ClearRow(RunState&) {}
