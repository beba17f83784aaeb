/*
 * Numbers system calls as they are reported and answers each with 0 or the error that the current
 * plan assigns to its number. The plan comes from SetFaultPlan or the environment and stays until
 * another replaces it. CountSystemCall also records each call's kind, for PrintSystemCallCounts.
 * Buffer allocations have a count and a limit of their own, outside the plan.
 */
#include "platform/fault_hook.h"

#ifdef TOMEDESK_FAULT_HOOK

#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

FaultPlan plan;
std::int64_t refused_buffer = 0;  // from TOMEDESK_FAULT_BUFFER; 0 refuses none
std::int64_t buffers = 0;
std::array<std::int64_t, kSystemCallKinds> counts{};
std::int64_t calls = 0;
std::vector<SystemCall> sequence;  // every call of the run, in turn

// Indexed by the value of a SystemCall, so the order must be the enum's.
constexpr std::array<const char*, kSystemCallKinds> kCallNames = {
    "open", "read", "pread", "write", "pwrite", "fstat", "close", "unlink", "flock"};

int ErrorByName(const std::string& name) {
  if (name == "short") return kFaultShortRead;
  if (name == "ENOSPC") return ENOSPC;
  if (name == "EIO") return EIO;
  if (name == "EACCES") return EACCES;
  if (name == "EPERM") return EPERM;
  if (name == "ENOENT") return ENOENT;
  if (name == "EMFILE") return EMFILE;
#ifdef EDQUOT  // not among the C library's numbers on Windows
  if (name == "EDQUOT") return EDQUOT;
#endif
  if (name == "ENAMETOOLONG") return ENAMETOOLONG;
  if (name == "EBADF") return EBADF;
  if (name == "EINVAL") return EINVAL;
  if (name == "ENOLCK") return ENOLCK;
  // A number is taken as it is; an unknown name gives 0, which injects nothing.
  return std::atoi(name.c_str());
}

}  // namespace

void SetFaultPlan(const FaultPlan& new_plan) { plan = new_plan; }

std::int64_t SystemCallCount() { return calls; }

// The plan stays in force, so its FailAt counts from here again; the buffer count is left alone.
void ResetSystemCallCount() {
  calls = 0;
  counts = {};
  sequence.clear();
}

void LoadFaultPlanFromEnvironment() {
  // Read before the return below, so a buffer can be refused without any plan.
  if (const char* buffer = std::getenv("TOMEDESK_FAULT_BUFFER")) refused_buffer = std::atoll(buffer);
  const char* text = std::getenv("TOMEDESK_FAULT");
  if (text == nullptr || *text == '\0') return;
  std::string plan_text = text;
  FaultPlan loaded;
  // "3,EIO,always" fails call 3 and all later ones with EIO; "3" alone leaves Error at 0 and fails
  // none.
  std::size_t first = plan_text.find(',');
  loaded.FailAt = std::atoll(plan_text.substr(0, first).c_str());
  if (first != std::string::npos) {
    std::size_t second = plan_text.find(',', first + 1);
    loaded.Error = ErrorByName(plan_text.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                   : second - first - 1));
    if (second != std::string::npos) loaded.Persistent = plan_text.substr(second + 1) == "always";
  }
  plan = loaded;
}

void PrintSystemCallCounts() {
  std::fprintf(stderr, "system calls: %lld (", static_cast<long long>(calls));
  for (int kind = 0; kind < kSystemCallKinds; ++kind) {
    std::fprintf(stderr, "%s%s %lld", kind == 0 ? "" : ", ", kCallNames[kind],
                 static_cast<long long>(counts[kind]));
  }
  std::fprintf(stderr, ")\ncalls:");
  for (SystemCall call : sequence) std::fprintf(stderr, " %s", kCallNames[static_cast<int>(call)]);
  std::fprintf(stderr, "\n");
}

int CountSystemCall(SystemCall call) {
  ++calls;
  ++counts[static_cast<int>(call)];
  sequence.push_back(call);
  if (plan.FailAt <= 0 || plan.Error == 0) return 0;
  if (calls == plan.FailAt || (plan.Persistent && calls > plan.FailAt)) {
    // kFaultShortRead is no errno, so it skips the translation.
    return plan.Error == kFaultShortRead ? plan.Error : SystemErrorOf(plan.Error);
  }
  return 0;
}

// With a limit of 2 the first allocation passes and each later one is refused.
bool RefuseBufferAllocation() { return refused_buffer > 0 && ++buffers >= refused_buffer; }

#endif  // TOMEDESK_FAULT_HOOK
