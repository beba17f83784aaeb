#ifndef TOMEDESK_PLATFORM_WINDOWS_WINDOWS_CALLS_H_
#define TOMEDESK_PLATFORM_WINDOWS_WINDOWS_CALLS_H_

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// <windows.h> names DeleteFileA "DeleteFile", which is the platform's own
// function (platform/files.h): the system's is always called DeleteFileW.
#undef DeleteFile

#include <string>

#include "platform/fault_hook.h"
#include "platform/system_files.h"

// The system calls of the file channels on Windows that a test build's
// fault counter counts, as their Linux kin are counted (platform/fault_hook.h);
// an injected error is taken as the system's error number.

// Standard output and error are named, not held: each use finds the
// stream's handle as it is then (the C library may have redirected it).
constexpr SystemFile kStandardOutput = -11;
constexpr SystemFile kStandardError = -12;
HANDLE StandardHandle(SystemFile stream);

inline HANDLE HandleOf(SystemFile file) {
  if (file == kStandardOutput || file == kStandardError) return StandardHandle(file);
  return reinterpret_cast<HANDLE>(file);
}
inline SystemFile FileOf(HANDLE handle) { return reinterpret_cast<SystemFile>(handle); }

inline int LastError() { return static_cast<int>(::GetLastError()); }

// The injected error of the next call of this kind, set as the last error;
// 0 when the call is to be made.
inline int Injected(SystemCall call) {
  int injected = CountSystemCall(call);
  if (injected > 0) ::SetLastError(static_cast<DWORD>(injected));
  return injected;
}

// Shared for reading and writing, never for deleting: another program may
// look at a file the run holds, but not take it away.
constexpr DWORD kShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;

inline HANDLE SystemCreateFile(const std::wstring& path, DWORD access, DWORD disposition) {
  if (Injected(SystemCall::kOpen) > 0) return INVALID_HANDLE_VALUE;
  return ::CreateFileW(path.c_str(), access, kShareMode, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

#endif  // TOMEDESK_PLATFORM_WINDOWS_WINDOWS_CALLS_H_
