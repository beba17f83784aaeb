/*
 * Lets a caller go on while a thread writes its full buffers, one job per slot. HandToWriter fills
 * the slot and wakes RunWriter, which writes with the lock released; AwaitWritten then sleeps
 * until the slot is no longer busy and returns its errno. One mutex guards the jobs and the stop
 * flag. Buffers pass by pointer and must live until the wait ends, and AwaitWritten needs a writer
 * that HandToWriter has made.
 */
#include "platform/write_behind.h"

#include <errno.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

struct WriteBehind {
  struct Job {
    int Descriptor = -1;
    const unsigned char* Bytes = nullptr;
    std::size_t Size = 0;
    std::int64_t Offset = -1;
    bool Queued = false;  // waiting for the thread
    bool Busy = false;    // queued or being written
    int Error = 0;        // the errno of a refused write
  };
  std::mutex Lock;
  std::condition_variable Queued, Written;
  std::array<Job, kWriteBehindSlots> Jobs;
  bool Stopping = false;
  bool Inline = false;  // no thread could be started: each write is done at once
  std::thread Thread;
};

namespace {

bool AnyQueued(const WriteBehind& writer) {
  for (const WriteBehind::Job& job : writer.Jobs) {
    if (job.Queued) return true;
  }
  return false;
}

// Takes the queued jobs in turn from the slot after the last one, so no
// slot waits behind another for long; ends once stopping with none left.
void RunWriter(WriteBehind& writer) {
  std::unique_lock lock(writer.Lock);
  for (int last = 0;;) {
    writer.Queued.wait(lock, [&writer] { return writer.Stopping || AnyQueued(writer); });
    int taken = -1;
    for (int i = 1; i <= kWriteBehindSlots && taken < 0; ++i) {
      // After slot 8 the order is 9, 0, 1 and so on, with 8 itself last.
      int slot = (last + i) % kWriteBehindSlots;
      if (writer.Jobs[slot].Queued) taken = slot;
    }
    // Nothing queued here means stopping: jobs handed over before the stop are still written.
    if (taken < 0) return;
    WriteBehind::Job job = writer.Jobs[taken];
    writer.Jobs[taken].Queued = false;
    lock.unlock();
    // errno belongs to each thread, so it is kept in the job for the caller's thread.
    int error = WriteAll(job.Descriptor, job.Bytes, job.Size, job.Offset) ? 0 : errno;
    lock.lock();
    writer.Jobs[taken].Busy = false;
    writer.Jobs[taken].Error = error;
    writer.Written.notify_all();
    last = taken;
  }
}

}  // namespace

bool WriteAll(int fd, const unsigned char* bytes, std::size_t size, std::int64_t offset) {
  while (size > 0) {
    ssize_t n = offset < 0 ? ::write(fd, bytes, size) : ::pwrite(fd, bytes, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Without this a write that takes nothing would repeat forever.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
    if (offset >= 0) offset += n;
  }
  return true;
}

void HandToWriter(WriteBehindThread& writer, int slot, int fd, const unsigned char* bytes,
                  std::size_t size, std::int64_t offset) {
  if (!writer) {
    writer.reset(new WriteBehind);
    try {
      writer->Thread = std::thread(RunWriter, std::ref(*writer));
    } catch (const std::system_error&) {
      writer->Inline = true;
    }
  }
  if (writer->Inline) {
    int error = WriteAll(fd, bytes, size, offset) ? 0 : errno;
    // Not busy, so AwaitWritten returns the error at once.
    writer->Jobs[slot] = {fd, bytes, size, offset, false, false, error};
    return;
  }
  {
    std::lock_guard lock(writer->Lock);
    WriteBehind::Job& job = writer->Jobs[slot];
    job = {fd, bytes, size, offset, true, true, 0};
  }
  writer->Queued.notify_one();
}

int AwaitWritten(WriteBehindThread& writer, int slot) {
  WriteBehind::Job& job = writer->Jobs[slot];
  std::unique_lock lock(writer->Lock);
  writer->Written.wait(lock, [&job] { return !job.Busy; });
  return job.Error;
}

void WriteBehindStop::operator()(WriteBehind* writer) const {
  {
    std::lock_guard lock(writer->Lock);
    writer->Stopping = true;
  }
  writer->Queued.notify_one();
  // The thread uses the lock and the jobs until it ends, so the delete must follow the join. An
  // inline writer has no thread to join.
  if (writer->Thread.joinable()) writer->Thread.join();
  delete writer;
}
