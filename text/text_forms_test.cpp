/*
 * Checks the form reader and the decoder against each other: a table of byte strings is first
 * judged by FormInPieces, and the form found there drives DecodedInPieces over the same bytes.
 * Further tests cover the UTF-16 look at its limits, the counts of units that cannot be decoded,
 * and how line files and exports differ in what is judged.
 */
#include "text/text_forms.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;
using Kind = FileFormReader::Kind;

// Decodes in pieces of the given size, as a channel reads a file.
std::string DecodedInPieces(std::string_view bytes, const FileForm& form, std::size_t piece) {
  // Takes only the order and the line form from the finished FileForm; everything else starts
  // fresh, as the second pass begins again at the file's first byte.
  TextDecoder decoder;
  decoder.Order = form.Order;
  decoder.Form = form.Form;
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); at += piece) DecodeText(decoder, bytes.substr(at, piece), text);
  FinishText(decoder, text);
  return text;
}

FileForm FormInPieces(std::string_view bytes, Kind kind, std::size_t piece) {
  FileFormReader reader;
  // The look at the start gets its full length whatever the piece size, so pieces of one byte do
  // not change the order found.
  StartFileForm(reader, kind, bytes.substr(0, kUtf16LookBytes));
  for (std::size_t at = 0; at < bytes.size(); at += piece) ReadFileFormPiece(reader, bytes.substr(at, piece));
  return FinishFileForm(reader);
}

// Text is the expected output, and its size is also the expected TextLength.
struct FormCase {
  std::string_view Name;
  std::string_view Bytes;
  LineForm Form;
  std::string_view Text;
};

// The sv suffix keeps the NUL bytes inside the literals, which a conversion from a plain C string
// would stop at.
const FormCase kFormCases[] = {
    {"dos text", "a\tb\r\nc\r\n"sv, LineForm::kAsWritten, "a\tb\r\nc\r\n"sv},
    {"no line end", "a\tb"sv, LineForm::kAsWritten, "a\tb"sv},
    {"cr cr lf", "a\r\r\nb\n"sv, LineForm::kAsWritten, "a\r\r\nb\n"sv},
    {"cr nul lf", "a\r\0\nb\n"sv, LineForm::kAsWritten, "a\r\0\nb\n"sv},
    {"lf", "a\tb\nc\n"sv, LineForm::kLineFeeds, "a\tb\r\nc\r\n"sv},
    {"lf keeps its cr lf", "a\nb\r\nc"sv, LineForm::kLineFeeds, "a\r\nb\r\nc"sv},
    {"lf after nul after cr", "a\nb\r\0\nc\0\n"sv, LineForm::kLineFeeds, "a\r\nb\r\0\nc\0\r\n"sv},
    {"lf at the start", "\na"sv, LineForm::kLineFeeds, "\r\na"sv},
    {"cr", "a\tb\rc\r"sv, LineForm::kCarriageReturns, "a\tb\r\nc\r\n"sv},
    {"cr run", "a\r\rb"sv, LineForm::kCarriageReturns, "a\r\n\r\nb"sv},
    {"cr at the end alone", "a\r"sv, LineForm::kCarriageReturns, "a\r\n"sv},
    {"cr then nuls", "a\r\0\0b\r\0"sv, LineForm::kCarriageReturns, "a\r\n\0\0b\r\n\0"sv},
    {"cr keeps its cr lf", "a\rb\r\nc"sv, LineForm::kCarriageReturns, "a\r\nb\r\nc"sv},
    {"byte-order mark", "\xEF\xBB\xBF" "a\nb\n"sv, LineForm::kLineFeeds, "\xEF\xBB\xBF" "a\r\nb\r\n"sv},
    {"utf-16le with mark", "\xFF\xFEG\0\xFC\0\n\0"sv, LineForm::kLineFeeds, "G\xC3\xBC\r\n"sv},
    {"utf-16be with mark", "\xFE\xFF\0G\0\xFC\0\r\0\n"sv, LineForm::kAsWritten, "G\xC3\xBC\r\n"sv},
    {"utf-16le without mark", "G\0r\0\xFC\0\r\0\n\0"sv, LineForm::kAsWritten, "Gr\xC3\xBC\r\n"sv},
    {"utf-16 pair", "\xFF\xFE=\xD8\xDA\xDC"sv, LineForm::kAsWritten, "\xF0\x9F\x93\x9A"sv},
    {"utf-16 unpaired", "\xFF\xFE=\xD8x\0\0\xDC"sv, LineForm::kAsWritten, "\xEF\xBF\xBDx\xEF\xBF\xBD"sv},
    {"utf-16 odd byte", "\xFF\xFEx\0y"sv, LineForm::kAsWritten, "x"sv},
    {"utf-16 two marks", "\xFF\xFE\xFF\xFEx\0"sv, LineForm::kAsWritten, "\xEF\xBB\xBFx"sv},
};

TEST(TextFormsTest, ReadsEachFormAsDosText) {
  for (const FormCase& c : kFormCases) {
    // The first size takes the file in one piece. Size 1 parts every UTF-16 unit and every CR LF,
    // 2 parts surrogate pairs between their units, and 3 makes pieces end in the middle of a unit.
    for (std::size_t piece : {c.Bytes.size() + 1, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
      FileForm form = FormInPieces(c.Bytes, Kind::kExport, piece);
      EXPECT_EQ(form.Form, c.Form) << c.Name << " in pieces of " << piece;
      std::string text = DecodedInPieces(c.Bytes, form, piece);
      EXPECT_EQ(text, c.Text) << c.Name << " in pieces of " << piece;
      // The length is predicted by counting lone line ends, without converting, so it has to match
      // what the decoder wrote.
      EXPECT_EQ(form.TextLength, static_cast<std::int64_t>(c.Text.size())) << c.Name << " in pieces of " << piece;
    }
  }
}

TEST(TextFormsTest, TellsUtf16ByMarkOrByNuls) {
  EXPECT_EQ(LookForUtf16("\xFF\xFE"), Utf16Order::kLittleEndian);
  EXPECT_EQ(LookForUtf16("\xFE\xFF"), Utf16Order::kBigEndian);
  EXPECT_EQ(LookForUtf16("x"), Utf16Order::kNone);  // too short for a unit
  // The odd offsets are NUL, but so are the even ones, far above the one tenth allowed.
  EXPECT_EQ(LookForUtf16(std::string_view("\0\0\0\0", 4)), Utf16Order::kNone);
  // Nine tenths of the odd offsets NUL: 18 of 20 units are ASCII.
  std::string nine_tenths;
  for (int i = 0; i < 18; ++i) nine_tenths += "a\0"sv;
  nine_tenths += "\xE4\x01\xE4\x01"sv;
  EXPECT_EQ(LookForUtf16(nine_tenths), Utf16Order::kLittleEndian);
  // A 21st unit without a NUL tips it: 18 * 10 is less than 21 * 9 = 189.
  nine_tenths += "\xE4\x01"sv;
  EXPECT_EQ(LookForUtf16(nine_tenths), Utf16Order::kNone);
  // Only the first 4 KiB count.
  std::string late(4096, 'a');
  // The NULs begin at offset 4096, just past the part that is looked at.
  for (int i = 0; i < 4096; ++i) late += "a\0"sv;
  EXPECT_EQ(LookForUtf16(late), Utf16Order::kNone);
}

TEST(TextFormsTest, CountsWhatUtf16CannotSay) {
  // After the mark, x is at offset 2, the lone low surrogate at 4, y at 6 and the high one at 8.
  // The z at 10 is half a unit, so the high surrogate is still held at the end and only FinishText
  // counts it.
  FileForm form = FormInPieces("\xFF\xFEx\0\0\xDCy\0\0\xD8z"sv, Kind::kExport, 4096);
  EXPECT_EQ(form.BadUnits, 2);
  EXPECT_EQ(form.FirstBadUnitAt, 4);
  EXPECT_TRUE(form.OddLastByte);
  EXPECT_EQ(form.Coding.Page, CodePage::kUtf8);
  EXPECT_FALSE(form.Coding.Plain);
}

TEST(TextFormsTest, LineFilesAreJudgedUpToTheirEnd) {
  // After a byte 26 nothing is read: neither its line ends nor its bytes.
  FileForm form = FormInPieces("datei=a\x1A\nGr\xFC\xDF"sv, Kind::kLines, 4096);
  // The only LF stands after the byte 26, so no line end is found and the form keeps its default.
  EXPECT_EQ(form.Form, LineForm::kAsWritten);
  EXPECT_TRUE(form.Coding.Plain);
  // NUL bytes are left out before the code page is judged: C3 NUL A4 is ä.
  form = FormInPieces("x\xC3\0\xA4\r\n"sv, Kind::kLines, 4096);
  EXPECT_EQ(form.Coding.Page, CodePage::kUtf8);
  // The same bytes as an export keep their NUL, which parts C3 from A4, so they no longer form a
  // UTF-8 character.
  form = FormInPieces("x\xC3\0\xA4\r\n"sv, Kind::kExport, 4096);
  EXPECT_EQ(form.Coding.Page, CodePage::kWindows1252);
  // The line form is found in the same way for line files as for exports.
  EXPECT_EQ(FormInPieces("a\nb"sv, Kind::kLines, 4096).Form, LineForm::kLineFeeds);
}

}  // namespace
