#include "platform/files.h"

#include <algorithm>
#include <cstring>

#include "platform/channel_files.h"
#include "platform/channel_table.h"
#include "platform/output_buffer.h"
#include "platform/system_files.h"
#include "text/byte_text.h"

// The channels, their buffers and the text lines, the same on every
// system; what finds and opens a file by its name is each system's own
// (platform/linux/file_opening.cpp, platform/windows/file_opening.cpp).

void FailWithError(int error, const std::string& path, Operation operation, Site site) {
  Fail(FailureNumberOf(error, path), operation, site);
}

Channel& ChannelAt(ChannelTable& table, int channel, Operation operation, Site site) {
  if (channel < 0 || channel >= kChannelCount) Fail(kFailBadFileName, operation, site);
  return table.Channels[channel];
}

bool HeldOpen(const ChannelTable& table, std::uint64_t device, std::uint64_t inode) {
  for (const Channel& c : table.Channels) {
    if (c.Mode != ChannelMode::kClosed && c.Device == device && c.Inode == inode) return true;
  }
  return false;
}

namespace {

void AttachAs(Channel& c, SystemFile file, ChannelMode mode, bool writable, const FileFacts& facts) {
  c.Mode = mode;
  c.Descriptor = file;
  c.Writable = writable;
  c.Regular = facts.Regular;
  c.Device = facts.Device;
  c.Inode = facts.Inode;
  if (mode == ChannelMode::kTextInput && !c.Buffer) {
    c.Buffer = std::make_unique_for_overwrite<unsigned char[]>(kChannelBufferSize);
  }
  c.BufferStart = 0;
  c.BufferFill = 0;
  c.ReadIndex = 0;
  c.AtPhysicalEnd = false;
  c.Writing = false;
  c.Decoding = false;
  c.Kept = nullptr;
  c.CreatedByOpen = false;
  // A random channel's bytes go to their positions, a text output's to the
  // file's own.
  if (writable) c.Out.Attach(file, mode == ChannelMode::kRandom ? 0 : -1, c.Regular);
}

}  // namespace

void Attach(Channel& c, SystemFile file, ChannelMode mode, bool writable, Operation operation, Site site) {
  FileFacts facts;
  if (int error = FactsOfOpenedFile(file, facts); error != 0) {
    CloseFile(file);
    FailWithError(error, "", operation, site);
  }
  AttachAs(c, file, mode, writable, facts);
}

void AttachSink(Channel& c, SystemFile file, ChannelMode mode, const FileFacts& facts, std::string* kept) {
  AttachAs(c, file, mode, false, facts);
  c.Writable = true;
  c.Kept = kept;
  c.Out.AttachSink(kept);
}

void AttachImaginedInput(Channel& c, const FileFacts& facts, std::string* kept) {
  AttachAs(c, kNoFile, ChannelMode::kTextInput, false, facts);
  c.Kept = kept;
}

namespace {

// The last part of a name or a change's key, in lower case (A-Z).
std::string LastPartLower(std::string_view name) {
  std::size_t separator = name.find_last_of("/\\");
  return LowerCase(separator == std::string_view::npos ? name : name.substr(separator + 1));
}

bool Wanted(const LookOnlyFiles& looking, std::string_view key) {
  return !looking.Planned || looking.Wanted.contains(LastPartLower(key));
}

}  // namespace

void StartKeeping(const LookOnlyFiles& looking, std::string_view key, LookOnlyFiles::Change& change) {
  change.Bytes.clear();
  change.Keeps = Wanted(looking, key);
}

void WantReadLater(ChannelTable& table, std::string_view dos_name) {
  if (table.Looking.IsCheck) table.Looking.Wanted.insert(LastPartLower(dos_name));
}

// The files that no told name may read give their bytes up, and the
// channels that write them write them no more.
void KeepOnlyWanted(ChannelTable& table) {
  LookOnlyFiles& looking = table.Looking;
  looking.Planned = true;
  for (auto& [key, change] : looking.Changes) {
    if (!change.Keeps || Wanted(looking, key)) continue;
    for (Channel& c : table.Channels) {
      if (c.Kept != &change.Bytes) continue;
      c.Kept = nullptr;
      c.Out.KeepNoMore();
    }
    change.Keeps = false;
    std::string().swap(change.Bytes);
  }
}

namespace {

void FailOn(int error, Operation operation, Site site) {
  if (error != 0) FailWithError(error, "", operation, site);
}

Channel& OpenChannelAt(ChannelTable& table, int channel, Operation operation, Site site) {
  Channel& c = ChannelAt(table, channel, operation, site);
  if (c.Mode == ChannelMode::kClosed) Fail(kFailBadFileName, operation, site);
  return c;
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

// A channel closed: its file, unless it has none (a file that a table that
// only looks imagines).
int CloseUnlessImagined(SystemFile file) { return file == kNoFile ? 0 : CloseFile(file); }

void ResetChannel(Channel& c) {
  c.Mode = ChannelMode::kClosed;
  c.Descriptor = kNoFile;
  c.BufferFill = 0;
  c.ReadIndex = 0;
  c.Writing = false;
  c.Out.Detach();
  c.Decoding = false;
  c.Kept = nullptr;
  c.CreatedByOpen = false;
}

// Reads up to size bytes of the channel's file at offset: the bytes kept
// for a file that a table that only looks imagines (none kept: empty).
int ReadChannelAt(Channel& c, unsigned char* bytes, std::size_t size, std::int64_t offset, std::size_t& got) {
  if (c.Descriptor != kNoFile) return ReadFileAt(c.Descriptor, bytes, size, offset, got);
  got = 0;
  if (c.Kept == nullptr || offset < 0 || static_cast<std::uint64_t>(offset) >= c.Kept->size()) return 0;
  got = std::min(size, c.Kept->size() - static_cast<std::size_t>(offset));
  std::memcpy(bytes, c.Kept->data() + offset, got);
  return 0;
}

// A text input's next bytes, at the file's position; an imagined file
// keeps no position, so the caller tells it.
int ReadChannelOn(Channel& c, unsigned char* bytes, std::size_t size, std::int64_t offset, std::size_t& got) {
  if (c.Descriptor != kNoFile) return ReadFileOn(c.Descriptor, bytes, size, got);
  return ReadChannelAt(c, bytes, size, offset, got);
}

constexpr std::size_t kRawPieceSize = 64 * 1024;

// A decoding channel: the next bytes of the text into Buffer, after
// BufferStart + BufferFill; none at the file's end. A random channel reads
// the file at its own offsets, a text input at the file's position.
void FillDecodedBuffer(ChannelTable& table, Channel& c, Operation operation, Site site) {
  c.BufferStart += static_cast<std::int64_t>(c.BufferFill);
  c.BufferFill = 0;
  while (c.DecodedTaken == c.Decoded.size()) {
    if (c.RawAtEnd) return;
    c.Decoded.clear();
    c.DecodedTaken = 0;
    WriteOutSameFile(table, c, operation, site);
    c.Raw.resize(kRawPieceSize);
    auto* raw = reinterpret_cast<unsigned char*>(c.Raw.data());
    std::size_t got = 0;
    int error = c.Mode == ChannelMode::kRandom ? ReadChannelAt(c, raw, kRawPieceSize, c.RawOffset, got)
                                               : ReadChannelOn(c, raw, kRawPieceSize, c.RawOffset, got);
    FailOn(error, operation, site);
    if (got == 0) {
      c.RawAtEnd = true;
      FinishText(c.Decoder, c.Decoded);
    } else {
      c.RawOffset += static_cast<std::int64_t>(got);
      DecodeText(c.Decoder, std::string_view(c.Raw.data(), got), c.Decoded);
    }
  }
  if (!c.Buffer) c.Buffer = std::make_unique_for_overwrite<unsigned char[]>(kChannelBufferSize);
  std::size_t count = std::min(kChannelBufferSize, c.Decoded.size() - c.DecodedTaken);
  std::memcpy(c.Buffer.get(), c.Decoded.data() + c.DecodedTaken, count);
  c.DecodedTaken += count;
  c.BufferFill = count;
}

void StartDecoding(Channel& c) {
  TextDecoder fresh;
  fresh.Order = c.Decoder.Order;
  fresh.Form = c.Decoder.Form;
  c.Decoder = fresh;
  c.RawOffset = 0;
  c.RawAtEnd = false;
  c.Decoded.clear();
  c.DecodedTaken = 0;
  c.BufferStart = 0;
  c.BufferFill = 0;
}

// A random channel that decodes: the text is read forward to offset, from
// the file's start again when offset lies before the buffer.
void ReadDecodedAt(ChannelTable& table, Channel& c, std::int64_t offset, Site site) {
  if (offset < c.BufferStart) StartDecoding(c);
  while (offset >= c.BufferStart + static_cast<std::int64_t>(c.BufferFill)) {
    FillDecodedBuffer(table, c, kOpReadByte, site);
    if (c.BufferFill == 0) Fail(kFailPastEnd, kOpReadByte, site);
  }
}

// Text input: makes sure a byte is ready in the buffer, past a byte-order
// mark at the very start of the file; false at the physical end.
bool FillTextBuffer(ChannelTable& table, Channel& c, Site site) {
  while (c.ReadIndex >= c.BufferFill) {
    if (c.AtPhysicalEnd) return false;
    std::size_t got = 0;
    if (c.Decoding) {
      FillDecodedBuffer(table, c, kOpReadLine, site);
      got = c.BufferFill;
    } else {
      WriteOutSameFile(table, c, kOpReadLine, site);
      c.BufferStart += static_cast<std::int64_t>(c.BufferFill);
      FailOn(ReadChannelOn(c, c.Buffer.get(), kChannelBufferSize, c.BufferStart, got), kOpReadLine, site);
      c.BufferFill = got;
    }
    c.ReadIndex = 0;
    if (got == 0) c.AtPhysicalEnd = true;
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
  if (c.Decoding) return ReadDecodedAt(table, c, offset, site);
  WriteOutSameFile(table, c, kOpReadByte, site);
  c.Writing = false;
  if (!c.Buffer) c.Buffer = std::make_unique_for_overwrite<unsigned char[]>(kChannelBufferSize);
  std::size_t got = 0;
  FailOn(ReadChannelAt(c, c.Buffer.get(), kChannelBufferSize, offset, got), kOpReadByte, site);
  c.BufferStart = offset;
  c.BufferFill = got;
  if (got == 0) Fail(kFailPastEnd, kOpReadByte, site);
}

std::size_t WriteThroughSystem(Channel& c, std::int64_t offset, std::string_view bytes,
                               Site site) {
  if (c.Mode != ChannelMode::kRandom) Fail(kFailBadFileName, kOpWriteByte, site);
  if (!c.Writable) Fail(kFailDeviceIo, kOpWriteByte, site);  // a file opened for reading alone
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

void OpenRandom(ChannelTable& table, int channel, std::string_view name, NameKind kind, Site site) {
  OpenRandomChannel(table, channel, name, kind, site);
}

bool OpenForPresenceTest(ChannelTable& table, int channel, std::string_view name, NameKind kind,
                         Site site) {
  return OpenRandomChannel(table, channel, name, kind, site);
}

std::int64_t FileLength(ChannelTable& table, int channel, Site site) {
  Channel& c = OpenChannelAt(table, channel, kOpFileLength, site);
  WriteOutSameFile(table, c, kOpFileLength, site);
  // A file that a table that only looks imagines.
  if (c.Descriptor == kNoFile) return c.Kept == nullptr ? 0 : static_cast<std::int64_t>(c.Kept->size());
  FileFacts facts;
  FailOn(FactsOfFile(c.Descriptor, facts), kOpFileLength, site);
  return facts.Length;
}

FileForm ReadFileForm(ChannelTable& table, int channel, std::int64_t length, FileFormReader::Kind kind,
                      Site site) {
  FileFormReader reader;
  StartFileForm(reader, kind, {});
  for (std::int64_t position = 1; position <= length;) {
    std::string_view bytes = ReadBufferedBytesAt(table, channel, position, site);
    auto left = static_cast<std::uint64_t>(length - position + 1);
    if (bytes.size() > left) bytes = bytes.substr(0, static_cast<std::size_t>(left));
    // The first piece tells UTF-16: a channel's buffer holds more than its look.
    if (position == 1) StartFileForm(reader, kind, bytes.substr(0, kUtf16LookBytes));
    ReadFileFormPiece(reader, bytes);
    position += static_cast<std::int64_t>(bytes.size());
  }
  return FinishFileForm(reader);
}

void ReadAsSaved(ChannelTable& table, int channel, const FileForm& form) {
  Channel& c = table.Channels[channel];
  if (form.AsItStands()) return;
  c.Decoding = true;
  c.Decoder = TextDecoder{};
  c.Decoder.Order = form.Order;
  c.Decoder.Form = form.Form;
  StartDecoding(c);
  c.ReadIndex = 0;
  c.AtPhysicalEnd = false;
}

bool OpensImaginedFile(const ChannelTable& table, int channel) {
  if (channel < 0 || channel >= kChannelCount) return false;
  const Channel& c = table.Channels[channel];
  return table.Looking.IsCheck && c.Mode != ChannelMode::kClosed && c.CreatedByOpen;
}

bool HoldSameFile(const ChannelTable& table, int channel, int other) {
  if (channel < 0 || channel >= kChannelCount || other < 0 || other >= kChannelCount) return false;
  const Channel& a = table.Channels[channel];
  const Channel& b = table.Channels[other];
  return a.Mode != ChannelMode::kClosed && b.Mode != ChannelMode::kClosed && a.Device == b.Device &&
         a.Inode == b.Inode;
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
// Text input, just past a CR: the LF after it, if one comes (CR NUL LF is
// one line end as well).
void ReadLineFeedAfterCr(ChannelTable& table, Channel& c, Site site) {
  if (FillTextBufferPastNul(table, c, site) && c.Buffer[c.ReadIndex] == 10) ++c.ReadIndex;
}

bool NextLineByte(ChannelTable& table, Channel& c, Site site, unsigned char& byte) {
  if (!FillTextBufferPastNul(table, c, site)) return false;
  byte = c.Buffer[c.ReadIndex];
  if (byte == 26) return false;
  ++c.ReadIndex;
  if (byte != 13) return true;
  ReadLineFeedAfterCr(table, c, site);
  return false;
}

}  // namespace

namespace {

// The first of the bytes `size` bytes from `begin` on that is `byte`, or
// `begin + size` for none.
const unsigned char* FindByte(const unsigned char* begin, std::size_t size, unsigned char byte) {
  const void* found = std::memchr(begin, byte, size);
  return found == nullptr ? begin + size : static_cast<const unsigned char*>(found);
}

// The first CR or byte 26 of the bytes `size` bytes from `begin` on, or
// `begin + size` for none; FindLineStop the same with NUL as well. Each
// search ends at what the last found, so a line costs what it holds, not
// what the buffer holds after it.
const unsigned char* FindLineEnd(const unsigned char* begin, std::size_t size) {
  const unsigned char* end = FindByte(begin, size, 13);
  return FindByte(begin, static_cast<std::size_t>(end - begin), 26);
}

const unsigned char* FindLineStop(const unsigned char* begin, std::size_t size) {
  const unsigned char* end = FindLineEnd(begin, size);
  return FindByte(begin, static_cast<std::size_t>(end - begin), 0);
}

}  // namespace

// The line's bytes go over a run at a time, each run up to the next NUL,
// CR or byte 26 in the buffer.
bool ReadTextLinePart(ChannelTable& table, int channel, std::string& line, std::size_t most, Site site) {
  Channel& c = OpenChannelAt(table, channel, kOpReadLine, site);
  while (line.size() < most) {
    if (!FillTextBuffer(table, c, site)) return true;
    const unsigned char* begin = c.Buffer.get() + c.ReadIndex;
    std::size_t room = std::min(c.BufferFill - c.ReadIndex, most - line.size());
    auto run = static_cast<std::size_t>(FindLineStop(begin, room) - begin);
    line.append(reinterpret_cast<const char*>(begin), run);
    c.ReadIndex += run;
    if (run == room) continue;
    unsigned char stop = begin[run];
    if (stop == 26) return true;  // stays unread: the file is at its end
    ++c.ReadIndex;
    if (stop == 0) continue;  // a text reads as if its NULs were not there
    ReadLineFeedAfterCr(table, c, site);
    return true;
  }
  return false;
}

std::string ReadTextLine(ChannelTable& table, int channel, Site site) {
  std::string line;
  ReadTextLinePart(table, channel, line, std::string::npos, site);
  return line;
}

SkippedText SkipTextLine(ChannelTable& table, int channel, std::string_view watched, Site site) {
  Channel& c = OpenChannelAt(table, channel, kOpReadLine, site);
  SkippedText skipped;
  // The buffer is searched as a whole: a NUL, which a line drops, is none
  // of the bytes looked for.
  while (FillTextBuffer(table, c, site)) {
    const unsigned char* begin = c.Buffer.get() + c.ReadIndex;
    std::size_t size = c.BufferFill - c.ReadIndex;
    const unsigned char* end = FindLineEnd(begin, size);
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
  SystemFile file = c.Descriptor;
  ResetChannel(c);
  int close_error = CloseUnlessImagined(file);
  FailOn(write_error, kOpClose, site);
  FailOn(close_error, kOpClose, site);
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
    SystemFile file = c.Descriptor;
    ResetChannel(c);
    CloseUnlessImagined(file);
  }
}
