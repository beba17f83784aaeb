#ifndef TOMEDESK_CONVERSION_CONVERSION_TEST_FIXTURE_H_
#define TOMEDESK_CONVERSION_CONVERSION_TEST_FIXTURE_H_

// Test support of the conversion tests: a fresh scratch directory per
// test, exports written into it and converted the way the input list
// does it, and rows fed field by field without any file.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/byte_loop.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "tests/failure_of.h"
#include "tests/test_files.h"
#include "text/failure.h"

// Sites of the test's own file operations, outside every program range.
constexpr Site kTestSite = 0xF001;

// Feeds one row field by field through EndField, each field ended by a
// TAB, without the LF: the header row while RowNumber is 0, a data row
// after StartDataRows. LineText then holds the converted fields.
inline void EndFields(RunState& state, std::initializer_list<std::string_view> fields) {
  for (std::string_view field : fields) {
    state.Loop.FieldText = field;
    state.Loop.ByteRecord = '\t';
    EndField(state);
  }
}

// What EndRow leaves for the next row, without writing anything.
inline void StartDataRows(RunState& state) {
  state.Loop.RowNumber = 1;
  state.Loop.FieldNumber = 0;
  ClearRow(state.Loop, state.Row);
}

// A RunState and a scratch directory that is removed after the test, with
// the two page files open in it.
class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The page files are open through every export of a run; a listed
    // book is written to them at its CR.
    OpenTextOutput(state_.Channels, kIndexChannel, PathOf("bookindx.htm"), NameKind::kFixed, kTestSite);
    OpenTextOutput(state_.Channels, kLinkListChannel, PathOf("booklink.lin"), NameKind::kFixed, kTestSite);
  }

  void TearDown() override { CloseAllQuietly(state_.Channels); }

  std::string PathOf(std::string_view name) const { return (directory_.Path / name).string(); }

  void WriteFile(std::string_view name, std::string_view bytes) const {
    test_files::WriteFile(PathOf(name), bytes);
  }

  std::string ReadFile(std::string_view name) const { return test_files::ReadFile(PathOf(name)); }

  // Writes the export and opens it and a new upload file as the input
  // list does, with the counters of the byte loop set for a new export.
  void OpenExport(std::string_view export_bytes, std::string_view export_name = "export.txt",
                  std::string_view upload_name = "00001.txt") {
    WriteFile(export_name, export_bytes);
    upload_name_ = upload_name;
    OpenRandom(state_.Channels, kExportAndSettingsChannel, PathOf(export_name), NameKind::kListed, kTestSite);
    OpenRandom(state_.Channels, kUploadChannel, PathOf(upload_name), NameKind::kListed, kTestSite);
    StartExport(state_.Loop, FileLength(state_.Channels, kExportAndSettingsChannel, kTestSite));
  }

  // Closes both channels and returns the bytes of the upload file.
  std::string Finish() {
    CloseChannel(state_.Channels, kExportAndSettingsChannel, kTestSite);
    CloseChannel(state_.Channels, kUploadChannel, kTestSite);
    return ReadFile(upload_name_);
  }

  // One whole export, converted; returns the upload file's bytes.
  std::string Convert(std::string_view export_bytes, std::string_view export_name = "export.txt",
                      std::string_view upload_name = "00001.txt") {
    OpenExport(export_bytes, export_name, upload_name);
    ConvertExport(state_);
    return Finish();
  }

  RunState state_;
  test_files::TempDir directory_;
  std::string upload_name_;
};

#endif  // TOMEDESK_CONVERSION_CONVERSION_TEST_FIXTURE_H_
