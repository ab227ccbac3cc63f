#pragma once

// CSV texts that have tripped readers up, with what reading them must give: the deals of the
// good lines, in order, and one problem per bad line with the line it starts on. The import
// and glimmox's CSV streams read each the same way; the import then takes either every deal
// or none.

#include <cstdint>
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace glimmox::testing {

struct CsvDealSeen
{
    QString name;
    double purchasePrice = 0;
    double monthlyRent = 0;
};

struct HostileCsv
{
    const char* what;
    QByteArray text;
    std::vector<CsvDealSeen> deals;
    std::vector<std::pair<std::int64_t, QString>> problems;
};

inline std::vector<HostileCsv> hostileCsvCases()
{
    using namespace Qt::StringLiterals;
    return {
        {"a quote inside an unquoted field is an ordinary character",
         "Name,Purchase Price,Monthly Rent\n"
         "5\" House,100000,900\n"
         "Oak,200000,1500\n"
         "Tom's \"Big\" Duplex,300000,2500\n",
         {{u"5\" House"_s, 100000, 900},
          {u"Oak"_s, 200000, 1500},
          {u"Tom's \"Big\" Duplex"_s, 300000, 2500}},
         {}},
        {"a byte-order mark before a quoted header",
         "\xEF\xBB\xBF\"Name\",\"Purchase Price\"\n\"Oak, North\",5\n",
         {{u"Oak, North"_s, 5, 0}},
         {}},
        {"bad lines are named by their line and the good ones between them still read",
         "Name,Purchase Price\nA,1\nB,abc\nC,1,2\nD,4\n",
         {{u"A"_s, 1, 0}, {u"D"_s, 4, 0}},
         {{3, u"Purchase Price is not a number: \"abc\""_s}, {4, u"expected 2 fields, found 3"_s}}},
        {"quoted line breaks, doubled quotes and mixed line ends keep the line numbers",
         "Name,Purchase Price\r\n"
         "\"Two\r\nLines \"\"quoted\"\"\",10\r\n"
         "\r\n"
         "\"Elm\" Court,20\r"
         "Bad,x\n"
         "\"\"\"Quoted\"\" start\",30",
         {{u"Two\r\nLines \"quoted\""_s, 10, 0},
          {u"Elm Court"_s, 20, 0},
          {u"\"Quoted\" start"_s, 30, 0}},
         {{6, u"Purchase Price is not a number: \"x\""_s}}},
        {"a quote left open at the end is named where its line starts",
         "Name,Purchase Price\nA,1\n\"B,2\nC,3\n",
         {{u"A"_s, 1, 0}},
         {{3, u"a quoted field is not closed"_s}}},
        {"a line's first bad field is its leftmost; columns in any order, with blanks",
         " Monthly Rent ,Notes,Name,Purchase Price\n"
         "x,\"a, b\",Oak,y\n"
         "700,,Pine,80000\n",
         {{u"Pine"_s, 80000, 700}},
         {{2, u"Monthly Rent is not a number: \"x\""_s}}},
    };
}

} // namespace glimmox::testing
