#ifndef TOMEDESK_PAGES_TEST_SUPPORT_H_
#define TOMEDESK_PAGES_TEST_SUPPORT_H_

// Helpers for the tests of pages/ and statistics/: console capture, page
// files in a fresh directory, a sample book with every slot filled, and the
// cells of a link list record as texts of their own.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "pages/index_page.h"
#include "pages/link_list.h"
#include "pages/page_text.h"
#include "platform/console.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "tests/test_files.h"

// The page writers over a whole run state, given the parts the run and the
// book step give them.
inline void WriteLinkListHeader(RunState& state) { WriteLinkListHeader(state.Channels, state.Settings); }
// The settings' texts are made HTML text anew for each call, as the run
// makes them for each export.
inline void WriteLinkListRecord(RunState& state) {
  PrepareHtmlSettings(state.Pages, state.Settings, state.Forms.Settings.Coding, state.List.ExportCoding);
  WriteLinkListRecord(state.Channels, state.Settings, state.Row, state.List.ExportCoding, state.Pages);
}
inline void WriteIndexHeader(RunState& state) { WriteIndexHeader(state.Channels); }
inline void WriteIndexEntry(RunState& state) {
  PrepareHtmlSettings(state.Pages, state.Settings, state.Forms.Settings.Coding, state.List.ExportCoding);
  WriteIndexEntry(state.Channels, state.Settings, state.Row, state.List.ExportCoding, state.Pages);
}
inline void WriteIndexFooter(RunState& state) { WriteIndexFooter(state.Channels); }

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

constexpr const char* kSmallBase = "http://bilder.example/klein/";
constexpr const char* kLargeBase = "http://bilder.example/gross/";

// Settings and a row with every slot of the page files filled.
inline void SetSampleBook(RunState& state) {
  state.Settings.SmallPictureBase = kSmallBase;
  state.Settings.LargePictureBase = kLargeBase;
  state.Settings.UserId = "20815";
  state.Settings.ConditionPrefix = "Gebraucht. ";
  state.Row.OrderNumber = "4711";
  state.Row.Author = "Muster, Anna";
  state.Row.Title = "Alte Landkarten Mitteleuropas - Eine Einfuehrung in die Kartografie";
  state.Row.Publisher = "Hanse-Verlag";
  state.Row.Place = "Bremen";
  state.Row.Year = "1987";
  state.Row.Binding = "Leinen";
  state.Row.Condition = "2";
  state.Row.ShortInfo = "Schutzumschlag berieben";
  state.Row.Pages = "312";
  state.Row.UploadWeightText = "1020";
  state.Row.Format = "240x170x30 mm (BxHxT)";
  state.Row.BookId = "873402";
  state.Row.Price = "12.50";
}

// The cells of a link list record, each built into a text of its own.
inline std::string PublicationText(const RunState& state) {
  std::string text;
  BuildPublicationText(state.Row, text);
  return text;
}

inline std::string ConditionText(const RunState& state) {
  std::string text;
  BuildConditionText(state.Row, state.Settings.ConditionPrefix, text);
  return text;
}

inline std::string ValuesText(const RunState& state) {
  std::string text;
  BuildValuesText(state.Row, text);
  return text;
}

inline std::string OrderLine(const RunState& state) {
  std::string buffer;
  return std::string(OrderLineText(state.Settings, state.Row, buffer));
}

}  // namespace test_support

#endif  // TOMEDESK_PAGES_TEST_SUPPORT_H_
