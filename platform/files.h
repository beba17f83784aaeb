#ifndef TOMEDESK_PLATFORM_FILES_H_
#define TOMEDESK_PLATFORM_FILES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/failure.h"
#include "text/text_forms.h"

// The DOS file operations of the program, served on Linux. Every operation
// that the system refuses ends the run: it throws RunFailure with the
// failure number its error maps to, the operation below as the first group
// of the location and the caller's site as the second. Channels are named
// by their numbers (0 to 9); names are used as written, except that every
// backslash becomes "/".
//
// A name that does not exist as written is looked up component by
// component without regard to the case of A-Z; a unique match is used.
// A name longer than 4,096 bytes is failure 64. A file that the run creates
// gets the name as written and the owner-write bit whatever the umask.
//
// Bytes are buffered underneath: every byte written before a failure is in
// its file once the failure report has closed the channels. Which
// operation reports a refused write, and what the file then holds, is told
// in docs/write_failures.md.

// A table that only looks (ChannelTable::Looking.IsCheck, for a check) reads
// what the run reads and changes nothing: each operation makes the checks
// the run's makes and fails where they fail, and foresees what the system
// would refuse: creating or deleting a name in a folder that the user may
// not write, opening for writing a file that the user may not write or
// that is a folder. Where the run would create or empty a file, nothing is
// created or emptied, and the file reads as the bytes the run would have
// written to it by then, which the table keeps in memory; where it would
// delete one, the file stays and later lookups no longer find it. Only
// the bytes of a file that a later name may read are kept (WantReadLater):
// the rest of what the run would write is dropped. A full disk cannot be
// foreseen.

struct ChannelTable;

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

constexpr std::size_t kChannelBufferSize = 256 * 1024;  // the bytes a channel reads ahead

// A listed name (settings, list) must be a regular file, or the run ends with 75.
enum class NameKind { kFixed, kListed };

// Opens for random access, creating a missing file with length 0; reading
// and writing, or reading alone when the file is read-only. A file that
// the run already holds open may be opened again. No file is created
// through a symbolic link: a name that is a link to nothing opens as an
// empty file, for reading alone, and neither the link nor its target is
// created.
void OpenRandom(ChannelTable& table, int channel, std::string_view name, NameKind kind, Site site);
// The presence test of a name: OpenRandom, whose result tells whether a
// file of the name exists afterwards; false for a link to nothing, since
// there is no file of the name to delete.
bool OpenForPresenceTest(ChannelTable& table, int channel, std::string_view name, NameKind kind,
                         Site site);
std::int64_t FileLength(ChannelTable& table, int channel, Site site);
// In a table that only looks: the channel's file is one that the run's
// open would have created, as it was missing.
bool OpensImaginedFile(const ChannelTable& table, int channel);
// Both channels are open on the same file, whatever the names they were
// opened by.
bool HoldSameFile(const ChannelTable& table, int channel, int other);
// The one-byte operations of the program, in runs. Positions count from 1.
// ReadBufferedBytesAt reads the byte at position (past the end: failure
// 62) and gives it with the bytes after it that the channel holds; the
// view is valid until the next operation. WriteBytesAt writes bytes from
// position on, each as a one-byte write would.
std::string_view ReadBufferedBytesAt(ChannelTable& table, int channel, std::int64_t position, Site site);
void WriteBytesAt(ChannelTable& table, int channel, std::int64_t position, std::string_view bytes,
                  Site site);

// Reads the file that a random channel holds, its first `length` bytes,
// once from its start, and tells how its program saved it: its line ends,
// UTF-16 or not, its code page, and the length of the text it reads as.
FileForm ReadFileForm(ChannelTable& table, int channel, std::int64_t length, FileFormReader::Kind kind,
                      Site site);
// From now on the channel (random or text input, not yet read) serves the
// text that a file of that form reads as; a file read as it stands is
// served as it is. Its positions and its reads count that text.
void ReadAsSaved(ChannelTable& table, int channel, const FileForm& form);

// Sequential text input by the program's line rules. NUL bytes are dropped
// first: the file reads as if they were not there. Then a line ends at CR,
// an LF right after that CR belongs to the line end (CR NUL LF too), an LF
// elsewhere is an ordinary byte, and a byte 26 or the physical end ends the
// file (a NUL after the last line end adds no line).
void OpenTextInput(ChannelTable& table, int channel, std::string_view name, NameKind kind,
                   Site site);
bool AtEndOfText(ChannelTable& table, int channel, Site site);
std::string ReadTextLine(ChannelTable& table, int channel, Site site);
// Reads on in the current line, so that a huge line need not be held:
// appends its bytes to `line` until the line ends (true; its line end is
// read) or `line` holds `most` bytes (false: more of the line may follow).
bool ReadTextLinePart(ChannelTable& table, int channel, std::string& line, std::size_t most, Site site);
// What the rest of a line held that SkipTextLine read past.
struct SkippedText {
  bool LineFeed = false;  // an LF, which ends no line
  char FirstWatched = 0;  // the first of the watched bytes, or 0 for none
  std::int64_t Bytes = 0; // the line's bytes read past (a NUL is none)
};
// Reads past the rest of the current line, holding none of it.
SkippedText SkipTextLine(ChannelTable& table, int channel, std::string_view watched, Site site);

// Creates, or empties, a file for text output. A file the run holds open
// fails with 55; one whose owner-write bit is off with 75.
void OpenTextOutput(ChannelTable& table, int channel, std::string_view name, NameKind kind, Site site);
// The pieces (string literals or any texts) one after the other and CR LF,
// as one line operation. A line past the text limit (32,767 bytes) ends the
// run with failure 5 at limit_site before the operation: none of it is
// written. WriteTextLine writes one text unchecked.
template <typename... Pieces>
void WriteLineOf(ChannelTable& table, int channel, Site limit_site, Site write_site, const Pieces&... pieces);
void WriteTextLine(ChannelTable& table, int channel, std::string_view text, Site site);

void FlushChannel(ChannelTable& table, int channel, Site site);
void CloseChannel(ChannelTable& table, int channel, Site site);
// Closes every open channel in channel order; the first refusal ends the run.
void CloseAllChannels(ChannelTable& table, Site site);
// The failure report's closing: writes out what the buffers hold and
// closes everything, ignoring every error.
void CloseAllQuietly(ChannelTable& table);

// A read-only file fails with 75, a file the run holds open with 55. A
// name that is a symbolic link loses the link itself, never its target.
void DeleteFile(ChannelTable& table, std::string_view name, NameKind kind, Site site);

// In a table that only looks: the run may read the name later. Once every
// such name is told (KeepOnlyWanted), a file that the run writes keeps its
// bytes only when a told name ends in its name, in any letter case; until
// then every file does.
void WantReadLater(ChannelTable& table, std::string_view dos_name);
void KeepOnlyWanted(ChannelTable& table);

// What a name from the settings or the list is on the system, for the
// hints at the end of a run; looked up as the run looks it up, without
// touching it.
// kNoDosName: on Windows, a name ending in a dot or a blank or holding one
// of <>:"|?*, which the system would take for another or refuses.
enum class NameNature { kMissing, kFile, kFolder, kDevice, kDanglingLink, kLinkLoop, kOther, kNoDosName };
struct NameFacts {
  NameNature Nature = NameNature::kMissing;
  std::string Path;        // the name as it stands on disk (the case-blind match), "/" its separator
  bool ReadOnly = false;   // the owner-write bit is off
  std::int64_t Length = 0;
  std::string Folder;      // the folder that really holds it; "" when unknown
  std::string LinkTarget;  // a symbolic link's target as it is written
  bool HeldByOther = false;  // another program holds it open without sharing it (Windows)
};
NameFacts InspectName(ChannelTable& table, std::string_view dos_name);
// Only the Path of InspectName's facts: "" for a name that no lookup takes.
std::string NameOnDisk(ChannelTable& table, std::string_view dos_name);

#include "platform/files_inline.h"

#endif  // TOMEDESK_PLATFORM_FILES_H_
