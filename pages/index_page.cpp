#include "pages/index_page.h"

#include "pages/page_text.h"
#include "platform/files.h"
#include "state/fixed_values.h"

namespace {

// Header line n is written at kSiteHeaderWrite + n; entry line n is built
// at kSiteEntryBuild + n and written at kSiteEntryWrite + n.
constexpr Site kSiteHeaderWrite = 0x3200;
constexpr Site kSiteEntryBuild = 0x3220;
constexpr Site kSiteEntryWrite = 0x3240;
constexpr Site kSiteFooterWrite = 0x3260;

// Character 20, counted from 1.
constexpr std::size_t kFirstTitleCut = 19;

void WriteHeaderLine(RunState& state, int line, std::string_view text) {
  WriteTextLine(state.Channels, kIndexChannel, text, static_cast<Site>(kSiteHeaderWrite + line));
}

Site EntryBuildSite(int line) { return static_cast<Site>(kSiteEntryBuild + line); }
Site EntryWriteSite(int line) { return static_cast<Site>(kSiteEntryWrite + line); }

void WriteEntryLine(RunState& state, int line, std::string_view text) {
  WriteTextLine(state.Channels, kIndexChannel, text, EntryWriteSite(line));
}

// An entry line built from row texts, held to the text limit.
template <typename... Pieces>
void WriteEntryPieces(RunState& state, int line, const Pieces&... pieces) {
  WriteLineOf(state.Channels, kIndexChannel, EntryBuildSite(line), EntryWriteSite(line), pieces...);
}

std::string_view Before(std::string_view text, std::string_view mark) {
  return text.substr(0, text.find(mark));
}

}  // namespace

void WriteIndexHeader(RunState& state) {
  const std::string& q = state.QuoteChar;
  WriteHeaderLine(state, 1, "<p align=justify>Sie finden auf dieser Seite einen Kurzzugriff");
  WriteHeaderLine(state, 2, "&uuml;ber die Bestellnummer");
  WriteHeaderLine(state, 3,
                  "(<b><small>danach sortiert und mit Klick darauf bestellbar</small></b>)");
  WriteHeaderLine(state, 4, "auf meine bei");
  WriteHeaderLine(state, 5,
                  "<a href=" + q + AffiliateClickAddress() + q + " target=" + q + "_blank" + q +
                      ">" + std::string(MarketplaceDomain) +
                      "</a> angebotenen B&uuml;cher.<p>");
  WriteHeaderLine(state, 6, "<p align=justify>Alternativ k&ouml;nnen Sie auch einen Blick in");
  WriteHeaderLine(state, 7,
                  "die bebilderte <a href=" + q + "http://www." + std::string(MakerDomain) +
                      "/booklink.html" + q + ">Tabelle</a>");
  WriteHeaderLine(state, 8, "werfen. Der Aufruf der Tabelle dauert aber sehr lange!</p>");
}

void WriteIndexEntry(RunState& state) {
  const std::string& q = state.QuoteChar;
  if (!state.LargePictureBase.empty()) {
    WriteEntryPieces(state, 1, "<a href=", q, state.LargePictureBase, state.RowOrderNumber, ".jpg", q,
                     " target=", q, "_blank", q, "><font size=1>Bild</font></a>");
  }
  if (state.RowBookId.empty()) {
    WriteEntryLine(state, 3, state.RowOrderNumber);
  } else {
    WriteLinkedOrderAddressLine(state, kIndexChannel, EntryBuildSite(2), EntryWriteSite(2));
    WriteEntryPieces(state, 3, " target=", q, "_blank", q, ">", state.RowOrderNumber, "</a>");
  }
  WriteEntryPieces(state, 4, " <i>", ShortAuthor(state.RowAuthor), "</i>:");
  WriteEntryPieces(state, 5, " <b>", ShortTitle(state.RowTitle), "</b>");
  if (state.RowYear.empty()) {
    WriteEntryLine(state, 6, "<br>");
  } else {
    WriteEntryPieces(state, 6, " (", state.RowYear, ")<br>");
  }
}

void WriteIndexFooter(RunState& state) {
  const std::string& q = state.QuoteChar;
  WriteTextLine(state.Channels, kIndexChannel,
                "<p align=justify><font size=1>Diese Tabelle wurde mit <a href=" + q +
                    "http://www." + std::string(MakerDomain) + "/software/tomedes.html" + q +
                    ">TomeDesk</a> " + state.ProgramVersion + " erzeugt.</p>",
                kSiteFooterWrite);
}

std::string_view ShortAuthor(std::string_view author) { return Before(Before(author, ","), " und"); }

std::string_view ShortTitle(std::string_view title) {
  return title.substr(0, title.find(" -", kFirstTitleCut));
}
