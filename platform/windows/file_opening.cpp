// The files of the run by their names, on Windows: the system's lookup is
// case-blind already; the checks of what a name is, opening with the share
// modes, deleting, and what a name is for the hints.

#include "platform/windows/windows_calls.h"

#include <errno.h>
#include <io.h>
#include <stdio.h>

#include <cstdlib>
#include <vector>

#include "platform/channel_files.h"
#include "platform/file_names.h"
#include "platform/windows/wide_names.h"
#include "text/byte_text.h"

int FailureNumberOf(int error, const std::string&) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return kFailFileNotFound;
    case ERROR_PATH_NOT_FOUND:
      return kFailPathNotFound;
    case ERROR_ACCESS_DENIED:
      return kFailAccess;
    case ERROR_SHARING_VIOLATION:  // held by another program, as a spreadsheet holds its file
    case ERROR_LOCK_VIOLATION:
      return kFailAlreadyOpen;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return kFailDiskFull;
    case ERROR_TOO_MANY_OPEN_FILES:
      return kFailTooManyFiles;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return kFailBadName;
    default:
      return kFailDeviceIo;
  }
}

#ifdef TOMEDESK_FAULT_HOOK
// The tests name the errors they inject as errno names the Linux build's.
int SystemErrorOf(int injected_errno) {
  switch (injected_errno) {
    case ENOSPC:
      return ERROR_DISK_FULL;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case EMFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EIO:
      return ERROR_IO_DEVICE;
    default:
      return injected_errno;
  }
}
#endif

int FactsOfFile(SystemFile file, FileFacts& facts) {
  HANDLE handle = HandleOf(file);
  DWORD type = 0;
  if (!SystemFileType(handle, type)) return LastError();
  facts.Regular = type == FILE_TYPE_DISK;
  if (!facts.Regular) {
    // A device or a pipe is the same file only as itself.
    facts.Device = ~std::uint64_t{0};
    facts.Inode = static_cast<std::uint64_t>(file);
    facts.Length = 0;
    return 0;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info)) return LastError();
  facts.Device = info.dwVolumeSerialNumber;
  facts.Inode = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  facts.Length = static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
  return 0;
}

int FactsOfOpenedFile(SystemFile file, FileFacts& facts) { return FactsOfFile(file, facts); }

namespace {

constexpr std::size_t kLongestRead = 1u << 30;

int Read(SystemFile file, unsigned char* bytes, std::size_t size, OVERLAPPED* at, std::size_t& got) {
  DWORD count = 0;
  got = 0;
  if (SystemReadFile(HandleOf(file), bytes, static_cast<DWORD>(std::min(size, kLongestRead)), count, at)) {
    got = count;
    return 0;
  }
  int error = LastError();
  // The end of a file read at its position, or of a pipe, is no error.
  return error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE ? 0 : error;
}

}  // namespace

int ReadFileOn(SystemFile file, unsigned char* bytes, std::size_t size, std::size_t& got) {
  return Read(file, bytes, size, nullptr, got);
}

int ReadFileAt(SystemFile file, unsigned char* bytes, std::size_t size, std::int64_t offset,
               std::size_t& got) {
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset));
  at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  return Read(file, bytes, size, &at, got);
}

int CloseFile(SystemFile file) { return SystemCloseHandle(HandleOf(file)) ? 0 : LastError(); }


std::string CurrentFolder() {
  DWORD size = ::GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return ".";
  std::vector<wchar_t> folder(size);
  DWORD length = ::GetCurrentDirectoryW(size, folder.data());
  if (length == 0 || length >= size) return ".";
  return Utf8Of({folder.data(), length});
}

// A folder that the run works in cannot be deleted on Windows.
bool CurrentFolderGone() { return false; }

std::string HomeFolder() {
  DWORD size = ::GetEnvironmentVariableW(L"USERPROFILE", nullptr, 0);
  if (size == 0) return "";
  std::vector<wchar_t> home(size);
  DWORD length = ::GetEnvironmentVariableW(L"USERPROFILE", home.data(), size);
  if (length == 0 || length >= size) return "";
  return Utf8Of({home.data(), length});
}

namespace {

struct NamedFile {
  std::wstring Path;  // the name handed to the system
  bool Exists = false;
  int Missing = 0;    // why it does not: file or path not found
  DWORD Attributes = 0;
  bool Imagined = false;    // a file that a table that only looks imagines created
  std::uint64_t Inode = 0;  // such a file's stand-in for "the same file"
};

// The volume of the files that a table that only looks imagines created:
// no volume's serial number, and not the one of devices and pipes.
constexpr std::uint64_t kImaginedDevice = ~std::uint64_t{0} - 1;

// A table that only looks keeps the run's changes by the full name of
// the name handed to the system, without regard to case, as Windows finds
// names: another path to the same name ("daten\\..\\00001.txt") finds the
// same change.
std::string ChangeKey(const std::wstring& path) {
  std::wstring full = path;
  if (DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr); size != 0) {
    std::vector<wchar_t> buffer(size);
    DWORD length = ::GetFullPathNameW(path.c_str(), size, buffer.data(), nullptr);
    if (length != 0 && length < size) full.assign(buffer.data(), length);
  }
  std::string key = Utf8Of(full);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '/') c = '\\';
  }
  return key;
}

// In a table that only looks, what the run would find by now: no file
// where it would have deleted one, an empty file where it would have
// created one. False when the name is not one the run changed.
bool FindAsRun(const ChannelTable& table, NamedFile& file) {
  if (!table.Looking.IsCheck) return false;
  auto change = table.Looking.Changes.find(ChangeKey(file.Path));
  if (change == table.Looking.Changes.end()) return false;
  file.Exists = change->second.Created;
  file.Imagined = change->second.Created;
  file.Inode = change->second.Inode;
  file.Attributes = file.Exists ? FILE_ATTRIBUTE_NORMAL : 0;
  file.Missing = file.Exists ? 0 : ERROR_FILE_NOT_FOUND;
  return true;
}

// The checks of a name that every operation makes, before the system sees
// it; a device name is no file, whatever the system would make of it.
void CheckName(std::string_view dos_name, Operation operation, Site site) {
  if (dos_name.empty()) Fail(kFailBadFileName, operation, site);
  if (dos_name.size() > kLongestName) Fail(kFailBadName, operation, site);
  // A control byte is in no DOS name: such a name is never looked up.
  if (HasControlByte(dos_name)) Fail(kFailBadName, operation, site);
  if (int fault = NameFault(dos_name); fault != 0) Fail(fault, operation, site);
}

NamedFile LookUp(const ChannelTable& table, std::string_view dos_name, Operation operation, Site site) {
  CheckName(dos_name, operation, site);
  NamedFile file;
  file.Path = WideName(dos_name, table.NameCoding);
  if (FindAsRun(table, file)) return file;
  file.Attributes = ::GetFileAttributesW(file.Path.c_str());
  file.Exists = file.Attributes != INVALID_FILE_ATTRIBUTES;
  if (!file.Exists) {
    int error = LastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
      FailWithError(error, "", operation, site);
    }
    file.Missing = error;
  }
  return file;
}

bool IsFolder(const NamedFile& file) { return file.Exists && (file.Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

void RequireRegular(const NamedFile& file, NameKind kind, Operation operation, Site site) {
  if (kind == NameKind::kListed && IsFolder(file)) Fail(kFailAccess, operation, site);
}

bool ReadOnly(const NamedFile& file) { return file.Exists && (file.Attributes & FILE_ATTRIBUTE_READONLY) != 0; }

// The volume serial number and file index of an existing name: "the same
// file" whatever the name it was opened by.
bool HeldOpen(const ChannelTable& table, const NamedFile& file) {
  if (!file.Exists) return false;
  if (file.Imagined) return HeldOpen(table, kImaginedDevice, file.Inode);
  bool any_open = false;
  for (const Channel& c : table.Channels) any_open = any_open || c.Mode != ChannelMode::kClosed;
  if (!any_open) return false;
  HANDLE handle = ::CreateFileW(file.Path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  bool known = ::GetFileInformationByHandle(handle, &info) != 0;
  ::CloseHandle(handle);
  return known && HeldOpen(table, info.dwVolumeSerialNumber,
                           (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow);
}

[[noreturn]] void FailToOpen(Operation operation, Site site) { FailWithError(LastError(), "", operation, site); }

// What a table that only looks foresees of creating a name: the system's
// error when the folder that would hold it is missing or no folder, or 0.
int CreationRefusal(const NamedFile& file) {
  DWORD size = ::GetFullPathNameW(file.Path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return LastError();
  std::vector<wchar_t> full(size);
  wchar_t* name_part = nullptr;
  DWORD length = ::GetFullPathNameW(file.Path.c_str(), size, full.data(), &name_part);
  if (length == 0 || length >= size) return LastError();
  if (name_part == nullptr) return ERROR_ACCESS_DENIED;  // a name ending in a separator is a folder's
  std::wstring folder(full.data(), static_cast<std::size_t>(name_part - full.data()));
  DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return ERROR_PATH_NOT_FOUND;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ERROR_PATH_NOT_FOUND;
}

// The file that the run would create, or empty, in a table that only
// looks: its channel has no file and reads as the bytes the run would
// have written to it.
void ImagineCreated(ChannelTable& table, NamedFile& file) {
  std::string key = ChangeKey(file.Path);
  LookOnlyFiles::Change& change = table.Looking.Changes[key];
  change.Created = true;
  if (!file.Imagined) change.Inode = ++table.Looking.Created;
  StartKeeping(table.Looking, key, change);
  file.Exists = true;
  file.Imagined = true;
  file.Inode = change.Inode;
  file.Attributes = FILE_ATTRIBUTE_NORMAL;
}

void AttachImagined(ChannelTable& table, Channel& c, const NamedFile& file, ChannelMode mode) {
  FileFacts facts;
  facts.Device = kImaginedDevice;
  facts.Inode = file.Inode;
  std::string* kept = nullptr;
  auto change = table.Looking.Changes.find(ChangeKey(file.Path));
  if (change != table.Looking.Changes.end() && change->second.Keeps) kept = &change->second.Bytes;
  if (mode == ChannelMode::kTextInput) return AttachImaginedInput(c, facts, kept);
  AttachSink(c, kNoFile, mode, facts, kept);
}

// An existing file that the run would open for writing, in a table that
// only looks: opened as the run opens it, so that a file that another
// program holds without sharing fails as the run's open would, but never
// created or emptied; what the run would write goes to a sink.
void AttachLooking(Channel& c, HANDLE handle, ChannelMode mode, Operation operation, Site site) {
  FileFacts facts;
  if (int error = FactsOfFile(FileOf(handle), facts); error != 0) {
    ::CloseHandle(handle);
    FailWithError(error, "", operation, site);
  }
  AttachSink(c, FileOf(handle), mode, facts);
}

// OpenRandom in a table that only looks.
void OpenRandomLooking(ChannelTable& table, Channel& c, NamedFile& file, bool writable, Site site) {
  if (!file.Exists) {
    if (int error = CreationRefusal(file); error != 0) FailWithError(error, "", kOpOpenRandom, site);
    ImagineCreated(table, file);
    AttachImagined(table, c, file, ChannelMode::kRandom);
    c.CreatedByOpen = true;
    return;
  }
  if (file.Imagined) return AttachImagined(table, c, file, ChannelMode::kRandom);
  HANDLE handle = INVALID_HANDLE_VALUE;
  if (writable) {
    handle = SystemCreateFile(file.Path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_ACCESS_DENIED) FailToOpen(kOpOpenRandom, site);
    if (handle != INVALID_HANDLE_VALUE) return AttachLooking(c, handle, ChannelMode::kRandom, kOpOpenRandom, site);
  }
  handle = SystemCreateFile(file.Path, GENERIC_READ, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) FailToOpen(kOpOpenRandom, site);
  Attach(c, FileOf(handle), ChannelMode::kRandom, false, kOpOpenRandom, site);
}

// A name that the run would delete, in a table that only looks: a file
// that another program holds without letting it be deleted fails as the
// run's deletion would; afterwards the name is gone, unless it was only
// imagined.
void DeleteLooking(ChannelTable& table, const NamedFile& file, Site site) {
  std::string key = ChangeKey(file.Path);
  if (file.Imagined && ::GetFileAttributesW(file.Path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    table.Looking.Changes.erase(key);
    return;
  }
  if (!file.Imagined) {
    HANDLE handle = ::CreateFileW(file.Path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) FailWithError(LastError(), "", kOpDelete, site);
    ::CloseHandle(handle);
  }
  table.Looking.Changes[key] = {};
}

}  // namespace

bool OpenRandomChannel(ChannelTable& table, int channel, std::string_view name, NameKind kind, Site site) {
  Channel& c = ChannelAt(table, channel, kOpOpenRandom, site);
  NamedFile file = LookUp(table, name, kOpOpenRandom, site);
  RequireRegular(file, kind, kOpOpenRandom, site);
  if (c.Mode != ChannelMode::kClosed) Fail(kFailAlreadyOpen, kOpOpenRandom, site);
  // A read-only file opens for reading alone, as on DOS.
  bool writable = !ReadOnly(file);
  if (table.Looking.IsCheck) {
    OpenRandomLooking(table, c, file, writable, site);
    return true;
  }
  HANDLE handle = INVALID_HANDLE_VALUE;
  if (writable) {
    handle = SystemCreateFile(file.Path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    if (handle == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_ACCESS_DENIED) FailToOpen(kOpOpenRandom, site);
  }
  if (handle == INVALID_HANDLE_VALUE) {
    writable = false;
    handle = SystemCreateFile(file.Path, GENERIC_READ, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) FailToOpen(kOpOpenRandom, site);
  }
  Attach(c, FileOf(handle), ChannelMode::kRandom, writable, kOpOpenRandom, site);
  return true;
}

void OpenTextInput(ChannelTable& table, int channel, std::string_view name, NameKind kind,
                   Site site) {
  Channel& c = ChannelAt(table, channel, kOpOpenTextInput, site);
  NamedFile file = LookUp(table, name, kOpOpenTextInput, site);
  RequireRegular(file, kind, kOpOpenTextInput, site);
  if (c.Mode != ChannelMode::kClosed) Fail(kFailAlreadyOpen, kOpOpenTextInput, site);
  if (file.Imagined) return AttachImagined(table, c, file, ChannelMode::kTextInput);
  HANDLE handle = SystemCreateFile(file.Path, GENERIC_READ, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) FailToOpen(kOpOpenTextInput, site);
  Attach(c, FileOf(handle), ChannelMode::kTextInput, false, kOpOpenTextInput, site);
}

void OpenTextOutput(ChannelTable& table, int channel, std::string_view name, NameKind kind,
                    Site site) {
  Channel& c = ChannelAt(table, channel, kOpOpenTextOutput, site);
  NamedFile file = LookUp(table, name, kOpOpenTextOutput, site);
  RequireRegular(file, kind, kOpOpenTextOutput, site);
  if (HeldOpen(table, file) || c.Mode != ChannelMode::kClosed) {
    Fail(kFailAlreadyOpen, kOpOpenTextOutput, site);
  }
  if (ReadOnly(file) && !IsFolder(file)) Fail(kFailAccess, kOpOpenTextOutput, site);
  if (table.Looking.IsCheck) {
    if (!file.Exists) {
      if (int error = CreationRefusal(file); error != 0) FailWithError(error, "", kOpOpenTextOutput, site);
      ImagineCreated(table, file);
    }
    if (!file.Imagined) {
      // Opened as the run opens it, so that a file that another program
      // holds without sharing fails as the run's open would.
      HANDLE handle = SystemCreateFile(file.Path, GENERIC_WRITE, OPEN_EXISTING);
      if (handle == INVALID_HANDLE_VALUE) FailToOpen(kOpOpenTextOutput, site);
      if (::GetFileType(handle) != FILE_TYPE_DISK) {
        return AttachLooking(c, handle, ChannelMode::kTextOutput, kOpOpenTextOutput, site);
      }
      CloseFile(FileOf(handle));
    }
    // The file is emptied: from now on it holds what the run writes.
    ImagineCreated(table, file);
    return AttachImagined(table, c, file, ChannelMode::kTextOutput);
  }
  // Emptied, not created anew: the file keeps its attributes; a device
  // has nothing to empty.
  HANDLE handle = SystemCreateFile(file.Path, GENERIC_WRITE, OPEN_ALWAYS);
  if (handle == INVALID_HANDLE_VALUE) FailToOpen(kOpOpenTextOutput, site);
  if (file.Exists && ::GetFileType(handle) == FILE_TYPE_DISK && !::SetEndOfFile(handle)) {
    int error = LastError();
    ::CloseHandle(handle);
    FailWithError(error, "", kOpOpenTextOutput, site);
  }
  Attach(c, FileOf(handle), ChannelMode::kTextOutput, true, kOpOpenTextOutput, site);
}

void DeleteFile(ChannelTable& table, std::string_view name, NameKind kind, Site site) {
  NamedFile file = LookUp(table, name, kOpDelete, site);
  if (!file.Exists) FailWithError(file.Missing, "", kOpDelete, site);
  RequireRegular(file, kind, kOpDelete, site);
  if (HeldOpen(table, file)) Fail(kFailAlreadyOpen, kOpDelete, site);
  if (ReadOnly(file)) Fail(kFailAccess, kOpDelete, site);
  if (table.Looking.IsCheck) return DeleteLooking(table, file, site);
  bool deleted = SystemDeleteFile(file.Path);
  if (!deleted) FailWithError(LastError(), "", kOpDelete, site);
}

std::string NameOnDisk(ChannelTable&, std::string_view dos_name) {
  if (TakesNoLookup(dos_name)) return "";
  // The system finds a name case-blind: it stands on disk as written.
  return NameFault(dos_name) == 0 ? std::string(dos_name) : "";
}

NameFacts InspectName(ChannelTable& table, std::string_view dos_name) {
  NameFacts facts;
  if (TakesNoLookup(dos_name)) return facts;
  int fault = NameFault(dos_name);
  if (fault == kFailAccess) facts.Nature = NameNature::kDevice;
  if (fault == kFailBadName) facts.Nature = NameNature::kNoDosName;
  if (fault != 0) return facts;
  // The system finds a name case-blind: it stands on disk as written.
  facts.Path = dos_name;
  std::wstring path = WideName(dos_name, table.NameCoding);
  WIN32_FILE_ATTRIBUTE_DATA info;
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info)) return facts;
  bool folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  facts.Nature = folder ? NameNature::kFolder : NameNature::kFile;
  facts.ReadOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (!folder) {
    facts.Length = static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    // The run has closed its files: a file that still cannot be opened with
    // the run's sharing is held by another program, such as the spreadsheet.
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, kShareMode, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      DWORD error = ::GetLastError();
      facts.HeldByOther = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
    } else {
      ::CloseHandle(handle);
    }
  }
  DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return facts;
  std::vector<wchar_t> full(size);
  wchar_t* name_part = nullptr;
  DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), &name_part);
  if (length == 0 || length >= size || name_part == nullptr) return facts;
  std::size_t folder_length = static_cast<std::size_t>(name_part - full.data());
  // The folder without its last backslash, unless it is a drive's root.
  if (folder_length > 1 && full[folder_length - 1] == L'\\' && full[folder_length - 2] != L':') --folder_length;
  facts.Folder = Utf8Of({full.data(), folder_length});
  return facts;
}
