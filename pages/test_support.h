#ifndef TOMEDESK_PAGES_TEST_SUPPORT_H_
#define TOMEDESK_PAGES_TEST_SUPPORT_H_

// Helpers for the tests of pages/ and statistics/: console capture, page
// files in a fresh directory, and a sample book with every slot filled.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "tests/test_files.h"

namespace test_support {

constexpr Site kTestSite = 0x3FF0;

using test_files::Lines;
using test_files::TempDir;

// Runs `run` with standard output sent to a temporary file and returns
// every byte the console printed meanwhile.
template <typename Run>
std::string CaptureConsole(RunState& state, Run run) {
  std::fflush(stdout);
  std::FILE* sink = std::tmpfile();
  if (sink == nullptr) throw std::runtime_error("tmpfile");
  int saved = dup(STDOUT_FILENO);
  dup2(fileno(sink), STDOUT_FILENO);
  auto restore = [&] {
    FlushConsole(state.Console);
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
  };
  try {
    run();
  } catch (...) {
    restore();
    std::fclose(sink);
    throw;
  }
  restore();
  std::string bytes;
  std::rewind(sink);
  for (int c = std::fgetc(sink); c != EOF; c = std::fgetc(sink)) {
    bytes.push_back(static_cast<char>(c));
  }
  std::fclose(sink);
  return bytes;
}

// Both page files open for text output in a fresh directory, as the run
// driver opens them; Close() hands back what each file holds.
struct PageFiles {
  TempDir Directory;
  std::filesystem::path IndexPath = Directory.Path / "bookindx.htm";
  std::filesystem::path LinkListPath = Directory.Path / "booklink.lin";

  explicit PageFiles(RunState& state) {
    OpenTextOutput(state.Channels, kIndexChannel, IndexPath.string(), NameKind::kFixed, kTestSite);
    OpenTextOutput(state.Channels, kLinkListChannel, LinkListPath.string(), NameKind::kFixed,
                   kTestSite);
  }
  void Close(RunState& state) {
    CloseChannel(state.Channels, kIndexChannel, kTestSite);
    CloseChannel(state.Channels, kLinkListChannel, kTestSite);
  }
  std::string Index() const { return test_files::ReadFile(IndexPath); }
  std::string LinkList() const { return test_files::ReadFile(LinkListPath); }
};

// The run constants as the driver sets them.
inline void SetRunConstants(RunState& state) {
  state.ProgramVersion = "1.22";
  state.QuoteChar = "\"";
  state.ConditionNames = {"", "Fast wie neu", "Guter Zustand", "Zufriedenstellend", "Abgenutzt"};
}

constexpr const char* kSmallBase = "http://bilder.example/klein/";
constexpr const char* kLargeBase = "http://bilder.example/gross/";

// Settings and a row with every slot of the page files filled.
inline void SetSampleBook(RunState& state) {
  SetRunConstants(state);
  state.SmallPictureBase = kSmallBase;
  state.LargePictureBase = kLargeBase;
  state.UserId = "20815";
  state.ConditionPrefix = "Gebraucht. ";
  state.RowOrderNumber = "4711";
  state.RowAuthor = "Muster, Anna";
  state.RowTitle = "Alte Landkarten Mitteleuropas - Eine Einfuehrung in die Kartografie";
  state.RowPublisher = "Hanse-Verlag";
  state.RowPlace = "Bremen";
  state.RowYear = "1987";
  state.RowBinding = "Leinen";
  state.RowCondition = "2";
  state.RowShortInfo = "Schutzumschlag berieben";
  state.RowPages = "312";
  state.UploadWeightText = "1020";
  state.RowFormat = "240x170x30 mm (BxHxT)";
  state.RowBookId = "873402";
  state.RowPrice = "12.50";
}

}  // namespace test_support

#endif  // TOMEDESK_PAGES_TEST_SUPPORT_H_
