#ifndef TOMEDESK_PLATFORM_WINDOWS_WINDOWS_HEADERS_H_
#define TOMEDESK_PLATFORM_WINDOWS_WINDOWS_HEADERS_H_

// The system's header, as every Windows unit of the platform takes it.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// <windows.h> names DeleteFileA "DeleteFile", which is the platform's own
// function (platform/files.h): the system's is always called DeleteFileW.
#undef DeleteFile

#endif  // TOMEDESK_PLATFORM_WINDOWS_WINDOWS_HEADERS_H_
