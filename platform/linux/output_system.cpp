/*
 * Starts the detached thread that runs RunWriter, and holds the write loop shared by its
 * hand-overs and by writes made at once.
 */
#include <errno.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <system_error>
#include <thread>

#include "platform/linux/system_calls.h"
#include "platform/output_buffer.h"
#include "platform/output_writer.h"

bool StartWriterThread(OutputWriter& writer) {
  // The thread takes no signal: every handler runs in the run's thread,
  // which the key wait's handlers count on.
  sigset_t all, previous;
  // A new thread inherits its creator's mask, so the signals are blocked before it starts.
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &previous);
  bool started = true;
  try {
    std::thread(RunWriter, std::ref(writer)).detach();
  } catch (const std::system_error&) {
    started = false;
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return started;
}

int WriteAll(SystemFile file, const unsigned char* bytes, std::size_t size, std::int64_t offset) {
  int fd = static_cast<int>(file);
  while (size > 0) {
    ssize_t n = Uninterrupted([&] { return offset < 0 ? ::write(fd, bytes, size) : ::pwrite(fd, bytes, size, offset); });
    if (n < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
      struct pollfd ready = {fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
      continue;
    }
    // No progress on a size above 0 ends the loop, which might otherwise spin for ever.
    if (n == 0) return ENOSPC;
    // If 4 of 10 bytes go at offset 100, 6 remain for 104; a negative offset stays unchanged.
    bytes += n;
    size -= static_cast<std::size_t>(n);
    if (offset >= 0) offset += n;
  }
  return 0;
}
