#ifndef TOMEDESK_PLATFORM_WRITE_BEHIND_H_
#define TOMEDESK_PLATFORM_WRITE_BEHIND_H_

#include <cstddef>
#include <cstdint>
#include <memory>

// The kernel's share of a run is about a quarter of it: copying the bytes
// into the file cache. A writer thread does that for full buffers while the
// run goes on with the next one. Each slot (a file channel; the console has
// a thread of its own) has at most one buffer handed over, so its bytes
// reach the file in the order they were written.
struct WriteBehind;
struct WriteBehindStop {
  void operator()(WriteBehind* writer) const;  // waits for every handed buffer
};
using WriteBehindThread = std::unique_ptr<WriteBehind, WriteBehindStop>;

constexpr int kWriteBehindSlots = 10;  // as many as file channels

// Writes size bytes at offset (or at the descriptor's own position for
// offset < 0); false with errno set when the system refuses.
bool WriteAll(int fd, const unsigned char* bytes, std::size_t size, std::int64_t offset);

// Hands bytes to the thread, starting it on first use. The slot must have
// nothing handed over; the bytes stay untouched until AwaitWritten. Where
// the system gives no thread, the bytes are written at once.
void HandToWriter(WriteBehindThread& writer, int slot, int fd, const unsigned char* bytes,
                  std::size_t size, std::int64_t offset);
// Waits until the slot's bytes are written: 0, or the errno of the refusal.
int AwaitWritten(WriteBehindThread& writer, int slot);

#endif  // TOMEDESK_PLATFORM_WRITE_BEHIND_H_
