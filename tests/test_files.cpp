/*
 * Makes and removes scratch folders, reads and writes whole files in binary mode, and builds texts
 * with exact line ends. A TempDir owns its folder from constructor to destructor, so files written
 * below its Path go with it. Failing to make a folder or write a file throws, while the cleanup
 * swallows its errors.
 */
#include "tests/test_files.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace test_files {

// A name no other folder has, as mkdtemp would make it, on Windows too.
TempDir::TempDir() {
  static std::mt19937_64 random{std::random_device{}()};
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "tomedesk-test-";
    // sizeof counts the closing NUL too; minus 1 keeps the index at 0 to 61.
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::error_code error;
    // A folder already there gives false without an error, so the loop draws another name instead
    // of sharing it.
    if (std::filesystem::create_directory(path, error)) {
      std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
      Path = path;
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Read-only files and folders left by a test must not stop the cleanup.
  for (auto it = std::filesystem::recursive_directory_iterator(Path, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // Done before the increment steps into a folder, so one without read rights can still be
    // listed.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(Path, ignored);
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so "a" to "aa" turns "aba" into "aabaa" and ends.
  // from must not be empty, as it would match without end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out.append(line);
    out.append("\r\n");
  }
  return out;
}

}  // namespace test_files
