#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pages/index_page.h"
#include "pages/link_list.h"
#include "pages/test_support.h"
#include "platform/files.h"
#include "tests/failure_of.h"
#include "text/byte_text.h"

namespace {

using Writer = void (*)(RunState&);
using TextOf = std::string& (*)(RunState&);

template <std::string RowSlots::*Slot>
std::string& RowSlot(RunState& state) {
  return state.Row.*Slot;
}

std::string& LargePictureBase(RunState& state) { return state.Settings.LargePictureBase; }

// A line of a page file that holds a row text (or a setting beside one)
// and its text limit: a line of 32,767 bytes is written, one byte more
// ends the run with failure 5 at the line's build site before any byte of
// it is written. A cell built first on its own (publication, condition,
// values) fails at the cell's site when the cell alone passes the limit.
// The limit holds the line before its escapes: a text of "<" makes an HTML
// line four times as long, and the line is written all the same.
struct LimitCase {
  const char* Name;
  Writer Write;
  bool IndexFile;                   // else the link list
  bool Thumbnails;                  // SmallPictureBase kept
  bool LargePictures;               // LargePictureBase kept
  TextOf Slot;                      // the text that grows
  std::size_t FileLine;             // 1-based line of the written file that holds it first
  Site LineSite;
  std::size_t CellWrapper = 0;      // bytes the line adds around its cell
  Site CellSite = 0;
  bool Html = true;                 // else a line the picture table takes as it stands
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.Name; }

struct Outcome {
  std::string File;
  std::optional<RunFailure> Failure;
};

Outcome WriteWithSlot(const LimitCase& c, std::size_t slot_length, char filler) {
  RunState state;
  test_support::SetSampleBook(state);
  if (!c.Thumbnails) state.Settings.SmallPictureBase.clear();
  if (!c.LargePictures) state.Settings.LargePictureBase.clear();
  c.Slot(state) = std::string(slot_length, filler);
  test_support::PageFiles files(state);
  Outcome out;
  out.Failure = FailureOf([&] { c.Write(state); });
  CloseAllQuietly(state.Channels);
  out.File = c.IndexFile ? files.Index() : files.LinkList();
  return out;
}

std::vector<std::string> LinesOf(const std::string& file) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < file.size();) {
    std::size_t end = file.find("\r\n", start);
    if (end == std::string::npos) end = file.size();
    lines.push_back(file.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The bytes of the lines before the 1-based line n, with their line ends.
std::string LinesBefore(const std::string& file, std::size_t n) {
  std::size_t end = 0;
  for (std::size_t i = 1; i < n; ++i) end = file.find("\r\n", end) + 2;
  return file.substr(0, end);
}

void ExpectTextLimitFailure(const Outcome& out, Site site, const std::string& written,
                            const char* name) {
  ASSERT_TRUE(out.Failure.has_value()) << name;
  EXPECT_EQ(out.Failure->Number, kFailIllegalCall) << name;
  EXPECT_EQ(out.Failure->FailedOperation, kOpTextLimit) << name;
  EXPECT_EQ(out.Failure->CallSite, site) << name;
  EXPECT_EQ(out.File, written) << name;
}

constexpr std::size_t kFontCell = 21;  // "<font size=-1>" and "</font>"

class PageLineLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(PageLineLimits, LongestLineIsWrittenAndOneByteMoreFailsBeforeTheLine) {
  const LimitCase& c = GetParam();
  Outcome probe = WriteWithSlot(c, 1, 'a');
  ASSERT_FALSE(probe.Failure.has_value()) << c.Name;
  std::vector<std::string> lines = LinesOf(probe.File);
  ASSERT_GE(lines.size(), c.FileLine) << c.Name;
  std::size_t fixed = lines[c.FileLine - 1].size() - 1;
  std::size_t longest = kMaxTextLength - fixed;

  for (char filler : {'a', '<'}) {
    SCOPED_TRACE(std::string("filled with ") + filler);
    Outcome full = WriteWithSlot(c, longest, filler);
    ASSERT_FALSE(full.Failure.has_value()) << c.Name;
    std::size_t written = filler == '<' && c.Html ? fixed + 4 * longest : kMaxTextLength;
    EXPECT_EQ(LinesOf(full.File)[c.FileLine - 1].size(), written) << c.Name;
    std::string before = LinesBefore(full.File, c.FileLine);

    ExpectTextLimitFailure(WriteWithSlot(c, longest + 1, filler), c.LineSite, before, c.Name);
    if (c.CellSite != 0) {
      ExpectTextLimitFailure(WriteWithSlot(c, longest + 1 + c.CellWrapper, filler), c.CellSite, before,
                             c.Name);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PageLineLimits,
    ::testing::Values(
        LimitCase{"RecordThumbnail", WriteLinkListRecord, false, true, true, RowSlot<&RowSlots::Author>, 1,
                  0x3121},
        LimitCase{"RecordLargePicture", WriteLinkListRecord, false, true, true,
                  LargePictureBase, 2, 0x3122, 0, 0, false},
        LimitCase{"RecordAuthor", WriteLinkListRecord, false, false, true, RowSlot<&RowSlots::Author>, 1,
                  0x3123},
        LimitCase{"RecordTitle", WriteLinkListRecord, false, false, true, RowSlot<&RowSlots::Title>, 2,
                  0x3124},
        LimitCase{"RecordPublication", WriteLinkListRecord, false, false, true,
                  RowSlot<&RowSlots::Publisher>, 3, 0x3125, kFontCell, 0x3160},
        LimitCase{"RecordCondition", WriteLinkListRecord, false, false, true,
                  RowSlot<&RowSlots::ShortInfo>, 4, 0x3126, kFontCell, 0x3164},
        LimitCase{"RecordValues", WriteLinkListRecord, false, false, true, RowSlot<&RowSlots::Format>, 5,
                  0x3127, kFontCell, 0x3165},
        LimitCase{"RecordOrder", WriteLinkListRecord, false, false, true, RowSlot<&RowSlots::BookId>, 7,
                  0x3166, 0, 0, false},
        LimitCase{"EntryPicture", WriteIndexEntry, true, true, true, RowSlot<&RowSlots::OrderNumber>, 1,
                  0x3221},
        LimitCase{"EntryOrderLink", WriteIndexEntry, true, true, true, RowSlot<&RowSlots::BookId>, 2,
                  0x3222},
        LimitCase{"EntryOrderNumber", WriteIndexEntry, true, true, false, RowSlot<&RowSlots::OrderNumber>,
                  2, 0x3223},
        LimitCase{"EntryAuthor", WriteIndexEntry, true, true, true, RowSlot<&RowSlots::Author>, 4, 0x3224},
        LimitCase{"EntryTitle", WriteIndexEntry, true, true, true, RowSlot<&RowSlots::Title>, 5, 0x3225},
        LimitCase{"EntryYear", WriteIndexEntry, true, true, true, RowSlot<&RowSlots::Year>, 6, 0x3226}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.Name); });

}  // namespace
