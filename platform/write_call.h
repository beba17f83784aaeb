#ifndef TOMEDESK_PLATFORM_WRITE_CALL_H_
#define TOMEDESK_PLATFORM_WRITE_CALL_H_

#include <cstddef>
#include <cstdint>

#include "platform/fault_hook.h"
#include "platform/system_files.h"

// A write or pwrite (offset below 0: at the file's own position) as the
// run asks for it. It is counted here, at once and in the run's thread, so
// that a run numbers its system calls the same way whatever the timing of
// the writer thread, which may make it later (MakeWrite,
// platform/output_buffer.cpp). A refused write is reported as
// docs/write_failures.md tells.
struct WriteCall {
  SystemFile Descriptor = kNoFile;
  const unsigned char* Bytes = nullptr;
  std::size_t Size = 0;
  std::int64_t Offset = -1;
  int Injected = 0;  // the error the fault counter chose, or 0
};

inline WriteCall SystemWrite(SystemFile fd, const unsigned char* bytes, std::size_t size, std::int64_t offset) {
  return {fd, bytes, size, offset, CountSystemCall(offset < 0 ? SystemCall::kWrite : SystemCall::kPwrite)};
}

#endif  // TOMEDESK_PLATFORM_WRITE_CALL_H_
