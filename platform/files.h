#ifndef TOMEDESK_PLATFORM_FILES_H_
#define TOMEDESK_PLATFORM_FILES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "state/channel_table.h"
#include "text/failure.h"

// The DOS file operations of the program, served on Linux. Every
// operation that the system refuses ends the run: it throws RunFailure
// with the failure number its error maps to, the operation below as the
// first group of the location and the caller's site as the second.
//
// Names are used as written, except that every backslash becomes "/".
// A name that does not exist as written is looked up component by
// component without regard to the case of A-Z; a unique match is used.
//
// Bytes are buffered underneath the one-byte and one-line operations;
// every byte written before a failure is in its file once the failure
// report has closed the channels.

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

// Where a name comes from. A name from the settings or the list (the list
// file, the exports, their upload files) must be a regular file: a
// directory, device, pipe or socket ends the run with failure 75 before
// anything is done to it. Fixed names are opened as the system gives them.
enum class NameKind { kFixed, kListed };

// Opens for random access, creating a missing file with length 0; reading
// and writing, or reading alone when the file is read-only. A file that
// the run already holds open may be opened again.
void OpenRandom(ChannelTable& table, int channel, std::string_view name, NameKind kind, Site site);
std::int64_t FileLength(ChannelTable& table, int channel, Site site);
// Positions count from 1. A read past the end is failure 62.
unsigned char ReadByteAt(ChannelTable& table, int channel, std::int64_t position, Site site);
void WriteByteAt(ChannelTable& table, int channel, std::int64_t position, unsigned char byte,
                 Site site);

// Sequential text input by the program's line rules: a line ends at CR,
// an LF right after that CR belongs to the line end, an LF elsewhere is
// an ordinary byte, NUL bytes are dropped, and a byte 26 or the physical
// end ends the file.
void OpenTextInput(ChannelTable& table, int channel, std::string_view name, NameKind kind,
                   Site site);
bool AtEndOfText(ChannelTable& table, int channel, Site site);
std::string ReadTextLine(ChannelTable& table, int channel, Site site);

// Creates, or empties, a file for text output. A file the run holds open
// fails with 55; one whose owner-write bit is off with 75.
void OpenTextOutput(ChannelTable& table, int channel, std::string_view name, NameKind kind,
                    Site site);
// Writes text followed by CR LF.
void WriteTextLine(ChannelTable& table, int channel, std::string_view text, Site site);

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

#endif  // TOMEDESK_PLATFORM_FILES_H_
