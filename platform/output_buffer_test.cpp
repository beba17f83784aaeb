#include "platform/output_buffer.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/test_files.h"

namespace {

// Bytes that differ from one buffer to the next, so that a buffer written
// twice, out of order or not at all shows.
std::string PatternBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 13 + i / 4093) % 26);
  return bytes;
}

class OutputBufferTest : public testing::TestWithParam<bool> {
 protected:
  int Create(const char* name) {
    int fd = ::open((dir_.Path / name).c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    return fd;
  }
  std::string Read(const char* name) const { return test_files::ReadFile(dir_.Path / name); }
  test_files::TempDir dir_;
};

// Pieces of every size, across many full buffers, written behind the run or
// at once: the file holds them in order, at the descriptor's position or
// from Start on.
TEST_P(OutputBufferTest, BytesReachTheFileInTheOrderTheyWereAppended) {
  const bool behind = GetParam();
  const std::string bytes = PatternBytes(5 * kOutputBufferSize + 4321);
  for (std::int64_t start : {-1, 100}) {
    int fd = Create("out.txt");
    OutputBuffer buffer;
    buffer.Attach(fd, start, behind);
    for (std::size_t at = 0, length = 1; at < bytes.size(); at += length, length = length * 5 % 70001 + 1) {
      ASSERT_EQ(buffer.Append(std::string_view(bytes).substr(at, length)), 0);
    }
    ASSERT_EQ(buffer.WriteOut(), 0);
    EXPECT_EQ(buffer.NextOffset(), start < 0 ? -1 : start + static_cast<std::int64_t>(bytes.size()));
    ::close(fd);
    std::string expected = start < 0 ? bytes : std::string(static_cast<std::size_t>(start), '\0') + bytes;
    EXPECT_EQ(Read("out.txt"), expected) << "start " << start;
  }
}

// The disk refuses a full buffer: the refusal comes back from the next
// hand-over or write-out, and what the buffer holds then is dropped.
TEST_P(OutputBufferTest, ARefusedWriteComesBackOnceAndDropsWhatIsPending) {
  int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  OutputBuffer buffer;
  buffer.Attach(fd, -1, GetParam());
  const std::string bytes = PatternBytes(kOutputBufferSize + 10);
  int error = buffer.Append(bytes);
  if (GetParam()) {
    EXPECT_EQ(error, 0);  // the thread has the full buffer
    EXPECT_EQ(buffer.Pending(), 10u);
    EXPECT_EQ(buffer.WriteOut(), ENOSPC);
  } else {
    EXPECT_EQ(error, ENOSPC);
  }
  EXPECT_EQ(buffer.Pending(), 0u);
  EXPECT_EQ(buffer.WriteOut(), 0);
  ::close(fd);
}

// Three buffers on one descriptor hand over in turn, and one of them
// writes at once now and then: the file holds the pieces in the order of
// the run, as one writer in turn gives them to the system. That order is
// what makes a disk that fills up stop the same bytes of every file in
// every run.
TEST_P(OutputBufferTest, EveryBufferIsWrittenInTheOrderOfTheRun) {
  int fd = Create("out.txt");
  OutputBuffer buffers[3];
  for (OutputBuffer& buffer : buffers) buffer.Attach(fd, -1, GetParam());
  std::string expected;
  for (int round = 0; round < 300; ++round) {
    for (int b = 0; b < 3; ++b) {
      std::string piece = std::to_string(round) + "abc"[b] + std::string(static_cast<std::size_t>(round % 7), '.');
      ASSERT_EQ(buffers[b].Append(piece), 0);
      ASSERT_EQ(round % 10 == 9 && b == 1 ? buffers[b].WriteOut() : buffers[b].HandOver(), 0);
      expected += piece;
    }
  }
  for (OutputBuffer& buffer : buffers) ASSERT_EQ(buffer.WriteOut(), 0);
  ::close(fd);
  EXPECT_EQ(Read("out.txt"), expected);
}

// The console's buffer keeps its pieces whole: it goes at the end of the
// piece that fills it, so each write ends where a piece does.
TEST_P(OutputBufferTest, WholePiecesGoAtTheEndOfThePieceThatFillsTheBuffer) {
  int fd = Create("out.txt");
  OutputBuffer buffer(OutputBuffer::Use::kConsole);
  buffer.Attach(fd, -1, GetParam());
  const std::string piece = PatternBytes(100);
  std::size_t appended = 0;
  while (appended < kOutputBufferSize) {
    ASSERT_EQ(buffer.Append(piece), 0);
    appended += piece.size();
  }
  EXPECT_EQ(buffer.Pending(), 0u);
  ASSERT_EQ(buffer.WriteOut(), 0);  // nothing pending: waits for the hand-over
  EXPECT_EQ(Read("out.txt").size(), kOutputBufferSize / 100 * 100 + 100);
  ASSERT_EQ(buffer.Append(piece), 0);
  EXPECT_EQ(buffer.Pending(), piece.size());
  ASSERT_EQ(buffer.WriteOut(), 0);
  ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(WrittenBehindOrAtOnce, OutputBufferTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Behind" : "AtOnce");
                         });

// A non-blocking pipe takes a few pages at a time; the write waits for the
// reader instead of giving up.
TEST(WriteAllTest, WaitsForANonBlockingPipeThatIsFull) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ::fcntl(pipe_ends[1], F_SETFL, ::fcntl(pipe_ends[1], F_GETFL) | O_NONBLOCK);
  const std::string bytes = PatternBytes(3 * kOutputBufferSize);
  std::string seen;
  std::thread reader([&] {
    char piece[512];
    for (ssize_t n; (n = ::read(pipe_ends[0], piece, sizeof piece)) > 0;) {
      seen.append(piece, static_cast<std::size_t>(n));
    }
  });
  EXPECT_EQ(WriteAll(pipe_ends[1], reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), -1), 0);
  ::close(pipe_ends[1]);
  reader.join();
  ::close(pipe_ends[0]);
  EXPECT_EQ(seen, bytes);
}

}  // namespace
