#include "platform/file_names.h"

std::string SystemName(std::string_view dos_name) {
  std::string name(dos_name);
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return name;
}
