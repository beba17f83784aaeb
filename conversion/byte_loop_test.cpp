#include "conversion/byte_loop.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "conversion/conversion_sites.h"
#include "conversion/conversion_test_fixture.h"
#include "platform/fault_hook.h"
#include "text/byte_text.h"

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

const std::string kExampleHeader =
    "Bestell-Nr\tAutor\tTitel\tZustand\tFormat\tGewicht in g\tIhr Preis in Euro\tKurzinfo\tID\t"
    "Sparten-Nr.\r\n";
const std::string kExampleRows =
    "101\tMuster, Anna\tGedichte\t2 - 350 g\t120x190x20\t\t12,50\tLeichte Gebrauchsspuren\t871\t12\r\n"
    "102\tBeispiel, Bernd\tBriefe\t3\t115x180x12 mm (BxHxT) - Gewicht: 180\t\t8,00\tverkauft\t872\t12\r\n"
    "103\t\tAtlas\t2\t210x297x15\t900\t20,00\t\t873\t7\r\n";

using ByteLoopTest = ExportTest;

TEST_F(ByteLoopTest, WorkedExampleKeepsOneRowOf98Bytes) {
  state_.List.ExportConditionPrefix = "Gepflegt. ";
  std::string upload = Convert(kExampleHeader + kExampleRows);
  EXPECT_EQ(upload,
            "101\tMuster, Anna\tGedichte\t2\t120x190x20 mm (BxHxT)\t420\t12,50\t"
            "Gepflegt. Leichte Gebrauchsspuren\t12\r\n");
  EXPECT_EQ(upload.size(), 98u);
  EXPECT_EQ(state_.Loop.OutputPosition, 98);
  EXPECT_EQ(state_.Loop.InputPosition, state_.Loop.InputLength + 1);
  EXPECT_EQ(state_.Loop.RowNumber, 4);
  EXPECT_EQ(state_.Loop.FieldNumber, 0);
  EXPECT_EQ(state_.Totals.CountAll, 3);
  EXPECT_EQ(state_.Totals.VolumeAll, 456000 + 248400 + 935550);
  EXPECT_FALSE(state_.Loop.LastLineUnnumbered);
  EXPECT_TRUE(state_.Loop.LineText.empty());
  EXPECT_TRUE(state_.Loop.FieldText.empty());
}

struct RowCase {
  const char* name;
  std::string export_bytes;
  std::string upload;
};

class RowCases : public ExportTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowCases, WritesTheKeptRowsAsConverted) {
  EXPECT_EQ(Convert(GetParam().export_bytes), GetParam().upload);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, RowCases,
    ::testing::Values(
        RowCase{"CrLfRows", "Autor\tTitel\r\nMuster\tGedichte\r\n", "Autor\tTitel\r\nMuster\tGedichte\r\n"},
        // The field pending at an LF runs on into the next row's first field.
        RowCase{"LfOnlyRows", "Autor\tTitel\nMuster\tGedichte\nBeispiel\tBriefe\n",
                "Autor\t\nTitelMuster\t\nGedichteBeispiel\t\n"},
        RowCase{"LoneCrEndsAFieldButNotTheRow", "Autor\tTitel\r\nMuster\rGedichte\tX\r\n",
                "Autor\tTitel\r\nMuster\rGedichte\tX\r\n"},
        RowCase{"MissingFinalLf", "Autor\r\nMuster\r\nBeispiel\r", "Autor\r\nMuster\r\n"},
        RowCase{"EmptyFirstLineIsTheHeader", "\r\nAutor\tTitel\r\nMuster\tGedichte\r\n", "\r\n"},
        RowCase{"EmptyLineAfterTheHeader", "Autor\r\n\r\nMuster\r\n", "Autor\r\nMuster\r\n"},
        // The CR leaves with the ID field when the ID column is the last one.
        RowCase{"IdColumnLast", "Autor\tID\r\nMuster\t871\r\n", "Autor\t\nMuster\t\n"},
        RowCase{"IdFieldKeepsItsPlace", "Autor\tID\r\nMuster\tid\r\n", "Autor\t\nMuster\t\r\n"},
        RowCase{"IdTextBlankedInAnyColumn", "Autor\tiD\tTitel\r\nMuster\tx\tId\r\n",
                "Autor\tTitel\r\nMuster\t\r\n"},
        // A spreadsheet's quoting is read as the cell's text, the header's too.
        RowCase{"QuotedCellsReadAsTheirText", "\"Autor\"\tTitel\r\n\"Muster, Anna\"\t\"\"\"Faust\"\"\"\r\n",
                "Autor\tTitel\r\nMuster, Anna\t\"Faust\"\r\n"},
        // A field that runs on past an LF is no one cell: read as it stands.
        RowCase{"FieldOverAnLfStaysAsItStands", "Autor\tTitel\r\nMuster\t\"Zeile\neins\"\tx\r\n",
                "Autor\tTitel\r\nMuster\t\n\"Zeileeins\"\tx\r\n"},
        RowCase{"OtherBytesPassUnchanged", "Autor\r\nM\0u\x1a\x84\xff\"a\tb\"\r\n"s,
                "Autor\r\nM\0u\x1a\x84\xff\"a\tb\"\r\n"s}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// The book step runs after the CR's field end: a book listed at a lone CR
// shifts the fields after it one column further, here into "Autor"; the
// row's closing CR lists it again.
TEST_F(ByteLoopTest, BookListedAtALoneCrShiftsTheFollowingFields) {
  std::string header = "Bestell-Nr\tGewicht in g\tTitel\tAutor\r\n";
  EXPECT_EQ(Convert(header + "101\t500\rMuster\r\n"), header + "101\t600\rMuster\r\n");
  EXPECT_EQ(state_.Totals.CountOffered, 2);
}

TEST_F(ByteLoopTest, RowOfTheLongestTextIsWrittenWhole) {
  std::string row = std::string(kMaxTextLength - 2, 'a') + "\r\n";
  EXPECT_EQ(Convert(row), row);
}

// The loop takes the bytes of a field as one run where the buffer holds
// them; a run must leave the state as the same bytes taken one by one.
TEST(FieldBytesTest, ARunIsTheSameBytesOneByOne) {
  for (std::string_view run : {"a"sv, "Muster, Anna"sv, "\x84\x1a\0 x"sv}) {
    RunState by_run, by_byte;
    by_run.Loop.FieldText = by_byte.Loop.FieldText = "Alt";
    by_run.Loop.RowEndSeen = by_byte.Loop.RowEndSeen = true;
    HandleFieldBytes(by_run.Loop, run);
    for (char byte : run) HandleExportByte(by_byte, static_cast<unsigned char>(byte));
    EXPECT_EQ(by_run.Loop.FieldText, by_byte.Loop.FieldText);
    EXPECT_EQ(by_run.Loop.ByteRecord, by_byte.Loop.ByteRecord);
    EXPECT_EQ(by_run.Loop.RowEndSeen, by_byte.Loop.RowEndSeen);
  }
}

TEST(FieldBytesTest, ARunPastTheLimitFailsAsItsFirstByteTooMany) {
  RunState state;
  state.Loop.FieldText.assign(kMaxTextLength - 3, 'a');
  HandleFieldBytes(state.Loop, "bcd");
  EXPECT_EQ(state.Loop.FieldText.size(), kMaxTextLength);
  state.Loop.FieldText.resize(kMaxTextLength - 3);
  std::optional<RunFailure> failure = FailureOf([&] { HandleFieldBytes(state.Loop, "bcde"); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->Number, kFailIllegalCall);
  EXPECT_EQ(failure->FailedOperation, kOpTextLimit);
  EXPECT_EQ(failure->CallSite, kSiteAppendFieldByte);
}

// The row slots are cleared as one part, so no slot carries a value into
// the next row; their texts keep their room, so a row does not allocate
// for what the row before it held.
TEST(ClearRowTest, EmptiesEverySlotAndKeepsTheRoomOfItsTexts) {
  RunState state;
  std::string RowSlots::*const texts[] = {
      &RowSlots::Author, &RowSlots::Title,  &RowSlots::Publisher,   &RowSlots::Year,
      &RowSlots::Place,  &RowSlots::Binding, &RowSlots::Condition,  &RowSlots::ShortInfo,
      &RowSlots::Pages,  &RowSlots::Weight, &RowSlots::Format,      &RowSlots::OrderNumber,
      &RowSlots::Price,  &RowSlots::BookId, &RowSlots::UploadWeightText};
  for (std::string RowSlots::*text : texts) state.Row.*text = std::string(40, 'x');
  state.Row.Volume = 456000;
  state.Loop.LineText = "101\t";
  state.Loop.RowSold = true;
  state.Loop.DropField = true;
  const std::size_t room = state.Row.Title.capacity();
  ClearRow(state.Loop, state.Row);
  for (std::string RowSlots::*text : texts) EXPECT_EQ(state.Row.*text, "");
  EXPECT_EQ(state.Row.Title.capacity(), room);
  EXPECT_EQ(state.Row.Volume, 0);
  EXPECT_EQ(state.Loop.LineText, "");
  EXPECT_FALSE(state.Loop.RowSold);
  EXPECT_FALSE(state.Loop.DropField);
}

struct LimitCase {
  const char* name;
  std::string export_bytes;
  Site site;
};

class TextLimitCases : public ExportTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TextLimitCases, TextPastTheLimitEndsTheRun) {
  std::optional<RunFailure> failure =
      FailureOf([&] { Convert("Autor\r\nMuster\r\n" + GetParam().export_bytes); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->Number, kFailIllegalCall);
  EXPECT_EQ(failure->FailedOperation, kOpTextLimit);
  EXPECT_EQ(failure->CallSite, GetParam().site);
  EXPECT_EQ(Finish(), "Autor\r\nMuster\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextLimitCases,
    ::testing::Values(
        LimitCase{"Field", std::string(kMaxTextLength + 1, 'a') + "\r\n", kSiteAppendFieldByte},
        // The limit counts a field's bytes as they stand, quotation marks too.
        LimitCase{"QuotedField", "\"" + std::string(kMaxTextLength - 1, 'a') + "\"\r\n", kSiteAppendFieldByte},
        LimitCase{"Separator", std::string(kMaxTextLength, 'a') + "\r\n", kSiteAppendLineSeparator},
        LimitCase{"LineFeed", std::string(kMaxTextLength - 1, 'a') + "\r\n", kSiteAppendLineFeed},
        LimitCase{"SecondField", std::string(20000, 'a') + "\t" + std::string(20000, 'b') + "\r\n",
                  kSiteAppendLineField}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(ByteLoopTest, FiftyFirstFieldOfADataRowEndsTheRun) {
  std::string header;
  for (int n = 1; n <= 50; ++n) header += "Spalte" + std::to_string(n) + (n < 50 ? "\t" : "\r\n");
  std::string row(50, '\t');
  std::optional<RunFailure> failure = FailureOf([&] { Convert(header + row + "x\r\n"); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->Number, kFailIndex);
  EXPECT_EQ(failure->FailedOperation, kOpTableIndex);
  EXPECT_EQ(failure->CallSite, kSiteDataColumnLimit);
  EXPECT_EQ(Finish(), header);
}

struct NumberedCase {
  const char* name;
  std::string export_bytes;
  bool unnumbered;
};

class LastLineCases : public ExportTest, public ::testing::WithParamInterface<NumberedCase> {};

// The test reads the whole converted row, as the row's first number.
TEST_P(LastLineCases, LastRowIsNumberedWhenItsTextReadsAboveZero) {
  Convert(GetParam().export_bytes);
  EXPECT_EQ(state_.Loop.LastLineUnnumbered, GetParam().unnumbered);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LastLineCases,
    ::testing::Values(NumberedCase{"Text", "Autor\r\n", true},
                      NumberedCase{"Number", "101\tMuster\r\n", false}, NumberedCase{"Zero", "0\r\n", true},
                      NumberedCase{"Negative", "-3\tx\r\n", true},
                      // TABs between the fields are skipped: "0\t5" reads as 5.
                      NumberedCase{"ZeroThenNumber", "0\t5\r\n", false},
                      NumberedCase{"LeadingEmptyFields", "\t\t7\r\n", false},
                      NumberedCase{"BelowTheFloatRange", "1e-50\r\n", false},
                      // The ID column is gone from the converted row.
                      NumberedCase{"ConvertedNotRaw", "ID\tAutor\r\n871\tMuster\r\n", true},
                      NumberedCase{"UnfinishedRowDoesNotCount", "12\r\nAutor", false}),
    [](const ::testing::TestParamInfo<NumberedCase>& info) { return std::string(info.param.name); });

TEST_F(ByteLoopTest, LastLineUnnumberedCarriesIntoTheNextExport) {
  Convert("Autor\r\n", "a.txt", "00001.txt");
  ASSERT_TRUE(state_.Loop.LastLineUnnumbered);
  Convert("12", "b.txt", "00002.txt");
  EXPECT_TRUE(state_.Loop.LastLineUnnumbered);
}

TEST_F(ByteLoopTest, UnfinishedLastRowDoesNotReachTheNextExport) {
  EXPECT_EQ(Convert("Autor\tNotiz\r\nMuster\tverkauft\tmehr", "a.txt", "00001.txt"), "Autor\tNotiz\r\n");
  ASSERT_TRUE(state_.Loop.RowSold);
  EXPECT_EQ(Convert("Titel\r\nGedichte\r\n", "b.txt", "00002.txt"), "Titel\r\n");
}

TEST_F(ByteLoopTest, EmptyExportWritesNothing) {
  EXPECT_EQ(Convert(""), "");
  EXPECT_EQ(state_.Loop.InputPosition, 1);
}

#ifdef TOMEDESK_FAULT_HOOK

// Fails the n-th system call from now on once, and forgets the plan at
// the end of the test.
struct InjectedFault {
  InjectedFault(std::int64_t at, int error) {
    ResetSystemCallCount();
    SetFaultPlan(FaultPlan{at, error, false});
  }
  ~InjectedFault() { SetFaultPlan(FaultPlan{}); }
};

TEST_F(ByteLoopTest, RefusedReadEndsTheRunAtTheReadingSite) {
  OpenExport("A\r\n");
  InjectedFault fault(1, EIO);
  std::optional<RunFailure> failure = FailureOf([&] { ConvertExport(state_); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->Number, kFailDeviceIo);
  EXPECT_EQ(failure->FailedOperation, kOpReadByte);
  EXPECT_EQ(failure->CallSite, kSiteReadExportByte);
}

// The export's reads and the upload file's full buffers are the system
// calls of a long export; each refused one ends the run at its site, a
// refused buffer at the write that hands over the next.
TEST_F(ByteLoopTest, RefusedCallsEndTheRunAtTheReadingOrWritingSite) {
  std::string rows = "Autor\r\n";
  while (rows.size() < 3 * kChannelBufferSize) rows += "Muster\r\n";
  int refused_writes = 0;
  for (std::int64_t n = 1;; ++n) {
    OpenExport(rows);
    std::optional<RunFailure> failure;
    {
      InjectedFault fault(n, ENOSPC);
      failure = FailureOf([&] { ConvertExport(state_); });
    }
    CloseAllQuietly(state_.Channels);
    if (!failure.has_value()) break;
    EXPECT_EQ(failure->Number, kFailDiskFull) << "call " << n;
    if (failure->FailedOperation == kOpWriteByte) {
      ++refused_writes;
      EXPECT_EQ(failure->CallSite, kSiteWriteUploadByte) << "call " << n;
    } else {
      EXPECT_EQ(failure->FailedOperation, kOpReadByte) << "call " << n;
      EXPECT_EQ(failure->CallSite, kSiteReadExportByte) << "call " << n;
    }
  }
  // The third full buffer is handed over near the export's end: its refusal
  // is met by the close, after the loop, which ends the walk.
  EXPECT_EQ(refused_writes, 2);
}

#endif  // TOMEDESK_FAULT_HOOK

}  // namespace
