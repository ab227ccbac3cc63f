// The investors list a CSV file gives the Syndication tab: two columns, an optional header,
// dollar amounts as people write them, and the first bad line refused by its number.
#include "store/InvestorCsv.h"

#include <gtest/gtest.h>

namespace glimmox {
namespace {

TEST(InvestorCsv, ReadsNamesAndCommitmentsWithOrWithoutHeader)
{
    // Both commitments are compared as exact numbers: $1500.50 and 1500.5 have to read as the same
    // value.
    const QList<Investor> expected{{QStringLiteral("Jane Doe"), 250000},
                                   {QStringLiteral("Acme, LLC"), 1500.5}};
    // Each text has to give the same two investors. The header may be left out, whatever its case,
    // and so may the last line feed. Quotes are what let a comma stand inside a field, as in
    // "Acme, LLC" and "$250,000"; without them the comma would start another field. The third text
    // adds spaces around fields and a blank line.
    for (const char* text : {"name,commitment\nJane Doe,250000\n\"Acme, LLC\",1500.5\n",
                             "\xEF\xBB\xBFName,Commitment\r\nJane Doe,\"$250,000\"\r\n"
                             "\"Acme, LLC\",1500.5",
                             "  Jane Doe , 250000\n\n\"Acme, LLC\",$1500.50\n"}) {
        SCOPED_TRACE(text);
        const auto read = readInvestorsCsv(QByteArrayView(text));
        ASSERT_TRUE(read.has_value()) << read.error().toStdString();
        EXPECT_EQ(*read, expected);
    }
}

TEST(InvestorCsv, RefusesTheFirstBadLineByItsNumber)
{
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"name,commitment\nA,100\nB\n", "Line 3: expected two fields, the name and the commitment"},
        {"A,100,7\n", "Line 1: expected two fields, the name and the commitment"},
        {"A,100\n,200\n", "Line 2: the name is empty"},
        {"A,100\nB,abc\nC,x\n", "Line 2: the commitment is not a number: \"abc\""},
        {"A,100\nB,0\n", "Line 2: the commitment must be above $0"},
        {"A,100\nB,-5\n", "Line 2: the commitment must be above $0"},
        {"A,100\nB,inf\n", "Line 2: the commitment is not a number: \"inf\""},
        {"A,100\nB,50\nA,20\n", "Line 3: the investor \"A\" is named twice"},
        {"A,100\n\"B,50\n", "Line 2: a quoted field is not closed"},
        {"name,commitment\n", "The file lists no investors"},
        {"", "The file lists no investors"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = readInvestorsCsv(QByteArrayView(c.text));
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error().toStdString(), c.message);
    }
}

} // namespace
} // namespace glimmox
