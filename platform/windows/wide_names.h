#ifndef TOMEDESK_PLATFORM_WINDOWS_WIDE_NAMES_H_
#define TOMEDESK_PLATFORM_WINDOWS_WIDE_NAMES_H_

#include <string>
#include <string_view>

#include "platform/files.h"
#include "text/code_page.h"

// Names from the settings and the list as Windows takes them.

// 0 when the name is one Windows may be given; kFailBadName for a name
// ending in a dot or a blank, or holding one of <>:"|?* (beyond a drive's
// colon); kFailAccess for a reserved device name (CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, COM1 to COM9, LPT1 to LPT9, with any extension), which
// is no file.
//   NameFault("lager\\herbst.txt") -> 0,  NameFault("C:liste.txt") -> 0,
//   NameFault("liste.") -> 64,  NameFault("a?b") -> 64,  NameFault("COM1.txt") -> 75
int NameFault(std::string_view name);

// The name in UTF-16: its bytes read as UTF-8 where they are valid UTF-8,
// otherwise in the code page of the file that named it (Windows-1252 or
// 850: a UTF-8 file's stray page); a byte that is no character there reads
// as the character of its number, as the system's own reading gives it, so
// that two names never become one. A name of 260 characters or more is made
// absolute and given the long-name prefix \\?\ (\\?\UNC\ for a share).
//   WideName("Gr\xC3\xBC\xC3\x9F" "e.txt") -> L"Grüße.txt"
//   WideName("Gr\xFC\xDF" "e.txt")           -> L"Grüße.txt"
//   WideName("Gr\x81\xE1" "e.txt", 850)      -> L"Grüße.txt"
std::wstring WideName(std::string_view name, const FileCoding& coding = {});

// UTF-16 of the system as UTF-8.
std::string Utf8Of(std::wstring_view wide);

#endif  // TOMEDESK_PLATFORM_WINDOWS_WIDE_NAMES_H_
