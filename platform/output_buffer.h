#ifndef TOMEDESK_PLATFORM_OUTPUT_BUFFER_H_
#define TOMEDESK_PLATFORM_OUTPUT_BUFFER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// The bytes on their way to one descriptor: an output channel's file or the
// console. They gather in a buffer that is handed to the system when it is
// full, flushed or closed. With Behind set, a full buffer goes to a writer
// thread of the buffer's own while the run goes on in a spare one: the
// kernel's copying into the file cache (about a quarter of a run) no longer
// adds to the run's time. At most one buffer is handed over at a time, so
// the bytes reach the descriptor in the order they were appended.
//
// Every function that writes returns 0, or the errno of the write that the
// system refused. A refused write leaves a gap, so after it nothing more of
// the buffer is written: what it holds is dropped.

constexpr std::size_t kOutputBufferSize = 256 * 1024;

struct OutputWriter;  // the writer thread and the bytes handed to it
struct OutputWriterStop {
  void operator()(OutputWriter* writer) const;  // waits for the bytes handed over
};

struct OutputBuffer {
  int Descriptor = -1;
  std::int64_t Start = -1;  // file offset of Bytes[0]; below 0 the descriptor's own position
  bool Behind = false;      // full buffers go to the writer thread
  bool Counted = true;      // a test build counts the writes (the console's are not)
  std::unique_ptr<unsigned char[]> Bytes;
  std::size_t Fill = 0;     // bytes not yet handed over
  std::unique_ptr<unsigned char[]> Spare;
  bool Handed = false;      // the writer thread has Spare, or its result is unread
  std::unique_ptr<OutputWriter, OutputWriterStop> Writer;
};

// Makes the buffer write to fd from start on, with nothing pending. The
// buffer must have nothing handed over.
void AttachOutput(OutputBuffer& buffer, int fd, std::int64_t start, bool behind);

// Room for size bytes behind the pending ones, which the caller fills; or
// nullptr when they do not fit.
inline unsigned char* AppendRoom(OutputBuffer& buffer, std::size_t size) {
  if (size > kOutputBufferSize - buffer.Fill) return nullptr;
  unsigned char* room = buffer.Bytes.get() + buffer.Fill;
  buffer.Fill += size;
  return room;
}

// Appends bytes, handing over every buffer they fill.
int Append(OutputBuffer& buffer, std::string_view bytes);
// Settles, then hands the pending bytes to the writer thread (Behind) or
// writes them at once; Start moves past them.
int HandOver(OutputBuffer& buffer);
// Waits until the bytes handed over are written.
int Settle(OutputBuffer& buffer);
// Everything pending reaches the system now: settles, then writes at once.
int WriteOut(OutputBuffer& buffer);

// The one write loop: size bytes at offset, or at the descriptor's own
// position for offset < 0. A write that the system cannot take at once
// (EAGAIN on a non-blocking descriptor) waits until it can and is retried.
// injected, from the fault counter, refuses the first call.
int WriteAll(int fd, const unsigned char* bytes, std::size_t size, std::int64_t offset, int injected = 0);

#endif  // TOMEDESK_PLATFORM_OUTPUT_BUFFER_H_
