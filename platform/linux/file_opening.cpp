// The files of the run by their names, on Linux: the lookup (case-blind
// where a name does not exist as written), the checks of what a name is,
// opening, deleting, and what a name is for the hints.

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "platform/channel_files.h"
#include "platform/file_names.h"
#include "platform/linux/system_calls.h"
#include "text/byte_text.h"

int FailureNumberOf(int error, const std::string& path) {
  switch (error) {
    case ENOENT:
      return ParentDirectoryExists(path) ? kFailFileNotFound : kFailPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTDIR:
    case ELOOP:
    case EROFS:
    case EEXIST:
    case ETXTBSY:
      return kFailAccess;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // past a file-size limit (ulimit -f)
      return kFailDiskFull;
    case EMFILE:
    case ENFILE:
      return kFailTooManyFiles;
    case ENAMETOOLONG:
      return kFailBadName;
    default:
      return kFailDeviceIo;
  }
}

#ifdef TOMEDESK_FAULT_HOOK
int SystemErrorOf(int injected_errno) { return injected_errno; }
#endif

namespace {

FileFacts FactsOf(const struct stat& info) {
  FileFacts facts;
  facts.Regular = S_ISREG(info.st_mode);
  facts.Device = info.st_dev;
  facts.Inode = info.st_ino;
  facts.Length = facts.Regular ? static_cast<std::int64_t>(info.st_size) : 0;
  return facts;
}

}  // namespace

int FactsOfFile(SystemFile file, FileFacts& facts) {
  struct stat info;
  if (SystemFstat(static_cast<int>(file), &info) != 0) return errno;
  facts = FactsOf(info);
  return 0;
}

int FactsOfOpenedFile(SystemFile file, FileFacts& facts) {
  struct stat info;
  if (SystemFstat(static_cast<int>(file), &info) != 0) return errno;
  // For a regular file O_NONBLOCK changes nothing, and clearing it would cost two calls.
  if (!S_ISREG(info.st_mode)) {
    int status = ::fcntl(static_cast<int>(file), F_GETFL);
    if (status >= 0) ::fcntl(static_cast<int>(file), F_SETFL, status & ~O_NONBLOCK);
  }
  facts = FactsOf(info);
  return 0;
}

int ReadFileOn(SystemFile file, unsigned char* bytes, std::size_t size, std::size_t& got) {
  ssize_t n = SystemRead(static_cast<int>(file), bytes, size);
  if (n < 0) return errno;
  got = static_cast<std::size_t>(n);
  return 0;
}

int ReadFileAt(SystemFile file, unsigned char* bytes, std::size_t size, std::int64_t offset,
               std::size_t& got) {
  ssize_t n = SystemPread(static_cast<int>(file), bytes, size, offset);
  if (n < 0) return errno;
  got = static_cast<std::size_t>(n);
  return 0;
}

int CloseFile(SystemFile file) {
  // An interrupted close has closed the descriptor.
  if (SystemClose(static_cast<int>(file)) == 0 || errno == EINTR) return 0;
  return errno;
}

SystemFile StandardOutputFile() { return STDOUT_FILENO; }
SystemFile StandardErrorFile() { return STDERR_FILENO; }

namespace {

// What lstat found at a name that stat did not find, when it was asked.
enum class NameSeen { kNotAsked, kNone, kLink, kOther };

struct NamedFile {
  std::string Path;   // the path handed to the system
  bool Exists = false;
  struct stat Info {};
  NameSeen Seen = NameSeen::kNotAsked;
};

// The device of the files that a table that only looks imagines created.
constexpr std::uint64_t kImaginedDevice = ~std::uint64_t{0};

bool Imagined(const NamedFile& file) { return file.Exists && file.Info.st_dev == kImaginedDevice; }

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A table that only looks keeps the run's changes by the folder that
// really holds the name (its device and inode) and the name: another path
// to the folder ("daten/..", a link) finds the same change. The last
// folder's is kept, as a name is looked up several times.
std::string ChangeKey(ChannelTable& table, const std::string& path) {
  LookOnlyFiles& looking = table.Looking;
  std::string folder_path = FolderOf(path);
  if (folder_path != looking.KeyFolder || looking.KeyPrefix.empty()) {
    struct stat folder;
    if (::stat(folder_path.c_str(), &folder) != 0) return path;
    looking.KeyFolder = std::move(folder_path);
    looking.KeyPrefix = std::to_string(folder.st_dev) + ":" + std::to_string(folder.st_ino) + "/";
  }
  std::size_t slash = path.find_last_of('/');
  std::string key = looking.KeyPrefix;
  key.append(path, slash == std::string::npos ? 0 : slash + 1);
  return key;
}

// The system's stat, or in a table that only looks, what the run would
// find by now: no file where it would have deleted one, a file of the
// bytes it would have written where it would have created or emptied one.
bool StatAsRun(ChannelTable& table, const std::string& path, struct stat& info) {
  if (table.Looking.IsCheck) {
    auto change = table.Looking.Changes.find(ChangeKey(table, path));
    if (change != table.Looking.Changes.end()) {
      if (!change->second.Created) {
        errno = ENOENT;
        return false;
      }
      info = {};
      info.st_mode = S_IFREG | S_IRUSR | S_IWUSR;
      info.st_dev = kImaginedDevice;
      info.st_ino = change->second.Inode;
      info.st_size = static_cast<off_t>(change->second.Bytes.size());
      return true;
    }
  }
  return ::stat(path.c_str(), &info) == 0;
}

// A name missing as written may stand on disk in another letter case.
void ResolveMissing(ChannelTable& table, NamedFile& file) {
  std::string resolved = ResolveMissingCaseBlind(table.Listings, file.Path);
  if (resolved == file.Path) {
    errno = ENOENT;
    return;
  }
  file.Path = std::move(resolved);
  file.Seen = NameSeen::kNotAsked;
  file.Exists = StatAsRun(table, file.Path, file.Info);
}

// A name that a table that only looks imagines deleted: what lstat finds
// there on disk (a link to nothing, or what the run would have deleted),
// else a name in another letter case, or none; errno is ENOENT unless the
// name in another case fails otherwise.
void LookUpMissing(ChannelTable& table, NamedFile& file) {
  struct stat link;
  if (::lstat(file.Path.c_str(), &link) == 0) {
    file.Seen = S_ISLNK(link.st_mode) ? NameSeen::kLink : NameSeen::kOther;
    errno = ENOENT;
    return;
  }
  if (errno == ENOENT) file.Seen = NameSeen::kNone;
  ResolveMissing(table, file);
}

// stat's answer for a name, with lstat asked first: most names are no
// links, so one call tells a file, and one tells a missing name from a
// link to nothing, which spares the later checks for a link.
bool StatName(NamedFile& file) {
  if (::lstat(file.Path.c_str(), &file.Info) != 0) {
    if (errno == ENOENT) file.Seen = NameSeen::kNone;
    return false;
  }
  if (!S_ISLNK(file.Info.st_mode) || ::stat(file.Path.c_str(), &file.Info) == 0) return true;
  if (errno == ENOENT) file.Seen = NameSeen::kLink;
  return false;
}

bool ImaginedChange(ChannelTable& table, const std::string& path) {
  return table.Looking.IsCheck && table.Looking.Changes.contains(ChangeKey(table, path));
}

NamedFile LookUp(ChannelTable& table, std::string_view dos_name, Operation operation, Site site) {
  if (dos_name.empty()) Fail(kFailBadFileName, operation, site);
  if (dos_name.size() > kLongestName) Fail(kFailBadName, operation, site);
  // A control byte is in no DOS name: such a name is never looked up.
  if (HasControlByte(dos_name)) Fail(kFailBadName, operation, site);
  NamedFile file;
  file.Path = SystemName(dos_name);
  if (ImaginedChange(table, file.Path)) {
    file.Exists = StatAsRun(table, file.Path, file.Info);
    if (!file.Exists) LookUpMissing(table, file);
  } else {
    file.Exists = StatName(file);
    if (!file.Exists && file.Seen == NameSeen::kNone) ResolveMissing(table, file);
  }
  if (!file.Exists && errno != ENOENT) FailWithError(errno, file.Path, operation, site);
  return file;
}

void RequireRegular(const NamedFile& file, NameKind kind, Operation operation, Site site) {
  if (kind == NameKind::kListed && file.Exists && !S_ISREG(file.Info.st_mode)) {
    Fail(kFailAccess, operation, site);
  }
}

// A name that is a symbolic link to nothing (and that the run has not deleted).
bool DanglingLink(ChannelTable& table, const NamedFile& file) {
  if (file.Exists || ImaginedChange(table, file.Path)) return false;
  if (file.Seen != NameSeen::kNotAsked) return file.Seen == NameSeen::kLink;
  struct stat info;
  return ::lstat(file.Path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A file the run has just created at a name that the lookup did not find.
void NoteCreatedFile(ChannelTable& table, const NamedFile& file) {
  NoteCreated(table.Listings, file.Path, file.Seen == NameSeen::kNone);
}

// What a table that only looks foresees of the run's changes: the errno
// that the system would answer, or 0. Creating or deleting a name needs a
// folder that may be written and entered; opening an existing file for
// writing, a file the user may write.
int FolderRefusal(const std::string& path) {
  return ::access(FolderOf(path).c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

int WriteRefusal(const NamedFile& file) {
  if (!file.Exists) return FolderRefusal(file.Path);
  if (S_ISDIR(file.Info.st_mode)) return EISDIR;
  if (Imagined(file)) return 0;
  return ::access(file.Path.c_str(), W_OK) == 0 ? 0 : errno;
}

// The file that the run would create at path, or empty there, in a table
// that only looks: a new file without bytes.
void ImagineEmpty(ChannelTable& table, NamedFile& file) {
  std::string key = ChangeKey(table, file.Path);
  LookOnlyFiles::Change& change = table.Looking.Changes[key];
  if (!Imagined(file)) change.Inode = ++table.Looking.Created;
  change.Created = true;
  StartKeeping(table.Looking, key, change);
  StatAsRun(table, file.Path, file.Info);
  file.Exists = true;
}

void ImagineCreated(ChannelTable& table, NamedFile& file) {
  NoteCreated(table.Listings, file.Path);
  ImagineEmpty(table, file);
}

// A name that the run would delete: gone, unless it was only imagined.
void ImagineDeleted(ChannelTable& table, const NamedFile& file) {
  struct stat info;
  std::string key = ChangeKey(table, file.Path);
  if (Imagined(file) && ::lstat(file.Path.c_str(), &info) != 0) {
    table.Looking.Changes.erase(key);
  } else {
    table.Looking.Changes[key] = {};
  }
  NoteDeleted(table.Listings, file.Path);
}

// The kept bytes of a file that a table that only looks imagines.
std::string* KeptBytesOf(ChannelTable& table, const NamedFile& file) {
  auto change = table.Looking.Changes.find(ChangeKey(table, file.Path));
  if (change == table.Looking.Changes.end() || !change->second.Keeps) return nullptr;
  return &change->second.Bytes;
}

bool OwnerMayWrite(const NamedFile& file) { return (file.Info.st_mode & S_IWUSR) != 0; }

bool HeldOpen(const ChannelTable& table, const NamedFile& file) {
  return file.Exists && HeldOpen(table, file.Info.st_dev, file.Info.st_ino);
}

// Every descriptor opened here goes to Attach, whose FactsOfOpenedFile
// makes a file that is no regular file wait again.
int OpenDescriptor(const std::string& path, int flags) {
  return SystemOpen(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
}

// Opens with O_CREAT. A file that the open creates gets the owner-write bit
// whatever the umask, so that the next run may write and delete it; the
// umask changes for the open of a file that the lookup did not find, and no
// other thread of the program creates files meanwhile.
int OpenOrCreate(const NamedFile& file, int flags) {
  if (file.Exists) return OpenDescriptor(file.Path, flags | O_CREAT);
  mode_t umask = ::umask(0);
  ::umask(umask & ~S_IWUSR);
  int fd = OpenDescriptor(file.Path, flags | O_CREAT);
  ::umask(umask);  // never fails, leaves errno alone
  return fd;
}

// The channel of a presence test that found a link to nothing: it reads as
// an empty file, and nothing is created.
void AttachEmptyStandIn(Channel& c, Site site) {
  int fd = OpenDescriptor("/dev/null", O_RDONLY);
  if (fd < 0) FailWithError(errno, "", kOpOpenRandom, site);
  Attach(c, fd, ChannelMode::kRandom, false, kOpOpenRandom, site);
}

// OpenRandom in a table that only looks: what the run's open would meet,
// with the file opened for reading alone and its writes going to a sink.
void OpenRandomLooking(ChannelTable& table, Channel& c, NamedFile& file, bool writable, Site site) {
  if (writable) {
    int error = WriteRefusal(file);
    bool refused = error == EACCES || error == EPERM || error == EROFS;
    // A refused creation leaves nothing to open for reading.
    if (error != 0 && (!refused || !file.Exists)) FailWithError(error, file.Path, kOpOpenRandom, site);
    writable = !refused;
  }
  if (!file.Exists) {
    ImagineCreated(table, file);
    AttachSink(c, kNoFile, ChannelMode::kRandom, FactsOf(file.Info), KeptBytesOf(table, file));
    c.CreatedByOpen = true;
    return;
  }
  if (Imagined(file)) return AttachSink(c, kNoFile, ChannelMode::kRandom, FactsOf(file.Info), KeptBytesOf(table, file));
  int fd = OpenDescriptor(file.Path, O_RDONLY);
  if (fd < 0) FailWithError(errno, file.Path, kOpOpenRandom, site);
  Attach(c, fd, ChannelMode::kRandom, false, kOpOpenRandom, site);
  if (!writable) return;
  c.Writable = true;
  c.Out.AttachSink();
}

}  // namespace

// A dangling link gets the stand-in and false, since creating the missing
// file would create the link's target, wherever it points.
bool OpenRandomChannel(ChannelTable& table, int channel, std::string_view name, NameKind kind, Site site) {
  Channel& c = ChannelAt(table, channel, kOpOpenRandom, site);
  NamedFile file = LookUp(table, name, kOpOpenRandom, site);
  RequireRegular(file, kind, kOpOpenRandom, site);
  if (c.Mode != ChannelMode::kClosed) Fail(kFailAlreadyOpen, kOpOpenRandom, site);
  if (DanglingLink(table, file)) {
    AttachEmptyStandIn(c, site);
    return false;
  }
  // A read-only file (owner-write bit off) opens for reading alone, also
  // for root, as the DOS attribute would have it.
  bool writable = !file.Exists || OwnerMayWrite(file);
  if (table.Looking.IsCheck) {
    OpenRandomLooking(table, c, file, writable, site);
    return true;
  }
  int fd = -1;
  int error = 0;
  if (writable) {
    fd = OpenOrCreate(file, O_RDWR);
    if (fd < 0) error = errno;
    if (fd >= 0 && !file.Exists) NoteCreatedFile(table, file);
  }
  bool refused = error == EACCES || error == EPERM || error == EROFS;
  if (fd < 0 && (!writable || refused)) {
    writable = false;
    if (error == 0 || refused) {
      int read_only = OpenDescriptor(file.Path, O_RDONLY);
      if (read_only >= 0) {
        fd = read_only;
      } else if (error == 0) {
        error = errno;
      }
    }
  }
  if (fd < 0) FailWithError(error, file.Path, kOpOpenRandom, site);
  Attach(c, fd, ChannelMode::kRandom, writable, kOpOpenRandom, site);
  return true;
}

void OpenTextInput(ChannelTable& table, int channel, std::string_view name, NameKind kind,
                   Site site) {
  Channel& c = ChannelAt(table, channel, kOpOpenTextInput, site);
  NamedFile file = LookUp(table, name, kOpOpenTextInput, site);
  RequireRegular(file, kind, kOpOpenTextInput, site);
  if (c.Mode != ChannelMode::kClosed) Fail(kFailAlreadyOpen, kOpOpenTextInput, site);
  if (table.Looking.IsCheck && Imagined(file)) return AttachImaginedInput(c, FactsOf(file.Info), KeptBytesOf(table, file));
  int fd = OpenDescriptor(file.Path, O_RDONLY);
  if (fd < 0) FailWithError(errno, file.Path, kOpOpenTextInput, site);
  Attach(c, fd, ChannelMode::kTextInput, false, kOpOpenTextInput, site);
}

void OpenTextOutput(ChannelTable& table, int channel, std::string_view name, NameKind kind,
                    Site site) {
  Channel& c = ChannelAt(table, channel, kOpOpenTextOutput, site);
  NamedFile file = LookUp(table, name, kOpOpenTextOutput, site);
  RequireRegular(file, kind, kOpOpenTextOutput, site);
  if (HeldOpen(table, file) || c.Mode != ChannelMode::kClosed) {
    Fail(kFailAlreadyOpen, kOpOpenTextOutput, site);
  }
  if (file.Exists && S_ISREG(file.Info.st_mode) && !OwnerMayWrite(file)) {
    Fail(kFailAccess, kOpOpenTextOutput, site);
  }
  if (table.Looking.IsCheck) {
    if (int error = WriteRefusal(file); error != 0) FailWithError(error, file.Path, kOpOpenTextOutput, site);
    // The file is emptied: from now on it holds what the run writes.
    if (file.Exists) {
      ImagineEmpty(table, file);
    } else {
      ImagineCreated(table, file);
    }
    return AttachSink(c, kNoFile, ChannelMode::kTextOutput, FactsOf(file.Info), KeptBytesOf(table, file));
  }
  int fd = OpenOrCreate(file, O_WRONLY | O_TRUNC);
  if (fd < 0) FailWithError(errno, file.Path, kOpOpenTextOutput, site);
  if (!file.Exists) NoteCreatedFile(table, file);
  Attach(c, fd, ChannelMode::kTextOutput, true, kOpOpenTextOutput, site);
}

void DeleteFile(ChannelTable& table, std::string_view name, NameKind kind, Site site) {
  NamedFile file = LookUp(table, name, kOpDelete, site);
  // A link to nothing goes itself; its target is left alone.
  bool dangling = DanglingLink(table, file);
  if (!file.Exists && !dangling) FailWithError(ENOENT, file.Path, kOpDelete, site);
  RequireRegular(file, kind, kOpDelete, site);
  if (HeldOpen(table, file)) Fail(kFailAlreadyOpen, kOpDelete, site);
  if (!dangling && !OwnerMayWrite(file)) Fail(kFailAccess, kOpDelete, site);
  if (table.Looking.IsCheck) {
    int error = Imagined(file) ? 0 : FolderRefusal(file.Path);
    if (error != 0) FailWithError(error, file.Path, kOpDelete, site);
    return ImagineDeleted(table, file);
  }
  if (SystemUnlink(file.Path.c_str()) != 0) FailWithError(errno, file.Path, kOpDelete, site);
  NoteDeleted(table.Listings, file.Path);
}

std::string NameOnDisk(ChannelTable& table, std::string_view dos_name) {
  if (TakesNoLookup(dos_name)) return "";
  return ResolveCaseBlind(table.Listings, SystemName(dos_name));
}

NameFacts InspectName(ChannelTable& table, std::string_view dos_name) {
  NameFacts facts;
  if (TakesNoLookup(dos_name)) return facts;
  std::string path = SystemName(dos_name);
  if (path.empty()) return facts;
  // The lstat that finds the name as written is its whole case-blind lookup.
  struct stat link_info, info;
  bool found = ::lstat(path.c_str(), &link_info) == 0;
  if (!found) {
    std::string resolved = ResolveMissingCaseBlind(table.Listings, path);
    if (resolved != path) found = ::lstat(resolved.c_str(), &link_info) == 0;
    path = std::move(resolved);
  }
  facts.Path = path;
  if (!found) return facts;
  bool is_link = S_ISLNK(link_info.st_mode);
  if (is_link) {
    char target[4097];
    ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    if (n > 0) facts.LinkTarget.assign(target, static_cast<std::size_t>(n));
  }
  if (::stat(path.c_str(), &info) != 0) {
    facts.Nature = errno == ELOOP ? NameNature::kLinkLoop : is_link ? NameNature::kDanglingLink : NameNature::kMissing;
    return facts;
  }
  facts.Nature = S_ISREG(info.st_mode)   ? NameNature::kFile
                 : S_ISDIR(info.st_mode) ? NameNature::kFolder
                 : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? NameNature::kDevice
                                                                  : NameNature::kOther;
  facts.ReadOnly = (info.st_mode & S_IWUSR) == 0;
  facts.Length = S_ISREG(info.st_mode) ? static_cast<std::int64_t>(info.st_size) : 0;
  // The folder the file really lies in, wherever a link of the name is.
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    std::string full(real);
    std::free(real);
    std::size_t slash = full.find_last_of('/');
    facts.Folder = slash == 0 ? "/" : full.substr(0, slash);
  }
  return facts;
}
