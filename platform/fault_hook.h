#ifndef TOMEDESK_PLATFORM_FAULT_HOOK_H_
#define TOMEDESK_PLATFORM_FAULT_HOOK_H_

#include <array>
#include <cstdint>

// A test build (TOMEDESK_FAULT_HOOK) counts every system call that the file
// channels make and can make the n-th one fail with a chosen error number,
// once or from then on. Each counted call is a wrapper that counts it first:
// platform/linux/system_calls.h on Linux, platform/windows/windows_calls.h
// on Windows, and platform/write_call.h for the writes of both. A new
// counted call gets its wrapper in both, its SystemCall here, its name in
// fault_hook.cpp, and its place in the README's list of the fault walk. Everything else is the
// code that ships: there the counter does not exist and CountSystemCall is
// a constant 0 that the compiler removes. Not counted: the console's writes
// (a refused console write cannot be reported, and the report is what a
// test of a fault looks at) and the name lookup's stat and folder reads.
enum class SystemCall { kOpen, kRead, kPread, kWrite, kPwrite, kFstat, kClose, kUnlink, kFlock };
constexpr int kSystemCallKinds = 9;

struct FaultPlan {
  std::int64_t FailAt = 0;   // 1-based call number; 0 never fails
  int Error = 0;             // errno to inject, or kFaultShortRead
  bool Persistent = false;   // fail every call from FailAt on
};

// The file ends where the call reads, as if it had shrunk: a read returns
// no bytes; calls that read nothing are not affected.
constexpr int kFaultShortRead = -1;

#ifdef TOMEDESK_FAULT_HOOK
void SetFaultPlan(const FaultPlan& plan);
std::int64_t SystemCallCount();
void ResetSystemCallCount();
// Reads a plan from TOMEDESK_FAULT="n,errno[,always]"; errno may be a number
// or a name such as ENOSPC, EIO, EACCES, or "short" for a read that meets
// the end; and the buffer to refuse from TOMEDESK_FAULT_BUFFER.
void LoadFaultPlanFromEnvironment();
// What TOMEDESK_FAULT_COUNT prints on standard error: "system calls: N
// (open a, read b, ...)", then "calls:" and the kind of every call in turn.
void PrintSystemCallCounts();
// Counts one call; returns the error to inject, or 0.
int CountSystemCall(SystemCall call);
// The system's error for an injected errno (each system's part: on Linux
// the number itself, on Windows the system error it stands for).
int SystemErrorOf(int injected_errno);
// Counts one allocation of an output buffer (platform/output_buffer.h);
// true from the one that TOMEDESK_FAULT_BUFFER=n names on (the first is 1,
// the console's): memory has run out, and every such allocation is refused.
bool RefuseBufferAllocation();
#else
constexpr int CountSystemCall(SystemCall) { return 0; }
constexpr bool RefuseBufferAllocation() { return false; }
#endif

#endif  // TOMEDESK_PLATFORM_FAULT_HOOK_H_
