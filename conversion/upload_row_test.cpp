/*
 * Runs small whole exports through the conversion and compares the upload bytes, so the rule for
 * keeping a row is tested together with the steps that fill the author, the sold mark and the line
 * text. OutputPosition must equal the bytes written, so a row left out must not move it.
 */
#include "conversion/upload_row.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/conversion_test_fixture.h"

namespace {

struct KeepCase {
  const char* name;
  std::string export_bytes;
  std::string upload;
};

// ExportTest already is a test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second test base.
class KeepRuleCases : public ExportTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepRuleCases, WritesUnsoldRowsWithAnAuthorAndNoPriceHeading) {
  EXPECT_EQ(Convert(GetParam().export_bytes), GetParam().upload);
  EXPECT_EQ(state_.Loop.OutputPosition, static_cast<std::int64_t>(GetParam().upload.size()));
}

// The price heading is compared in its exact letter case, so "ihr preis in euro" reaches the
// upload. A header named "verkauft" reads as a sold mark and drops its own row, although it is the
// first. In NothingKept the empty second row goes for want of an author.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeepRuleCases,
    ::testing::Values(
        KeepCase{"AuthorInAnyColumn", "Titel\tAutor\r\nGedichte\tMuster\r\nBriefe\t\r\n",
                 "Titel\tAutor\r\nGedichte\tMuster\r\n"},
        // The first row needs no author; a later one does.
        KeepCase{"NoAuthorColumn", "Titel\r\nGedichte\r\n", "Titel\r\n"},
        KeepCase{"BlankAuthor", "Autor\tTitel\r\n  \tGedichte\r\n", "Autor\tTitel\r\n"},
        KeepCase{"PriceHeadingExact", "Autor\tIhr Preis in Euro\r\nMuster\t12,50\r\n", "Muster\t12,50\r\n"},
        KeepCase{"PriceHeadingOtherCase", "Autor\tihr preis in euro\r\nMuster\t12,50\r\n",
                 "Autor\tihr preis in euro\r\nMuster\t12,50\r\n"},
        KeepCase{"PriceHeadingInsideAField", "Autor\tNotiz\r\nMuster\tIhr Preis in Euro: 5\r\n",
                 "Autor\tNotiz\r\n"},
        KeepCase{"SoldInAnyColumnAndCase", "Autor\tNotiz\r\nMuster\t  VerKAUFT \r\nBeispiel\tverkauft?\r\n",
                 "Autor\tNotiz\r\nBeispiel\tverkauft?\r\n"},
        KeepCase{"SoldHeader", "Autor\tverkauft\r\nMuster\tx\r\n", "Muster\tx\r\n"},
        // Blanks at either end go before the field is compared, nothing else.
        KeepCase{"SoldMarkBetweenBlanks",
                 "Autor\tNotiz\r\nA\t verkauft\r\nB\tverkauft \r\nC\tVERKAUFT\r\nD\txverkauft\r\n"
                 "E\tverkauf\r\nF\t verkauft x\r\nG\tverkauftt\r\n",
                 "Autor\tNotiz\r\nD\txverkauft\r\nE\tverkauf\r\nF\t verkauft x\r\nG\tverkauftt\r\n"},
        KeepCase{"NothingKept", "Autor\tverkauft\r\n\r\n", ""}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

}  // namespace
