#ifndef TOMEDESK_TEXT_TEXT_FORMS_H_
#define TOMEDESK_TEXT_TEXT_FORMS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/code_page.h"

// The forms in which a seller's programs save text, and their reading as
// the DOS text that the conversion and the line reader know: CR LF line
// ends and the bytes of one code page. A file of DOS text already is read
// as it stands.

enum class Utf16Order : unsigned char { kNone, kLittleEndian, kBigEndian };

// How the line ends of a file are read, set by its first line end (NUL
// bytes left out of the look): an LF first is the LF form, in which an LF
// that no CR precedes reads as CR LF; a run of CRs followed by another byte
// than LF, or by the end, is the CR form, in which a CR that no LF follows
// reads as CR LF; anything else (CR LF, CR CR LF, no line end) as written.
enum class LineForm : unsigned char { kAsWritten, kLineFeeds, kCarriageReturns };

// The first 4 KiB of a file (or all of it) tell UTF-16: a byte-order mark
// FF FE or FE FF, or NUL bytes at nine tenths or more of the odd offsets and
// at one tenth or less of the even ones (little-endian), or the reverse.
//   LookForUtf16("\xFF\xFEG\0")   -> kLittleEndian
//   LookForUtf16("G\0r\0\xFC\0")  -> kLittleEndian
//   LookForUtf16("\0G\0r")        -> kBigEndian
//   LookForUtf16("Gr\xFC")        -> kNone
Utf16Order LookForUtf16(std::string_view start);
constexpr std::size_t kUtf16LookBytes = 4096;

// Reads a file's bytes as the UTF-8 of its characters and its line ends as
// CR LF, piece by piece. A unit that is no character (an unpaired
// surrogate) reads as U+FFFD, a last odd byte is left out; both are counted.
struct TextDecoder {
  Utf16Order Order = Utf16Order::kNone;
  LineForm Form = LineForm::kAsWritten;

  std::int64_t RawTaken = 0;  // bytes of the file decoded so far
  int HeldByte = -1;          // the first byte of a unit cut by a piece's end
  char16_t HeldHigh = 0;      // a high surrogate that waits for its low one
  std::int64_t HeldHighAt = 0;
  bool AfterCarriageReturn = false;  // LF form: the last byte but NULs was a CR
  bool CarriageReturnWaits = false;  // CR form: a CR whose follower is not read yet
  std::int64_t NulsWaiting = 0;      // CR form: NULs read after that CR

  std::int64_t BadUnits = 0;
  std::int64_t FirstBadUnitAt = -1;  // its offset in the file, from 0
  bool OddLastByte = false;
};

// Appends the decoded bytes of the next piece of the file to out.
void DecodeText(TextDecoder& decoder, std::string_view raw, std::string& out);
// At the end of the file: appends what waited.
void FinishText(TextDecoder& decoder, std::string& out);

// What a file is, read once from its start to its end before it is used:
// its form, its code page, and the length of the text its reading gives.
struct FileForm {
  Utf16Order Order = Utf16Order::kNone;
  LineForm Form = LineForm::kAsWritten;
  FileCoding Coding;
  std::int64_t TextLength = 0;  // of the text read, every byte of the file
  std::int64_t BadUnits = 0;
  std::int64_t FirstBadUnitAt = -1;
  bool OddLastByte = false;
  // A text that is read as it stands: the bytes of the file are its text.
  bool AsItStands() const { return Order == Utf16Order::kNone && Form == LineForm::kAsWritten; }
};

// Fed the file's pieces in order by the caller. A text file read by lines
// is judged for its code page from the text its lines are read from (NUL
// bytes left out, cut at a byte 26); an export from its whole text.
struct FileFormReader {
  enum class Kind : unsigned char { kLines, kExport };
  Kind Of = Kind::kExport;
  FileForm Form;
  TextDecoder Utf16;          // the UTF-16 step alone
  bool FormKnown = false;
  bool InCarriageReturns = false;  // a run of CRs that decides the form
  bool Started = false;
  bool CutAtEnd = false;           // lines: a byte 26 ended the text
  bool AfterCarriageReturn = false;
  bool CarriageReturnWaits = false;
  std::int64_t LineFeedsAlone = 0;  // LFs that no CR precedes
  std::int64_t CarriageReturnsAlone = 0;  // CRs that no LF follows
  bool Marked = false;              // a byte-order mark or UTF-16
  CodePageCount Count;
  std::string Decoded;              // the UTF-16 step's output, reused
  std::string Kept;                 // lines: the text without NUL bytes, reused
};
// Starts the reading of a file whose first bytes (up to kUtf16LookBytes) are start.
void StartFileForm(FileFormReader& reader, FileFormReader::Kind kind, std::string_view start);
void ReadFileFormPiece(FileFormReader& reader, std::string_view raw);
FileForm FinishFileForm(FileFormReader& reader);


#endif  // TOMEDESK_TEXT_TEXT_FORMS_H_
