#include "platform/files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/channel_table.h"
#include "platform/file_names.h"
#include "platform/output_buffer.h"
#include "platform/system_calls.h"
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

namespace {

[[noreturn]] void FailWithError(int error, const std::string& path, Operation operation, Site site) {
  Fail(FailureNumberOf(error, path), operation, site);
}

void FailOn(int error, Operation operation, Site site) {
  if (error != 0) FailWithError(error, "", operation, site);
}

Channel& ChannelAt(ChannelTable& table, int channel, Operation operation, Site site) {
  if (channel < 0 || channel >= kChannelCount) Fail(kFailBadFileName, operation, site);
  return table.Channels[channel];
}

Channel& OpenChannelAt(ChannelTable& table, int channel, Operation operation, Site site) {
  Channel& c = ChannelAt(table, channel, operation, site);
  if (c.Mode == ChannelMode::kClosed) Fail(kFailBadFileName, operation, site);
  return c;
}

struct NamedFile {
  std::string Path;   // the path handed to the system
  bool Exists = false;
  struct stat Info {};
};

// The device of the files that a table that only looks imagines created.
constexpr std::uint64_t kImaginedDevice = ~std::uint64_t{0};

bool Imagined(const NamedFile& file) { return file.Exists && file.Info.st_dev == kImaginedDevice; }

// The system's stat, or in a table that only looks, what the run would
// find by now: no file where it would have deleted one, an empty file
// where it would have created one.
bool StatAsRun(ChannelTable& table, const std::string& path, struct stat& info) {
  if (table.Looking.On) {
    auto change = table.Looking.Changes.find(path);
    if (change != table.Looking.Changes.end()) {
      if (!change->second.Created) {
        errno = ENOENT;
        return false;
      }
      info = {};
      info.st_mode = S_IFREG | S_IRUSR | S_IWUSR;
      info.st_dev = kImaginedDevice;
      info.st_ino = change->second.Inode;
      return true;
    }
  }
  return ::stat(path.c_str(), &info) == 0;
}

NamedFile LookUp(ChannelTable& table, std::string_view dos_name, Operation operation, Site site) {
  if (dos_name.empty()) Fail(kFailBadFileName, operation, site);
  if (dos_name.size() > kLongestName) Fail(kFailBadName, operation, site);
  // A control byte is in no DOS name: such a name is never looked up.
  if (HasControlByte(dos_name)) Fail(kFailBadName, operation, site);
  NamedFile file;
  file.Path = SystemName(dos_name);
  // Most names exist as written: their one stat is the whole lookup.
  file.Exists = StatAsRun(table, file.Path, file.Info);
  if (!file.Exists && errno == ENOENT) {
    file.Path = ResolveCaseBlind(table.Listings, file.Path);
    file.Exists = StatAsRun(table, file.Path, file.Info);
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
bool DanglingLink(const ChannelTable& table, const NamedFile& file) {
  if (table.Looking.On && table.Looking.Changes.contains(file.Path)) return false;
  struct stat info;
  return !file.Exists && ::lstat(file.Path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// What a table that only looks foresees of the run's changes: the errno
// that the system would answer, or 0. Creating or deleting a name needs a
// folder that may be written and entered; opening an existing file for
// writing, a file the user may write.
std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int FolderRefusal(const std::string& path) {
  return ::access(FolderOf(path).c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

int WriteRefusal(const NamedFile& file) {
  if (!file.Exists) return FolderRefusal(file.Path);
  if (S_ISDIR(file.Info.st_mode)) return EISDIR;
  if (Imagined(file)) return 0;
  return ::access(file.Path.c_str(), W_OK) == 0 ? 0 : errno;
}

// The file that the run would create at path, in a table that only looks.
void ImagineCreated(ChannelTable& table, NamedFile& file) {
  LookOnlyFiles::Change& change = table.Looking.Changes[file.Path];
  change.Created = true;
  change.Inode = ++table.Looking.Created;
  NoteCreated(table.Listings, file.Path);
  StatAsRun(table, file.Path, file.Info);
  file.Exists = true;
}

// A name that the run would delete: gone, unless it was only imagined.
void ImagineDeleted(ChannelTable& table, const NamedFile& file) {
  struct stat info;
  if (Imagined(file) && ::lstat(file.Path.c_str(), &info) != 0) {
    table.Looking.Changes.erase(file.Path);
  } else {
    table.Looking.Changes[file.Path] = {};
  }
  NoteDeleted(table.Listings, file.Path);
}

bool OwnerMayWrite(const NamedFile& file) { return (file.Info.st_mode & S_IWUSR) != 0; }

bool HeldOpen(const ChannelTable& table, const NamedFile& file) {
  if (!file.Exists) return false;
  for (const Channel& c : table.Channels) {
    if (c.Mode != ChannelMode::kClosed && c.Device == file.Info.st_dev && c.Inode == file.Info.st_ino) {
      return true;
    }
  }
  return false;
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

void AttachAs(Channel& c, int fd, ChannelMode mode, bool writable, const struct stat& info) {
  c.Mode = mode;
  c.Descriptor = fd;
  c.Writable = writable;
  c.Regular = S_ISREG(info.st_mode);
  c.Device = info.st_dev;
  c.Inode = info.st_ino;
  if (mode == ChannelMode::kTextInput && !c.Buffer) {
    c.Buffer = std::make_unique_for_overwrite<unsigned char[]>(kChannelBufferSize);
  }
  c.BufferStart = 0;
  c.BufferFill = 0;
  c.ReadIndex = 0;
  c.AtPhysicalEnd = false;
  c.Writing = false;
  // A random channel's bytes go to their positions, a text output's to the
  // descriptor's own.
  if (writable) c.Out.Attach(fd, mode == ChannelMode::kRandom ? 0 : -1, c.Regular);
}

void Attach(Channel& c, int fd, ChannelMode mode, bool writable, Operation operation, Site site) {
  struct stat info;
  if (SystemFstat(fd, &info) != 0) {
    int error = errno;
    SystemClose(fd);
    FailWithError(error, "", operation, site);
  }
  AttachAs(c, fd, mode, writable, info);
}

// A channel of a table that only looks, for a file that the run would
// write: its bytes go to a sink. A file that the run would create has no
// descriptor (-1) and reads as empty; an existing one is open for reading.
void AttachSink(Channel& c, int fd, ChannelMode mode, const struct stat& info) {
  AttachAs(c, fd, mode, false, info);
  c.Writable = true;
  c.Out.AttachSink();
}

// Before a file's length or bytes are read, every channel that writes the
// same file writes out what it holds, so a file open twice reads as DOS
// would show it.
void WriteOutSameFile(ChannelTable& table, const Channel& reader, Operation operation, Site site) {
  for (Channel& c : table.Channels) {
    if (c.Mode != ChannelMode::kClosed && c.Out.HoldsBytes() && c.Device == reader.Device &&
        c.Inode == reader.Inode) {
      FailOn(c.Out.WriteOut(), operation, site);
    }
  }
}

// A channel closed: its descriptor, unless it has none (a file that a table
// that only looks imagines).
bool CloseDescriptor(int fd) { return fd < 0 || SystemClose(fd) == 0; }

void ResetChannel(Channel& c) {
  c.Mode = ChannelMode::kClosed;
  c.Descriptor = -1;
  c.BufferFill = 0;
  c.ReadIndex = 0;
  c.Writing = false;
  c.Out.Detach();
}

// Text input: makes sure a byte is ready in the buffer, past a byte-order
// mark at the very start of the file; false at the physical end.
bool FillTextBuffer(ChannelTable& table, Channel& c, Site site) {
  while (c.ReadIndex >= c.BufferFill) {
    if (c.AtPhysicalEnd) return false;
    WriteOutSameFile(table, c, kOpReadLine, site);
    c.BufferStart += static_cast<std::int64_t>(c.BufferFill);
    ssize_t n = SystemRead(c.Descriptor, c.Buffer.get(), kChannelBufferSize);
    if (n < 0) FailWithError(errno, "", kOpReadLine, site);
    c.BufferFill = static_cast<std::size_t>(n);
    c.ReadIndex = 0;
    if (n == 0) c.AtPhysicalEnd = true;
    std::string_view bytes(reinterpret_cast<const char*>(c.Buffer.get()), c.BufferFill);
    if (c.BufferStart == 0) c.ReadIndex = ByteOrderMarkLength(bytes);
  }
  return true;
}

// Text input: FillTextBuffer past NUL bytes, which a text reads as if they
// were not there.
bool FillTextBufferPastNul(ChannelTable& table, Channel& c, Site site) {
  while (FillTextBuffer(table, c, site)) {
    if (c.Buffer[c.ReadIndex] != 0) return true;
    ++c.ReadIndex;
  }
  return false;
}

}  // namespace

void ReadThroughSystem(ChannelTable& table, Channel& c, std::int64_t offset, Site site) {
  if (c.Mode != ChannelMode::kRandom) Fail(kFailBadFileName, kOpReadByte, site);
  if (offset < 0) Fail(kFailPastEnd, kOpReadByte, site);
  WriteOutSameFile(table, c, kOpReadByte, site);
  c.Writing = false;
  if (!c.Buffer) c.Buffer = std::make_unique_for_overwrite<unsigned char[]>(kChannelBufferSize);
  ssize_t n = SystemPread(c.Descriptor, c.Buffer.get(), kChannelBufferSize, offset);
  if (n < 0) FailWithError(errno, "", kOpReadByte, site);
  c.BufferStart = offset;
  c.BufferFill = static_cast<std::size_t>(n);
  if (n == 0) Fail(kFailPastEnd, kOpReadByte, site);
}

std::size_t WriteThroughSystem(Channel& c, std::int64_t offset, std::string_view bytes,
                               Site site) {
  if (c.Mode != ChannelMode::kRandom) Fail(kFailBadFileName, kOpWriteByte, site);
  if (!c.Writable) FailWithError(EBADF, "", kOpWriteByte, site);
  if (offset < 0) Fail(kFailIllegalCall, kOpWriteByte, site);
  bool follows = c.Writing && offset == c.Out.NextOffset();
  FailOn(c.Out.HandOver(), kOpWriteByte, site);
  if (follows) return 0;  // the buffer was full and has room now
  c.Writing = true;
  c.BufferFill = 0;  // what was read ahead may be written over
  c.Out.MoveTo(offset);
  if (c.Regular) return 0;
  // A device gets its bytes as they come.
  FailOn(c.Out.WriteThrough(offset, bytes), kOpWriteByte, site);
  return bytes.size();
}

namespace {

// The channel of a presence test that found a link to nothing: it reads as
// an empty file, and nothing is created.
void AttachEmptyStandIn(Channel& c, Site site) {
  int fd = OpenDescriptor("/dev/null", O_RDONLY);
  if (fd < 0) FailWithError(errno, "", kOpOpenRandom, site);
  Attach(c, fd, ChannelMode::kRandom, false, kOpOpenRandom, site);
}

// OpenRandom and the presence test: a dangling link gets the stand-in and
// false, since creating the missing file would create the link's target,
// wherever it points.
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
  if (!file.Exists) ImagineCreated(table, file);
  if (Imagined(file)) return AttachSink(c, -1, ChannelMode::kRandom, file.Info);
  int fd = OpenDescriptor(file.Path, O_RDONLY);
  if (fd < 0) FailWithError(errno, file.Path, kOpOpenRandom, site);
  Attach(c, fd, ChannelMode::kRandom, false, kOpOpenRandom, site);
  if (!writable) return;
  c.Writable = true;
  c.Out.AttachSink();
}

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
  if (table.Looking.On) {
    OpenRandomLooking(table, c, file, writable, site);
    return true;
  }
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

}  // namespace

void OpenRandom(ChannelTable& table, int channel, std::string_view name, NameKind kind, Site site) {
  OpenRandomChannel(table, channel, name, kind, site);
}

bool OpenForPresenceTest(ChannelTable& table, int channel, std::string_view name, NameKind kind,
                         Site site) {
  return OpenRandomChannel(table, channel, name, kind, site);
}

std::int64_t FileLength(ChannelTable& table, int channel, Site site) {
  Channel& c = OpenChannelAt(table, channel, kOpFileLength, site);
  if (c.Descriptor < 0) return 0;  // a file that a table that only looks imagines
  WriteOutSameFile(table, c, kOpFileLength, site);
  struct stat info;
  if (SystemFstat(c.Descriptor, &info) != 0) FailWithError(errno, "", kOpFileLength, site);
  return S_ISREG(info.st_mode) ? static_cast<std::int64_t>(info.st_size) : 0;
}

bool OpensImaginedFile(const ChannelTable& table, int channel) {
  if (channel < 0 || channel >= kChannelCount) return false;
  const Channel& c = table.Channels[channel];
  return table.Looking.On && c.Mode != ChannelMode::kClosed && c.Descriptor < 0;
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

bool AtEndOfText(ChannelTable& table, int channel, Site site) {
  Channel& c = OpenChannelAt(table, channel, kOpReadLine, site);
  if (!FillTextBufferPastNul(table, c, site)) return true;
  return c.Buffer[c.ReadIndex] == 26;
}

namespace {

// Text input: the next byte of the line, read, or false at its end, which
// is read as well (CR and the LF after it; a byte 26 stays unread: the
// file is at its end).
bool NextLineByte(ChannelTable& table, Channel& c, Site site, unsigned char& byte) {
  if (!FillTextBufferPastNul(table, c, site)) return false;
  byte = c.Buffer[c.ReadIndex];
  if (byte == 26) return false;
  ++c.ReadIndex;
  if (byte != 13) return true;
  // CR NUL LF is one line end as well.
  if (FillTextBufferPastNul(table, c, site) && c.Buffer[c.ReadIndex] == 10) ++c.ReadIndex;
  return false;
}

}  // namespace

bool ReadTextLinePart(ChannelTable& table, int channel, std::string& line, std::size_t most, Site site) {
  Channel& c = OpenChannelAt(table, channel, kOpReadLine, site);
  for (unsigned char byte; line.size() < most;) {
    if (!NextLineByte(table, c, site, byte)) return true;
    line.push_back(static_cast<char>(byte));
  }
  return false;
}

std::string ReadTextLine(ChannelTable& table, int channel, Site site) {
  std::string line;
  ReadTextLinePart(table, channel, line, std::string::npos, site);
  return line;
}

namespace {

// The first of the bytes `size` bytes from `begin` on that is `byte`, or
// `begin + size` for none.
const unsigned char* FindByte(const unsigned char* begin, std::size_t size, unsigned char byte) {
  const void* found = std::memchr(begin, byte, size);
  return found == nullptr ? begin + size : static_cast<const unsigned char*>(found);
}

}  // namespace

SkippedText SkipTextLine(ChannelTable& table, int channel, std::string_view watched, Site site) {
  Channel& c = OpenChannelAt(table, channel, kOpReadLine, site);
  SkippedText skipped;
  // The buffer is searched as a whole: a NUL, which a line drops, is none
  // of the bytes looked for.
  while (FillTextBuffer(table, c, site)) {
    const unsigned char* begin = c.Buffer.get() + c.ReadIndex;
    std::size_t size = c.BufferFill - c.ReadIndex;
    const unsigned char* end = std::min(FindByte(begin, size, 13), FindByte(begin, size, 26));
    auto part = static_cast<std::size_t>(end - begin);
    skipped.LineFeed = skipped.LineFeed || FindByte(begin, part, 10) != end;
    const unsigned char* first = end;
    for (char byte : watched) first = std::min(first, FindByte(begin, part, static_cast<unsigned char>(byte)));
    if (skipped.FirstWatched == 0 && first != end) skipped.FirstWatched = static_cast<char>(*first);
    skipped.Bytes += static_cast<std::int64_t>(part - static_cast<std::size_t>(std::count(begin, end, 0)));
    c.ReadIndex += part;
    if (end != begin + size) {
      unsigned char byte;
      NextLineByte(table, c, site, byte);  // the line end
      break;
    }
  }
  return skipped;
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
  if (table.Looking.On) {
    if (int error = WriteRefusal(file); error != 0) FailWithError(error, file.Path, kOpOpenTextOutput, site);
    if (!file.Exists) ImagineCreated(table, file);
    return AttachSink(c, -1, ChannelMode::kTextOutput, file.Info);
  }
  int fd = OpenOrCreate(file, O_WRONLY | O_TRUNC);
  if (fd < 0) FailWithError(errno, file.Path, kOpOpenTextOutput, site);
  if (!file.Exists) NoteCreated(table.Listings, file.Path);
  Attach(c, fd, ChannelMode::kTextOutput, true, kOpOpenTextOutput, site);
}

void WriteLineThroughSystem(ChannelTable& table, int channel, std::span<const std::string_view> pieces,
                            Site site) {
  Channel& c = OpenChannelAt(table, channel, kOpWriteLine, site);
  if (c.Mode != ChannelMode::kTextOutput) Fail(kFailBadFileName, kOpWriteLine, site);
  FailOn(c.Out.HandOver(), kOpWriteLine, site);
  for (std::string_view piece : pieces) FailOn(c.Out.Append(piece), kOpWriteLine, site);
  FailOn(c.Out.Append("\r\n"), kOpWriteLine, site);
  // A device or a pipe gets each line as it is written.
  if (!c.Regular) FailOn(c.Out.WriteOut(), kOpWriteLine, site);
}

void FlushChannel(ChannelTable& table, int channel, Site site) {
  Channel& c = ChannelAt(table, channel, kOpFlush, site);
  if (c.Mode == ChannelMode::kClosed) return;
  FailOn(c.Out.WriteOut(), kOpFlush, site);
}

void CloseChannel(ChannelTable& table, int channel, Site site) {
  Channel& c = ChannelAt(table, channel, kOpClose, site);
  if (c.Mode == ChannelMode::kClosed) return;
  int write_error = c.Out.WriteOut();
  int fd = c.Descriptor;
  ResetChannel(c);
  bool closed = CloseDescriptor(fd) || errno == EINTR;
  int close_error = errno;
  FailOn(write_error, kOpClose, site);
  if (!closed) FailWithError(close_error, "", kOpClose, site);
}

void CloseAllChannels(ChannelTable& table, Site site) {
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (table.Channels[channel].Mode != ChannelMode::kClosed) CloseChannel(table, channel, site);
  }
}

void CloseAllQuietly(ChannelTable& table) {
  for (Channel& c : table.Channels) {
    if (c.Mode == ChannelMode::kClosed) continue;
    c.Out.WriteOut();
    int fd = c.Descriptor;
    ResetChannel(c);
    CloseDescriptor(fd);
  }
}

void DeleteFile(ChannelTable& table, std::string_view name, NameKind kind, Site site) {
  NamedFile file = LookUp(table, name, kOpDelete, site);
  // A link to nothing goes itself; its target is left alone.
  bool dangling = DanglingLink(table, file);
  if (!file.Exists && !dangling) FailWithError(ENOENT, file.Path, kOpDelete, site);
  RequireRegular(file, kind, kOpDelete, site);
  if (HeldOpen(table, file)) Fail(kFailAlreadyOpen, kOpDelete, site);
  if (!dangling && !OwnerMayWrite(file)) Fail(kFailAccess, kOpDelete, site);
  if (table.Looking.On) {
    int error = Imagined(file) ? 0 : FolderRefusal(file.Path);
    if (error != 0) FailWithError(error, file.Path, kOpDelete, site);
    return ImagineDeleted(table, file);
  }
  if (SystemUnlink(file.Path.c_str()) != 0) FailWithError(errno, file.Path, kOpDelete, site);
  NoteDeleted(table.Listings, file.Path);
}

NameFacts InspectName(ChannelTable& table, std::string_view dos_name) {
  NameFacts facts;
  if (dos_name.empty() || dos_name.size() > kLongestName || HasControlByte(dos_name)) return facts;
  std::string path = ResolveCaseBlind(table.Listings, SystemName(dos_name));
  facts.Path = path;
  struct stat link_info, info;
  if (::lstat(path.c_str(), &link_info) != 0) return facts;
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

std::string FileStart(ChannelTable& table, std::string_view dos_name, std::size_t bytes) {
  if (dos_name.empty() || dos_name.size() > kLongestName || HasControlByte(dos_name)) return "";
  std::string path = ResolveCaseBlind(table.Listings, SystemName(dos_name));
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "";
  std::string start;
  struct stat info;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    start.resize(bytes);
    ssize_t n = ::read(fd, start.data(), bytes);
    start.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  }
  ::close(fd);
  return start;
}
