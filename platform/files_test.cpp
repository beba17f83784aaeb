#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "platform/file_names.h"

namespace {

constexpr Site kSite = 0xF101;

std::optional<int> FailureNumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunFailure& failure) {
    return failure.Number;
  }
  return std::nullopt;
}

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tomedesk-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    CloseAllQuietly(table_);
    std::filesystem::current_path(saved_);
    std::filesystem::remove_all(dir_);
  }
  static void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir_, saved_;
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

TEST_F(FilesTest, ReadPastTheEndIsFailure62) {
  Write("e.txt", "xy");
  OpenRandom(table_, 1, "e.txt", NameKind::kListed, kSite);
  EXPECT_EQ(ReadByteAt(table_, 1, 2, kSite), 'y');
  EXPECT_EQ(FailureNumber([&] { ReadByteAt(table_, 1, 3, kSite); }), 62);
}

TEST_F(FilesTest, TextLinesFollowTheLineRules) {
  Write("l.txt", std::string("a\r\nb\rc\nd\r\0e\r\n\r\x1aignored", 21));
  OpenTextInput(table_, 9, "l.txt", NameKind::kListed, kSite);
  std::vector<std::string> lines;
  while (!AtEndOfText(table_, 9, kSite)) lines.push_back(ReadTextLine(table_, 9, kSite));
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c\nd", "e", ""}));
}

TEST_F(FilesTest, TextOutputEndsLinesWithCrLfAndEmptiesTheFile) {
  Write("p.htm", "old contents");
  OpenTextOutput(table_, 7, "p.htm", NameKind::kFixed, kSite);
  WriteTextLine(table_, 7, "eins", kSite);
  WriteTextLine(table_, 7, "", kSite);
  CloseChannel(table_, 7, kSite);
  EXPECT_EQ(Read("p.htm"), "eins\r\n\r\n");
}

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

TEST(FileNamesTest, BackslashesBecomeSlashesAndCaseIsFoundComponentByComponent) {
  EXPECT_EQ(SystemName("..\\daten\\juni.txt"), "../daten/juni.txt");
  EXPECT_EQ(SystemName("C:export.txt"), "C:export.txt");
  std::string pattern = (std::filesystem::temp_directory_path() / "tomedesk-names-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  std::filesystem::path root = pattern;
  std::filesystem::create_directories(root / "Lager" / "Herbst");
  std::ofstream(root / "Lager" / "Herbst" / "Liste.TXT") << "x";
  EXPECT_EQ(ResolveCaseBlind((root / "LAGER/herbst/liste.txt").string()),
            (root / "Lager/Herbst/Liste.TXT").string());
  // A name that exists nowhere keeps its missing part as written.
  EXPECT_EQ(ResolveCaseBlind((root / "lager/Neu.txt").string()), (root / "Lager/Neu.txt").string());
  std::ofstream(root / "Lager" / "neu.TXT") << "x";
  std::ofstream(root / "Lager" / "NEU.txt") << "x";
  // Two candidates: no unique match, the name stays as written.
  EXPECT_EQ(ResolveCaseBlind((root / "Lager/Neu.txt").string()), (root / "Lager/Neu.txt").string());
  std::filesystem::remove_all(root);
}

}  // namespace
