#include "platform/output_buffer.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "platform/system_calls.h"

struct OutputTicket {
  int Descriptor = -1;
  const unsigned char* Bytes = nullptr;
  std::size_t Size = 0;
  std::int64_t Offset = -1;
  int Injected = 0;
  bool Busy = false;  // handed over and not yet written
  int Error = 0;      // the errno of a refused write
};

namespace {

// The one writer thread of the process and its queue of hand-overs, oldest
// first. It is never stopped: it waits for work while the process lives, so
// that no buffer outlives it, whatever the order in which objects go.
struct OutputWriter {
  std::mutex Lock;
  std::condition_variable Queued, Written;
  std::deque<OutputTicket*> Queue;
  bool Started = false;
  bool Inline = false;  // no thread could be started: each write is done at once
};

OutputWriter& TheWriter() {
  static OutputWriter& writer = *new OutputWriter;
  return writer;
}

void RunWriter(OutputWriter& writer) {
  std::unique_lock lock(writer.Lock);
  for (;;) {
    writer.Queued.wait(lock, [&writer] { return !writer.Queue.empty(); });
    OutputTicket& ticket = *writer.Queue.front();
    lock.unlock();
    int error = WriteAll(ticket.Descriptor, ticket.Bytes, ticket.Size, ticket.Offset, ticket.Injected);
    lock.lock();
    writer.Queue.pop_front();
    ticket.Error = error;
    ticket.Busy = false;
    writer.Written.notify_all();
  }
}

// Under the writer's lock.
void StartWriter(OutputWriter& writer) {
  if (writer.Started) return;
  writer.Started = true;
  // The thread takes no signal: every handler runs in the run's thread,
  // which the key wait's handlers count on.
  sigset_t all, previous;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &previous);
  try {
    std::thread(RunWriter, std::ref(writer)).detach();
  } catch (const std::system_error&) {
    writer.Inline = true;
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

// The write is counted here, in the run's thread, so that a run numbers its
// system calls the same way whatever the writer thread's timing.
void HandToWriter(OutputBuffer& buffer, std::size_t size, std::int64_t offset) {
  int injected = buffer.Counted ? CountWrite(offset) : 0;
  if (!buffer.Ticket) buffer.Ticket.reset(new OutputTicket);
  OutputTicket& ticket = *buffer.Ticket;
  ticket.Descriptor = buffer.Descriptor;
  ticket.Bytes = buffer.Spare.get();
  ticket.Size = size;
  ticket.Offset = offset;
  ticket.Injected = injected;
  OutputWriter& writer = TheWriter();
  bool queued = false;
  {
    std::lock_guard lock(writer.Lock);
    StartWriter(writer);
    if (!writer.Inline) {
      ticket.Busy = true;
      writer.Queue.push_back(&ticket);
      queued = true;
    }
  }
  if (!queued) {
    ticket.Error = WriteAll(ticket.Descriptor, ticket.Bytes, size, offset, injected);
    return;
  }
  writer.Queued.notify_one();
}

int AwaitWritten(OutputTicket& ticket) {
  OutputWriter& writer = TheWriter();
  std::unique_lock lock(writer.Lock);
  writer.Written.wait(lock, [&ticket] { return !ticket.Busy; });
  return ticket.Error;
}

// Waits until the thread has written every hand-over so far, so that a
// write made at once comes after them, as it does in the run.
void AwaitEveryHandOver() {
  OutputWriter& writer = TheWriter();
  std::unique_lock lock(writer.Lock);
  writer.Written.wait(lock, [&writer] { return writer.Queue.empty(); });
}

// Takes the pending bytes out of the buffer: their size, and their offset.
std::size_t TakePending(OutputBuffer& buffer, std::int64_t& offset) {
  std::size_t size = buffer.Fill;
  offset = buffer.Start;
  if (buffer.Start >= 0) buffer.Start += static_cast<std::int64_t>(size);
  buffer.Fill = 0;
  return size;
}

int WritePendingNow(OutputBuffer& buffer) {
  if (buffer.Fill == 0) return 0;
  std::int64_t offset;
  std::size_t size = TakePending(buffer, offset);
  int injected = buffer.Counted ? CountWrite(offset) : 0;
  AwaitEveryHandOver();
  return WriteAll(buffer.Descriptor, buffer.Bytes.get(), size, offset, injected);
}

std::unique_ptr<unsigned char[]> NewBytes(const OutputBuffer& buffer) {
  if (RefuseBufferAllocation()) throw std::bad_alloc();
  return std::make_unique_for_overwrite<unsigned char[]>(kOutputBufferSize +
                                                         (buffer.WholePieces ? kWholePieceRoom : 0));
}

// A spare, or none when memory has run out.
std::unique_ptr<unsigned char[]> NewSpare(const OutputBuffer& buffer) {
  try {
    return NewBytes(buffer);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void OutputTicketWait::operator()(OutputTicket* ticket) const {
  AwaitWritten(*ticket);
  delete ticket;
}

void AttachOutput(OutputBuffer& buffer, int fd, std::int64_t start, bool behind) {
  buffer.Descriptor = fd;
  buffer.Start = start;
  buffer.Behind = behind;
  buffer.Fill = 0;
  // Untouched pages cost no memory: the buffer of a channel that is never
  // written is never resident.
  if (!buffer.Bytes) buffer.Bytes = NewBytes(buffer);
}

int Append(OutputBuffer& buffer, std::string_view bytes) {
  if (!buffer.Bytes) buffer.Bytes = NewBytes(buffer);
  // A whole piece finds room: the buffer holds less than kOutputBufferSize
  // between pieces.
  if (buffer.WholePieces && bytes.size() <= kWholePieceRoom) {
    if (!bytes.empty()) std::memcpy(buffer.Bytes.get() + buffer.Fill, bytes.data(), bytes.size());
    buffer.Fill += bytes.size();
    return buffer.Fill >= kOutputBufferSize ? HandOver(buffer) : 0;
  }
  while (!bytes.empty()) {
    if (buffer.Fill == kOutputBufferSize) {
      if (int error = HandOver(buffer); error != 0) return error;
    }
    std::size_t count = std::min(bytes.size(), kOutputBufferSize - buffer.Fill);
    std::memcpy(buffer.Bytes.get() + buffer.Fill, bytes.data(), count);
    buffer.Fill += count;
    bytes.remove_prefix(count);
  }
  return 0;
}

int AppendWithoutMemory(OutputBuffer& buffer, std::string_view bytes) {
  if (buffer.Bytes) return Append(buffer, bytes);
  // Nothing is pending, so the bytes keep their order.
  std::int64_t offset = buffer.Start;
  if (buffer.Start >= 0) buffer.Start += static_cast<std::int64_t>(bytes.size());
  return WriteAll(buffer.Descriptor, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), offset,
                  buffer.Counted ? CountWrite(offset) : 0);
}

int Settle(OutputBuffer& buffer) {
  if (!buffer.Handed) return 0;
  buffer.Handed = false;
  int error = AwaitWritten(*buffer.Ticket);
  if (error != 0) buffer.Fill = 0;
  return error;
}

int HandOver(OutputBuffer& buffer) {
  if (int error = Settle(buffer); error != 0) return error;
  if (!buffer.Spare && buffer.Behind && buffer.Fill != 0) buffer.Spare = NewSpare(buffer);
  // Without a spare the bytes are written at once.
  if (!buffer.Behind || buffer.Fill == 0 || !buffer.Spare) return WritePendingNow(buffer);
  std::int64_t offset;
  std::size_t size = TakePending(buffer, offset);
  buffer.Bytes.swap(buffer.Spare);
  HandToWriter(buffer, size, offset);
  buffer.Handed = true;
  return 0;
}

int WriteOut(OutputBuffer& buffer) {
  if (int error = Settle(buffer); error != 0) return error;
  return WritePendingNow(buffer);
}

int WriteAll(int fd, const unsigned char* bytes, std::size_t size, std::int64_t offset, int injected) {
  if (injected > 0) return injected;
  while (size > 0) {
    ssize_t n = offset < 0 ? ::write(fd, bytes, size) : ::pwrite(fd, bytes, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
      struct pollfd ready = {fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
      continue;
    }
    if (n == 0) return ENOSPC;
    bytes += n;
    size -= static_cast<std::size_t>(n);
    if (offset >= 0) offset += n;
  }
  return 0;
}
