#ifndef TOMEDESK_PLATFORM_SYSTEM_FILES_H_
#define TOMEDESK_PLATFORM_SYSTEM_FILES_H_

#include <cstddef>
#include <cstdint>

// What the channels, buffers and the console ask of the system, served by
// each system's part of the platform (platform/linux/, platform/windows/).
// A file is the system's own: a descriptor on Linux, a handle on Windows.
// Every call returns 0, or the system's error number (errno on Linux, the
// last error on Windows), which FailureNumberOf (platform/files.h) maps.

using SystemFile = std::intptr_t;
constexpr SystemFile kNoFile = -1;

// What the channels need to know of an open file.
struct FileFacts {
  bool Regular = true;  // a device or a pipe is written through, unbuffered
  std::uint64_t Device = 0;  // with Inode: the same file, whatever its name
  std::uint64_t Inode = 0;
  std::int64_t Length = 0;   // of a regular file; 0 for anything else
};
int FactsOfFile(SystemFile file, FileFacts& facts);
// The same for a file just opened, which the Linux part opens without
// waiting (a FIFO with no writer would hold the open): a file that is no
// regular file waits from now on, as reads and writes of it must.
int FactsOfOpenedFile(SystemFile file, FileFacts& facts);

// Reads up to size bytes at the file's own position, or at offset: got
// is 0 at the end of the file.
int ReadFileOn(SystemFile file, unsigned char* bytes, std::size_t size, std::size_t& got);
int ReadFileAt(SystemFile file, unsigned char* bytes, std::size_t size, std::int64_t offset,
               std::size_t& got);
// The file is closed whatever the answer.
int CloseFile(SystemFile file);

// Standard output and standard error.
SystemFile StandardOutputFile();
SystemFile StandardErrorFile();

#endif  // TOMEDESK_PLATFORM_SYSTEM_FILES_H_
