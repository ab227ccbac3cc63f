// Reading deals from CSV: the export's own text reads back to the same inputs, columns are
// found by their header, and every bad row is named with its line while nothing is read.
#include "store/DealCsvImport.h"
#include "store/DealExports.h"
#include "tests/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <QTimeZone>

namespace glimmox {
namespace {

using testing::sampleDeal;

// The inputs a CSV carries: everything but the id and the instants.
void expectSameInputs(const Deal& read, const Deal& written)
{
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.purchasePrice, written.purchasePrice);
    EXPECT_EQ(read.downPayment, written.downPayment);
    EXPECT_EQ(read.loanAmount, written.loanAmount);
    EXPECT_EQ(read.interestRate, written.interestRate);
    EXPECT_EQ(read.loanTerm, written.loanTerm);
    EXPECT_EQ(read.monthlyRent, written.monthlyRent);
    EXPECT_EQ(read.vacancy, written.vacancy);
    EXPECT_EQ(read.expenses, written.expenses);
    EXPECT_EQ(read.appreciation, written.appreciation);
    EXPECT_EQ(read.holdPeriod, written.holdPeriod);
}

TEST(CsvImport, TheExportReadsBackToTheSameInputs)
{
    Deal odd = sampleDeal(QStringLiteral("Comma, \"quoted\"\nand a line break"));
    odd.purchasePrice = 0.1 + 0.2;
    odd.interestRate = 1e-7;
    odd.expenses = 1e17;
    odd.loanTerm = 15;
    odd.holdPeriod = 12;
    const QList<Deal> written{sampleDeal(QStringLiteral("Main St")), odd, sampleDeal(QString())};

    const auto read = readDealsCsv(
        csvText(written, QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()));

    ASSERT_TRUE(read.has_value()) << read.error().join(u'\n').toStdString();
    ASSERT_EQ(read->size(), written.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(i);
        expectSameInputs(read->at(i), written.at(i));
        EXPECT_NE(read->at(i).id, written.at(i).id) << "imported rows are new deals";
    }
}

TEST(CsvImport, ColumnsAreFoundByTheirHeaderInAnyOrder)
{
    const QByteArray text = "Monthly Rent,Notes,Name,Purchase Price\r\n"
                            "2100,ignored,Oak,310000.5\r\n"
                            "\r\n"
                            " 900 ,\"also, ignored\",\"Pine\",120000\r\n";
    const auto read = readDealsCsv(text);
    ASSERT_TRUE(read.has_value()) << read.error().join(u'\n').toStdString();
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ(read->at(0).name, QStringLiteral("Oak"));
    EXPECT_EQ(read->at(0).purchasePrice, 310000.5);
    EXPECT_EQ(read->at(0).monthlyRent, 2100);
    EXPECT_EQ(read->at(1).monthlyRent, 900);
    const Deal defaults;
    EXPECT_EQ(read->at(1).vacancy, defaults.vacancy) << "a column left out keeps the default";
    EXPECT_EQ(read->at(1).loanTerm, defaults.loanTerm);

    // A line holding only "" is a deal without a name; an empty line is nothing.
    const auto unnamed = readDealsCsv("Name\n\n\"\"\n\n");
    ASSERT_TRUE(unnamed.has_value());
    ASSERT_EQ(unnamed->size(), 1);
    EXPECT_TRUE(unnamed->at(0).name.isEmpty());
}

// A name the export guarded against spreadsheet formulas reads back without the guard; an
// apostrophe before anything else is part of the name.
TEST(CsvImport, TheFormulaGuardApostropheIsDropped)
{
    const QByteArray text = "Name\n\"'=SUM(A1)\"\n\"'+1\"\n\"'-2\"\n\"'@home\"\n\"'\tTab\"\n\"'Tis "
                            "the Season\"\n\"O'Hare\"\n";
    const auto read = readDealsCsv(text);
    ASSERT_TRUE(read.has_value());
    QStringList names;
    for (const Deal& deal : *read) {
        names.append(deal.name);
    }
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("=SUM(A1)"), QStringLiteral("+1"), QStringLiteral("-2"),
                           QStringLiteral("@home"), QStringLiteral("\tTab"),
                           QStringLiteral("'Tis the Season"), QStringLiteral("O'Hare")}));
}

struct BadCase
{
    const char* description;
    QByteArray text;
    QStringList messages;
};

class CsvImportRefuses : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(CsvImportRefuses, NamingEveryBadRow)
{
    const BadCase& c = GetParam();
    const auto read = readDealsCsv(c.text);
    ASSERT_FALSE(read.has_value()) << c.description;
    EXPECT_EQ(read.error(), c.messages) << c.description;
}

INSTANTIATE_TEST_SUITE_P(
    CsvImport, CsvImportRefuses,
    ::testing::Values(BadCase{"empty file", "", {QStringLiteral("The file has no header line")}},
                      BadCase{"no name column",
                              "Price,Rent\n1,2\n",
                              {QStringLiteral("Line 1: the header has no \"Name\" column")}},
                      BadCase{"one bad row among good ones",
                              "Name,Purchase Price\nA,100\nB,abc\nC,300\n",
                              {QStringLiteral("Line 3: Purchase Price is not a number: \"abc\"")}},
                      BadCase{"every kind of bad row, each named once",
                              "Name,Purchase Price,Loan Term\n"
                              "Short\n"
                              "\"Multi\nline\",1e999,30\n"
                              "Rate,100,12.5\n"
                              "Empty,,30\n"
                              "Fine,1,1\n",
                              {QStringLiteral("Line 2: expected 3 fields, found 1"),
                               QStringLiteral("Line 3: Purchase Price is not a number: \"1e999\""),
                               QStringLiteral("Line 5: Loan Term is not a whole number: \"12.5\""),
                               QStringLiteral("Line 6: Purchase Price is not a number: \"\"")}},
                      BadCase{"unclosed quote",
                              "Name\nA\n\"B,\n",
                              {QStringLiteral("Line 3: a quoted field is not closed")}}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::to_string(param.index); });

} // namespace
} // namespace glimmox
