#ifndef TOMEDESK_PAGES_HTML_TEXT_H_
#define TOMEDESK_PAGES_HTML_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "text/code_page.h"

// Texts of a row or of the settings as HTML text, so that a title reads
// as its seller wrote it in any web page.

// Whether text holds a byte that HTML text writes otherwise: <, >, ", &
// or a byte above 127. One look at each byte, for the many texts that
// hold none.
bool NeedsHtmlEscape(std::string_view text);
// The same for a text of a UTF-8 file in a UTF-8 page, where a valid UTF-8
// sequence stands as it is: only <, >, ", & and a byte outside UTF-8.
bool NeedsHtmlEscapeInUtf8Page(std::string_view text);
// Whether a text of the export needs a look, from what the judgment of the
// whole export found: none where it holds no markup and is ASCII alone,
// and in a UTF-8 export with no byte outside UTF-8 only where a cut at the
// text's end split a UTF-8 sequence; else as the two above tell.
bool NeedsHtmlEscapeInExport(std::string_view text, const FileCoding& export_coding);

// Appends text, read as coding says, as HTML text: <, > and " as &lt;,
// &gt; and &quot;; an & that begins a character reference (&uuml;,
// &#252;, &#xFC;) as it stands and any other as &amp;; a character above
// 127 as &#N; with N its Unicode number (&#65533; for a byte that is no
// character). In a UTF-8 page (utf8_page) a valid UTF-8 sequence of a
// UTF-8 file keeps its bytes.
//   "Kraut & R\xFC" "ben", Windows-1252         -> "Kraut &amp; R&#252;ben"
//   "Kraut &amp; R\xC3\xBC" "ben", UTF-8, utf8_page -> as it stands
//   "<b>\xC3\xBC</b>", UTF-8, not utf8_page     -> "&lt;b&gt;&#252;&lt;/b&gt;"
void AppendHtmlText(std::string& out, std::string_view text, const FileCoding& coding, bool utf8_page);

// The same written at out, which has room for kHtmlGrowth bytes for each
// byte of text (&#65533; for one byte is the longest); returns the end.
constexpr std::size_t kHtmlGrowth = 8;
char* PutHtmlText(char* out, std::string_view text, const FileCoding& coding, bool utf8_page);

#endif  // TOMEDESK_PAGES_HTML_TEXT_H_
