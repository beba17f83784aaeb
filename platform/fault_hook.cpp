#include "platform/fault_hook.h"

#ifdef TOMEDESK_FAULT_HOOK

#include <errno.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

FaultPlan plan;
std::int64_t operations = 0;

int ErrorByName(const std::string& name) {
  if (name == "short") return kFaultShortRead;
  if (name == "ENOSPC") return ENOSPC;
  if (name == "EIO") return EIO;
  if (name == "EACCES") return EACCES;
  if (name == "EPERM") return EPERM;
  if (name == "ENOENT") return ENOENT;
  if (name == "EMFILE") return EMFILE;
  if (name == "EDQUOT") return EDQUOT;
  if (name == "ENAMETOOLONG") return ENAMETOOLONG;
  return std::atoi(name.c_str());
}

}  // namespace

void SetFaultPlan(const FaultPlan& new_plan) { plan = new_plan; }

std::int64_t OperationCount() { return operations; }

void ResetOperationCount() { operations = 0; }

void LoadFaultPlanFromEnvironment() {
  const char* text = std::getenv("TOMEDESK_FAULT");
  if (text == nullptr || *text == '\0') return;
  std::string plan_text = text;
  FaultPlan loaded;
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

int CountOperation(Operation) {
  ++operations;
  if (plan.FailAt <= 0 || plan.Error == 0) return 0;
  if (operations == plan.FailAt || (plan.Persistent && operations > plan.FailAt)) return plan.Error;
  return 0;
}

#endif  // TOMEDESK_FAULT_HOOK
