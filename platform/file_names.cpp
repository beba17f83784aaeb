/*
 * Screens DOS names and rewrites their backslashes from the bytes alone; exactly kLongestName
 * bytes still pass.
 */
#include "platform/file_names.h"

#include "text/byte_text.h"

bool TakesNoLookup(std::string_view dos_name) {
  return dos_name.empty() || dos_name.size() > kLongestName || HasControlByte(dos_name);
}

std::string SystemName(std::string_view dos_name) {
  std::string name(dos_name);
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return name;
}
