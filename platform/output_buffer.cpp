#include "platform/output_buffer.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/system_calls.h"

struct OutputWriter {
  std::mutex Lock;
  std::condition_variable Queued, Written;
  int Descriptor = -1;
  const unsigned char* Bytes = nullptr;
  std::size_t Size = 0;
  std::int64_t Offset = -1;
  int Injected = 0;
  bool Busy = false;    // bytes handed over and not yet written
  int Error = 0;        // the errno of a refused write
  bool Stopping = false;
  bool Inline = false;  // no thread could be started: each write is done at once
  std::thread Thread;
};

namespace {

void RunWriter(OutputWriter& writer) {
  std::unique_lock lock(writer.Lock);
  for (;;) {
    writer.Queued.wait(lock, [&writer] { return writer.Stopping || writer.Busy; });
    if (!writer.Busy) return;
    lock.unlock();
    int error = WriteAll(writer.Descriptor, writer.Bytes, writer.Size, writer.Offset, writer.Injected);
    lock.lock();
    writer.Error = error;
    writer.Busy = false;
    writer.Written.notify_all();
  }
}

OutputWriter& StartedWriter(OutputBuffer& buffer) {
  if (!buffer.Writer) {
    buffer.Writer.reset(new OutputWriter);
    try {
      buffer.Writer->Thread = std::thread(RunWriter, std::ref(*buffer.Writer));
    } catch (const std::system_error&) {
      buffer.Writer->Inline = true;
    }
  }
  return *buffer.Writer;
}

// The write is counted here, in the run's thread, so that a run numbers its
// system calls the same way whatever the writer thread's timing.
void HandToWriter(OutputBuffer& buffer, std::size_t size, std::int64_t offset) {
  int injected = buffer.Counted ? CountWrite(offset) : 0;
  OutputWriter& writer = StartedWriter(buffer);
  if (writer.Inline) {
    writer.Error = WriteAll(buffer.Descriptor, buffer.Spare.get(), size, offset, injected);
    return;
  }
  {
    std::lock_guard lock(writer.Lock);
    writer.Descriptor = buffer.Descriptor;
    writer.Bytes = buffer.Spare.get();
    writer.Size = size;
    writer.Offset = offset;
    writer.Injected = injected;
    writer.Busy = true;
  }
  writer.Queued.notify_one();
}

int AwaitWritten(OutputWriter& writer) {
  std::unique_lock lock(writer.Lock);
  writer.Written.wait(lock, [&writer] { return !writer.Busy; });
  return writer.Error;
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
  return WriteAll(buffer.Descriptor, buffer.Bytes.get(), size, offset, injected);
}

}  // namespace

void OutputWriterStop::operator()(OutputWriter* writer) const {
  {
    std::lock_guard lock(writer->Lock);
    writer->Stopping = true;
  }
  writer->Queued.notify_one();
  if (writer->Thread.joinable()) writer->Thread.join();
  delete writer;
}

void AttachOutput(OutputBuffer& buffer, int fd, std::int64_t start, bool behind) {
  buffer.Descriptor = fd;
  buffer.Start = start;
  buffer.Behind = behind;
  buffer.Fill = 0;
  // Untouched pages cost no memory: the buffer of a channel that is never
  // written is never resident.
  if (!buffer.Bytes) buffer.Bytes = std::make_unique_for_overwrite<unsigned char[]>(kOutputBufferSize);
}

int Append(OutputBuffer& buffer, std::string_view bytes) {
  if (!buffer.Bytes) buffer.Bytes = std::make_unique_for_overwrite<unsigned char[]>(kOutputBufferSize);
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

int Settle(OutputBuffer& buffer) {
  if (!buffer.Handed) return 0;
  buffer.Handed = false;
  int error = AwaitWritten(*buffer.Writer);
  if (error != 0) buffer.Fill = 0;
  return error;
}

int HandOver(OutputBuffer& buffer) {
  if (int error = Settle(buffer); error != 0) return error;
  if (!buffer.Behind || buffer.Fill == 0) return WritePendingNow(buffer);
  std::int64_t offset;
  std::size_t size = TakePending(buffer, offset);
  if (!buffer.Spare) buffer.Spare = std::make_unique_for_overwrite<unsigned char[]>(kOutputBufferSize);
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
