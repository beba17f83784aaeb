#ifndef TOMEDESK_PLATFORM_OUTPUT_BUFFER_H_
#define TOMEDESK_PLATFORM_OUTPUT_BUFFER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system_files.h"

// The bytes on their way to one descriptor: an output channel's file or the
// console. They gather in a buffer that is handed to the system when it is
// full, flushed or closed. A buffer attached to write behind the run hands
// a full buffer to the writer thread and goes on in a spare one, so that
// the kernel's copying into the file cache runs beside the run, not in it.
// Each buffer has at most one hand-over with the thread, and the one thread
// writes the hand-overs of every buffer in the order they came: the bytes
// reach the system in the order the run wrote them, so a disk that fills up
// stops the same bytes of every file in every run.
//
// Every operation that writes returns 0, or the errno of the write that the
// system refused. A refused write leaves a gap, so after it nothing more of
// the buffer is written: what it holds is dropped. When a refusal behind
// the run comes back is told in docs/write_failures.md.

constexpr std::size_t kOutputBufferSize = 256 * 1024;
// The console's pieces stay whole: they gather past a full buffer into this
// much more room and go at the end of the piece that fills it, so that each
// console write ends where a piece does.
constexpr std::size_t kWholePieceRoom = 64 * 1024;

struct WriteCall;     // platform/write_call.h
struct OutputTicket;  // a hand-over to the writer thread, and the thread's answer
struct OutputTicketWait {
  void operator()(OutputTicket* ticket) const;  // waits for the bytes handed over
};

class OutputBuffer {
 public:
  // A file's buffer, attached when its file is opened: its writes are
  // counted by a test build's fault counter. The console's: standard output
  //  from the start, not counted (a refused console write
  // cannot be reported), and its pieces stay whole.
  enum class Use { kFile, kConsole };
  explicit OutputBuffer(Use use = Use::kFile);

  // Makes the buffer write to fd from offset start on (below 0: at the
  // descriptor's own position), its full buffers behind the run or at once,
  // with nothing pending. Nothing may be handed over.
  void Attach(SystemFile fd, std::int64_t start, bool behind);
  // Makes the buffer a sink, for a check that writes no file: it takes
  // bytes as a file's buffer does, and whatever it would write is dropped,
  // without a system call, or put at its offset into *kept (the file as a
  // check imagines it), which must outlive the buffer's use.
  void AttachSink(std::string* kept = nullptr);
  // A sink drops its bytes from now on.
  void KeepNoMore() { kept_ = nullptr; }
  // Forgets the descriptor and what is pending; its memory stays for the
  // next Attach.
  void Detach();
  // Takes over the memory of from, which holds nothing pending.
  void TakeMemoryOf(OutputBuffer& from);

  // Bytes pending, or handed to the writer thread and not yet answered.
  bool HoldsBytes() const { return fill_ != 0 || handed_; }
  bool HandedOver() const { return handed_; }
  std::size_t Pending() const { return fill_; }
  // The file offset of the byte that would follow the pending ones.
  std::int64_t NextOffset() const { return start_ + static_cast<std::int64_t>(fill_); }
  // Where the pending bytes of a buffer that holds none will go.
  void MoveTo(std::int64_t offset) { start_ = offset; }

  // The fast way in: room for size more pending bytes, which the caller
  // fills; nullptr when they do not fit. RoomLeft of them always do.
  std::size_t RoomLeft() const { return kOutputBufferSize - fill_; }
  unsigned char* Room(std::size_t size) {
    if (size > RoomLeft()) return nullptr;
    unsigned char* room = bytes_.get() + fill_;
    fill_ += size;
    return room;
  }
  // Appends bytes, handing over every buffer they fill.
  int Append(std::string_view bytes);
  // Append, yet without allocating: a buffer that has no memory yet (it ran
  // out when the buffer was to get it) writes the bytes at once. A buffer
  // whose spare cannot be had writes at once as well, so that a failure
  // report never needs memory.
  int AppendWithoutMemory(std::string_view bytes);

  // Hands the pending bytes to the writer thread, or writes them at once
  // when the buffer does not write behind; the answer to the hand-over
  // before comes first.
  int HandOver();
  // Everything pending and handed over reaches the system now.
  int WriteOut();
  // Bytes of a device, written at offset at once, outside the buffer, which
  // holds nothing pending; the buffer goes on after them.
  int WriteThrough(std::int64_t offset, std::string_view bytes);

 private:
  WriteCall Ask(const unsigned char* bytes, std::size_t size, std::int64_t offset) const;
  int Settle();
  std::size_t TakePending(std::int64_t& offset);
  int WritePendingNow();
  void HandToWriter(std::size_t size, std::int64_t offset);
  std::unique_ptr<unsigned char[]> NewBytes() const;
  std::unique_ptr<unsigned char[]> NewSpare() const;  // none when memory has run out

  const bool counted_;
  const bool whole_pieces_;
  bool sink_ = false;
  std::string* kept_ = nullptr;  // where a sink puts its bytes, or none
  SystemFile descriptor_ = kNoFile;
  std::int64_t start_ = -1;  // file offset of bytes_[0]; below 0 the descriptor's own position
  bool behind_ = false;      // full buffers go to the writer thread
  std::unique_ptr<unsigned char[]> bytes_;
  std::size_t fill_ = 0;     // bytes not yet handed over
  std::unique_ptr<unsigned char[]> spare_;
  bool handed_ = false;      // the writer thread has spare_, or its answer is unread
  std::unique_ptr<OutputTicket, OutputTicketWait> ticket_;
};

// The one write loop: size bytes at offset, or at the descriptor's own
// position for offset < 0. A write that the system cannot take at once
// (EAGAIN on a non-blocking descriptor) waits until it can and is retried.
// Not counted: the answer to --help and the hints go this way.
int WriteAll(SystemFile fd, const unsigned char* bytes, std::size_t size, std::int64_t offset);

#endif  // TOMEDESK_PLATFORM_OUTPUT_BUFFER_H_
