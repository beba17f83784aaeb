// The files of the run by their names, on Linux: the lookup (case-blind
// where a name does not exist as written), the checks of what a name is,
// opening, deleting, and what a name is for the hints.

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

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

int FactsOfFile(SystemFile file, FileFacts& facts) {
  struct stat info;
  if (SystemFstat(static_cast<int>(file), &info) != 0) return errno;
  facts.Regular = S_ISREG(info.st_mode);
  facts.Device = info.st_dev;
  facts.Inode = info.st_ino;
  facts.Length = facts.Regular ? static_cast<std::int64_t>(info.st_size) : 0;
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

struct NamedFile {
  std::string Path;   // the path handed to the system
  bool Exists = false;
  struct stat Info {};
};

NamedFile LookUp(ChannelTable& table, std::string_view dos_name, Operation operation, Site site) {
  if (dos_name.empty()) Fail(kFailBadFileName, operation, site);
  if (dos_name.size() > kLongestName) Fail(kFailBadName, operation, site);
  // A control byte is in no DOS name: such a name is never looked up.
  if (HasControlByte(dos_name)) Fail(kFailBadName, operation, site);
  NamedFile file;
  file.Path = SystemName(dos_name);
  // Most names exist as written: their one stat is the whole lookup.
  file.Exists = ::stat(file.Path.c_str(), &file.Info) == 0;
  if (!file.Exists && errno == ENOENT) {
    file.Path = ResolveCaseBlind(table.Listings, file.Path);
    file.Exists = ::stat(file.Path.c_str(), &file.Info) == 0;
  }
  if (!file.Exists && errno != ENOENT) FailWithError(errno, file.Path, operation, site);
  return file;
}

void RequireRegular(const NamedFile& file, NameKind kind, Operation operation, Site site) {
  if (kind == NameKind::kListed && file.Exists && !S_ISREG(file.Info.st_mode)) {
    Fail(kFailAccess, operation, site);
  }
}

// A name that is a symbolic link to nothing.
bool DanglingLink(const NamedFile& file) {
  struct stat info;
  return !file.Exists && ::lstat(file.Path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool OwnerMayWrite(const NamedFile& file) { return (file.Info.st_mode & S_IWUSR) != 0; }

bool HeldOpen(const ChannelTable& table, const NamedFile& file) {
  return file.Exists && HeldOpen(table, file.Info.st_dev, file.Info.st_ino);
}

int OpenDescriptor(const std::string& path, int flags) {
  int fd = SystemOpen(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0) {
    int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  }
  return fd;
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

}  // namespace

// A dangling link gets the stand-in and false, since creating the missing
// file would create the link's target, wherever it points.
bool OpenRandomChannel(ChannelTable& table, int channel, std::string_view name, NameKind kind, Site site) {
  Channel& c = ChannelAt(table, channel, kOpOpenRandom, site);
  NamedFile file = LookUp(table, name, kOpOpenRandom, site);
  RequireRegular(file, kind, kOpOpenRandom, site);
  if (c.Mode != ChannelMode::kClosed) Fail(kFailAlreadyOpen, kOpOpenRandom, site);
  if (DanglingLink(file)) {
    AttachEmptyStandIn(c, site);
    return false;
  }
  // A read-only file (owner-write bit off) opens for reading alone, also
  // for root, as the DOS attribute would have it.
  bool writable = !file.Exists || OwnerMayWrite(file);
  int fd = -1;
  int error = 0;
  if (writable) {
    fd = OpenOrCreate(file, O_RDWR);
    if (fd < 0) error = errno;
    if (fd >= 0 && !file.Exists) NoteCreated(table.Listings, file.Path);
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
  int fd = OpenOrCreate(file, O_WRONLY | O_TRUNC);
  if (fd < 0) FailWithError(errno, file.Path, kOpOpenTextOutput, site);
  if (!file.Exists) NoteCreated(table.Listings, file.Path);
  Attach(c, fd, ChannelMode::kTextOutput, true, kOpOpenTextOutput, site);
}

void DeleteFile(ChannelTable& table, std::string_view name, NameKind kind, Site site) {
  NamedFile file = LookUp(table, name, kOpDelete, site);
  // A link to nothing goes itself; its target is left alone.
  bool dangling = DanglingLink(file);
  if (!file.Exists && !dangling) FailWithError(ENOENT, file.Path, kOpDelete, site);
  RequireRegular(file, kind, kOpDelete, site);
  if (HeldOpen(table, file)) Fail(kFailAlreadyOpen, kOpDelete, site);
  if (!dangling && !OwnerMayWrite(file)) Fail(kFailAccess, kOpDelete, site);
  if (SystemUnlink(file.Path.c_str()) != 0) FailWithError(errno, file.Path, kOpDelete, site);
  NoteDeleted(table.Listings, file.Path);
}

NameFacts InspectName(ChannelTable& table, std::string_view dos_name) {
  NameFacts facts;
  if (dos_name.empty() || dos_name.size() > kLongestName || HasControlByte(dos_name)) return facts;
  std::string path = ResolveCaseBlind(table.Listings, SystemName(dos_name));
  struct stat link_info, info;
  if (::lstat(path.c_str(), &link_info) != 0) return facts;
  bool is_link = S_ISLNK(link_info.st_mode);
  if (is_link) {
    char target[4097];
    ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    if (n > 0) facts.LinkTarget.assign(target, static_cast<std::size_t>(n));
  }
  if (::stat(path.c_str(), &info) != 0) {
    facts.Nature = is_link ? NameNature::kDanglingLink : NameNature::kMissing;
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
