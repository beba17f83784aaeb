#ifndef TOMEDESK_STATE_CHANNEL_TABLE_H_
#define TOMEDESK_STATE_CHANNEL_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/folder_listing.h"
#include "platform/folder_lock.h"
#include "platform/write_behind.h"

// The numbered file channels of a run. The number tells which file a
// channel holds:
constexpr int kExportChannel = 1;     // the current export (first the settings file)
constexpr int kUploadChannel = 2;     // the current upload file
constexpr int kIndexChannel = 7;      // "bookindx.htm"
constexpr int kLinkListChannel = 8;   // "booklink.lin"
constexpr int kListChannel = 9;       // the list file
constexpr int kChannelCount = 10;

enum class ChannelMode { kClosed, kRandom, kTextInput, kTextOutput };

// One open file. The platform layer buffers underneath the one-byte and
// one-line operations; Buffer holds either read-ahead bytes (random and
// text input) or bytes not yet written (random and text output).
struct Channel {
  ChannelMode Mode = ChannelMode::kClosed;
  int Descriptor = -1;
  bool Writable = false;         // a random channel that fell back to reading alone is not
  bool Regular = true;           // devices and pipes are written through, unbuffered
  std::uint64_t Device = 0;      // with Inode: "the same file", whatever the name's case
  std::uint64_t Inode = 0;
  std::unique_ptr<unsigned char[]> Buffer;
  std::int64_t BufferStart = 0;  // file offset (from 0) of Buffer[0]
  std::size_t BufferFill = 0;    // bytes valid (reading) or pending (writing)
  std::size_t ReadIndex = 0;     // text input: next byte of Buffer
  bool Dirty = false;            // Buffer holds bytes not yet written
  // A full buffer of a regular file goes to the writer thread and the
  // channel goes on in Spare; the two swap at every hand-over.
  std::unique_ptr<unsigned char[]> Spare;
  bool Handed = false;           // the writer thread has Spare, or its result is unread
  bool AtPhysicalEnd = false;    // text input: nothing after the buffer
};

struct ChannelTable {
  // The lock that keeps a second run out of the folder; declared first, so
  // that it goes last, after the writer thread has written everything.
  FolderLock Lock;
  std::array<Channel, kChannelCount> Channels;
  WriteBehindThread Writer;  // writes the full buffers of regular files
  FolderListings Listings;   // the folders that case-blind lookups have read
};

#endif  // TOMEDESK_STATE_CHANNEL_TABLE_H_
