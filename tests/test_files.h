#ifndef TOMEDESK_TESTS_TEST_FILES_H_
#define TOMEDESK_TESTS_TEST_FILES_H_

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

// Scratch folders, whole files and CR LF texts, for the tests of every layer.

namespace test_files {

// A fresh directory under the system's temporary folder, removed again with
// everything in it when the object goes.
struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path Path;
};

// Writes bytes as the whole file, creating its folders.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
// Every byte of a file; empty when there is none.
std::string ReadFile(const std::filesystem::path& path);

// text with every from replaced by to.
std::string Replaced(std::string text, const std::string& from, const std::string& to);

// Lines joined with CR LF, each line ended.
std::string Lines(std::initializer_list<std::string_view> lines);

}  // namespace test_files

#endif  // TOMEDESK_TESTS_TEST_FILES_H_
