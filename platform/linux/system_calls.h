#ifndef TOMEDESK_PLATFORM_LINUX_SYSTEM_CALLS_H_
#define TOMEDESK_PLATFORM_LINUX_SYSTEM_CALLS_H_

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "platform/fault_hook.h"
#include "platform/write_call.h"

// The system calls of the file channels on Linux. Each is the call itself, made
// again while a signal interrupts it (EINTR); a test build counts it once
// first and may refuse it with an injected error (errno set, -1 returned)
// or, for a read, meet the end of the file (0 bytes).

inline int Refused(int injected) {
  errno = injected;
  return -1;
}

// The one retry of an interrupted call: call() until it gives anything but
// -1 with EINTR.
template <typename Call>
inline auto Uninterrupted(Call call) {
  auto result = call();
  while (result == -1 && errno == EINTR) result = call();
  return result;
}

inline int SystemOpen(const char* path, int flags, mode_t mode) {
  int injected = CountSystemCall(SystemCall::kOpen);
  if (injected > 0) return Refused(injected);
  return Uninterrupted([&] { return ::open(path, flags, mode); });
}

inline ssize_t SystemRead(int fd, void* bytes, std::size_t size) {
  int injected = CountSystemCall(SystemCall::kRead);
  if (injected == kFaultShortRead) return 0;
  if (injected != 0) return Refused(injected);
  return Uninterrupted([&] { return ::read(fd, bytes, size); });
}

inline ssize_t SystemPread(int fd, void* bytes, std::size_t size, off_t offset) {
  int injected = CountSystemCall(SystemCall::kPread);
  if (injected == kFaultShortRead) return 0;
  if (injected != 0) return Refused(injected);
  return Uninterrupted([&] { return ::pread(fd, bytes, size, offset); });
}

inline int SystemFstat(int fd, struct stat* info) {
  int injected = CountSystemCall(SystemCall::kFstat);
  if (injected > 0) return Refused(injected);
  return ::fstat(fd, info);
}

inline int SystemClose(int fd) {
  int injected = CountSystemCall(SystemCall::kClose);
  if (injected > 0) {
    ::close(fd);  // a refused close still ends the descriptor, as the system's does
    return Refused(injected);
  }
  return ::close(fd);
}

inline int SystemUnlink(const char* path) {
  int injected = CountSystemCall(SystemCall::kUnlink);
  if (injected > 0) return Refused(injected);
  return ::unlink(path);
}

inline int SystemFlock(int fd, int operation) {
  int injected = CountSystemCall(SystemCall::kFlock);
  if (injected > 0) return Refused(injected);
  return Uninterrupted([&] { return ::flock(fd, operation); });
}

#endif  // TOMEDESK_PLATFORM_LINUX_SYSTEM_CALLS_H_
