#include <gtest/gtest.h>

#include <errno.h>

#include <optional>
#include <set>
#include <string>

#include "pages/index_page.h"
#include "pages/link_list.h"
#include "pages/test_support.h"
#include "platform/fault_hook.h"
#include "platform/files.h"
#include "tests/failure_of.h"

#ifdef TOMEDESK_FAULT_HOOK

namespace {

using Writer = void (*)(RunState&);

struct PageWriter {
  const char* Name;
  Writer Write;
};

// Every line of the page files that the disk refuses ends the run with 61,
// and the report names the line by a site of its own. The page files are
// devices here, so that every line is a write call of its own.
TEST(PageSitesTest, EveryRefusedLineHasItsOwnSite) {
  const PageWriter writers[] = {
      {"link list header", WriteLinkListHeader}, {"link list record", WriteLinkListRecord},
      {"index header", WriteIndexHeader},         {"index entry", WriteIndexEntry},
      {"index footer", WriteIndexFooter},
  };
  std::set<Site> sites;
  int lines = 0;
  for (const PageWriter& writer : writers) {
    for (int n = 1;; ++n) {
      RunState state;
      test_support::SetSampleBook(state);
      OpenTextOutput(state.Channels, kIndexChannel, "/dev/null", NameKind::kFixed, test_support::kTestSite);
      OpenTextOutput(state.Channels, kLinkListChannel, "/dev/zero", NameKind::kFixed, test_support::kTestSite);
      ResetSystemCallCount();
      SetFaultPlan({n, ENOSPC, false});
      std::optional<RunFailure> failure = FailureOf([&] { writer.Write(state); });
      if (failure) {
        EXPECT_EQ(failure->Number, kFailDiskFull) << writer.Name << " line " << n;
        EXPECT_EQ(failure->FailedOperation, kOpWriteLine) << writer.Name << " line " << n;
        EXPECT_GE(failure->CallSite, 0x3000) << writer.Name << " line " << n;
        EXPECT_LE(failure->CallSite, 0x3FFF) << writer.Name << " line " << n;
        EXPECT_TRUE(sites.insert(failure->CallSite).second) << writer.Name << " line " << n;
        ++lines;
      }
      SetFaultPlan({});
      CloseAllQuietly(state.Channels);
      if (!failure) break;
    }
  }
  // 14 + 11 + 8 + 6 + 1 lines.
  EXPECT_EQ(lines, 40);
}

}  // namespace

#endif  // TOMEDESK_FAULT_HOOK
