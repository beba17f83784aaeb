#ifndef TOMEDESK_PLATFORM_WINDOWS_STANDARD_HANDLES_H_
#define TOMEDESK_PLATFORM_WINDOWS_STANDARD_HANDLES_H_

#include "platform/system_files.h"
#include "platform/windows/windows_headers.h"

// Standard output and error are named, not held: each use finds the
// stream's handle as it is then (the C library may have redirected it).
// Served by platform/windows/standard_streams.cpp.
constexpr SystemFile kStandardOutput = -11;
constexpr SystemFile kStandardError = -12;
HANDLE StandardHandle(SystemFile stream);

inline HANDLE HandleOf(SystemFile file) {
  if (file == kStandardOutput || file == kStandardError) return StandardHandle(file);
  return reinterpret_cast<HANDLE>(file);
}
inline SystemFile FileOf(HANDLE handle) { return reinterpret_cast<SystemFile>(handle); }

#endif  // TOMEDESK_PLATFORM_WINDOWS_STANDARD_HANDLES_H_
