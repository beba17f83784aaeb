#include "platform/file_names.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/failure_of.h"
#include "tests/test_files.h"

namespace {

namespace fs = std::filesystem;

constexpr Site kSite = 0xF201;

TEST(FileNamesTest, BackslashesBecomeSlashes) {
  EXPECT_EQ(SystemName("..\\daten\\juni.txt"), "../daten/juni.txt");
  EXPECT_EQ(SystemName("C:export.txt"), "C:export.txt");
}

// A folder of names that differ in case only, and a name made of
// components that each differ.
class CaseBlindTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Lager/Herbst/Liste.TXT", "Lager/neu.TXT", "Lager/NEU.txt", "Lager/Neu.TXT"}) {
      test_files::WriteFile(Root() / name, "x");
    }
  }
  fs::path Root() const { return dir_.Path; }
  std::string Resolve(const std::string& name) {
    std::string resolved = ResolveCaseBlind(listings_, (Root() / name).string());
    return resolved.substr(Root().string().size() + 1);
  }
  test_files::TempDir dir_;
  FolderListings listings_;
};

TEST_F(CaseBlindTest, AUniqueMatchIsUsedAndAnExactNameWins) {
  struct Case {
    const char* name;
    const char* resolved;
  };
  const Case cases[] = {
      {"LAGER/herbst/liste.txt", "Lager/Herbst/Liste.TXT"},  // every component by its unique match
      {"Lager/Neu.TXT", "Lager/Neu.TXT"},                    // exact, beside two that differ in case
      {"lager/NEU.TXT", "Lager/NEU.TXT"},                    // three candidates: none is used
      {"lager/Fehlt.txt", "Lager/Fehlt.txt"},                // missing: the name as written
      {"lager/./HERBST/../herbst/LISTE.txt", "Lager/./Herbst/../Herbst/Liste.TXT"},
  };
  for (const Case& c : cases) EXPECT_EQ(Resolve(c.name), c.resolved) << c.name;
}

// Nothing below a missing folder can be found, so no folder below it is
// read; the rest of the name stays as written.
TEST_F(CaseBlindTest, AMissingComponentEndsTheLookup) {
  EXPECT_EQ(Resolve("FEHLT/Lager/HERBST/liste.txt"), "FEHLT/Lager/HERBST/liste.txt");
  EXPECT_EQ(listings_.Folders.size(), 1u);
  EXPECT_EQ(Resolve("LAGER/Fehlt/HERBST/liste.txt"), "Lager/Fehlt/HERBST/liste.txt");
  EXPECT_EQ(listings_.Folders.size(), 2u);
}

// Each folder is read once: what the run creates and deletes afterwards is
// entered in its listing, what others do is not seen.
TEST_F(CaseBlindTest, FilesTheRunCreatesAndDeletesAreSeenByLaterLookups) {
  ChannelTable table;
  std::string lager = (Root() / "Lager").string() + "/";
  EXPECT_EQ(ResolveCaseBlind(table.Listings, lager + "NEU.TXT"), lager + "NEU.TXT");
  DeleteFile(table, lager + "NEU.txt", NameKind::kListed, kSite);
  DeleteFile(table, lager + "neu.TXT", NameKind::kListed, kSite);
  EXPECT_EQ(ResolveCaseBlind(table.Listings, lager + "NEU.TXT"), lager + "Neu.TXT");
  // Created under another name of the same folder.
  OpenRandom(table, 1, (Root() / "lager/./Herbst/../Zwei.txt").string(), NameKind::kListed, kSite);
  CloseChannel(table, 1, kSite);
  EXPECT_EQ(ResolveCaseBlind(table.Listings, lager + "ZWEI.TXT"), lager + "Zwei.txt");
  OpenTextOutput(table, 7, lager + "drei.htm", NameKind::kFixed, kSite);
  CloseChannel(table, 7, kSite);
  EXPECT_EQ(ResolveCaseBlind(table.Listings, lager + "DREI.HTM"), lager + "drei.htm");
  DeleteFile(table, lager + "Neu.TXT", NameKind::kListed, kSite);
  EXPECT_EQ(ResolveCaseBlind(table.Listings, lager + "NEU.TXT"), lager + "NEU.TXT");

  test_files::WriteFile(lager + "Fremd.txt", "x");
  EXPECT_EQ(ResolveCaseBlind(table.Listings, lager + "FREMD.TXT"), lager + "FREMD.TXT");
  FolderListings fresh;
  EXPECT_EQ(ResolveCaseBlind(fresh, lager + "FREMD.TXT"), lager + "Fremd.txt");
}

// A folder far larger than the listing's first table, whose names the run
// deletes and creates anew under another case, one by one.
TEST_F(CaseBlindTest, ALargeFolderKeepsEveryNameThroughDeletesAndCreates) {
  ChannelTable table;
  std::string big = (Root() / "Gross").string() + "/";
  for (int n = 0; n < 300; ++n) test_files::WriteFile(big + "E" + std::to_string(n) + ".TXT", "x");
  for (int n = 0; n < 300; ++n) {
    std::string name = std::to_string(n) + ".txt";
    ASSERT_EQ(ResolveCaseBlind(table.Listings, big + "e" + name), big + "E" + std::to_string(n) + ".TXT");
    if (n % 2 == 0) continue;
    DeleteFile(table, big + "E" + std::to_string(n) + ".TXT", NameKind::kListed, kSite);
    OpenRandom(table, 1, big + "e" + name, NameKind::kListed, kSite);
    CloseChannel(table, 1, kSite);
  }
  for (int n = 0; n < 300; ++n) {
    std::string written = n % 2 == 0 ? "E" + std::to_string(n) + ".TXT" : "e" + std::to_string(n) + ".txt";
    EXPECT_EQ(ResolveCaseBlind(table.Listings, big + "E" + std::to_string(n) + ".txt"), big + written) << n;
  }
}

// A file created through a link lies in the link target's folder, and is
// entered there.
TEST_F(CaseBlindTest, AFileCreatedThroughALinkIsEnteredInItsTargetsFolder) {
  ChannelTable table;
  fs::create_symlink(Root() / "Lager" / "Herbst" / "Ziel.txt", Root() / "zeiger.txt");
  std::string herbst = (Root() / "Lager" / "Herbst").string() + "/";
  EXPECT_EQ(ResolveCaseBlind(table.Listings, herbst + "ZIEL.TXT"), herbst + "ZIEL.TXT");
  OpenTextOutput(table, 7, (Root() / "zeiger.txt").string(), NameKind::kFixed, kSite);
  CloseChannel(table, 7, kSite);
  EXPECT_EQ(ResolveCaseBlind(table.Listings, herbst + "ZIEL.TXT"), herbst + "Ziel.txt");
}

// Longer names than the system takes fail before any folder is read,
// however many components they have.
TEST_F(CaseBlindTest, ANameOverTheLongestFailsWith64BeforeAnyLookup) {
  std::string components;
  while (components.size() <= 640000) components += "lager/";
  std::string root = Root().string() + "/";
  const std::string names[] = {
      root + std::string(kLongestName - root.size(), 'x'),  // the system refuses it
      root + std::string(kLongestName + 1 - root.size(), 'x'),
      root + "LAGER/" + std::string(kLongestName, 'y'),
      components,
  };
  for (const std::string& name : names) {
    ChannelTable table;
    std::optional<RunFailure> failure = FailureOf([&] { OpenRandom(table, 1, name, NameKind::kListed, kSite); });
    ASSERT_TRUE(failure.has_value()) << "no failure at " << name.size() << " bytes";
    EXPECT_EQ(failure->Number, kFailBadName) << name.size();
    EXPECT_EQ(failure->FailedOperation, kOpOpenRandom);
    EXPECT_EQ(failure->CallSite, kSite);
    EXPECT_TRUE(table.Listings.Folders.empty()) << name.size();
  }
}

}  // namespace
