#include "platform/standard_streams.h"

#include "platform/windows/windows_calls.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>

// Every file and the standard streams are binary: the C library adds no
// CR and drops none (MinGW's binmode object is empty on some systems, so
// the mode is set here). A closed standard stream is opened on NUL.
void OpenClosedStandardStreams() {
  _fmode = _O_BINARY;
  constexpr DWORD kStreams[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (DWORD stream : kStreams) {
    HANDLE handle = ::GetStdHandle(stream);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) continue;
    HANDLE null = ::CreateFileW(L"NUL", stream == STD_INPUT_HANDLE ? GENERIC_READ : GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (null != INVALID_HANDLE_VALUE) ::SetStdHandle(stream, null);
  }
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// The C library's stream where it has one (it follows a redirection that
// the C library makes), else the process's.
HANDLE StandardHandle(SystemFile stream) {
  bool output = stream == kStandardOutput;
  intptr_t handle = _get_osfhandle(_fileno(output ? stdout : stderr));
  if (handle == -1 || handle == -2) return ::GetStdHandle(output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  return reinterpret_cast<HANDLE>(handle);
}

SystemFile StandardOutputFile() { return kStandardOutput; }
SystemFile StandardErrorFile() { return kStandardError; }
