// Fails every system call of the file channels in a whole run in turn, with
// each error kind, once and from then on, and checks that nothing is lost:
// the run ends with the failure report its error maps to, every file it
// wrote is a prefix of the file a fault-free run writes, and no export is
// touched.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/end_to_end.h"

namespace {

namespace fs = std::filesystem;

// Every setting, two exports in two folders (one named with a backslash),
// listed books, a sold book and a book without author, so that the upload
// files, both page files and the statistics report are all written; and a
// missing and an empty export, which the run creates and deletes.
const std::map<std::string, std::string>& FixtureFiles() {
  static const std::map<std::string, std::string> files = {
      {"tomedesk.inp",
       "datei=liste.txt\r\nzustand=Gut\r\ngross=http://bilder.example/g\r\n"
       "klein=http://bilder.example/k\r\nuser=77\r\n"},
      {"liste.txt", "a.txt\r\nfehlt.txt\r\nleer.txt\r\nsub\\b.txt\r\n"},
      {"leer.txt", ""},
      {"a.txt",
       "Bestell-Nr\tAutor\tTitel\tZustand\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
       "1\tAb\tEins\t2\t300\t5,00\t91\t3\r\n"
       "2\tCd\tZwei\t1\t200\tverkauft\t92\t3\r\n"
       "3\t\tDrei\t3\t100\t7\t\t4\r\n"},
      {"sub/b.txt",
       "Bestell-Nr\tAutor\tTitel\tFormat\tGewicht in g\tKurzinfo\tID\r\n"
       "4\tEf\tVier\t10x20x3\t350\tfleckig\t94\r\n"},
  };
  return files;
}

void LayFixture(const fs::path& dir) {
  for (const auto& [name, bytes] : FixtureFiles()) e2e::WriteFile(dir / name, bytes);
}

struct FaultKind {
  const char* Name;     // as TOMEDESK_FAULT takes it
  const char* Message;  // the failure report's message for it
};

constexpr FaultKind kKinds[] = {
    {"ENOSPC", "Diskette/Festplatte voll"},
    {"EIO", "Ger\x84te-E/A-Fehler"},
    {"EACCES", "Pfad-/Datei-Zugriffsfehler"},
};
constexpr int kEio = 1;
constexpr int kEacces = 2;

// Operation numbers as the location shows them (platform/files.h).
const std::string kOpOpenRandom = "0001";
const std::string kOpClose = "000A";
const std::string kOpLock = "000C";

std::string OperationName(const std::string& operation) {
  static const std::map<std::string, std::string> names = {
      {"0001", "open-random"}, {"0002", "length"},     {"0003", "read-byte"},
      {"0004", "write-byte"},  {"0005", "open-text"},  {"0006", "read-line"},
      {"0007", "create-text"}, {"0008", "write-line"}, {"0009", "flush"},
      {"000A", "close"},       {"000B", "delete"},     {"000C", "lock"}};
  auto found = names.find(operation);
  return found == names.end() ? operation : found->second;
}

struct Plan {
  long long FailAt;
  int Kind;
  bool Persistent;
};

// What one faulty run showed. Problem is empty when the run kept every rule
// that does not depend on the other runs.
struct Outcome {
  bool Reported = false;
  std::string Message;
  std::string Operation = "-";  // first group of the location
  std::string Location = "-";
  bool Statistics = false;      // the statistics report was printed
  long long OutputBytes = 0;    // the bytes of every file the run wrote
  std::string Problem;
};

struct Baseline {
  e2e::RunResult Run;
  std::string Counts;              // "N (open a, read b, ...)"
  std::vector<std::string> Calls;  // the kind of every call, from the first
  long long CallCount() const { return static_cast<long long>(Calls.size()); }
};

bool IsPrefix(const std::string& prefix, const std::string& whole) {
  return prefix.size() <= whole.size() && whole.compare(0, prefix.size(), prefix) == 0;
}

// Inputs stay as they were, or go when the fault-free run deletes them too
// (the empty export). Every other file is a prefix of what the fault-free
// run leaves, or an empty file that a presence test created and the fault
// kept from being deleted again.
std::string CheckFiles(const Baseline& baseline, const e2e::RunResult& run) {
  for (const auto& [name, bytes] : FixtureFiles()) {
    auto found = run.Files.find(name);
    if (found == run.Files.end()) {
      if (baseline.Run.Files.count(name) != 0) return "input " + name + " is gone";
    } else if (found->second != bytes) {
      return "input " + name + " was changed";
    }
  }
  for (const auto& [name, bytes] : run.Files) {
    if (FixtureFiles().count(name) != 0) continue;
    auto expected = baseline.Run.Files.find(name);
    if (expected == baseline.Run.Files.end()) {
      if (!bytes.empty()) return "unexpected file " + name;
    } else if (!IsPrefix(bytes, expected->second)) {
      return name + " is not a prefix of its fault-free bytes";
    }
  }
  return "";
}

// Standard error without the hints for a person, which a faulty run may
// well print.
std::string WithoutHints(const std::string& errors) {
  std::istringstream in(errors);
  std::string left;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("tomedesk: ", 0) != 0) left += line + "\n";
  }
  return left;
}

Outcome Judge(const Baseline& baseline, const e2e::RunResult& run) {
  Outcome outcome;
  static const std::regex report("\r\n([^\r\n]*) in Modul TOMEDESK an Adresse ([0-9A-F]{4}):([0-9A-F]{4})\r\n$");
  std::smatch match;
  bool reported = std::regex_search(run.Console, match, report);
  // 1 after a failure report, 0 on every other end.
  if (run.ExitCode != (reported ? 1 : 0)) outcome.Problem = "exit code " + std::to_string(run.ExitCode);
  if (!WithoutHints(run.Errors).empty()) outcome.Problem = "standard error: " + run.Errors;
  if (outcome.Problem.empty()) outcome.Problem = CheckFiles(baseline, run);
  std::string before = run.Console;
  if (reported) {
    outcome.Reported = true;
    outcome.Message = match[1];
    outcome.Operation = match[2];
    outcome.Location = std::string(match[2]) + ":" + std::string(match[3]);
    before = run.Console.substr(0, static_cast<std::size_t>(match.position(0)));
    if (!IsPrefix(before, baseline.Run.Console) && outcome.Problem.empty()) {
      outcome.Problem = "console before the report is not the fault-free console's start";
    }
  } else if (outcome.Problem.empty() &&
             (run.Console != baseline.Run.Console || run.Files != baseline.Run.Files)) {
    outcome.Problem = "no failure report, yet the run differs from the fault-free one";
  }
  outcome.Statistics = before.find("Berechnet") != std::string::npos;
  for (const auto& [name, bytes] : run.Files) {
    if (FixtureFiles().count(name) == 0) outcome.OutputBytes += static_cast<long long>(bytes.size());
  }
  return outcome;
}

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', '|');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text.empty() ? "-" : text;
}

// One line per plan: fail-at kind persistent reported operation location
// statistics output-bytes message TAB problem.
std::string Record(const Plan& plan, const Outcome& o) {
  std::ostringstream line;
  line << plan.FailAt << ' ' << plan.Kind << ' ' << plan.Persistent << ' ' << o.Reported << ' '
       << o.Operation << ' ' << o.Location << ' ' << o.Statistics << ' ' << o.OutputBytes << ' '
       << OneLine(o.Message) << '\t'
       << OneLine(o.Problem) << '\n';
  return line.str();
}

std::pair<Plan, Outcome> ParseRecord(const std::string& line) {
  std::string message_part = line.substr(0, line.find('\t'));
  std::istringstream in(message_part);
  Plan plan{};
  Outcome o;
  in >> plan.FailAt >> plan.Kind >> plan.Persistent >> o.Reported >> o.Operation >> o.Location >>
      o.Statistics >> o.OutputBytes;
  std::getline(in >> std::ws, o.Message);
  o.Problem = line.substr(line.find('\t') + 1);
  if (o.Problem == "-") o.Problem.clear();
  return {plan, o};
}

e2e::RunResult RunWithPlan(const Plan& plan) {
  e2e::TempDir dir;
  LayFixture(dir.Path);
  std::string fault = std::to_string(plan.FailAt) + "," + kKinds[plan.Kind].Name;
  if (plan.Persistent) fault += ",always";
  return e2e::RunIn(dir.Path, {"TOMEDESK_FAULT=" + fault});
}

// Runs the plans in a few worker processes, each of them one process with
// one child at a time, and returns their records. Workers are processes,
// not threads, so that no fork ever happens beside another thread.
std::vector<std::string> RunPlans(const Baseline& baseline, const std::vector<Plan>& plans) {
  unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
  e2e::TempDir results;
  std::vector<pid_t> pids;
  for (unsigned w = 0; w < workers; ++w) {
    pid_t pid = ::fork();
    if (pid == 0) {
      std::ofstream out(results.Path / std::to_string(w));
      for (std::size_t i = w; i < plans.size(); i += workers) {
        out << Record(plans[i], Judge(baseline, RunWithPlan(plans[i])));
      }
      out.close();
      ::_exit(out ? 0 : 1);
    }
    pids.push_back(pid);
  }
  bool workers_ok = true;
  for (pid_t pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    workers_ok = workers_ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  EXPECT_TRUE(workers_ok);
  std::vector<std::string> records;
  for (unsigned w = 0; w < workers; ++w) {
    std::ifstream in(results.Path / std::to_string(w));
    for (std::string line; std::getline(in, line);) records.push_back(line);
  }
  return records;
}

Baseline FaultFreeRun() {
  e2e::TempDir dir;
  LayFixture(dir.Path);
  Baseline baseline;
  baseline.Run = e2e::RunIn(dir.Path, {"TOMEDESK_FAULT_COUNT=1"});
  std::smatch match;
  static const std::regex counts("system calls: ([^\n]*)\ncalls:([^\n]*)\n");
  if (std::regex_search(baseline.Run.Errors, match, counts)) {
    baseline.Counts = match[1];
    std::istringstream calls(match[2]);
    for (std::string call; calls >> call;) baseline.Calls.push_back(call);
  }
  baseline.Run.Errors.clear();
  return baseline;
}

TEST(FaultInjectionTest, EveryFailedSystemCallEndsTheRunWithoutLosingData) {
  Baseline baseline = FaultFreeRun();
  const long long calls = baseline.CallCount();
  ASSERT_GT(calls, 0) << "the program was built without the fault hook";
  // The fixture reaches every kind of output.
  ASSERT_NE(baseline.Run.Console.find("Berechnet"), std::string::npos);
  for (const char* output : {"00001.txt", "sub/00002.txt", "bookindx.htm", "booklink.lin"}) {
    ASSERT_FALSE(baseline.Run.Files[output].empty()) << output;
  }

  std::vector<Plan> plans;
  for (long long n = 1; n <= calls; ++n) {
    for (int kind = 0; kind < 3; ++kind) {
      plans.push_back({n, kind, false});
      plans.push_back({n, kind, true});
    }
  }
  // One past the last operation: nothing fails, nothing changes.
  plans.push_back({calls + 1, kEio, true});

  std::map<long long, std::vector<std::pair<Plan, Outcome>>> by_operation;
  for (const std::string& line : RunPlans(baseline, plans)) {
    auto record = ParseRecord(line);
    by_operation[record.first.FailAt].push_back(record);
  }
  ASSERT_EQ(by_operation.size(), static_cast<std::size_t>(calls + 1));

  std::map<std::string, int> census;  // operation -> calls that fail it
  std::vector<Outcome> references(1);  // by call number, from 1
  int fallbacks = 0;
  int after_statistics = 0;
  for (const auto& [n, records] : by_operation) {
    ASSERT_EQ(records.size(), n > calls ? 1u : 6u) << "call " << n;
    if (n > calls) {
      EXPECT_FALSE(records[0].second.Reported);
      EXPECT_EQ(records[0].second.Problem, "");
      references.push_back(records[0].second);
      continue;
    }
    // The EIO run that fails the call once names it in its location.
    Outcome reference;
    for (const auto& [plan, o] : records) {
      if (plan.Kind == kEio && !plan.Persistent) reference = o;
    }
    const std::string& kind = baseline.Calls[static_cast<std::size_t>(n - 1)];
    ASSERT_TRUE(reference.Reported) << "call " << n << " (" << kind << ") cannot be failed";
    references.push_back(reference);
    ++census[reference.Operation];
    if (reference.Statistics) ++after_statistics;
    for (const auto& [plan, o] : records) {
      std::string what = "call " + std::to_string(n) + " (" + kind + ", " + reference.Location +
                         ") failed with " + kKinds[plan.Kind].Name + (plan.Persistent ? " from then on: " : " once: ");
      EXPECT_EQ(o.Problem, "") << what;
      // A read-write open refused access may fall back to reading alone,
      // and a folder that cannot be opened to be locked is worked in
      // without the lock; the run then goes on and may end or fail later.
      bool may_fall_back =
          plan.Kind == kEacces && (reference.Operation == kOpOpenRandom || reference.Operation == kOpLock);
      if (may_fall_back && !(o.Reported && o.Location == reference.Location)) {
        ++fallbacks;
        continue;
      }
      EXPECT_TRUE(o.Reported) << what << "no failure report";
      EXPECT_EQ(o.Message, kKinds[plan.Kind].Message) << what;
      EXPECT_EQ(o.Location, reference.Location) << what;
      // A disk that refuses everything from then on refuses the failure
      // report's closing too, so only a single fault keeps every byte.
      if (!plan.Persistent) {
        EXPECT_EQ(o.OutputBytes, reference.OutputBytes) << what;
      }
      // Only the closing of the files still open at the end comes after
      // the statistics report.
      if (o.Statistics) {
        EXPECT_EQ(o.Operation, kOpClose) << what << "report printed before the fault";
      }
    }
  }
  EXPECT_EQ(after_statistics, 3) << "the index page, the link list and the list file are closed last";

  // Nothing written is lost: a run failed at a call that writes nothing
  // holds every byte that the run failed at the call before it holds; a
  // refused write loses its bytes, which the next call's run holds.
  EXPECT_EQ(references[1].OutputBytes, 0);
  auto is_write = [&](long long n) {
    return n <= calls && baseline.Calls[static_cast<std::size_t>(n - 1)].find("write") != std::string::npos;
  };
  for (long long n = 1; n <= calls; ++n) {
    const Outcome& at = references[static_cast<std::size_t>(n)];
    long long next = references[static_cast<std::size_t>(n) + 1].OutputBytes;
    std::string what = "call " + std::to_string(n) + " (" + at.Location + ")";
    if (n > 1 && !is_write(n)) {
      EXPECT_GE(at.OutputBytes, references[static_cast<std::size_t>(n) - 1].OutputBytes) << what;
    }
    if (is_write(n) && !is_write(n + 1)) {
      EXPECT_LT(at.OutputBytes, next) << what;
    }
  }

  std::printf("Fault walk: system calls %s, each failed with ENOSPC, EIO and EACCES, once and from then "
              "on: %zu runs; %d EACCES opens fell back to reading alone or to no lock.\nCalls by the operation that "
              "fails:",
              baseline.Counts.c_str(), plans.size(), fallbacks);
  for (const auto& [operation, count] : census) {
    std::printf(" %s %d", OperationName(operation).c_str(), count);
  }
  std::printf("\n");
}

}  // namespace
