#ifndef TOMEDESK_PLATFORM_FILES_H_
#define TOMEDESK_PLATFORM_FILES_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "platform/fault_hook.h"
#include "state/channel_table.h"
#include "text/byte_text.h"
#include "text/failure.h"

// The DOS file operations of the program, served on Linux. Every
// operation that the system refuses ends the run: it throws RunFailure
// with the failure number its error maps to, the operation below as the
// first group of the location and the caller's site as the second.
//
// Names are used as written, except that every backslash becomes "/".
// A name that does not exist as written is looked up component by
// component without regard to the case of A-Z; a unique match is used.
// A name longer than 4,096 bytes is failure 64. A file that the run creates
// gets the name as written and the owner-write bit whatever the umask.
//
// Bytes are buffered underneath the one-byte and one-line operations;
// every byte written before a failure is in its file once the failure
// report has closed the channels. A full buffer of a regular file is
// written by a thread of its own while the run goes on; when the system
// refuses it, the run ends at the channel's next hand-over, flush, close or
// read of the same file, and nothing of the channel is written after it.

constexpr Operation kOpOpenRandom = 0x0001;
constexpr Operation kOpFileLength = 0x0002;
constexpr Operation kOpReadByte = 0x0003;
constexpr Operation kOpWriteByte = 0x0004;
constexpr Operation kOpOpenTextInput = 0x0005;
constexpr Operation kOpReadLine = 0x0006;
constexpr Operation kOpOpenTextOutput = 0x0007;
constexpr Operation kOpWriteLine = 0x0008;
constexpr Operation kOpFlush = 0x0009;
constexpr Operation kOpClose = 0x000A;
constexpr Operation kOpDelete = 0x000B;
constexpr Operation kOpLock = 0x000C;  // the lock of the run's folder (platform/folder_lock.h)

// The failure number of an operating-system error; path is the name that
// the refused call was given (ENOENT is 76 when its folder is missing, 53
// when the file alone is).
int FailureNumberOf(int error, const std::string& path);

// Where a name comes from. A name from the settings or the list (the list
// file, the exports, their upload files) must be a regular file: a
// directory, device, pipe or socket ends the run with failure 75 before
// anything is done to it. Fixed names are opened as the system gives them.
enum class NameKind { kFixed, kListed };

// Opens for random access, creating a missing file with length 0; reading
// and writing, or reading alone when the file is read-only. A file that
// the run already holds open may be opened again.
void OpenRandom(ChannelTable& table, int channel, std::string_view name, NameKind kind, Site site);
// The presence test of a name: OpenRandom, except that it never creates a
// file through a symbolic link. A name that is a link to nothing counts as
// missing, yet neither the link nor its target is created: the channel then
// reads as an empty file, and the result is false, since there is no file
// of the name to delete. True when a file of the name exists afterwards.
bool OpenForPresenceTest(ChannelTable& table, int channel, std::string_view name, NameKind kind,
                         Site site);
std::int64_t FileLength(ChannelTable& table, int channel, Site site);
// Positions count from 1. A read past the end is failure 62.
inline unsigned char ReadByteAt(ChannelTable& table, int channel, std::int64_t position, Site site);
inline void WriteByteAt(ChannelTable& table, int channel, std::int64_t position, unsigned char byte,
                        Site site);
// The byte-run forms of the two: they read and write exactly what ReadByteAt
// and WriteByteAt would, byte for byte, with the same failures, but take
// every byte that the buffer holds (or has room for) in one step. A test
// build counts each byte as an operation of its own, so there a step is
// one byte.
//
// The bytes from position on that the channel holds, at least one: the
// first as ReadByteAt reads it, the rest the bytes after it that are read
// without the system. The view is valid until the next operation.
inline std::string_view ReadBufferedBytesAt(ChannelTable& table, int channel, std::int64_t position,
                                            Site site);
// Writes bytes from position on.
inline void WriteBytesAt(ChannelTable& table, int channel, std::int64_t position,
                         std::string_view bytes, Site site);

// Sequential text input by the program's line rules. NUL bytes are dropped
// first: the file reads as if they were not there. Then a line ends at CR,
// an LF right after that CR belongs to the line end (CR NUL LF too), an LF
// elsewhere is an ordinary byte, and a byte 26 or the physical end ends the
// file (a NUL after the last line end adds no line).
void OpenTextInput(ChannelTable& table, int channel, std::string_view name, NameKind kind,
                   Site site);
bool AtEndOfText(ChannelTable& table, int channel, Site site);
std::string ReadTextLine(ChannelTable& table, int channel, Site site);

// Creates, or empties, a file for text output. A file the run holds open
// fails with 55; one whose owner-write bit is off with 75.
void OpenTextOutput(ChannelTable& table, int channel, std::string_view name, NameKind kind,
                    Site site);
// Writes text followed by CR LF.
inline void WriteTextLine(ChannelTable& table, int channel, std::string_view text, Site site);
// Writes the pieces one after the other and CR LF as one line, one operation
// like WriteTextLine. A piece is a string literal or any text. A line past
// the text limit (32,767 bytes) ends the run with failure 5 at limit_site
// before the operation: none of it is written.
template <typename... Pieces>
inline void WriteLineOf(ChannelTable& table, int channel, Site limit_site, Site write_site,
                        const Pieces&... pieces);

// Hands every buffered byte of the channel to the system.
void FlushChannel(ChannelTable& table, int channel, Site site);
void CloseChannel(ChannelTable& table, int channel, Site site);
// Closes every open channel in channel order; the first refusal ends the run.
void CloseAllChannels(ChannelTable& table, Site site);
// The failure report's closing: writes out what the buffers hold and
// closes everything, ignoring every error.
void CloseAllQuietly(ChannelTable& table);

// Deletes a file. A read-only file fails with 75, a file the run holds
// open with 55; neither is changed.
void DeleteFile(ChannelTable& table, std::string_view name, NameKind kind, Site site);

// The bytes each channel buffers.
constexpr std::size_t kChannelBufferSize = 256 * 1024;

// The byte operations run for every byte of an export and the line
// operations for every line of the pages, so the bytes that the buffer
// holds, or that extend what it holds, cost a compare and a copy here; the
// functions below do everything else, out of line.

// A fault that a test build injected into a byte or line operation: a
// failure, except an end of file met by a write, which is ignored.
void MeetByteFault(int injected, Operation operation, Site site);
unsigned char ReadByteThroughSystem(ChannelTable& table, Channel& c, std::int64_t offset, Site site);
void WriteByteThroughSystem(ChannelTable& table, Channel& c, std::int64_t offset, unsigned char byte,
                            Site site);
// A line that does not fit behind the buffered bytes, or goes to a channel
// that is not a regular text output: every check, and the write.
void WriteLineThroughSystem(ChannelTable& table, int channel, std::span<const std::string_view> pieces,
                            std::size_t length, Site site);

// The most bytes one step of the byte-run forms takes: one where every byte
// is counted.
#ifdef TOMEDESK_FAULT_HOOK
constexpr std::size_t kBytesPerStep = 1;
#else
constexpr std::size_t kBytesPerStep = kChannelBufferSize;
#endif

inline std::string_view ReadBufferedBytesAt(ChannelTable& table, int channel, std::int64_t position,
                                            Site site) {
  if (int injected = CountOperation(kOpReadByte); injected != 0) {
    MeetByteFault(injected, kOpReadByte, site);
  }
  Channel& c = table.Channels[channel];
  std::int64_t offset = position - 1;
  if (c.Dirty || offset < c.BufferStart ||
      offset >= c.BufferStart + static_cast<std::int64_t>(c.BufferFill)) {
    ReadByteThroughSystem(table, c, offset, site);  // the buffer starts at offset now
  }
  auto first = static_cast<std::size_t>(offset - c.BufferStart);
  std::size_t count = c.BufferFill - first;
  if (count > kBytesPerStep) count = kBytesPerStep;
  return {reinterpret_cast<const char*>(c.Buffer.get()) + first, count};
}

inline void WriteBytesAt(ChannelTable& table, int channel, std::int64_t position,
                         std::string_view bytes, Site site) {
  while (!bytes.empty()) {
    if (int injected = CountOperation(kOpWriteByte); injected != 0) {
      MeetByteFault(injected, kOpWriteByte, site);
    }
    Channel& c = table.Channels[channel];
    std::int64_t offset = position - 1;
    std::size_t count = 1;
    if (c.Dirty && offset == c.BufferStart + static_cast<std::int64_t>(c.BufferFill) &&
        c.BufferFill < kChannelBufferSize) {
      count = std::min({bytes.size(), kChannelBufferSize - c.BufferFill, kBytesPerStep});
      std::memcpy(c.Buffer.get() + c.BufferFill, bytes.data(), count);
      c.BufferFill += count;
    } else {
      WriteByteThroughSystem(table, c, offset, static_cast<unsigned char>(bytes[0]), site);
    }
    bytes.remove_prefix(count);
    position += static_cast<std::int64_t>(count);
  }
}

// The one-byte forms are one-byte steps of the run forms.
inline unsigned char ReadByteAt(ChannelTable& table, int channel, std::int64_t position, Site site) {
  return static_cast<unsigned char>(ReadBufferedBytesAt(table, channel, position, site).front());
}

inline void WriteByteAt(ChannelTable& table, int channel, std::int64_t position, unsigned char byte,
                        Site site) {
  char text = static_cast<char>(byte);
  WriteBytesAt(table, channel, position, std::string_view(&text, 1), site);
}

// Copies a piece without a call: most pieces of a page line are a few bytes,
// so two overlapping moves of a fixed width do it.
[[gnu::always_inline]] inline unsigned char* CopyPiece(unsigned char* out, std::string_view piece) {
  const char* in = piece.data();
  std::size_t n = piece.size();
  if (n > 64) {
    std::memcpy(out, in, n);
  } else if (n > 32) {
    std::memcpy(out, in, 32);
    std::memcpy(out + n - 32, in + n - 32, 32);
  } else if (n >= 16) {
    std::memcpy(out, in, 16);
    std::memcpy(out + n - 16, in + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(out, in, 8);
    std::memcpy(out + n - 8, in + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(out, in, 4);
    std::memcpy(out + n - 4, in + n - 4, 4);
  } else if (n != 0) {
    out[0] = static_cast<unsigned char>(in[0]);
    out[n / 2] = static_cast<unsigned char>(in[n / 2]);
    out[n - 1] = static_cast<unsigned char>(in[n - 1]);
  }
  return out + n;
}

// Counts a line operation in a test build, then reserves room for a line
// of size bytes behind the buffered ones and puts its CR LF in place. The
// line's bytes go to the room returned; nullptr when the line must take the
// way through the system.
inline unsigned char* BufferedLineRoom(ChannelTable& table, int channel, std::size_t size, Site site) {
  if (int injected = CountOperation(kOpWriteLine); injected != 0) {
    MeetByteFault(injected, kOpWriteLine, site);
  }
  if (channel < 0 || channel >= kChannelCount) return nullptr;
  Channel& c = table.Channels[channel];
  if (c.Mode != ChannelMode::kTextOutput || !c.Regular || c.BufferFill + size > kChannelBufferSize) {
    return nullptr;
  }
  unsigned char* room = c.Buffer.get() + c.BufferFill;
  room[size - 2] = '\r';
  room[size - 1] = '\n';
  c.BufferFill += size;
  c.Dirty = true;
  return room;
}

// length is the bytes of the pieces together.
inline void WriteLinePieces(ChannelTable& table, int channel, std::span<const std::string_view> pieces,
                            std::size_t length, Site site) {
  if (unsigned char* out = BufferedLineRoom(table, channel, length + 2, site)) {
    for (std::string_view piece : pieces) out = CopyPiece(out, piece);
    return;
  }
  WriteLineThroughSystem(table, channel, pieces, length, site);
}

// The pieces of WriteLineOf: a string literal, whose length the compiler
// knows, or any text.
template <std::size_t N>
constexpr std::size_t PieceSize(const char (&)[N]) {
  return N - 1;
}
inline std::size_t PieceSize(std::string_view piece) { return piece.size(); }

template <std::size_t N>
[[gnu::always_inline]] inline unsigned char* CopyPiece(unsigned char* out, const char (&literal)[N]) {
  std::memcpy(out, literal, N - 1);
  return out + N - 1;
}

// Each piece is copied by code of its own, so a literal costs a few fixed
// moves.
template <typename... Pieces>
inline void WriteLineOf(ChannelTable& table, int channel, Site limit_site, Site write_site,
                        const Pieces&... pieces) {
  std::size_t length = (PieceSize(pieces) + ...);
  if (length > kMaxTextLength) FailTextLimit(limit_site);
  if (unsigned char* out = BufferedLineRoom(table, channel, length + 2, write_site)) {
    ((out = CopyPiece(out, pieces)), ...);
    return;
  }
  const std::string_view views[] = {std::string_view(pieces)...};
  WriteLineThroughSystem(table, channel, views, length, write_site);
}

inline void WriteTextLine(ChannelTable& table, int channel, std::string_view text, Site site) {
  WriteLinePieces(table, channel, std::span(&text, 1), text.size(), site);
}

#endif  // TOMEDESK_PLATFORM_FILES_H_
