/*
 * Judges the names that settings and lists give before Windows sees them, and carries names
 * between bytes and UTF-16. NameFault splits the raw bytes into components and asks the system
 * nothing. WideName first makes one UTF-8 text of valid characters and stray bytes alike, then
 * converts it in one go. It does not refuse a name itself, so a caller that wants the check calls
 * NameFault. A long relative name is resolved against the current folder at the time of the call.
 */
#include "platform/windows/wide_names.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/windows/windows_calls.h"
#include "text/byte_text.h"
#include "text/utf8.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1 to COM9 and LPT1 to LPT9,
// whatever follows the first dot, and blanks before it.
bool IsDeviceName(std::string_view component) {
  // The cut at the first dot comes before the trimming: "NUL .txt" becomes "NUL ", then "nul".
  // Without a dot the whole component is taken.
  std::string base = LowerCase(TrimTrailingBlanks(component.substr(0, component.find('.'))));
  constexpr std::array<std::string_view, 6> kDevices = {"con", "prn", "aux", "nul", "conin$", "conout$"};
  if (std::find(kDevices.begin(), kDevices.end(), base) != kDevices.end()) return true;
  // The length of four keeps COM10 out, the digit range COM0.
  return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) && base[3] >= '1' &&
         base[3] <= '9';
}

std::wstring WideOf(std::string_view bytes, UINT code_page, DWORD flags) {
  // The system's conversion fails on a length of zero, so an empty name is answered here.
  if (bytes.empty()) return {};
  int size = static_cast<int>(bytes.size());
  int wide_size = ::MultiByteToWideChar(code_page, flags, bytes.data(), size, nullptr, 0);
  if (wide_size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  ::MultiByteToWideChar(code_page, flags, bytes.data(), size, wide.data(), wide_size);
  return wide;
}

// The long-name prefix for a name the system would hold to 260 characters.
std::wstring LongName(const std::wstring& name) {
  // With no buffer the call answers the size with its final null, the second call the length
  // without it. A length that reaches the size means that the path has grown in between.
  DWORD size = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0) return name;
  std::vector<wchar_t> full(size);
  DWORD length = ::GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return name;
  std::wstring absolute(full.data(), length);
  if (absolute.starts_with(L"\\\\?\\")) return absolute;
  if (absolute.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + absolute.substr(2);
  // After the prefix Windows resolves no "..", and takes no slash for a backslash, so the name
  // must be absolute and normalized by now.
  return L"\\\\?\\" + absolute;
}

}  // namespace

int NameFault(std::string_view name) {
  std::size_t first = name.size() >= 2 && name[1] == ':' && IsDriveLetter(name[0]) ? 2 : 0;
  if (name.find_first_of("<>:\"|?*", first) != std::string_view::npos) return kFailBadName;
  std::string_view last;
  // After the last component start is one past the size, which ends the loop. A separator at the
  // end yields one empty component, so "lager\" leaves "lager" as the last.
  for (std::size_t start = first; start <= name.size();) {
    std::size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    std::string_view component = name.substr(start, end - start);
    start = end + 1;
    if (component.empty() || component == "." || component == "..") continue;
    // Windows would drop a last dot or blank of a component: the name
    // would be another one than written.
    if (component.back() == '.' || component.back() == ' ') return kFailBadName;
    last = component;
  }
  if (!last.empty() && IsDeviceName(last)) return kFailAccess;
  return 0;
}

std::wstring WideName(std::string_view name, const FileCoding& coding) {
  CodePage page = coding.Page == CodePage::kUtf8 ? coding.Stray : coding.Page;
  std::string characters;
  characters.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    std::size_t length = Utf8CharacterLength(name.substr(at));
    if (length > 0) {
      characters.append(name.substr(at, length));
      at += length;
      continue;
    }
    auto byte = static_cast<unsigned char>(name[at++]);
    char32_t code = CharacterOfByte(page, byte);
    AppendUtf8(characters, code == kReplacementCharacter ? char32_t{byte} : code);
  }
  std::wstring wide = WideOf(characters, CP_UTF8, 0);
  // The length counts UTF-16 units, not the bytes of the name.
  return wide.size() >= MAX_PATH ? LongName(wide) : wide;
}

std::string Utf8Of(std::wstring_view wide) {
  if (wide.empty()) return {};
  int size = static_cast<int>(wide.size());
  int narrow_size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (narrow_size <= 0) return {};
  std::string narrow(static_cast<std::size_t>(narrow_size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, narrow.data(), narrow_size, nullptr, nullptr);
  return narrow;
}
