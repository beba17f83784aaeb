#ifndef TOMEDESK_PLATFORM_OUTPUT_BUFFER_H_
#define TOMEDESK_PLATFORM_OUTPUT_BUFFER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// The bytes on their way to one descriptor: an output channel's file or the
// console. They gather in a buffer that is handed to the system when it is
// full, flushed or closed. With Behind set, a full buffer goes to the
// writer thread while the run goes on in a spare one: the kernel's copying
// into the file cache no longer adds to the run's time. Each buffer has at
// most one hand-over with the thread, and the one thread writes the
// hand-overs of every buffer in the order they came: the bytes reach the
// system in the order the run wrote them, so a disk that fills up stops the
// same bytes of every file in every run.
//
// Every function that writes returns 0, or the errno of the write that the
// system refused. A refused write leaves a gap, so after it nothing more of
// the buffer is written: what it holds is dropped.

constexpr std::size_t kOutputBufferSize = 256 * 1024;
// The console's pieces stay whole: they gather past a full buffer into this
// much more room and go at the end of the piece that fills it, so that each
// console write ends where a piece does, as it always has.
constexpr std::size_t kWholePieceRoom = 64 * 1024;

struct OutputTicket;  // a hand-over to the writer thread, and the thread's answer
struct OutputTicketWait {
  void operator()(OutputTicket* ticket) const;  // waits for the bytes handed over
};

struct OutputBuffer {
  int Descriptor = -1;
  std::int64_t Start = -1;  // file offset of Bytes[0]; below 0 the descriptor's own position
  bool Behind = false;      // full buffers go to the writer thread
  bool Counted = true;      // a test build counts the writes (the console's are not)
  bool WholePieces = false; // the console's: handed over at a piece's end
  std::unique_ptr<unsigned char[]> Bytes;
  std::size_t Fill = 0;     // bytes not yet handed over
  std::unique_ptr<unsigned char[]> Spare;
  bool Handed = false;      // the writer thread has Spare, or its result is unread
  std::unique_ptr<OutputTicket, OutputTicketWait> Ticket;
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
// Append, yet without allocating: a buffer that has no bytes yet (memory
// ran out when it was to get them) writes them at once. A buffer whose
// spare cannot be had writes at once as well, so that a failure report
// never needs memory.
int AppendWithoutMemory(OutputBuffer& buffer, std::string_view bytes);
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
