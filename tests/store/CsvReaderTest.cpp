// The CSV reader that the import and glimmox's streams share: the hostile texts read as
// their table says through the import, and a text read in pieces (as a stream is, a block at
// a time) gives the records of the text read whole, wherever the pieces are cut.
#include "store/DealCsv.h"
#include "store/DealCsvImport.h"
#include "tests/support/HostileCsv.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace glimmox {
namespace {

using testing::hostileCsvCases;

TEST(CsvReader, HostileTextsImportAsTheTableSays)
{
    for (const testing::HostileCsv& c : hostileCsvCases()) {
        SCOPED_TRACE(c.what);
        const auto read = readDealsCsv(c.text);
        if (!c.problems.empty()) {
            // All or nothing: the problems, each on its line.
            ASSERT_FALSE(read.has_value());
            QStringList expected;
            for (const auto& [line, problem] : c.problems) {
                expected.append(QStringLiteral("Line %1: %2").arg(line).arg(problem));
            }
            EXPECT_EQ(read.error(), expected);
            continue;
        }
        ASSERT_TRUE(read.has_value()) << read.error().join(u'\n').toStdString();
        ASSERT_EQ(read->size(), qsizetype(c.deals.size()));
        for (std::size_t i = 0; i < c.deals.size(); ++i) {
            EXPECT_EQ(read->at(qsizetype(i)).name, c.deals[i].name);
            EXPECT_EQ(read->at(qsizetype(i)).purchasePrice, c.deals[i].purchasePrice);
            EXPECT_EQ(read->at(qsizetype(i)).monthlyRent, c.deals[i].monthlyRent);
        }
    }
}

// A stream keeps the unended rest of a block and scans it again with the next one.
TEST(CsvReader, ATextCutAnywhereScansAsTheWholeText)
{
    std::vector<QByteArray> texts;
    for (const testing::HostileCsv& c : hostileCsvCases()) {
        texts.push_back(c.text);
    }
    texts.push_back("Name\r\nA\r\n\"B\r\nC\"\r\r\n\"\"\"\"\r\n");
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        std::vector<CsvRecord> whole;
        const CsvScan wholeScan = scanCsvRecords(text, 0, 1, true, whole);
        for (qsizetype cut = 0; cut <= text.size(); ++cut) {
            SCOPED_TRACE(cut);
            std::vector<CsvRecord> pieces;
            const CsvScan first =
                scanCsvRecords(QByteArrayView(text).first(cut), 0, 1, false, pieces);
            ASSERT_LE(first.rest, cut);
            const CsvScan second = scanCsvRecords(text, first.rest, first.restLine, true, pieces);
            EXPECT_TRUE(pieces == whole);
            EXPECT_EQ(second.openQuote, wholeScan.openQuote);
            EXPECT_EQ(second.restLine, wholeScan.restLine);
        }
    }
}

TEST(CsvReader, FieldsFollowTheQuotingRules)
{
    const struct
    {
        QByteArray record;
        std::vector<QByteArray> fields;
    } cases[] = {
        {"", {""}},
        {",", {"", ""}},
        {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"5\" House,\"say \"\"hi\"\"\"", {"5\" House", "say \"hi\""}},
        {"\"Elm\" Court,x\"y\"", {"Elm Court", "x\"y\""}},
        {"\"two\nlines\",\"\"", {"two\nlines", ""}},
        {" \"a\",b", {" \"a\"", "b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitCsvFields(c.record), c.fields) << c.record.toStdString();
    }
}

} // namespace
} // namespace glimmox
