#include "platform/files.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "platform/fault_hook.h"
#include "tests/failure_of.h"
#include "tests/test_files.h"
#include "text/byte_text.h"

namespace {

// One byte at a time, as the program's one-byte operations see the file.
unsigned char ReadByteAt(ChannelTable& table, int channel, std::int64_t position, Site site) {
  return static_cast<unsigned char>(ReadBufferedBytesAt(table, channel, position, site).front());
}

void WriteByteAt(ChannelTable& table, int channel, std::int64_t position, unsigned char byte, Site site) {
  char text = static_cast<char>(byte);
  WriteBytesAt(table, channel, position, std::string_view(&text, 1), site);
}

constexpr Site kSite = 0xF101;

std::optional<int> FailureNumber(const std::function<void()>& action) {
  std::optional<RunFailure> failure = FailureOf(action);
  if (!failure) return std::nullopt;
  return failure->Number;
}

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path);
  }
  void TearDown() override {
    CloseAllQuietly(table_);
    std::filesystem::current_path(saved_);
  }
  static void Write(const std::string& name, const std::string& bytes) { test_files::WriteFile(name, bytes); }
  static std::string Read(const std::string& name) { return test_files::ReadFile(name); }
  // The lines of a text file of these bytes, as a text input reads them.
  std::vector<std::string> LinesOf(const std::string& bytes) {
    Write("l.txt", bytes);
    OpenTextInput(table_, 9, "l.txt", NameKind::kListed, kSite);
    std::vector<std::string> lines;
    while (!AtEndOfText(table_, 9, kSite)) lines.push_back(ReadTextLine(table_, 9, kSite));
    CloseChannel(table_, 9, kSite);
    return lines;
  }
  test_files::TempDir dir_;
  std::filesystem::path saved_;
  ChannelTable table_;
};

TEST_F(FilesTest, RandomOpenCreatesAMissingFileWithLengthZero) {
  OpenRandom(table_, 1, "neu.txt", NameKind::kListed, kSite);
  EXPECT_EQ(FileLength(table_, 1, kSite), 0);
  CloseChannel(table_, 1, kSite);
  EXPECT_TRUE(std::filesystem::exists("neu.txt"));
}

TEST_F(FilesTest, BytesWrittenArePositionedAndSeenByALengthOnTheSameFile) {
  OpenRandom(table_, 2, "out.txt", NameKind::kListed, kSite);
  for (int i = 1; i <= 3; ++i) WriteByteAt(table_, 2, i, static_cast<unsigned char>('a' + i - 1), kSite);
  OpenRandom(table_, 1, "OUT.TXT", NameKind::kListed, kSite);  // the same file, case-blind
  EXPECT_EQ(FileLength(table_, 1, kSite), 3);
  EXPECT_EQ(ReadByteAt(table_, 1, 2, kSite), 'b');
  CloseAllChannels(table_, kSite);
  EXPECT_EQ(Read("out.txt"), "abc");
}

// A table that only looks reads a file that the run would have created or
// emptied as the bytes written to it by then, by any name of it; once the
// names read later are told, only their files keep their bytes. The folder
// stays as it was.
TEST_F(FilesTest, ATableThatOnlyLooksReadsWhatTheRunWouldHaveWritten) {
  Write("seite.htm", "Tabelle\r\n");
  std::filesystem::create_directory("daten");
  table_.Looking.IsCheck = true;
  OpenTextOutput(table_, 2, "seite.htm", NameKind::kFixed, kSite);
  WriteTextLine(table_, 2, "<html>", kSite);
  OpenRandom(table_, 1, "SEITE.HTM", NameKind::kListed, kSite);
  EXPECT_FALSE(OpensImaginedFile(table_, 1));
  EXPECT_EQ(FileLength(table_, 1, kSite), 8);
  EXPECT_EQ(ReadBufferedBytesAt(table_, 1, 1, kSite), "<html>\r\n");
  CloseChannel(table_, 1, kSite);
  OpenRandom(table_, 3, "00001.txt", NameKind::kListed, kSite);
  EXPECT_TRUE(OpensImaginedFile(table_, 3));
  WriteBytesAt(table_, 3, 4, "def\r\n", kSite);
  WriteBytesAt(table_, 3, 1, "abc", kSite);
  CloseChannel(table_, 3, kSite);
  OpenTextInput(table_, 4, "daten\\..\\00001.TXT", NameKind::kListed, kSite);
  EXPECT_EQ(ReadTextLine(table_, 4, kSite), "abcdef");
  CloseChannel(table_, 4, kSite);
  WantReadLater(table_, "lager\\00001.TXT");
  KeepOnlyWanted(table_);
  WriteTextLine(table_, 2, "</html>", kSite);
  for (const char* name : {"seite.htm", "00001.txt"}) {
    OpenRandom(table_, 1, name, NameKind::kListed, kSite);
    EXPECT_EQ(FileLength(table_, 1, kSite), std::string_view(name) == "seite.htm" ? 0 : 8) << name;
    CloseChannel(table_, 1, kSite);
  }
  CloseAllChannels(table_, kSite);
  EXPECT_EQ(Read("seite.htm"), "Tabelle\r\n");
  EXPECT_FALSE(std::filesystem::exists("00001.txt"));
}

TEST_F(FilesTest, ReadPastTheEndIsFailure62) {
  Write("e.txt", "xy");
  OpenRandom(table_, 1, "e.txt", NameKind::kListed, kSite);
  EXPECT_EQ(ReadByteAt(table_, 1, 2, kSite), 'y');
  EXPECT_EQ(FailureNumber([&] { ReadByteAt(table_, 1, 3, kSite); }), 62);
}

// Bytes that cross the buffer's edges, so that the runs end there and at
// the end of the file.
std::string PatternBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return bytes;
}

TEST_F(FilesTest, ByteRunsReadWhatTheOneByteReadsRead) {
  const std::string bytes = PatternBytes(2 * kChannelBufferSize + 123);
  Write("r.txt", bytes);
  OpenRandom(table_, 1, "r.txt", NameKind::kListed, kSite);
  std::string read;
  for (std::int64_t position = 1; position <= static_cast<std::int64_t>(bytes.size());) {
    std::string_view run = ReadBufferedBytesAt(table_, 1, position, kSite);
    ASSERT_GE(run.size(), 1u);
    ASSERT_LE(run.size(), kChannelBufferSize);
    EXPECT_EQ(run[0], static_cast<char>(ReadByteAt(table_, 1, position, kSite)));
    std::size_t take = std::min<std::size_t>(run.size(), 1000);  // runs that end inside the buffer
    read.append(run.substr(0, take));
    position += static_cast<std::int64_t>(take);
  }
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(FailureNumber([&] { ReadBufferedBytesAt(table_, 1, bytes.size() + 1, kSite); }), 62);
  EXPECT_EQ(FailureNumber([&] { ReadBufferedBytesAt(table_, 1, 0, kSite); }), 62);
}

TEST_F(FilesTest, ByteRunsWriteWhatTheOneByteWritesWrite) {
  const std::string bytes = PatternBytes(2 * kChannelBufferSize + 123);
  OpenRandom(table_, 2, "runs.txt", NameKind::kListed, kSite);
  OpenRandom(table_, 3, "bytes.txt", NameKind::kListed, kSite);
  // Runs of growing length, then one back over bytes already written.
  std::size_t done = 0;
  for (std::size_t length = 1; done < bytes.size(); length = length * 3 + 1) {
    std::string_view run = std::string_view(bytes).substr(done, length);
    WriteBytesAt(table_, 2, static_cast<std::int64_t>(done) + 1, run, kSite);
    for (char byte : run) {
      ++done;
      WriteByteAt(table_, 3, static_cast<std::int64_t>(done), static_cast<unsigned char>(byte), kSite);
    }
  }
  WriteBytesAt(table_, 2, 10, "XYZ", kSite);
  for (int i = 0; i < 3; ++i) WriteByteAt(table_, 3, 10 + i, static_cast<unsigned char>("XYZ"[i]), kSite);
  WriteBytesAt(table_, 2, 11, "", kSite);
  EXPECT_EQ(FailureNumber([&] { WriteBytesAt(table_, 2, 0, "x", kSite); }), 5);
  CloseAllChannels(table_, kSite);
  std::string expected = bytes;
  expected.replace(9, 3, "XYZ");
  EXPECT_EQ(Read("runs.txt"), expected);
  EXPECT_EQ(Read("bytes.txt"), expected);
}

// Full buffers are written while the run goes on. Two files written in
// turn, one of them read back half-way through a second channel: every byte
// arrives in order, and the reader sees all that was written before it.
TEST_F(FilesTest, FullBuffersReachTheirFilesInOrder) {
  const std::string bytes = PatternBytes(3 * kChannelBufferSize + 77);
  OpenTextOutput(table_, 7, "seite.htm", NameKind::kFixed, kSite);
  OpenRandom(table_, 2, "upload.txt", NameKind::kListed, kSite);
  std::string lines;
  std::size_t done = 0;
  for (std::size_t length = 1; done < bytes.size(); length = length % 5000 * 7 + 3) {
    std::string_view piece = std::string_view(bytes).substr(done, length);
    WriteTextLine(table_, 7, piece, kSite);
    lines.append(piece).append("\r\n");
    WriteBytesAt(table_, 2, static_cast<std::int64_t>(done) + 1, piece, kSite);
    done += piece.size();
    if (lines.size() > 2 * kChannelBufferSize && lines.size() < 2 * kChannelBufferSize + 8000) {
      OpenRandom(table_, 1, "seite.htm", NameKind::kListed, kSite);
      ASSERT_EQ(FileLength(table_, 1, kSite), static_cast<std::int64_t>(lines.size()));
      ASSERT_EQ(ReadByteAt(table_, 1, 1, kSite), static_cast<unsigned char>(lines[0]));
      ASSERT_EQ(ReadByteAt(table_, 1, static_cast<std::int64_t>(lines.size()), kSite), '\n');
      CloseChannel(table_, 1, kSite);
    }
  }
  CloseAllChannels(table_, kSite);
  EXPECT_EQ(Read("seite.htm"), lines);
  EXPECT_EQ(Read("upload.txt"), bytes);
}

// The failure report closes without looking at refusals; what the writer
// thread still has reaches the file all the same.
TEST_F(FilesTest, TheQuietCloseWritesWhatTheWriterThreadHas) {
  const std::string bytes = PatternBytes(2 * kChannelBufferSize + 5);
  OpenRandom(table_, 2, "upload.txt", NameKind::kListed, kSite);
  WriteBytesAt(table_, 2, 1, bytes, kSite);
  CloseAllQuietly(table_);
  EXPECT_EQ(Read("upload.txt"), bytes);
}

// A file that may grow to a limit only: the write that passes it is refused
// as by a full disk, while the run has gone on, so the refusal ends the run at a later write
// or at the close. The file keeps exactly the bytes up to the limit, and
// nothing of what came after the refused write is added later.
TEST_F(FilesTest, ARefusedFullBufferEndsTheRunAndTheFileKeepsWhatWasWritten) {
  constexpr rlim_t kLimit = kChannelBufferSize + 4321;
  const std::string bytes = PatternBytes(5 * kChannelBufferSize);
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  limited.rlim_cur = kLimit;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  for (int channel : {7, 2}) {
    std::string name = channel == 7 ? "seite.htm" : "upload.txt";
    std::optional<int> failure = FailureNumber([&] {
      if (channel == 7) {
        OpenTextOutput(table_, 7, name, NameKind::kFixed, kSite);
        for (std::size_t at = 0; at < bytes.size(); at += 998) {
          WriteTextLine(table_, 7, std::string_view(bytes).substr(at, 998), kSite);
        }
      } else {
        OpenRandom(table_, 2, name, NameKind::kListed, kSite);
        WriteBytesAt(table_, 2, 1, bytes, kSite);
      }
      CloseChannel(table_, channel, kSite);
    });
    CloseAllQuietly(table_);
    EXPECT_EQ(failure, kFailDiskFull) << name;
    std::string expected;
    if (channel == 7) {
      for (std::size_t at = 0; expected.size() < kLimit; at += 998) {
        expected.append(std::string_view(bytes).substr(at, 998)).append("\r\n");
      }
    } else {
      expected = bytes;
    }
    EXPECT_EQ(Read(name), expected.substr(0, kLimit)) << name;
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, old_handler);
}

TEST_F(FilesTest, TextLinesFollowTheLineRules) {
  EXPECT_EQ(LinesOf(std::string("a\r\nb\rc\nd\r\0e\r\n\r\x1aignored", 21)),
            (std::vector<std::string>{"a", "b", "c\nd", "e", ""}));
}

// NUL bytes go before the line rules apply: the file reads as if they were
// not there.
TEST_F(FilesTest, TextLinesReadAsIfTheirNulBytesWereNotThere) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {std::string("a\r\0\nb\r\n", 7), {"a", "b"}},        // CR NUL LF is one line end
      {std::string("a\r\n\0", 4), {"a"}},                    // a NUL after the last line end
      {std::string("a\r\n\0\0\x1a", 6), {"a"}},            // and before the end byte
      {std::string("\0", 1), {}},
      {std::string("a\0\r\0\0\n\0b", 9), {"a", "b"}},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(LinesOf(bytes), expected) << testing::PrintToString(bytes);
}

// A line is read in runs up to the next NUL, CR or byte 26 of the buffer:
// the rules hold where a buffer ends between the bytes of a line end, and a
// part of a line stops at its limit, wherever that falls.
TEST_F(FilesTest, TextLinesKeepTheirRulesAcrossBufferEndsAndLimits) {
  const std::string full(kChannelBufferSize - 1, 'x');
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {full + "\r\ny\r\n", {full, "y"}},                         // CR the buffer's last byte
      {full + std::string("\r\0\ny", 4), {full, "y"}},             // CR NUL LF across the end
      {full + std::string("\0\0z\r\n", 5), {full + "z"}},         // NULs across the end
      {full + "x\x1a" + "ignored", {full + "x"}},                   // byte 26 the next buffer's first
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(LinesOf(bytes), expected) << bytes.size();
  Write("l.txt", std::string("ab\0cd\r\nef", 10));
  OpenTextInput(table_, 9, "l.txt", NameKind::kListed, kSite);
  std::string line;
  EXPECT_FALSE(ReadTextLinePart(table_, 9, line, 3, kSite));  // "ab", the NUL passed over, "c"
  EXPECT_EQ(line, "abc");
  EXPECT_FALSE(ReadTextLinePart(table_, 9, line, 4, kSite));  // at the limit with the CR next
  EXPECT_EQ(line, "abcd");
  EXPECT_FALSE(ReadTextLinePart(table_, 9, line, 4, kSite));  // at the limit: nothing read
  EXPECT_TRUE(ReadTextLinePart(table_, 9, line, 10, kSite));  // the line end
  EXPECT_EQ(line, "abcd");
  EXPECT_EQ(ReadTextLine(table_, 9, kSite), "ef");
}

TEST_F(FilesTest, TextOutputEndsLinesWithCrLfAndEmptiesTheFile) {
  Write("p.htm", "old contents");
  OpenTextOutput(table_, 7, "p.htm", NameKind::kFixed, kSite);
  WriteTextLine(table_, 7, "eins", kSite);
  WriteTextLine(table_, 7, "", kSite);
  CloseChannel(table_, 7, kSite);
  EXPECT_EQ(Read("p.htm"), "eins\r\n\r\n");
}

constexpr Site kLimitSite = 0xF102;

TEST_F(FilesTest, TextPiecesAreJoinedIntoOneLine) {
  OpenTextOutput(table_, 7, "p.htm", NameKind::kFixed, kSite);
  std::string row = "Muster";
  WriteLineOf(table_, 7, kLimitSite, kSite, "<i>", row, "", std::string_view(), "</i>:");
  WriteLineOf(table_, 7, kLimitSite, kSite, "");
  WriteTextLine(table_, 7, "zwei", kSite);
  CloseChannel(table_, 7, kSite);
  EXPECT_EQ(Read("p.htm"), "<i>Muster</i>:\r\n\r\nzwei\r\n");
}

// The limit counts the line without its CR LF; a line past it is not
// written at all, and the lines before it stay.
TEST_F(FilesTest, TextPiecesPastTheTextLimitAreFailure5AtTheLimitSite) {
  OpenTextOutput(table_, 8, "l.lin", NameKind::kFixed, kSite);
  std::string half(kMaxTextLength / 2, 'a');
  WriteLineOf(table_, 8, kLimitSite, kSite, half, "b", half);
  std::optional<RunFailure> failure =
      FailureOf([&] { WriteLineOf(table_, 8, kLimitSite, kSite, half, "bc", half); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->Number, kFailIllegalCall);
  EXPECT_EQ(failure->FailedOperation, kOpTextLimit);
  EXPECT_EQ(failure->CallSite, kLimitSite);
  CloseChannel(table_, 8, kSite);
  EXPECT_EQ(Read("l.lin"), half + "b" + half + "\r\n");
}

// A pipe gets each line as it is written, pieces joined all the same.
TEST_F(FilesTest, TextPiecesGoStraightThroughToAPipe) {
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  int reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  OpenTextOutput(table_, 7, "pipe", NameKind::kFixed, kSite);
  WriteLineOf(table_, 7, kLimitSite, kSite, "ein", "", "s");
  char bytes[16];
  ssize_t n = ::read(reader, bytes, sizeof bytes);
  ::close(reader);
  EXPECT_EQ(std::string(bytes, n > 0 ? static_cast<std::size_t>(n) : 0), "eins\r\n");
}

#ifdef TOMEDESK_FAULT_HOOK
// A device gets every line in one write call, however many pieces it has; a
// line refused for its length makes none, and a refused write fails the
// line operation at its site.
TEST_F(FilesTest, ALineToADeviceIsOneWriteAndAPassedLimitNone) {
  OpenTextOutput(table_, 7, "/dev/null", NameKind::kFixed, kSite);
  ResetSystemCallCount();
  WriteLineOf(table_, 7, kLimitSite, kSite, "a", "b", "c");
  EXPECT_EQ(SystemCallCount(), 1);
  std::string too_long(kMaxTextLength, 'x');
  EXPECT_EQ(FailureNumber([&] { WriteLineOf(table_, 7, kLimitSite, kSite, too_long, "y"); }),
            kFailIllegalCall);
  EXPECT_EQ(SystemCallCount(), 1);
  SetFaultPlan({2, ENOSPC, false});
  std::optional<RunFailure> failure = FailureOf([&] { WriteLineOf(table_, 7, kLimitSite, kSite, "d", "e"); });
  SetFaultPlan({});
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->Number, kFailDiskFull);
  EXPECT_EQ(failure->FailedOperation, kOpWriteLine);
  EXPECT_EQ(failure->CallSite, kSite);
}

// A full buffer's write, refused in the writer thread, ends the run at the
// next operation that settles the channel, with the error of the write;
// the file keeps the buffers before it.
TEST_F(FilesTest, AWriteRefusedBehindTheRunFailsAtTheNextHandOver) {
  const std::string bytes = PatternBytes(3 * kChannelBufferSize + 1);
  OpenRandom(table_, 2, "upload.txt", NameKind::kListed, kSite);
  ResetSystemCallCount();
  SetFaultPlan({2, EIO, false});  // the second buffer's write
  std::optional<RunFailure> failure = FailureOf([&] { WriteBytesAt(table_, 2, 1, bytes, kSite); });
  SetFaultPlan({});
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->Number, kFailDeviceIo);
  EXPECT_EQ(failure->FailedOperation, kOpWriteByte);
  CloseAllQuietly(table_);
  EXPECT_EQ(Read("upload.txt"), bytes.substr(0, kChannelBufferSize));
}

// The rule of docs/write_failures.md: the refusal of a buffer written behind
// the run is reported by the next operation that hands over, flushes,
// closes or reads the file, with that operation's location and the
// write's failure number; the bytes pending then are dropped, so the file
// has nothing of the refused buffer or after it. A write that the buffer
// takes reports nothing.
TEST_F(FilesTest, ARefusalBehindTheRunIsReportedByTheNextOperationThatSettlesTheFile) {
  constexpr Site kReportSite = 0xF1A0;
  const std::string bytes = PatternBytes(kChannelBufferSize + 10);
  struct Case {
    const char* name;
    Operation reported;
    std::function<void(ChannelTable&)> operation;
  };
  const Case cases[] = {
      {"a byte write that fills the buffer again", kOpWriteByte,
       [&](ChannelTable& t) { WriteBytesAt(t, 2, static_cast<std::int64_t>(bytes.size()) + 4, bytes, kReportSite); }},
      {"a flush", kOpFlush, [](ChannelTable& t) { FlushChannel(t, 2, kReportSite); }},
      {"the close", kOpClose, [](ChannelTable& t) { CloseChannel(t, 2, kReportSite); }},
      {"a read of a byte", kOpReadByte, [](ChannelTable& t) { ReadBufferedBytesAt(t, 2, 1, kReportSite); }},
      {"the length on another channel", kOpFileLength,
       [](ChannelTable& t) {
         OpenRandom(t, 1, "upload.txt", NameKind::kListed, kSite);
         FileLength(t, 1, kReportSite);
       }},
  };
  for (const Case& c : cases) {
    OpenRandom(table_, 2, "upload.txt", NameKind::kListed, kSite);
    ResetSystemCallCount();
    SetFaultPlan({1, ENOSPC, false});  // the write of the first full buffer
    WriteBytesAt(table_, 2, 1, bytes, kSite);
    WriteBytesAt(table_, 2, static_cast<std::int64_t>(bytes.size()) + 1, "abc", kSite);  // taken by the buffer
    std::optional<RunFailure> failure = FailureOf([&] { c.operation(table_); });
    SetFaultPlan({});
    CloseAllQuietly(table_);
    ASSERT_TRUE(failure.has_value()) << c.name;
    EXPECT_EQ(failure->Number, kFailDiskFull) << c.name;
    EXPECT_EQ(failure->FailedOperation, c.reported) << c.name;
    EXPECT_EQ(failure->CallSite, kReportSite) << c.name;
    EXPECT_EQ(Read("upload.txt"), "") << c.name;
  }
}
#endif

TEST_F(FilesTest, RefusalsMapToTheirFailureNumbers) {
  Write("nur-lesen.txt", "x");
  ::chmod("nur-lesen.txt", 0444);
  std::filesystem::create_directory("ordner");
  Write("offen.txt", "x");
  OpenRandom(table_, 1, "offen.txt", NameKind::kListed, kSite);

  EXPECT_EQ(FailureNumber([&] { OpenRandom(table_, 2, "", NameKind::kListed, kSite); }), 52);
  EXPECT_EQ(FailureNumber([&] { OpenRandom(table_, 2, "fehlt\\x.txt", NameKind::kListed, kSite); }), 76);
  EXPECT_EQ(FailureNumber([&] { OpenRandom(table_, 2, "ordner", NameKind::kListed, kSite); }), 75);
  EXPECT_EQ(FailureNumber([&] { OpenRandom(table_, 2, "/dev/null", NameKind::kListed, kSite); }), 75);
  EXPECT_EQ(FailureNumber([&] { OpenTextInput(table_, 9, "fehlt.txt", NameKind::kListed, kSite); }), 53);
  EXPECT_EQ(FailureNumber([&] { DeleteFile(table_, "nur-lesen.txt", NameKind::kListed, kSite); }), 75);
  EXPECT_EQ(FailureNumber([&] { OpenTextOutput(table_, 7, "nur-lesen.txt", NameKind::kFixed, kSite); }), 75);
  EXPECT_EQ(FailureNumber([&] { DeleteFile(table_, "OFFEN.TXT", NameKind::kListed, kSite); }), 55);
  EXPECT_EQ(FailureNumber([&] { OpenTextOutput(table_, 7, "offen.txt", NameKind::kFixed, kSite); }), 55);
  EXPECT_TRUE(std::filesystem::exists("nur-lesen.txt"));
  EXPECT_EQ(Read("offen.txt"), "x");
}

TEST_F(FilesTest, ReadOnlyFileOpensForReadingAlone) {
  Write("ro.txt", "abc");
  ::chmod("ro.txt", 0444);
  OpenRandom(table_, 1, "ro.txt", NameKind::kListed, kSite);
  EXPECT_EQ(ReadByteAt(table_, 1, 3, kSite), 'c');
}

}  // namespace
