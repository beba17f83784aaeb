#ifndef TOMEDESK_PLATFORM_WINDOWS_WINDOWS_CALLS_H_
#define TOMEDESK_PLATFORM_WINDOWS_WINDOWS_CALLS_H_

#include <string>

#include "platform/fault_hook.h"
#include "platform/system_files.h"
#include "platform/windows/standard_handles.h"
#include "platform/windows/windows_headers.h"

// The system calls of the file channels on Windows that a test build's
// fault counter counts, one wrapper each, as their Linux kin are
// (platform/linux/system_calls.h): the counter comes first, and an
// injected error is the call's failure, the error number its last error.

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

// The run's folder, opened for what the system tells of it.
inline HANDLE SystemOpenFolder() {
  if (Injected(SystemCall::kOpen) > 0) return INVALID_HANDLE_VALUE;
  return ::CreateFileW(L".", 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A read at the file's position (kRead) or at an offset (kPread). A read
// that the counter makes meet the end succeeds with no bytes.
inline bool SystemReadFile(HANDLE handle, unsigned char* bytes, DWORD size, DWORD& count, OVERLAPPED* at) {
  count = 0;
  int injected = CountSystemCall(at == nullptr ? SystemCall::kRead : SystemCall::kPread);
  if (injected == kFaultShortRead) return true;
  if (injected > 0) {
    ::SetLastError(static_cast<DWORD>(injected));
    return false;
  }
  return ::ReadFile(handle, bytes, size, &count, at) != 0;
}

// The kind of an open file, the first look of its facts (kFstat).
inline bool SystemFileType(HANDLE handle, DWORD& type) {
  if (Injected(SystemCall::kFstat) > 0) return false;
  type = ::GetFileType(handle);
  return true;
}

// A refused close still closes the handle.
inline bool SystemCloseHandle(HANDLE handle) {
  int injected = CountSystemCall(SystemCall::kClose);
  bool closed = ::CloseHandle(handle) != 0;
  if (injected > 0) {
    ::SetLastError(static_cast<DWORD>(injected));
    return false;
  }
  return closed;
}

inline bool SystemDeleteFile(const std::wstring& path) {
  if (Injected(SystemCall::kUnlink) > 0) return false;
  return ::DeleteFileW(path.c_str()) != 0;
}

// The named mutex that stands for the folder's lock (kFlock).
inline HANDLE SystemCreateMutex(const wchar_t* name) {
  if (Injected(SystemCall::kFlock) > 0) return nullptr;
  return ::CreateMutexW(nullptr, FALSE, name);
}

#endif  // TOMEDESK_PLATFORM_WINDOWS_WINDOWS_CALLS_H_
