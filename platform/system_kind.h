#ifndef TOMEDESK_PLATFORM_SYSTEM_KIND_H_
#define TOMEDESK_PLATFORM_SYSTEM_KIND_H_

// The system the program is built for. Texts that differ between the
// systems (a cure that names a command on Linux and a dialog step on
// Windows) are chosen by this constant, never by the preprocessor outside
// the platform layer.
enum class SystemKind { kLinux, kWindows };

#if defined(_WIN32)
constexpr SystemKind kBuildSystem = SystemKind::kWindows;
#else
constexpr SystemKind kBuildSystem = SystemKind::kLinux;
#endif

#endif  // TOMEDESK_PLATFORM_SYSTEM_KIND_H_
