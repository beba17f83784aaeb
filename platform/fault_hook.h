#ifndef TOMEDESK_PLATFORM_FAULT_HOOK_H_
#define TOMEDESK_PLATFORM_FAULT_HOOK_H_

#include <cstdint>

#include "text/failure.h"

// A test build (TOMEDESK_FAULT_HOOK) counts every call at the file
// interface of platform/files.h and can make the n-th one fail with a
// chosen error number, once or from then on. The shipped program has no
// such seam: there the counter does not exist and CountOperation is a
// no-op that the compiler removes.
struct FaultPlan {
  std::int64_t FailAt = 0;   // 1-based operation number; 0 never fails
  int Error = 0;             // errno to inject, or kFaultShortRead
  bool Persistent = false;   // fail every operation from FailAt on
};

// The file ends where the operation reads, as if it had shrunk: a byte or
// line read fails with 62, the end-of-text test says the end has come, and
// operations that read nothing are not affected.
constexpr int kFaultShortRead = -1;

#ifdef TOMEDESK_FAULT_HOOK
void SetFaultPlan(const FaultPlan& plan);
std::int64_t OperationCount();
void ResetOperationCount();
// Reads a plan from TOMEDESK_FAULT="n,errno[,always]"; errno may be a number
// or a name such as ENOSPC, EIO, EACCES, or "short" for a read past the end.
void LoadFaultPlanFromEnvironment();
// Counts one operation; returns the error to inject, or 0.
int CountOperation(Operation operation);
#else
inline int CountOperation(Operation) { return 0; }
#endif

#endif  // TOMEDESK_PLATFORM_FAULT_HOOK_H_
