#include "platform/windows/console_session.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <thread>

#include "platform/output_buffer.h"
#include "platform/output_writer.h"

bool StartWriterThread(OutputWriter& writer) {
  try {
    std::thread(RunWriter, std::ref(writer)).detach();
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

namespace {

constexpr std::size_t kLongestWrite = 1u << 30;

// A console window is written in UTF-16: the bytes sent to it are UTF-8
// (the terminal view, the hints, the answer to --help), which its code
// page would show as such too.
int WriteConsoleText(HANDLE console, const unsigned char* bytes, std::size_t size) {
  UseUtf8Output();
  const char* text = reinterpret_cast<const char*>(bytes);
  int wide_size = ::MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(size), nullptr, 0);
  if (wide_size <= 0) return LastError();
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(size), wide.data(), wide_size);
  for (std::size_t done = 0; done < wide.size();) {
    DWORD written = 0;
    DWORD count = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
    if (!::WriteConsoleW(console, wide.data() + done, count, &written, nullptr)) return LastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    done += written;
  }
  return 0;
}

}  // namespace

// A closed pipe answers with an error (232 or 233, no signal), which drops
// the console as any refused console write does.
int WriteAll(SystemFile file, const unsigned char* bytes, std::size_t size, std::int64_t offset) {
  HANDLE handle = HandleOf(file);
  if (size > 0 && offset < 0 && IsConsole(handle)) return WriteConsoleText(handle, bytes, size);
  while (size > 0) {
    DWORD count = static_cast<DWORD>(std::min(size, kLongestWrite));
    DWORD written = 0;
    OVERLAPPED at = {};
    if (offset >= 0) {
      at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset));
      at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    }
    if (!::WriteFile(handle, bytes, count, &written, offset >= 0 ? &at : nullptr)) return LastError();
    if (written == 0) return ERROR_DISK_FULL;
    bytes += written;
    size -= written;
    if (offset >= 0) offset += written;
  }
  return 0;
}
