#include "platform/folder_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/test_files.h"

namespace {

constexpr Site kSite = 0xF301;

class FolderLockTest : public testing::Test {
 protected:
  void SetUp() override { test_files::WriteFile(Settings(), "datei=liste.txt\r\n"); }
  std::string Settings() const { return (dir_.Path / "tomedesk.inp").string(); }
  // Whether another run could take the lock now; it lets it go at once.
  bool Free() const {
    int fd = ::open(Settings().c_str(), O_RDONLY | O_CLOEXEC);
    bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
  }
  test_files::TempDir dir_;
};

TEST_F(FolderLockTest, HoldsAfterTheChannelIsClosedUntilTheTableGoes) {
  auto table = std::make_unique<ChannelTable>();
  EXPECT_TRUE(OpenForPresenceTest(*table, 1, Settings(), NameKind::kFixed, kSite));
  LockFolder(*table, 1, kSite);
  CloseChannel(*table, 1, kSite);
  EXPECT_FALSE(Free());
  table.reset();
  EXPECT_TRUE(Free());
}

TEST_F(FolderLockTest, ALockHeldElsewhereIsFailure55AtTheLockOperation) {
  int held = ::open(Settings().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ChannelTable table;
  OpenForPresenceTest(table, 1, Settings(), NameKind::kFixed, kSite);
  try {
    LockFolder(table, 1, kSite);
    ADD_FAILURE() << "no failure";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.Number, kFailAlreadyOpen);
    EXPECT_EQ(failure.FailedOperation, kOpLock);
    EXPECT_EQ(failure.CallSite, kSite);
  }
  CloseAllQuietly(table);
  ::close(held);
}

// A settings file that is a link to nothing reads as empty and is no file
// to lock; the run stops at once.
TEST_F(FolderLockTest, TheStandInOfALinkToNothingTakesNoLock) {
  std::filesystem::remove(Settings());
  std::filesystem::create_symlink(dir_.Path / "ziel.inp", Settings());
  ChannelTable table;
  EXPECT_FALSE(OpenForPresenceTest(table, 1, Settings(), NameKind::kFixed, kSite));
  EXPECT_EQ(FileLength(table, 1, kSite), 0);
  LockFolder(table, 1, kSite);
  EXPECT_EQ(table.Lock.Descriptor, -1);
  CloseChannel(table, 1, kSite);
  EXPECT_FALSE(std::filesystem::exists(dir_.Path / "ziel.inp"));
  EXPECT_TRUE(std::filesystem::is_symlink(Settings()));
}

}  // namespace
