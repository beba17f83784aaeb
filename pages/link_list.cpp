#include "pages/link_list.h"
// placeholder
void WriteLinkListHeader(RunState&) {}
void WriteLinkListRecord(RunState&) {}
