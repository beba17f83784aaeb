#ifndef TOMEDESK_PLATFORM_CHANNEL_TABLE_H_
#define TOMEDESK_PLATFORM_CHANNEL_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/folder_listing.h"
#include "platform/folder_lock.h"
#include "platform/output_buffer.h"
#include "platform/system_files.h"
#include "text/code_page.h"
#include "text/text_forms.h"

// The platform's table of open files. The program names a channel by its
// number, from 0 to kChannelCount - 1; what a channel holds is the
// platform's own.
constexpr int kChannelCount = 10;

enum class ChannelMode { kClosed, kRandom, kTextInput, kTextOutput };

// One open file. Buffer holds the bytes read ahead (random and text input),
// Out the bytes not yet written (random and text output).
struct Channel {
  ChannelMode Mode = ChannelMode::kClosed;
  SystemFile Descriptor = kNoFile;
  bool Writable = false;         // a random channel that fell back to reading alone is not
  bool Regular = true;           // devices and pipes are written through, unbuffered
  // With Inode: "the same file", whatever the name's case (on Windows the
  // volume serial number and the file index).
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::unique_ptr<unsigned char[]> Buffer;
  std::int64_t BufferStart = 0;  // file offset (from 0) of Buffer[0]
  std::size_t BufferFill = 0;    // bytes valid
  std::size_t ReadIndex = 0;     // text input: next byte of Buffer
  bool AtPhysicalEnd = false;    // text input: nothing after the buffer
  // A random channel either reads or writes through its buffers, as a DOS
  // file buffer did: the first write after a read, and the first read after
  // a write, take the way through the system.
  bool Writing = false;
  OutputBuffer Out;
  // A file read as its program saved it (LF or CR line ends, UTF-16): its
  // bytes are decoded as they are read, and Buffer holds the text they
  // read as; positions and BufferStart count that text.
  bool Decoding = false;
  TextDecoder Decoder;
  std::int64_t RawOffset = 0;  // of the file's next byte to decode
  bool RawAtEnd = false;
  std::string Raw;             // the file's bytes being decoded
  std::string Decoded;         // text decoded but not yet in Buffer
  std::size_t DecodedTaken = 0;
  // In a table that only looks: the bytes of the imagined file the channel
  // holds (none when they are not kept), and whether this open imagined
  // its creation, the name being missing.
  std::string* Kept = nullptr;
  bool CreatedByOpen = false;
};

// A table that only looks, for a check that reads what a run reads and
// writes nothing (platform/files.h tells what each operation does then).
// The names the run would have created, emptied or deleted by now are
// kept, so that every later operation finds the folder as the run would,
// and so are the bytes the run would have written to a file it created or
// emptied, where a later name may read them.
struct LookOnlyFiles {
  bool IsCheck = false;  // the table serves a check (tomedesk --check)
  struct Change {
    bool Created = false;        // the run would have created or emptied the file; otherwise deleted the name
    std::uint64_t Inode = 0;     // a created file's stand-in for "the same file"
    bool Keeps = false;          // its bytes are kept
    std::string Bytes;           // what the run would have written to it
  };
  // By the path of the folder that really holds the name, and the name.
  std::unordered_map<std::string, Change> Changes;
  std::uint64_t Created = 0;
  // The last parts of the names that may be read later (the list's lines),
  // in lower case; until they are known (Planned), every file's bytes are
  // kept.
  bool Planned = false;
  std::unordered_set<std::string> Wanted;
  // The folder of the last key made, and the start of its keys.
  std::string KeyFolder, KeyPrefix;
};

struct ChannelTable {
  // The lock that keeps a second run out of the folder; declared first, so
  // that it goes last, after every channel's writer thread has written out.
  FolderLock Lock;
  std::array<Channel, kChannelCount> Channels;
  FolderListings Listings;  // the folders that case-blind lookups have read
  LookOnlyFiles Looking;
  // How the bytes of the names handed to the operations read: the coding of
  // the file that named them, which the driver sets (the settings' for the
  // list's name, the list's for the names in it). Windows is handed a name
  // in UTF-16 and so reads its characters; Linux takes the bytes.
  FileCoding NameCoding;
};

#endif  // TOMEDESK_PLATFORM_CHANNEL_TABLE_H_
