// Every kind of hint that a seller may meet, and so may name in
// hinweise-aus=, is explained in the manual page and in both guides.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "driver/hint_table.h"
#include "tests/test_files.h"

namespace {

std::set<std::string> Kinds() {
  std::set<std::string> kinds;
  for (const HintEntry& entry : AllHintEntries()) {
    if (!entry.Kind.empty()) kinds.emplace(entry.Kind);
  }
  return kinds;
}

// The manual writes a kind as a word of its own in the hint list
// (".RB [ leere-id ]", ".RB [ a \", \" b ]"); the guides as "`[leere-id]`".
bool NamesKindAsAWord(const std::string& text, const std::string& kind) {
  return std::regex_search(text, std::regex("(^|[^a-z0-9-])" + kind + "([^a-z0-9-]|$)"));
}

TEST(HintKindsDocumentedTest, EveryKindStandsInTheManualAndBothGuides) {
  const std::string manual = test_files::ReadFile(TOMEDESK_SOURCE_DIR "/docs/tomedesk.1");
  const std::string hints = manual.substr(manual.find(".SH DIAGNOSTICS"));
  const std::string guide = test_files::ReadFile(TOMEDESK_SOURCE_DIR "/docs/anleitung.md");
  const std::string windows = test_files::ReadFile(TOMEDESK_SOURCE_DIR "/docs/anleitung-windows.md");
  for (const std::string& kind : Kinds()) {
    EXPECT_TRUE(NamesKindAsAWord(hints, kind)) << "docs/tomedesk.1: " << kind;
    EXPECT_NE(guide.find("[" + kind + "]"), std::string::npos) << "docs/anleitung.md: " << kind;
    EXPECT_NE(windows.find("[" + kind + "]"), std::string::npos) << "docs/anleitung-windows.md: " << kind;
  }
}

}  // namespace
