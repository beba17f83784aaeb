#include "platform/folder_lock.h"

#include "platform/windows/windows_calls.h"

#include <cwchar>

#include "platform/channel_table.h"
#include "platform/files.h"

// A lock on a folder handle is refused on Windows: the lock is a named
// mutex of the folder's volume serial number and file index instead, which
// goes when the last run that holds it ends, however it ends.

FolderLock::~FolderLock() {
  if (Descriptor != kNoFile) ::CloseHandle(HandleOf(Descriptor));
}

void LockFolder(ChannelTable& table, Site site) {
  HANDLE folder = SystemOpenFolder();
  if (folder == INVALID_HANDLE_VALUE) {
    // A folder that may be entered but not opened: the run goes on without the lock.
    if (::GetLastError() == ERROR_ACCESS_DENIED) return;
    Fail(FailureNumberOf(LastError(), ""), kOpLock, site);
  }
  BY_HANDLE_FILE_INFORMATION info;
  bool known = ::GetFileInformationByHandle(folder, &info) != 0;
  int error = LastError();
  ::CloseHandle(folder);
  if (!known) Fail(FailureNumberOf(error, ""), kOpLock, site);
  wchar_t name[64];
  std::swprintf(name, sizeof name / sizeof name[0], L"Local\\tomedesk-%08lx-%08lx%08lx",
                static_cast<unsigned long>(info.dwVolumeSerialNumber), static_cast<unsigned long>(info.nFileIndexHigh),
                static_cast<unsigned long>(info.nFileIndexLow));
  HANDLE mutex = SystemCreateMutex(name);
  if (mutex == nullptr) Fail(FailureNumberOf(LastError(), ""), kOpLock, site);
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    Fail(kFailAlreadyOpen, kOpLock, site);
  }
  if (table.Lock.Descriptor != kNoFile) ::CloseHandle(HandleOf(table.Lock.Descriptor));
  table.Lock.Descriptor = FileOf(mutex);
}
