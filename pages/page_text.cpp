/*
 * Joins row and settings texts into lines for the page files and prepares the parts that stay the
 * same from book to book. PrepareHtmlSettings has to run before lines with settings texts are
 * written, since WriteHtmlPieces takes their HTML and escape flags from the page buffers. The
 * order address comes from one list of pieces, so its fixed parts are spelled in one place.
 */
#include "pages/page_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/files.h"

#include "state/fixed_values.h"
#include "text/byte_text.h"

void JoinLimitedInto(std::string& text, std::initializer_list<std::string_view> pieces, Site site) {
  JoinLimitedInto(text, std::span<const std::string_view>(pieces.begin(), pieces.size()), site);
}

void JoinLimitedInto(std::string& text, std::span<const std::string_view> pieces, Site site) {
  // The sums of the pieces only grow, so checking the whole length fails
  // exactly when appending them one by one would.
  std::size_t total = 0;
  for (std::string_view piece : pieces) total += piece.size();
  // A total of exactly the limit passes: 21 bytes of markup leave room for 32,746 of text. Failing
  // here, before the clear, leaves text as it was.
  if (total > kMaxTextLength) FailTextLimit(site);
  text.clear();
  text.reserve(total);
  for (std::string_view piece : pieces) text.append(piece);
}

void PrepareHtmlSettings(PageBuffers& buffers, const RunSettings& settings, const FileCoding& settings_coding,
                         const FileCoding& export_coding) {
  bool utf8_page = export_coding.Page == CodePage::kUtf8;
  for (auto [text, html] : {std::pair{&settings.SmallPictureBase, &buffers.SmallPictureBase},
                            std::pair{&settings.LargePictureBase, &buffers.LargePictureBase},
                            std::pair{&settings.UserId, &buffers.UserId},
                            std::pair{&settings.ConditionPrefix, &buffers.ConditionPrefix}}) {
    // AppendHtmlText adds to what is there, so a second export would otherwise double the text.
    html->Html.clear();
    AppendHtmlText(html->Html, *text, settings_coding, utf8_page);
    // Any difference counts, a changed coding as well as an escape; when false, WriteHtmlPieces
    // may write the setting's own bytes.
    html->Escaped = html->Html != *text;
  }
}

void WriteBlockLine(ChannelTable& channels, const PageBlock& block, int line, std::string_view text) {
  WriteTextLine(channels, block.Channel, text, block.WriteSite(line));
}

namespace {

// The fixed parts around the book ID and the user ID: the address is
// written for every book, twice.
constexpr auto kOrderAddressHead = JoinedText([] {
  return std::to_array<std::string_view>({"http://www.", MarketplaceDomain, "/index.php3?target=kontakt&buchID="});
});
constexpr auto kOrderAddressMiddle = JoinedText([] {
  return std::to_array<std::string_view>({"&partner=", AffiliatePartnerId, "&showAlluID="});
});
constexpr auto kOrderAddressTail = JoinedText([] {
  return std::to_array<std::string_view>({"&pid=", MarketplacePartnerPid});
});

}  // namespace

std::array<std::string_view, 5> OrderAddressPieces(const RunSettings& settings, const RowSlots& row) {
  // The book and user ID pieces are views into row and settings, so use them before either
  // changes.
  return {kOrderAddressHead, row.BookId, kOrderAddressMiddle, settings.UserId, kOrderAddressTail};
}

void WriteOrderAddressLine(ChannelTable& channels, const RunSettings& settings, const RowSlots& row, int channel,
                           Site limit_site, Site write_site) {
  auto [head, book_id, middle, user_id, tail] = OrderAddressPieces(settings, row);
  WriteLineOf(channels, channel, limit_site, write_site, head, book_id, middle, user_id, tail);
}
