#ifndef TOMEDESK_PAGES_PAGE_TEXT_H_
#define TOMEDESK_PAGES_PAGE_TEXT_H_

#include <array>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "pages/html_text.h"
#include "platform/files.h"
#include "state/fixed_values.h"
#include "state/run_state.h"
#include "text/failure.h"
#include "text/joined_text.h"

// Pieces shared by the two page files.

// The pieces joined into text, replacing what it held; no piece may be a
// view of text. A line or cell built from row texts is held to the text
// limit: past 32,767 bytes the run ends with failure 5 at site.
void JoinLimitedInto(std::string& text, std::initializer_list<std::string_view> pieces, Site site);
void JoinLimitedInto(std::string& text, std::span<const std::string_view> pieces, Site site);

// A block of numbered lines of one page file: line n is built (held to the
// text limit) at Build + n and written at Write + n.
struct PageBlock {
  int Channel;
  Site Build;
  Site Write;
  Site BuildSite(int line) const { return static_cast<Site>(Build + line); }
  Site WriteSite(int line) const { return static_cast<Site>(Write + line); }
};

// Line n of the block as one text.
void WriteBlockLine(ChannelTable& channels, const PageBlock& block, int line, std::string_view text);

// Line n of the block from its pieces, as WriteLineOf takes them.
template <typename... Pieces>
void WriteBlockPieces(ChannelTable& channels, const PageBlock& block, int line, const Pieces&... pieces) {
  WriteLineOf(channels, block.Channel, block.BuildSite(line), block.WriteSite(line), pieces...);
}

// A text of a row in a line of HTML, with how its file reads and whether
// it needs an escape, looked at once for all the lines it stands in. The
// other pieces of such a line are the page's own markup.
struct HtmlText {
  std::string_view Text;
  const FileCoding* Coding;
  bool Escaped;
};

// A text of the settings in a line of HTML, with the HTML text made of it
// at the export's start (PrepareHtmlSettings).
struct SettingHtml {
  std::string_view Text;
  const HtmlSetting* Html;
};
inline SettingHtml SettingText(std::string_view text, const HtmlSetting& html) { return {text, &html}; }

// Makes the texts of the settings HTML text, each in the code page of
// "tomedesk.inp" (settings_coding), for the pages of an export of
// export_coding.
void PrepareHtmlSettings(PageBuffers& buffers, const RunSettings& settings, const FileCoding& settings_coding,
                         const FileCoding& export_coding);

// How the HTML lines of the pages read the row's texts (as the export is
// coded), and where a line with escapes is built.
struct HtmlLine {
  const FileCoding& Export;
  std::string& Buffer;
  HtmlText RowText(std::string_view text) const { return {text, &Export, NeedsHtmlEscapeInExport(text, Export)}; }
  // Only the pages of a UTF-8 export keep UTF-8 bytes.
  bool Utf8Page() const { return Export.Page == CodePage::kUtf8; }
};

// The pieces of an HTML line as they are built, before their escapes, and
// the room each takes at most when it is written.
template <typename Piece>
const Piece& BuiltPiece(const Piece& piece) {
  return piece;
}
inline std::string_view BuiltPiece(const HtmlText& piece) { return piece.Text; }
inline std::string_view BuiltPiece(const SettingHtml& piece) { return piece.Text; }
template <typename Piece>
std::size_t PieceRoom(const Piece& piece) {
  return PieceSize(piece);
}
inline std::size_t PieceRoom(const HtmlText& piece) { return kHtmlGrowth * piece.Text.size(); }
inline std::size_t PieceRoom(const SettingHtml& piece) { return piece.Html->Html.size(); }
template <typename Piece>
bool PieceNeedsEscape(const Piece&) {
  return false;
}
inline bool PieceNeedsEscape(const HtmlText& piece) { return piece.Escaped; }
inline bool PieceNeedsEscape(const SettingHtml& piece) { return piece.Html->Escaped; }
template <std::size_t N>
char* PutHtmlPiece(char* out, const char (&literal)[N], bool) {
  std::memcpy(out, literal, N - 1);
  return out + N - 1;
}
inline char* PutHtmlPiece(char* out, std::string_view piece, bool) {
  if (!piece.empty()) std::memcpy(out, piece.data(), piece.size());
  return out + piece.size();
}
inline char* PutHtmlPiece(char* out, const SettingHtml& piece, bool) {
  return PutHtmlPiece(out, std::string_view(piece.Html->Html), false);
}
inline char* PutHtmlPiece(char* out, const HtmlText& piece, bool utf8_page) {
  return PutHtmlText(out, piece.Text, *piece.Coding, utf8_page);
}

// Line n of the block from its pieces, the HtmlText and SettingHtml pieces
// as HTML text.
// The text limit holds the line as built, before its escapes: escapes
// never make a line fail. A line whose texts need no escape is written
// straight from its pieces; one that needs some is built in a buffer that
// only grows.
template <typename... Pieces>
void WriteHtmlPieces(ChannelTable& channels, const PageBlock& block, int line, const HtmlLine& html,
                     const Pieces&... pieces) {
  if (!(PieceNeedsEscape(pieces) || ...)) return WriteBlockPieces(channels, block, line, BuiltPiece(pieces)...);
  std::size_t length = (PieceSize(BuiltPiece(pieces)) + ...);
  if (length > kMaxTextLength) FailTextLimit(block.BuildSite(line));
  std::size_t room = (PieceRoom(pieces) + ...);
  if (html.Buffer.size() < room) html.Buffer.resize(room);
  char* out = html.Buffer.data();
  bool utf8_page = html.Utf8Page();
  ((out = PutHtmlPiece(out, pieces, utf8_page)), ...);
  auto written = static_cast<std::size_t>(out - html.Buffer.data());
  WriteBlockLine(channels, block, line, std::string_view(html.Buffer.data(), written));
}

// The affiliate network's click address, the same in both page headers:
// "http://partner.klicknetz.example/click.asp?ref=48213&site=5127&type=text&tnb=1"
constexpr auto kAffiliateClickAddress = JoinedText([] {
  return std::to_array<std::string_view>({"http://", AffiliateHost, "/click.asp?ref=", AffiliatePartnerId,
                                          "&site=", AffiliateSiteId, "&type=text&tnb=1"});
});

// The marketplace order address of the current row's book, without quotes,
// as its five pieces:
// "http://www.folioplatz.example/index.php3?target=kontakt&buchID=" RowBookId
// "&partner=48213&showAlluID=" UserId "&pid=60934".
std::array<std::string_view, 5> OrderAddressPieces(const RunSettings& settings, const RowSlots& row);
// Writes the order address as one line of channel; failure 5 at
// limit_site when the line passes the text limit.
void WriteOrderAddressLine(ChannelTable& channels, const RunSettings& settings, const RowSlots& row, int channel,
                           Site limit_site, Site write_site);

#endif  // TOMEDESK_PAGES_PAGE_TEXT_H_
