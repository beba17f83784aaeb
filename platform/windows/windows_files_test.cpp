// The Windows part of the platform layer, run under Wine: names, the error
// map, the read-only attribute, the same-file test, the share modes, device
// names, long names and the folder lock.

#include "platform/windows/windows_calls.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/channel_table.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/windows/wide_names.h"
#include "tests/failure_of.h"
#include "tests/test_files.h"

namespace {

using test_files::ReadFile;
using test_files::TempDir;
using test_files::WriteFile;

// Any site will do: the tests look at a failure's number alone.
constexpr Site kSite = 0x0777;

// 0 stands for no failure, so a test can expect success in the same form as a refusal.
int NumberOf(const std::optional<RunFailure>& failure) { return failure ? failure->Number : 0; }

// The names are judged as text alone, so no file of these names has to exist.
TEST(WindowsNamesTest, NamesWindowsWouldChangeOrTakeAsDevicesAreRefused) {
  struct Case {
    const char* Name;
    int Fault;
  };
  // The accepted names mark the borders of the rules: COM0 and COM10 lie just outside the numbered
  // devices, "nullen.txt" and "console.txt" merely begin like one, and CONIN lacks its dollar
  // sign. The colon of "C:liste.txt" belongs to a drive, that of "lager:neu.txt" does not.
  // "lager.\a.txt" shows that a dot at the end is refused in a folder's name too.
  const Case cases[] = {
      {"liste.txt", 0},          {"lager\\herbst.txt", 0},  {"lager/herbst.txt", 0}, {"C:liste.txt", 0},
      {"..\\daten\\juni.txt", 0}, {"C:\\daten\\juni.txt", 0}, {"liste.", kFailBadName}, {"liste ", kFailBadName},
      {"lager.\\a.txt", kFailBadName}, {"a<b", kFailBadName},  {"a>b", kFailBadName},    {"a\"b", kFailBadName},
      {"a|b", kFailBadName},      {"a?b", kFailBadName},      {"a*b", kFailBadName},    {"lager:neu.txt", kFailBadName},
      {"NUL", kFailAccess},       {"nul.txt", kFailAccess},   {"COM1.txt", kFailAccess}, {"lager\\Con", kFailAccess},
      {"PRN", kFailAccess},       {"aux.tar.gz", kFailAccess}, {"LPT9", kFailAccess},    {"COM0", 0},
      {"COM10", 0},               {"nullen.txt", 0},          {"console.txt", 0},       {"CONIN$", kFailAccess},
      {"conout$.txt", kFailAccess}, {"lager\\CONOUT$", kFailAccess}, {"CONIN", 0},      {"conin$x", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(NameFault(c.Name), c.Fault) << c.Name;
}

// A name's bytes are UTF-8 where they are valid UTF-8, else in the code
// page of the file that named it.
TEST(WindowsNamesTest, BytesAreUtf8WhereTheyAreValidAndInTheirFilesCodePageElsewhere) {
  // WideName looks at the second page only when the first is UTF-8, and at the third member not at
  // all. The two UTF-8 codings thus differ here in how a stray byte reads: FC is ü in
  // Windows-1252, 81 is ü in 850.
  const FileCoding utf8{CodePage::kUtf8, CodePage::kWindows1252, true};
  const FileCoding utf8_stray_850{CodePage::kUtf8, CodePage::kCp850, false};
  const FileCoding windows1252{CodePage::kWindows1252, CodePage::kWindows1252, false};
  const FileCoding cp850{CodePage::kCp850, CodePage::kCp850, false};
  struct Case {
    std::string Name;
    FileCoding Coding;
    std::wstring Wide;
  };
  // The byte strings are split before "e", "b" and "c" because a hexadecimal escape takes all the
  // hexadecimal digits that follow: "\x9F" and "e" in one literal would be a single number. The
  // second case shows that valid UTF-8 wins even over a list in code page 850.
  const Case cases[] = {
      {"Gr\xC3\xBC\xC3\x9F" "e.txt", utf8, L"Gr\u00FC\u00DF" L"e.txt"},
      {"Gr\xC3\xBC\xC3\x9F" "e.txt", cp850, L"Gr\u00FC\u00DF" L"e.txt"},
      {"Gr\xFC\xDF" "e.txt", utf8, L"Gr\u00FC\u00DF" L"e.txt"},
      {"Gr\xFC\xDF" "e.txt", windows1252, L"Gr\u00FC\u00DF" L"e.txt"},
      {"\x80.txt", windows1252, L"\u20AC.txt"},
      {"Gr\x81\xE1" "e.txt", cp850, L"Gr\u00FC\u00DF" L"e.txt"},
      {"Gr\x81\xE1" "e.txt", utf8_stray_850, L"Gr\u00FC\u00DF" L"e.txt"},
      {"lager\\\x9A" "bersicht.txt", cp850, L"lager\\\u00DC" L"bersicht.txt"},
      // Valid UTF-8 beside a stray byte stays UTF-8.
      {"\xC3\xBC\xFC.txt", windows1252, L"\u00FC\u00FC.txt"},
      // No letter in Windows-1252: the character of the byte's number.
      {"B\x81" "cher.txt", windows1252, L"B\u0081cher.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(WideName(c.Name, c.Coding), c.Wide) << c.Name;
  // The way back knows no code page: the result is UTF-8 whatever coding the name once had.
  EXPECT_EQ(Utf8Of(L"Gr\u00FC\u00DF" L"e"), "Gr\xC3\xBC\xC3\x9F" "e");
}

TEST(WindowsNamesTest, ALongNameGetsTheLongNamePrefix) {
  // 6 characters for the folder, 300 for the name and 4 for the extension make 310, beyond the 260
  // at which WideName turns to the long form. The file need not exist, since the full path is
  // worked out from the text.
  std::string name = "lager\\" + std::string(300, 'a') + ".txt";
  std::wstring wide = WideName(name);
  EXPECT_EQ(wide.substr(0, 4), L"\\\\?\\");
  // Between the prefix and this end stands the current folder, which differs from run to run, so
  // the two ends are compared separately.
  EXPECT_TRUE(wide.ends_with(L"\\lager\\" + std::wstring(300, L'a') + L".txt"));
  // A short name stays relative and gets no prefix.
  EXPECT_EQ(WideName("kurz.txt"), L"kurz.txt");
}

TEST(WindowsErrorsTest, SystemErrorsMapToFailureNumbers) {
  struct Case {
    DWORD Error;
    int Number;
  };
  // Several system errors share one number: a sharing violation and a lock violation both mean
  // that another holds the file, and both disk-full errors are one failure. ERROR_NO_DATA is the
  // 232 of a closed pipe and counts as a device failure, not as an end of data.
  const Case cases[] = {
      {ERROR_FILE_NOT_FOUND, kFailFileNotFound}, {ERROR_PATH_NOT_FOUND, kFailPathNotFound},
      {ERROR_ACCESS_DENIED, kFailAccess},        {ERROR_SHARING_VIOLATION, kFailAlreadyOpen},
      {ERROR_LOCK_VIOLATION, kFailAlreadyOpen},  {ERROR_DISK_FULL, kFailDiskFull},
      {ERROR_HANDLE_DISK_FULL, kFailDiskFull},   {ERROR_TOO_MANY_OPEN_FILES, kFailTooManyFiles},
      {ERROR_INVALID_NAME, kFailBadName},        {ERROR_FILENAME_EXCED_RANGE, kFailBadName},
      {ERROR_BAD_PATHNAME, kFailBadName},        {ERROR_NO_DATA, kFailDeviceIo},
      {ERROR_CRC, kFailDeviceIo},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureNumberOf(static_cast<int>(c.Error), ""), c.Number) << c.Error;
}

// The channels work in a folder of their own; names are absolute.
class WindowsFilesTest : public testing::Test {
 protected:
  // The path comes back as bytes in the system's code page, which is enough for the ASCII names
  // given here. The test with umlauts joins its names by hand.
  std::string Name(const std::string& name) const { return (dir_.Path / name).string(); }
  TempDir dir_;
  // Members are destroyed in reverse order, so the table goes before the folder it works in. It is
  // held by pointer so that a test can end it early, as the lock test does.
  std::unique_ptr<ChannelTable> table_ = std::make_unique<ChannelTable>();
};

TEST_F(WindowsFilesTest, AReadOnlyFileIsReadButNeitherWrittenEmptiedNorDeleted) {
  WriteFile(dir_.Path / "alt.txt", "Bestand");
  // The last step of the test takes the attribute off again, since Windows does not delete a file
  // that has it.
  ASSERT_TRUE(::SetFileAttributesW((dir_.Path / "alt.txt").wstring().c_str(), FILE_ATTRIBUTE_READONLY));
  ChannelTable& t = *table_;
  // The open succeeds although the file may not be written: the refusal waits for the first write.
  OpenRandom(t, 1, Name("alt.txt"), NameKind::kListed, kSite);
  EXPECT_EQ(FileLength(t, 1, kSite), 7);
  EXPECT_EQ(ReadBufferedBytesAt(t, 1, 1, kSite), "Bestand");
  // The channel is open by now, so the refused write is a device failure, not the access failure
  // that opening for output gives below.
  EXPECT_EQ(NumberOf(FailureOf([&] { WriteBytesAt(t, 1, 1, "x", kSite); })), kFailDeviceIo);
  // Closed first, so that the deletion meets the attribute and not an open channel, which would
  // answer kFailAlreadyOpen.
  CloseChannel(t, 1, kSite);
  EXPECT_EQ(NumberOf(FailureOf([&] { DeleteFile(t, Name("alt.txt"), NameKind::kListed, kSite); })), kFailAccess);
  EXPECT_EQ(NumberOf(FailureOf([&] { OpenTextOutput(t, 2, Name("alt.txt"), NameKind::kListed, kSite); })),
            kFailAccess);
  // The refused output open must not have emptied the file on its way to the failure.
  EXPECT_EQ(ReadFile(dir_.Path / "alt.txt"), "Bestand");
  EXPECT_TRUE(InspectName(t, Name("alt.txt")).ReadOnly);
  ::SetFileAttributesW((dir_.Path / "alt.txt").wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Windows finds one file by all these spellings, so comparing names as text would miss that a
// channel already holds it.
TEST_F(WindowsFilesTest, TheSameFileByAnotherCaseOfItsNameIsHeldOpen) {
  WriteFile(dir_.Path / "Liste.txt", "eins\r\n");
  ChannelTable& t = *table_;
  OpenRandom(t, 1, Name("Liste.txt"), NameKind::kListed, kSite);
  OpenRandom(t, 3, Name("LISTE.TXT"), NameKind::kListed, kSite);  // random access twice is allowed
  EXPECT_EQ(NumberOf(FailureOf([&] { OpenTextOutput(t, 2, Name("liste.TXT"), NameKind::kListed, kSite); })),
            kFailAlreadyOpen);
  EXPECT_EQ(NumberOf(FailureOf([&] { DeleteFile(t, Name("LISTE.txt"), NameKind::kListed, kSite); })),
            kFailAlreadyOpen);
  // Both random channels have to go before the deletion is let through.
  CloseAllChannels(t, kSite);
  DeleteFile(t, Name("LISTE.txt"), NameKind::kListed, kSite);
  // The file is looked for by the spelling it was made with, which proves that the deletion by
  // another one reached it.
  EXPECT_FALSE(std::filesystem::exists(dir_.Path / "Liste.txt"));
}

TEST_F(WindowsFilesTest, AFileAnotherProgramHoldsWithoutSharingIsAlreadyOpen) {
  WriteFile(dir_.Path / "export.txt", "Autor\tTitel\r\n");
  // Share mode 0 lets no other handle in. Windows checks sharing for each handle, not for each
  // process, so this handle in the test's own process acts as another program's would.
  HANDLE held = ::CreateFileW((dir_.Path / "export.txt").wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ChannelTable& t = *table_;
  EXPECT_EQ(NumberOf(FailureOf([&] { OpenTextInput(t, 1, Name("export.txt"), NameKind::kListed, kSite); })),
            kFailAlreadyOpen);
  EXPECT_EQ(NumberOf(FailureOf([&] { OpenRandom(t, 1, Name("export.txt"), NameKind::kListed, kSite); })),
            kFailAlreadyOpen);
  EXPECT_EQ(NumberOf(FailureOf([&] { DeleteFile(t, Name("export.txt"), NameKind::kListed, kSite); })),
            kFailAlreadyOpen);
  ::CloseHandle(held);
  // Channel 1 has seen two refused opens by now. That it opens here shows that a failed open
  // leaves the channel free, and that the refusals came from the held handle.
  OpenTextInput(t, 1, Name("export.txt"), NameKind::kListed, kSite);
  EXPECT_EQ(ReadTextLine(t, 1, kSite), "Autor\tTitel");
}

TEST_F(WindowsFilesTest, DeviceNamesAndFoldersFromTheListAreNoFiles) {
  ChannelTable& t = *table_;
  // One plain name, one with an extension and one in small letters. Reading, random access and
  // deletion must all refuse them, since opening such a name would reach a device instead of a
  // file.
  for (const char* name : {"NUL", "COM1.txt", "con"}) {
    EXPECT_EQ(NumberOf(FailureOf([&] { OpenTextInput(t, 1, name, NameKind::kListed, kSite); })), kFailAccess) << name;
    EXPECT_EQ(NumberOf(FailureOf([&] { OpenRandom(t, 1, name, NameKind::kListed, kSite); })), kFailAccess) << name;
    EXPECT_EQ(NumberOf(FailureOf([&] { DeleteFile(t, name, NameKind::kListed, kSite); })), kFailAccess) << name;
    // Inspection answers with the nature of the name where the operations above fail.
    EXPECT_EQ(InspectName(t, name).Nature, NameNature::kDevice) << name;
  }
  std::filesystem::create_directory(dir_.Path / "lager");
  // A folder fails with the same number as a device; InspectName is what tells the two apart.
  EXPECT_EQ(NumberOf(FailureOf([&] { OpenRandom(t, 1, Name("lager"), NameKind::kListed, kSite); })), kFailAccess);
  EXPECT_EQ(InspectName(t, Name("lager")).Nature, NameNature::kFolder);
  EXPECT_EQ(NumberOf(FailureOf([&] { OpenTextInput(t, 1, Name("liste."), NameKind::kListed, kSite); })),
            kFailBadName);
  // A missing file in a folder that exists and a missing folder on the way, as below, are
  // different failures.
  EXPECT_EQ(NumberOf(FailureOf([&] { OpenTextInput(t, 1, Name("fehlt.txt"), NameKind::kListed, kSite); })),
            kFailFileNotFound);
  EXPECT_EQ(NumberOf(FailureOf([&] { OpenTextInput(t, 1, Name("fehlt\\a.txt"), NameKind::kListed, kSite); })),
            kFailPathNotFound);
}

TEST_F(WindowsFilesTest, BytesGoToTheirPositionsAndLinesKeepTheirLineEnds) {
  ChannelTable& t = *table_;
  OpenRandom(t, 1, Name("daten.bin"), NameKind::kFixed, kSite);
  // Random access creates a file that is missing, hence the length of 0 and not a failure.
  EXPECT_EQ(FileLength(t, 1, kSite), 0);
  WriteBytesAt(t, 1, 1, "abcdef", kSite);
  // Positions count from 1, so the two bytes replace "c" and "d": "abcdef" becomes "ab", CR, LF,
  // "ef". The file keeps its length of six.
  WriteBytesAt(t, 1, 3, "\r\n", kSite);
  // Read before the channel is closed: the bytes from position 2 on must already show the second
  // write.
  EXPECT_EQ(ReadBufferedBytesAt(t, 1, 2, kSite), "b\r\nef");
  CloseChannel(t, 1, kSite);
  EXPECT_EQ(ReadFile(dir_.Path / "daten.bin"), "ab\r\nef");
  OpenTextOutput(t, 2, Name("seite.htm"), NameKind::kFixed, kSite);
  // The LF inside the text stays alone, and the CR LF is added just once, at the end of the line.
  // A stream in text mode would have put a CR before both.
  WriteTextLine(t, 2, "Zeile\nmit LF", kSite);
  CloseChannel(t, 2, kSite);
  EXPECT_EQ(ReadFile(dir_.Path / "seite.htm"), "Zeile\nmit LF\r\n");
}

TEST_F(WindowsFilesTest, NamesLongerThanTheSystemsLimitWork) {
  // Each part stays below the 255 characters that Windows file systems allow a single component;
  // it is the whole path that passes the limit of 260.
  std::string folder = std::string(200, 'o');
  std::filesystem::create_directory(dir_.Path / folder);
  std::string name = Name(folder + "\\" + std::string(200, 'n') + ".txt");
  // The two parts alone come to 200 + 1 + 204 = 405 characters, whatever the length of the folder
  // before them.
  ASSERT_GT(name.size(), 400u);
  ChannelTable& t = *table_;
  // Creating, writing, reading and deleting each start from the plain name, so each has to find
  // its own way to the long form.
  OpenTextOutput(t, 2, name, NameKind::kListed, kSite);
  WriteTextLine(t, 2, "lang", kSite);
  CloseChannel(t, 2, kSite);
  OpenTextInput(t, 1, name, NameKind::kListed, kSite);
  EXPECT_EQ(ReadTextLine(t, 1, kSite), "lang");
  CloseChannel(t, 1, kSite);
  DeleteFile(t, name, NameKind::kListed, kSite);
}

// The one file "Grüße.txt", named by a list in each code page: the table's
// name coding decides which characters the bytes are.
TEST_F(WindowsFilesTest, ANameReachesTheSystemInTheCodePageOfTheFileThatNamedIt) {
  // Made from a wide literal, so the name on disk does not depend on the system's code page.
  WriteFile(dir_.Path / std::filesystem::path(L"Gr\u00FC\u00DF" L"e.txt"), "Bestand\r\n");
  struct Case {
    FileCoding Coding;
    std::string Name;
  };
  const Case cases[] = {
      {{CodePage::kUtf8, CodePage::kWindows1252, false}, "Gr\xC3\xBC\xC3\x9F" "e.txt"},
      {{CodePage::kWindows1252, CodePage::kWindows1252, false}, "Gr\xFC\xDF" "e.txt"},
      {{CodePage::kCp850, CodePage::kCp850, false}, "Gr\x81\xE1" "e.txt"},
  };
  // Joined as bytes: a path would read them in the system's code page.
  auto in_folder = [&](const std::string& name) { return dir_.Path.string() + "\\" + name; };
  ChannelTable& t = *table_;
  for (const Case& c : cases) {
    // Set before the name is used, because the coding belongs to the table and not to the single
    // call.
    t.NameCoding = c.Coding;
    // Inspection has to read the bytes as the open does, or it would report a listed file as
    // missing.
    EXPECT_EQ(InspectName(t, in_folder(c.Name)).Nature, NameNature::kFile) << c.Name;
    OpenTextInput(t, 1, in_folder(c.Name), NameKind::kListed, kSite);
    EXPECT_EQ(ReadTextLine(t, 1, kSite), "Bestand") << c.Name;
    CloseChannel(t, 1, kSite);
  }
  // Read in Windows-1252, the 850 bytes name another file, which the open creates.
  t.NameCoding = cases[1].Coding;
  // In Windows-1252 the byte 81 is no character and becomes U+0081, while E1 is á. The 850
  // spelling of "Grüße.txt" therefore names a file that does not exist yet.
  OpenRandom(t, 1, in_folder("Gr\x81\xE1" "e.txt"), NameKind::kListed, kSite);
  CloseChannel(t, 1, kSite);
  EXPECT_TRUE(std::filesystem::exists(dir_.Path / std::filesystem::path(L"Gr\u0081\u00E1" L"e.txt")));
}

// A check's table: every operation as the run's, and the folder as it was.
TEST_F(WindowsFilesTest, ATableThatOnlyLooksChangesNothingAndFindsTheFolderAsTheRunWould) {
  WriteFile(dir_.Path / "alt.txt", "alte Zeilen");
  WriteFile(dir_.Path / "leer.txt", "");
  ChannelTable& t = *table_;
  // From here on operations succeed or fail as in a run, but their effects are kept in the table
  // and not in the folder.
  t.Looking.IsCheck = true;
  OpenTextOutput(t, 2, Name("neu.htm"), NameKind::kFixed, kSite);
  WriteTextLine(t, 2, "Zeile", kSite);
  CloseChannel(t, 2, kSite);
  // A run would empty this file at the open; the comparison at the end expects its old text.
  OpenTextOutput(t, 2, Name("alt.txt"), NameKind::kListed, kSite);
  WriteTextLine(t, 2, "neu", kSite);
  CloseChannel(t, 2, kSite);
  // What the run would have created reads as empty and is the same file by any case of its name.
  OpenRandom(t, 1, Name("daten.bin"), NameKind::kFixed, kSite);
  EXPECT_EQ(FileLength(t, 1, kSite), 0);
  EXPECT_TRUE(OpensImaginedFile(t, 1));
  // The write is accepted, but no "daten.bin" may appear on disk.
  WriteBytesAt(t, 1, 1, "abc", kSite);
  // The file exists in the table alone, yet channel 1 holds it, so its deletion is refused as a
  // real one's would be.
  EXPECT_EQ(NumberOf(FailureOf([&] { DeleteFile(t, Name("DATEN.bin"), NameKind::kListed, kSite); })),
            kFailAlreadyOpen);
  CloseChannel(t, 1, kSite);
  DeleteFile(t, Name("leer.txt"), NameKind::kListed, kSite);
  // The file still lies in the folder, so the answer must come from the table's memory of the
  // deletion, and under another spelling too.
  EXPECT_EQ(NumberOf(FailureOf([&] { DeleteFile(t, Name("LEER.txt"), NameKind::kListed, kSite); })),
            kFailFileNotFound);
  OpenRandom(t, 1, Name("LEER.txt"), NameKind::kListed, kSite);  // made anew, as the run's would be
  EXPECT_TRUE(OpensImaginedFile(t, 1));
  CloseChannel(t, 1, kSite);
  // The channel was closed just before, so the imagined file can now be deleted, unlike above.
  DeleteFile(t, Name("daten.bin"), NameKind::kListed, kSite);
  EXPECT_FALSE(OpensImaginedFile(t, 1));
  // An imagined file still needs a real folder: a check must not invent the path to it.
  EXPECT_EQ(NumberOf(FailureOf([&] { OpenTextOutput(t, 2, Name("fehlt\\neu.txt"), NameKind::kListed, kSite); })),
            kFailPathNotFound);
  // The whole folder is compared, names and contents, so a file too many fails the test as a
  // changed one does. The map also makes the order in which the system lists the entries
  // irrelevant.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path)) {
    files[entry.path().filename().string()] = ReadFile(entry.path());
  }
  EXPECT_EQ(files, (std::map<std::string, std::string>{{"alt.txt", "alte Zeilen"}, {"leer.txt", ""}}));
}

TEST_F(WindowsFilesTest, ATableThatOnlyLooksForeseesReadOnlyAndHeldFiles) {
  WriteFile(dir_.Path / "alt.txt", "Bestand");
  WriteFile(dir_.Path / "export.txt", "Autor\tTitel\r\n");
  ASSERT_TRUE(::SetFileAttributesW((dir_.Path / "alt.txt").wstring().c_str(), FILE_ATTRIBUTE_READONLY));
  ChannelTable& t = *table_;
  t.Looking.IsCheck = true;
  // Nothing is deleted in a check, so the attribute has to be looked at to foresee this refusal.
  EXPECT_EQ(NumberOf(FailureOf([&] { DeleteFile(t, Name("alt.txt"), NameKind::kListed, kSite); })), kFailAccess);
  EXPECT_EQ(NumberOf(FailureOf([&] { OpenTextOutput(t, 2, Name("alt.txt"), NameKind::kListed, kSite); })),
            kFailAccess);
  OpenRandom(t, 1, Name("alt.txt"), NameKind::kListed, kSite);  // for reading alone, as the run's
  EXPECT_EQ(NumberOf(FailureOf([&] { WriteBytesAt(t, 1, 1, "x", kSite); })), kFailDeviceIo);
  CloseChannel(t, 1, kSite);
  // Reading is shared here, unlike in the test of the held file above. A look that opened the file
  // just for reading could get in, so the refusals below show that the access a run would need is
  // what counts.
  HANDLE held = ::CreateFileW((dir_.Path / "export.txt").wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(NumberOf(FailureOf([&] { OpenRandom(t, 1, Name("export.txt"), NameKind::kListed, kSite); })),
            kFailAlreadyOpen);
  EXPECT_EQ(NumberOf(FailureOf([&] { DeleteFile(t, Name("export.txt"), NameKind::kListed, kSite); })),
            kFailAlreadyOpen);
  ::CloseHandle(held);
  EXPECT_EQ(ReadFile(dir_.Path / "alt.txt"), "Bestand");
  EXPECT_EQ(ReadFile(dir_.Path / "export.txt"), "Autor\tTitel\r\n");
  ::SetFileAttributesW((dir_.Path / "alt.txt").wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// LockFolder takes no path but locks the current folder, so the test has to move into its own.
TEST_F(WindowsFilesTest, ASecondLockOfTheFolderIsRefusedUntilTheFirstGoes) {
  // Kept for the last step: Windows holds a process's current folder open, and it could not be
  // removed while the test still stood in it.
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir_.Path);
  LockFolder(*table_, kSite);
  // A second table in the same process is enough, since the mutex is found by its name: creating
  // it again reports that it already exists, whichever process made it.
  auto second = std::make_unique<ChannelTable>();
  EXPECT_EQ(NumberOf(FailureOf([&] { LockFolder(*second, kSite); })), kFailAlreadyOpen);
  // Destroying the table closes the only handle to the mutex, and Windows drops the name with it.
  // No explicit unlock is needed.
  table_.reset();
  // The refused attempt has left nothing behind in the second table, which can now take the lock
  // itself.
  EXPECT_EQ(NumberOf(FailureOf([&] { LockFolder(*second, kSite); })), 0);
  std::filesystem::current_path(before);
}

}  // namespace
