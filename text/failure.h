#ifndef TOMEDESK_TEXT_FAILURE_H_
#define TOMEDESK_TEXT_FAILURE_H_

#include <cstdint>

// A failure ends the run: whatever raises it throws a RunFailure, which
// unwinds to the run driver; the driver prints the report (ReportFailure),
// closes every file and ends the run with exit status 1. Nothing below the
// driver catches it.
//
// The location of a failure, the one description of it that the rest of
// the program refers to: the report prints it after " an Adresse " as
// SSSS:OOOO, two groups of four upper-case hexadecimal digits. The first
// group is the operation that failed (a file operation of the platform
// layer, or a computing operation such as storing a number), the second
// the site in the program that called it: "Diskette/Festplatte voll in
// Modul TOMEDESK an Adresse 0004:2301" is a byte write (0x0004) refused
// while the upload row was written (0x2301). Every call site owns a fixed
// Site value, the same in every build; the ranges below keep the
// subsystems apart.

using Site = std::uint16_t;
using Operation = std::uint16_t;

struct RunFailure {
  int Number;                   // failure number, e.g. 61 for a full disk
  Operation FailedOperation;    // first group of the location
  Site CallSite;                // second group of the location
};

// Failure numbers the program raises itself; their messages are the
// failure report's (driver/failure_report.cpp).
constexpr int kFailIllegalCall = 5;
constexpr int kFailOverflow = 6;
constexpr int kFailOutOfMemory = 7;
constexpr int kFailIndex = 9;
constexpr int kFailBadFileName = 52;
constexpr int kFailFileNotFound = 53;
constexpr int kFailAlreadyOpen = 55;
constexpr int kFailDeviceIo = 57;
constexpr int kFailDiskFull = 61;
constexpr int kFailPastEnd = 62;
constexpr int kFailBadName = 64;
constexpr int kFailTooManyFiles = 67;
constexpr int kFailAccess = 75;
constexpr int kFailPathNotFound = 76;

// Computing operations (file operations are numbered in platform/files.h).
constexpr Operation kOpTextLimit = 0x0101;     // a text grew past 32,767 bytes
constexpr Operation kOpCutText = 0x0102;       // a cut with a negative length
constexpr Operation kOpStoreNumber = 0x0103;   // a result beyond the 32-bit range
constexpr Operation kOpReadNumber = 0x0104;    // a number text without an answer
constexpr Operation kOpTableIndex = 0x0105;    // an index outside its table
constexpr Operation kOpAllocate = 0x0106;      // memory for the run ran out

// Site ranges: driver 0x1000, conversion 0x2000, pages 0x3000,
// statistics 0x4000, text 0x5000.

// What a failing step was about, known from its site: each subsystem
// declares the ranges of its sites beside them, and a site in none is
// about the export being converted.
enum class SiteSubject { kExport, kSettings, kList, kUpload, kIndex, kLinkList, kTotals, kRunEnd, kMemory };
struct SiteRange {
  Site First, Last;
  SiteSubject About;
};

[[noreturn]] inline void Fail(int number, Operation operation, Site site) {
  throw RunFailure{number, operation, site};
}

#endif  // TOMEDESK_TEXT_FAILURE_H_
