#include "platform/folder_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/channel_table.h"
#include "platform/files.h"
#include "tests/failure_of.h"
#include "tests/test_files.h"

namespace {

constexpr Site kSite = 0xF301;

// The lock is taken on the current directory: each test works in a fresh
// folder and goes back where it was.
class FolderLockTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path);
  }
  void TearDown() override { std::filesystem::current_path(previous_); }
  // Whether another run could take the lock now; it lets it go at once.
  bool Free() const {
    int fd = ::open(dir_.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
  }
  test_files::TempDir dir_;
  std::filesystem::path previous_;
};

TEST_F(FolderLockTest, HoldsUntilTheTableGoes) {
  auto table = std::make_unique<ChannelTable>();
  LockFolder(*table, kSite);
  EXPECT_FALSE(Free());
  table.reset();
  EXPECT_TRUE(Free());
}

TEST_F(FolderLockTest, ALockHeldElsewhereIsFailure55AtTheLockOperation) {
  int held = ::open(dir_.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ChannelTable table;
  std::optional<RunFailure> failure = FailureOf([&] { LockFolder(table, kSite); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number, kFailAlreadyOpen);
  EXPECT_EQ(failure->FailedOperation, kOpLock);
  EXPECT_EQ(failure->CallSite, kSite);
  EXPECT_EQ(table.Lock.Descriptor, -1);
  ::close(held);
}

// A folder that may be entered but not read cannot be opened to be
// locked; the run goes on there as it always did, without the lock.
TEST_F(FolderLockTest, AFolderThatCannotBeReadIsWorkedInWithoutALock) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  ASSERT_EQ(::chmod(dir_.Path.c_str(), 0300), 0);
  ChannelTable table;
  LockFolder(table, kSite);
  EXPECT_EQ(table.Lock.Descriptor, -1);
  ::chmod(dir_.Path.c_str(), 0700);
}

}  // namespace
