/*
 * Gives the in-process targets a scratch folder, whole-file reading and writing, and a way to
 * carry buffer memory from one run to the next. State that outlives a run sits in function-local
 * statics: the scratch folder's name, the start folder, the open folder handles and the kept
 * buffers. Around a run, BorrowBuffers moves the kept memory into the fresh state and
 * ReturnBuffers moves it back, so the two are called in pairs. A system call that fails while
 * setting up or writing mostly ends the process by abort, which a fuzzer reports as a finding.
 */
#include "fuzz/fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>

#include "platform/channel_table.h"

namespace fuzz {

namespace {

std::string ScratchBase() {
  const char* tmpdir = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset; otherwise the pattern would start at the root folder.
  if (tmpdir != nullptr && *tmpdir != '\0') return tmpdir;
  struct stat info;
  if (::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) && ::access("/dev/shm", W_OK | X_OK) == 0) {
    return "/dev/shm";
  }
  return "/tmp";
}

std::string MakeScratchFolder() {
  std::string pattern = ScratchBase() + "/tomedesk-fuzz-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchFolder(), ignored);
}

bool Kept(const std::vector<std::string>& keep, const std::string& path) {
  return std::find(keep.begin(), keep.end(), path) != keep.end();
}

// A folder handle kept open from one emptying to the next: the scratch
// folder and the folders below it stay for the whole process (a run never
// makes, removes or renames a folder), so each emptying only reads the
// entries again.
DIR* KeptFolder(int parent, const std::string& name, const std::string& path) {
  static auto* const folders = new std::map<std::string, DIR*>;  // never freed: in use to the end
  // A path seen for the first time gets a null slot in the map; folder refers to that slot, so the
  // assignment below stores the handle for later calls.
  DIR*& folder = (*folders)[path];
  if (folder == nullptr) {
    // The stream takes over fd, so each newly met folder holds one descriptor for the rest of the
    // process, which also shifts what LowestFreeDescriptor returns.
    int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || (folder = ::fdopendir(fd)) == nullptr) std::abort();
  } else {
    ::rewinddir(folder);
  }
  return folder;
}

// Empties a folder below root (or root itself): prefix is its path below
// root with a slash, or empty for root.
void EmptyKeptFolder(DIR* folder, const std::string& root, const std::string& prefix,
                     const std::vector<std::string>& keep) {
  int fd = ::dirfd(folder);
  while (const dirent* entry = ::readdir(folder)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool is_folder = entry->d_type == DT_DIR;
    // Some file systems don't report an entry's type here. The lookup doesn't follow links, so a
    // link to a folder is unlinked like a file and its target stays untouched.
    if (entry->d_type == DT_UNKNOWN) {
      struct stat info;
      is_folder = ::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
    }
    std::string path = prefix + entry->d_name;
    if (!is_folder) {
      if (!Kept(keep, path) && ::unlinkat(fd, entry->d_name, 0) != 0) std::abort();
      continue;
    }
    // With root "/s", the folder "teil" is opened as "/s/teil" and read with prefix "teil/", so
    // its file b.txt is compared with keep as "teil/b.txt". Each path has its own stream, so the
    // recursion leaves this one's position alone.
    EmptyKeptFolder(KeptFolder(fd, entry->d_name, root + "/" + path), root, path + "/", keep);
  }
}

// Where the process was started; the targets come back to it after a run.
const std::string& StartFolder() {
  static const std::string start = [] {
    char here[PATH_MAX];
    if (::getcwd(here, sizeof here) == nullptr) std::abort();
    return std::string(here);
  }();
  return start;
}

// The buffers of the channels and the console between two runs.
struct KeptBuffers {
  std::array<Channel, kChannelCount> Channels;
  OutputBuffer Console{OutputBuffer::Use::kConsole};
  std::string FieldText, LineText;  // the byte loop's, with their room
};

// A kept text goes to the fresh run empty, as a fresh one is, with its room.
void LendText(std::string& kept, std::string& fresh) {
  fresh = std::move(kept);
  fresh.clear();
}

KeptBuffers& Kept() {
  static KeptBuffers kept;
  return kept;
}

void MoveBuffers(OutputBuffer& from, OutputBuffer& to) { to.TakeMemoryOf(from); }

}  // namespace

const std::string& ScratchFolder() {
  static const std::string folder = MakeScratchFolder();
  // Registered after the name is made, so the removal runs before the name goes.
  static const bool removed_at_exit = std::atexit(RemoveScratchFolder) == 0;
  (void)removed_at_exit;
  return folder;
}

void EmptyFolder(const std::string& path, const std::vector<std::string>& keep) {
  // A relative path is resolved only on its first use; later calls with the same text reuse that
  // handle, even after a change of the current folder.
  EmptyKeptFolder(KeptFolder(AT_FDCWD, path, path), path, "", keep);
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  while (!bytes.empty()) {
    // write may take fewer bytes than asked, so the loop goes on with what is left.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) std::abort();
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::close(fd) != 0) std::abort();
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) != 0) std::abort();
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return true;
}

int OpenForWriting(const std::string& path) {
  // There is no O_TRUNC, so old contents stay until RewriteOpenFile replaces them.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  return fd;
}

void RewriteOpenFile(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  // Cuts off the rest of a longer old file: 4 bytes written over 10 would otherwise leave the last
  // 6 standing.
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) std::abort();
}

bool ReadOpenFile(int fd, std::string& bytes) {
  struct stat info;
  if (fd < 0 || ::fstat(fd, &info) != 0 || info.st_nlink == 0) return false;
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  return true;
}

InFolder::InFolder(const std::string& path) {
  // Records the start folder before the first chdir; called later, it would take the scratch
  // folder for the start.
  StartFolder();
  if (::chdir(path.c_str()) != 0) std::abort();
}

InFolder::~InFolder() {
  // Goes back to the start folder, not to the one before, so nested objects don't restore the
  // outer one's folder.
  if (::chdir(StartFolder().c_str()) != 0) std::abort();
}

void SilenceStandardOutput() {
  static const bool silenced = [] {
    int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0 || ::dup2(null_fd, STDOUT_FILENO) < 0) std::abort();
    ::close(null_fd);
    return true;
  }();
  (void)silenced;
}

void BorrowBuffers(RunState& fresh) {
  KeptBuffers& kept = Kept();
  for (int i = 0; i < kChannelCount; ++i) {
    Channel& c = fresh.Channels.Channels[i];
    c.Buffer = std::move(kept.Channels[i].Buffer);
    MoveBuffers(kept.Channels[i].Out, c.Out);
  }
  MoveBuffers(kept.Console, fresh.Console.Out);
  LendText(kept.FieldText, fresh.Loop.FieldText);
  LendText(kept.LineText, fresh.Loop.LineText);
}

void ReturnBuffers(RunState& finished) {
  KeptBuffers& kept = Kept();
  for (int i = 0; i < kChannelCount; ++i) {
    Channel& c = finished.Channels.Channels[i];
    // Memory still handed over must not reach the next run, which would write into it.
    if (c.Mode != ChannelMode::kClosed || c.Out.HandedOver()) std::abort();
    kept.Channels[i].Buffer = std::move(c.Buffer);
    MoveBuffers(c.Out, kept.Channels[i].Out);
  }
  if (finished.Console.Out.HandedOver()) std::abort();
  MoveBuffers(finished.Console.Out, kept.Console);
  // The texts go back with their contents; LendText clears them when they are next lent.
  kept.FieldText = std::move(finished.Loop.FieldText);
  kept.LineText = std::move(finished.Loop.LineText);
}

int LowestFreeDescriptor() {
  // Duplicating with a minimum of 0 yields the lowest unused number, for example 5 when 0 to 4 are
  // open. Closing the copy frees it again.
  int fd = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd >= 0) ::close(fd);
  return fd;
}

void ShowOpenDescriptors() {
  std::error_code ignored;
  // The iterator's own descriptor shows up in the list too.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ignored)) {
    std::string target = std::filesystem::read_symlink(entry.path(), ignored).string();
    std::fprintf(stderr, "open descriptor %s: %s\n", entry.path().filename().c_str(), target.c_str());
  }
}

}  // namespace fuzz
