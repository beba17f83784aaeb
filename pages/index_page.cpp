#include "pages/index_page.h"
// placeholder
void WriteIndexHeader(RunState&) {}
void WriteIndexEntry(RunState&) {}
void WriteIndexFooter(RunState&) {}
