/*
 * Turns a file's raw bytes into text with CR LF line ends, in two passes that must agree. The
 * first runs StartFileForm, ReadFileFormPiece on each piece in order, then FinishFileForm, and
 * gives a FileForm with the byte order, line form and resulting length. The second sets a
 * TextDecoder to that order and form, and runs DecodeText on the same pieces and FinishText. What
 * is open between pieces lives in the TextDecoder or FileFormReader, so a unit, a surrogate pair
 * or a CR LF may be cut by a piece's end.
 */
#include "text/text_forms.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "text/byte_text.h"

namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kEndOfFile = 26;
constexpr char16_t kByteOrderMark = 0xFEFF;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void NoteBadUnit(TextDecoder& d, std::int64_t at) {
  if (d.BadUnits++ == 0) d.FirstBadUnitAt = at;
}

// One unit of a UTF-16 file, at offset at, into UTF-8.
void DecodeUnit(TextDecoder& d, char16_t unit, std::int64_t at, std::string& out) {
  // A held high surrogate is settled before the new unit is looked at. D83D then DCDA gives
  // 0x10000 + (0x3D << 10) + 0xDA = U+1F4DA.
  if (d.HeldHigh != 0) {
    char16_t high = d.HeldHigh;
    d.HeldHigh = 0;
    if (IsLowSurrogate(unit)) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00));
      return;
    }
    // Noted at the high surrogate's own offset and before the current unit, which keeps
    // FirstBadUnitAt the lowest one. The current unit then goes on below as if nothing had been
    // held.
    NoteBadUnit(d, d.HeldHighAt);
    AppendUtf8(out, kReplacementCharacter);
  }
  // Only at offset 0 is this a mark; later in the file the same unit is kept as a character.
  if (at == 0 && unit == kByteOrderMark) return;
  if (IsHighSurrogate(unit)) {
    d.HeldHigh = unit;
    d.HeldHighAt = at;
  } else if (IsLowSurrogate(unit)) {
    NoteBadUnit(d, at);
    AppendUtf8(out, kReplacementCharacter);
  } else {
    AppendUtf8(out, unit);
  }
}

void DecodeUtf16(TextDecoder& d, std::string_view raw, std::string& out) {
  std::size_t at = 0;
  auto unit_of = [&](unsigned char first, unsigned char second) {
    return d.Order == Utf16Order::kLittleEndian ? static_cast<char16_t>(first | (second << 8))
                                                 : static_cast<char16_t>((first << 8) | second);
  };
  // The held byte was already counted in RawTaken, so its unit begins one byte before this piece.
  // An empty piece must leave it held.
  if (d.HeldByte >= 0 && !raw.empty()) {
    DecodeUnit(d, unit_of(static_cast<unsigned char>(d.HeldByte), static_cast<unsigned char>(raw[0])),
               d.RawTaken - 1, out);
    d.HeldByte = -1;
    at = 1;
  }
  for (; at + 1 < raw.size(); at += 2) {
    DecodeUnit(d, unit_of(static_cast<unsigned char>(raw[at]), static_cast<unsigned char>(raw[at + 1])),
               d.RawTaken + static_cast<std::int64_t>(at), out);
  }
  if (at < raw.size()) d.HeldByte = static_cast<unsigned char>(raw[at]);
  // Added last, because the offsets above are reckoned from the piece's start.
  d.RawTaken += static_cast<std::int64_t>(raw.size());
}

void AppendNuls(std::string& out, std::int64_t count) { out.append(static_cast<std::size_t>(count), '\0'); }

// The line ends of a text that is UTF-8 or one code page already.
void DecodeLineEnds(TextDecoder& d, std::string_view text, std::string& out) {
  if (d.Form == LineForm::kAsWritten) {
    out.append(text);
    return;
  }
  for (char b : text) {
    if (d.Form == LineForm::kLineFeeds) {
      if (b == kLineFeed && !d.AfterCarriageReturn) out.push_back(kCarriageReturn);
      out.push_back(b);
      // A NUL leaves the flag alone, so the LF in CR NUL LF still counts as preceded by a CR and
      // gets no second one.
      if (b != '\0') d.AfterCarriageReturn = b == kCarriageReturn;
      continue;
    }
    // The CR itself is already in out; only the choice of adding an LF waits. NULs are counted,
    // not written, because an added LF must stand directly after the CR: CR NUL b becomes CR LF
    // NUL b, while CR NUL LF stays as it is.
    if (d.CarriageReturnWaits) {
      if (b == '\0') {
        ++d.NulsWaiting;
        continue;
      }
      if (b != kLineFeed) out.push_back(kLineFeed);
      AppendNuls(out, d.NulsWaiting);
      d.NulsWaiting = 0;
      d.CarriageReturnWaits = false;
    }
    out.push_back(b);
    if (b == kCarriageReturn) d.CarriageReturnWaits = true;
  }
}

}  // namespace

Utf16Order LookForUtf16(std::string_view start) {
  start = start.substr(0, kUtf16LookBytes);
  if (start.starts_with("\xFF\xFE")) return Utf16Order::kLittleEndian;
  if (start.starts_with("\xFE\xFF")) return Utf16Order::kBigEndian;
  // With one byte there are no odd offsets, and the test below would pass as 0 >= 0.
  if (start.size() < 2) return Utf16Order::kNone;
  std::int64_t nul_even = 0, nul_odd = 0;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (start[i] != '\0') continue;
    (i % 2 == 0 ? nul_even : nul_odd) += 1;
  }
  auto odd = static_cast<std::int64_t>(start.size() / 2);
  auto even = static_cast<std::int64_t>(start.size() - start.size() / 2);
  // Multiplied out to stay in whole numbers: of 20 odd offsets 18 must be NUL (180 >= 180). The
  // limit on the other side keeps a run of nothing but NULs from passing as UTF-16.
  if (nul_odd * 10 >= odd * 9 && nul_even * 10 <= even) return Utf16Order::kLittleEndian;
  if (nul_even * 10 >= even * 9 && nul_odd * 10 <= odd) return Utf16Order::kBigEndian;
  return Utf16Order::kNone;
}

void DecodeText(TextDecoder& d, std::string_view raw, std::string& out) {
  if (d.Order == Utf16Order::kNone) {
    d.RawTaken += static_cast<std::int64_t>(raw.size());
    return DecodeLineEnds(d, raw, out);
  }
  std::string utf8;
  // A two-byte unit becomes at most three bytes of UTF-8; the 4 leaves room for what an earlier
  // piece held.
  utf8.reserve(raw.size() / 2 * 3 + 4);
  DecodeUtf16(d, raw, utf8);
  DecodeLineEnds(d, utf8, out);
}

void FinishText(TextDecoder& d, std::string& out) {
  std::string rest;
  if (d.HeldHigh != 0) {
    NoteBadUnit(d, d.HeldHighAt);
    AppendUtf8(rest, kReplacementCharacter);
    d.HeldHigh = 0;
  }
  if (d.HeldByte >= 0) {
    d.OddLastByte = true;
    d.HeldByte = -1;
  }
  // The replacement character goes through the line-end step before the waiting CR is settled,
  // since that CR stands before it in the text.
  DecodeLineEnds(d, rest, out);
  if (d.CarriageReturnWaits) {
    out.push_back(kLineFeed);
    AppendNuls(out, d.NulsWaiting);
    d.NulsWaiting = 0;
    d.CarriageReturnWaits = false;
  }
}

namespace {

// The first line end decides the form; NUL bytes do not count.
void LookForForm(FileFormReader& r, std::string_view text, std::size_t& at) {
  // On return at is the first byte CountLoneEnds must read. A deciding LF is counted here and
  // stepped over; the byte that ends a run of CRs is not.
  for (; at < text.size() && !r.FormKnown; ++at) {
    char b = text[at];
    if (b == '\0') continue;
    if (r.InCarriageReturns) {
      if (b == kCarriageReturn) {
        ++r.CarriageReturnsAlone;
        continue;
      }
      r.FormKnown = true;
      r.Form.Form = b == kLineFeed ? LineForm::kAsWritten : LineForm::kCarriageReturns;
      // Every CR of the run is alone; the byte after it is read by the
      // form's count.
      return;
    }
    if (b == kLineFeed) {
      r.FormKnown = true;
      r.Form.Form = LineForm::kLineFeeds;
      r.LineFeedsAlone = 1;
    } else if (b == kCarriageReturn) {
      r.InCarriageReturns = true;
      r.CarriageReturnsAlone = 1;
    }
  }
}

// The line ends that the form turns into CR LF, after the first one.
void CountLoneEnds(FileFormReader& r, std::string_view text) {
  if (r.Form.Form == LineForm::kLineFeeds) {
    for (char b : text) {
      if (b == kLineFeed && !r.AfterCarriageReturn) ++r.LineFeedsAlone;
      if (b != '\0') r.AfterCarriageReturn = b == kCarriageReturn;
    }
  } else if (r.Form.Form == LineForm::kCarriageReturns) {
    for (char b : text) {
      if (b == '\0') continue;
      if (r.CarriageReturnWaits && b != kLineFeed) ++r.CarriageReturnsAlone;
      r.CarriageReturnWaits = b == kCarriageReturn;
    }
  }
}

void ReadText(FileFormReader& r, std::string_view text) {
  // After a byte 26 in a line file, later pieces add neither length nor line ends.
  if (r.CutAtEnd || text.empty()) return;
  if (!r.Started) {
    r.Started = true;
    if (ByteOrderMarkLength(text) > 0) r.Marked = true;
  }
  if (r.Of == FileFormReader::Kind::kLines) {
    if (std::size_t end = text.find(kEndOfFile); end != std::string_view::npos) {
      text = text.substr(0, end);
      r.CutAtEnd = true;
    }
    r.Kept.clear();
    // NULs are dropped only from the copy that is judged for its code page; the length and the
    // line ends are taken from the text that still has them.
    std::copy_if(text.begin(), text.end(), std::back_inserter(r.Kept), [](char b) { return b != '\0'; });
    CountCodePageBytes(r.Count, r.Kept);
  } else {
    CountCodePageBytes(r.Count, text);
  }
  r.Form.TextLength += static_cast<std::int64_t>(text.size());
  std::size_t at = 0;
  if (!r.FormKnown) {
    LookForForm(r, text, at);
    if (!r.FormKnown) return;
  }
  CountLoneEnds(r, text.substr(at));
}

}  // namespace

// Resets the reader, so one can serve several files. The bytes of start are only looked at and
// must be fed again as part of the first piece.
void StartFileForm(FileFormReader& r, FileFormReader::Kind kind, std::string_view start) {
  r = FileFormReader{};
  r.Of = kind;
  r.Form.Order = LookForUtf16(start);
  r.Utf16.Order = r.Form.Order;
  r.Marked = r.Form.Order != Utf16Order::kNone;
}

void ReadFileFormPiece(FileFormReader& r, std::string_view raw) {
  if (r.Form.Order == Utf16Order::kNone) return ReadText(r, raw);
  r.Decoded.clear();
  // The Form of r.Utf16 stays kAsWritten, so ReadText sees the file's own line ends and can judge
  // them.
  DecodeText(r.Utf16, raw, r.Decoded);
  ReadText(r, r.Decoded);
}

FileForm FinishFileForm(FileFormReader& r) {
  if (r.Form.Order != Utf16Order::kNone) {
    r.Decoded.clear();
    // Must come before the counts are copied and the form is settled: it can add a bad unit, and
    // its replacement character can be the byte that ends a run of CRs.
    FinishText(r.Utf16, r.Decoded);
    ReadText(r, r.Decoded);
    r.Form.BadUnits = r.Utf16.BadUnits;
    r.Form.FirstBadUnitAt = r.Utf16.FirstBadUnitAt;
    r.Form.OddLastByte = r.Utf16.OddLastByte;
  }
  if (!r.FormKnown && r.InCarriageReturns) {
    r.FormKnown = true;
    r.Form.Form = LineForm::kCarriageReturns;
  }
  // A CR still waiting here came after the deciding run, whose CRs are already counted. For
  // "a\tb\rc\r" the run gives 1 and the last CR 1 more, so 6 bytes read become a length of 8.
  if (r.Form.Form == LineForm::kCarriageReturns && r.CarriageReturnWaits) ++r.CarriageReturnsAlone;
  // Each lone LF gains a CR and each lone CR gains an LF, one byte either way.
  if (r.Form.Form == LineForm::kLineFeeds) r.Form.TextLength += r.LineFeedsAlone;
  if (r.Form.Form == LineForm::kCarriageReturns) r.Form.TextLength += r.CarriageReturnsAlone;
  r.Form.Coding = JudgeCodePage(r.Count, r.Marked);
  return r.Form;
}
