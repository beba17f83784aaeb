#ifndef TOMEDESK_PLATFORM_FILES_INLINE_H_
#define TOMEDESK_PLATFORM_FILES_INLINE_H_

// The fast paths of platform/files.h. The byte operations run for every
// field of an export and the line operations for every line of the pages,
// so bytes that the buffer holds, or that extend what it holds, cost a
// compare and a copy here; the functions declared below do everything
// else, out of line. Include platform/files.h, not this file.

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/channel_table.h"
#include "platform/output_buffer.h"
#include "text/byte_text.h"

// Reads from offset into the buffer, or fails.
void ReadThroughSystem(ChannelTable& table, Channel& c, std::int64_t offset, Site site);
// Writes the first bytes from offset on where the buffer cannot take them
// as they come: returns how many were taken, perhaps none (then the buffer
// has room for the next).
std::size_t WriteThroughSystem(Channel& c, std::int64_t offset, std::string_view bytes,
                               Site site);
// A line that does not fit behind the buffered bytes, or goes to a channel
// that is not a regular text output: every check, and the write.
void WriteLineThroughSystem(ChannelTable& table, int channel, std::span<const std::string_view> pieces,
                            Site site);

inline std::string_view ReadBufferedBytesAt(ChannelTable& table, int channel, std::int64_t position,
                                            Site site) {
  Channel& c = table.Channels[channel];
  std::int64_t offset = position - 1;
  if (c.Writing || offset < c.BufferStart || offset >= c.BufferStart + static_cast<std::int64_t>(c.BufferFill)) {
    ReadThroughSystem(table, c, offset, site);  // the buffer starts at offset now
  }
  auto first = static_cast<std::size_t>(offset - c.BufferStart);
  return {reinterpret_cast<const char*>(c.Buffer.get()) + first, c.BufferFill - first};
}

inline void WriteBytesAt(ChannelTable& table, int channel, std::int64_t position, std::string_view bytes,
                         Site site) {
  Channel& c = table.Channels[channel];
  std::int64_t offset = position - 1;
  while (!bytes.empty()) {
    std::size_t count = 0;
    if (c.Writing && offset == c.Out.NextOffset()) {
      count = std::min(bytes.size(), c.Out.RoomLeft());
      std::memcpy(c.Out.Room(count), bytes.data(), count);
    }
    if (count == 0) count = WriteThroughSystem(c, offset, bytes, site);
    bytes.remove_prefix(count);
    offset += static_cast<std::int64_t>(count);
  }
}

// The pieces of a line: a string literal, whose length the compiler knows
// and which is copied by fixed moves, or any text.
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

[[gnu::always_inline]] inline unsigned char* CopyPiece(unsigned char* out, std::string_view piece) {
  if (!piece.empty()) std::memcpy(out, piece.data(), piece.size());  // an empty view may have no data
  return out + piece.size();
}

// Room for a line of size bytes behind the buffered ones of a regular text
// output; nullptr when the line must take the way through the system.
inline unsigned char* LineRoom(ChannelTable& table, int channel, std::size_t size) {
  if (channel < 0 || channel >= kChannelCount) return nullptr;
  Channel& c = table.Channels[channel];
  if (c.Mode != ChannelMode::kTextOutput || !c.Regular) return nullptr;
  return c.Out.Room(size);
}

// The one line writer: each piece is copied by code of its own, so a
// literal costs a few fixed moves and a text one call of memcpy. length is
// the pieces' bytes together.
template <typename... Pieces>
[[gnu::always_inline]] inline void PutLine(ChannelTable& table, int channel, Site site, std::size_t length,
                                           const Pieces&... pieces) {
  if (unsigned char* out = LineRoom(table, channel, length + 2)) {
    ((out = CopyPiece(out, pieces)), ...);
    out[0] = '\r';
    out[1] = '\n';
    return;
  }
  const std::string_view views[] = {std::string_view(pieces)...};
  WriteLineThroughSystem(table, channel, views, site);
}

template <typename... Pieces>
inline void WriteLineOf(ChannelTable& table, int channel, Site limit_site, Site write_site,
                        const Pieces&... pieces) {
  std::size_t length = (PieceSize(pieces) + ...);
  if (length > kMaxTextLength) FailTextLimit(limit_site);
  PutLine(table, channel, write_site, length, pieces...);
}

inline void WriteTextLine(ChannelTable& table, int channel, std::string_view text, Site site) {
  PutLine(table, channel, site, text.size(), text);
}

#endif  // TOMEDESK_PLATFORM_FILES_INLINE_H_
