// Malformed deal files, fed to the reader and to `glimmox analyze`. Which forms are read:
// a lower-case UUID, dates with a fraction of a second or a numeric offset, a whole number
// written with a point for an integer key, -0.0, unknown keys (nested up to 64 levels in all),
// duplicate keys (the last one wins, as in most JSON readers) and a UTF-8 byte-order mark.
// Everything else here is refused with a message naming the key or the fault.
#include "model/DealJson.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

using namespace glimmox;

namespace {

// One valid deal is the base from which most malformed and accepted inputs are made by editing a
// small piece of its text. The same table of inputs is run twice, first in memory through
// decodeDealFile and then as files given to the command line tool, so both must agree on what is
// refused. Spacing and order of keys matter here, because edits find their place by exact text,
// and the name and id are the values checked after a successful read.
const std::string goodDeal = R"({
  "id": "1B4E28BA-2FA1-11D2-883F-0016D3CCA427",
  "name": "Main St",
  "purchasePrice": 300000.0,
  "downPayment": 60000.0,
  "loanAmount": 240000.0,
  "interestRate": 6.0,
  "loanTerm": 30,
  "monthlyRent": 2500.0,
  "vacancy": 5.0,
  "expenses": 6000.0,
  "appreciation": 3.0,
  "holdPeriod": 5,
  "createdDate": "2024-12-25T10:00:00Z",
  "modifiedDate": "2024-12-26T11:30:15Z"
})";

// The good deal with the first occurrence of `from` replaced by `to`.
std::string with(const std::string& from, const std::string& to)
{
    // The first match decides which key is edited, so a short pattern depends on the text before
    // it. For example, "5.0" reaches vacancy because no earlier number contains it; "2500.0" does
    // not. Adding a key or changing a number above can silently move an edit to another key.
    std::string text = goodDeal;
    const auto at = text.find(from);
    // This is EXPECT rather than ASSERT because a fatal assertion needs a function returning void.
    // The check that follows is therefore still needed: replace() at npos would throw
    // std::out_of_range.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

struct Case
{
    // Identifies the row in failure output; the files written for the analyzer are numbered
    // instead.
    const char* name;
    std::string bytes;
    // Matched as a substring, so a row may give only the part that matters. It must never be null,
    // since both tests read its first character to tell the two kinds of row apart.
    const char* message; // empty: the file is read
};

// Refused inputs come first, then the accepted ones. Each call builds the whole table anew,
// including a name of 100 MB, and the braced list is copied into the vector, so that row is
// briefly held twice.
std::vector<Case> cases()
{
    // The brackets balance, so this is well-formed JSON of 100000 levels. Its row expects the
    // depth message, not the one for a top-level array, so depth has to be reported first.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Inside the deal's object: 63 levels more reach the limit of 64, 64 more pass it.
    const auto nested = [](int levels) {
        // The quoted brackets in the middle must not count as levels. nested(2) gives [["[{"]],
        // which is two deep; with 63 the deal's own object makes 64, and counting the quoted pair
        // would wrongly refuse it.
        return std::string(std::size_t(levels), '[') + "\"[{\"" +
               std::string(std::size_t(levels), ']');
    };
    // Several rows sit on a boundary. 2^63 is one above the largest signed 64-bit integer but fits
    // an unsigned one, so its message can quote the value, while 2^64 fits neither and gets the
    // general message. 23:30 on the last day of 9999 at offset -01:00 is 00:30 UTC in the year
    // 10000. The 65 open braces are also bad syntax, yet the depth fault is the one expected. The
    // byte C3 opens a two-byte UTF-8 sequence that 28 cannot continue.
    return {
        {"empty", "", "The file is empty"},
        {"only blanks", " \n\t ", "The file is not valid JSON"},
        {"truncated in a string", goodDeal.substr(0, 30), "The file is not valid JSON"},
        {"truncated before the brace", goodDeal.substr(0, goodDeal.size() - 1),
         "The file is not valid JSON"},
        {"array", "[" + goodDeal + "]", "expected a JSON object, found an array"},
        {"string", "\"deal\"", "expected a JSON object, found a string"},
        {"number", "42", "expected a JSON object, found a number"},
        {"null", "null", "expected a JSON object, found null"},
        {"deeply nested array", deep, "more than 64 levels deep"},
        {"deeply nested objects", std::string(65, '{'), "more than 64 levels deep"},
        {"unknown key one level too deep",
         with("\"holdPeriod\": 5", "\"holdPeriod\": 5, \"x\": " + nested(64)),
         "more than 64 levels deep"},
        {"trailing garbage", goodDeal + " x", "The file is not valid JSON"},
        {"two objects", goodDeal + goodDeal, "The file is not valid JSON"},
        {"invalid UTF-8", with("Main St", "Main \xC3\x28 St"), "The file is not valid JSON"},
        {"missing id", with("\"id\"", "\"identifier\""), "Missing key \"id\""},
        {"missing modifiedDate", with("\"modifiedDate\"", "\"modified\""),
         "Missing key \"modifiedDate\""},
        {"name is a number", with("\"Main St\"", "7"),
         "Key \"name\": expected a string, found a number"},
        {"name is null", with("\"Main St\"", "null"),
         "Key \"name\": expected a string, found null"},
        {"price as text", with("300000.0", "\"300000\""),
         "Key \"purchasePrice\": expected a number, found a string"},
        {"price \"NaN\"", with("300000.0", "\"NaN\""),
         "Key \"purchasePrice\": expected a number, found a string"},
        {"price NaN literal", with("300000.0", "NaN"), "The file is not valid JSON"},
        {"price Infinity literal", with("300000.0", "Infinity"), "The file is not valid JSON"},
        {"price 1e400", with("300000.0", "1e400"), "number overflow parsing '1e400'"},
        {"rent -1e400", with("2500.0", "-1e400"), "number overflow parsing '-1e400'"},
        {"vacancy is true", with("5.0", "true"),
         "Key \"vacancy\": expected a number, found a boolean"},
        {"loanTerm 30.5", with("\"loanTerm\": 30", "\"loanTerm\": 30.5"),
         "Key \"loanTerm\": expected an integer, found 30.5"},
        {"loanTerm as text", with("\"loanTerm\": 30", "\"loanTerm\": \"30\""),
         "Key \"loanTerm\": expected an integer, found a string"},
        {"loanTerm 1e30", with("\"loanTerm\": 30", "\"loanTerm\": 1e30"),
         "Key \"loanTerm\": expected an integer"},
        {"holdPeriod above 64 bits",
         with("\"holdPeriod\": 5", "\"holdPeriod\": 18446744073709551616"),
         "Key \"holdPeriod\": expected an integer"},
        {"holdPeriod 2^63", with("\"holdPeriod\": 5", "\"holdPeriod\": 9223372036854775808"),
         "Key \"holdPeriod\": 9223372036854775808 does not fit a 64-bit integer"},
        {"holdPeriod an object", with("\"holdPeriod\": 5", "\"holdPeriod\": {}"),
         "Key \"holdPeriod\": expected an integer, found an object"},
        {"id in braces",
         with("\"1B4E28BA-2FA1-11D2-883F-0016D3CCA427\"",
              "\"{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}\""),
         "Key \"id\": \"{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}\" is not a UUID"},
        {"id too short", with("-0016D3CCA427", "-0016D3CCA42"), "is not a UUID"},
        {"date without zone", with("2024-12-25T10:00:00Z", "2024-12-25T10:00:00"),
         "Key \"createdDate\": \"2024-12-25T10:00:00\" is not an ISO 8601 date and time"},
        {"date only", with("2024-12-25T10:00:00Z", "2024-12-25"), "Key \"createdDate\""},
        {"past the year 9999 in UTC", with("2024-12-25T10:00:00Z", "9999-12-31T23:30:00-01:00"),
         "Key \"createdDate\": \"9999-12-31T23:30:00-01:00\" is not an ISO 8601 date and time"},
        {"month 13", with("2024-12-26T11:30:15Z", "2024-13-26T11:30:15Z"), "Key \"modifiedDate\""},
        {"date as epoch number", with("\"2024-12-25T10:00:00Z\"", "1735120800"),
         "Key \"createdDate\": expected a string, found a number"},
        {"filePath a number", with("\"holdPeriod\": 5", "\"holdPeriod\": 5, \"filePath\": 1"),
         "Key \"filePath\": expected a string, found a number"},
        {"100 MB name", with("Main St", std::string(100 * 1024 * 1024, 'x')),
         "The file is too large to be a deal file"},
        // Read:
        {"lower-case id",
         with("1B4E28BA-2FA1-11D2-883F-0016D3CCA427", "1b4e28ba-2fa1-11d2-883f-0016d3cca427"), ""},
        {"date with fraction", with("2024-12-25T10:00:00Z", "2024-12-25T10:00:00.125Z"), ""},
        {"date with offset", with("2024-12-25T10:00:00Z", "2024-12-25T12:00:00+02:00"), ""},
        {"loanTerm 30.0", with("\"loanTerm\": 30", "\"loanTerm\": 30.0"), ""},
        {"negative zero", with("\"expenses\": 6000.0", "\"expenses\": -0.0"), ""},
        {"duplicate key", with("\"name\": \"Main St\"", "\"name\": \"A\", \"name\": \"Main St\""),
         ""},
        {"null filePath", with("\"holdPeriod\": 5", "\"holdPeriod\": 5, \"filePath\": null"), ""},
        {"unknown key at the depth limit",
         with("\"holdPeriod\": 5", "\"holdPeriod\": 5, \"x\": " + nested(63)), ""},
        {"byte-order mark", "\xEF\xBB\xBF" + goodDeal, ""},
    };
}

// The length is passed explicitly so that a zero byte in a row would not cut the input short.
QByteArray bytesOf(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TEST(BadDealFiles, ReaderRefusesWithAMessageOrReadsTheWholeDeal)
{
    // A failed ASSERT leaves the whole test, so the rows after it are not tried.
    for (const Case& c : cases()) {
        const auto deal = decodeDealFile(bytesOf(c.bytes));
        if (*c.message == '\0') {
            // The streamed text is evaluated only on failure, which is when there is an error to
            // read.
            ASSERT_TRUE(deal.has_value()) << c.name << ": " << deal.error().toStdString();
            // Accepted rows must keep this name and id. The duplicate key row relies on it: its
            // first name is "A", so a reader keeping the first value fails here.
            EXPECT_EQ(deal->name, QStringLiteral("Main St")) << c.name;
            EXPECT_EQ(deal->id,
                      QUuid::fromString(QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427")));
        } else {
            ASSERT_FALSE(deal.has_value()) << c.name;
            EXPECT_TRUE(deal.error().contains(QString::fromUtf8(c.message)))
                << c.name << ": " << deal.error().toStdString();
        }
    }
}

// Each bad file gives one line on standard error that names it, exit status 2, and the good
// file given after it is still analyzed; no file is changed.
TEST(BadDealFiles, AnalyzerReportsEachFileAndGoesOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.json"));
    {
        // The inner scope closes the file, which flushes Qt's buffer before the analyzer opens it.
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytesOf(goodDeal));
    }
    int index = 0;
    for (const Case& c : cases()) {
        const QString path = dir.filePath(QStringLiteral("case-%1.json").arg(index++));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytesOf(c.bytes));
        }
        QProcess process;
        // The file under test comes before the good one, so output for the good one shows that the
        // run went on past the fault. GLIMMOX_CLI has to expand to a string literal for
        // QStringLiteral to accept it.
        process.start(QStringLiteral(GLIMMOX_CLI),
                      {QStringLiteral("analyze"), QStringLiteral("--json"), path, good});
        // False covers both a program that could not start and one still running after 60 seconds.
        ASSERT_TRUE(process.waitForFinished(60000)) << c.name;
        const QString err = QString::fromUtf8(process.readAllStandardError());
        // Skipping empty parts drops the piece after the final newline, so the list size is the
        // number of non-empty lines printed, one for each analyzed file.
        const QStringList out = QString::fromUtf8(process.readAllStandardOutput())
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (*c.message == '\0') {
            EXPECT_EQ(process.exitCode(), 0) << c.name << ": " << err.toStdString();
            EXPECT_EQ(out.size(), 2) << c.name;
        } else {
            EXPECT_EQ(process.exitCode(), 2) << c.name;
            const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Exactly one line also means that the good file adds nothing to standard error. It
            // has to be fatal because lines[0] is read next.
            ASSERT_EQ(lines.size(), 1) << c.name << ": " << err.toStdString();
            EXPECT_TRUE(lines[0].contains(path)) << c.name << ": " << err.toStdString();
            EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.message)))
                << c.name << ": " << err.toStdString();
            ASSERT_EQ(out.size(), 1) << c.name << ": the good file is still analyzed";
            // Either spacing after the colon is accepted, so the check does not depend on how the
            // JSON is laid out within its line.
            EXPECT_TRUE(out[0].contains(QStringLiteral("\"name\":\"Main St\"")) ||
                        out[0].contains(QStringLiteral("\"name\": \"Main St\"")))
                << out[0].toStdString();
        }
        // Compared for accepted rows as well, so reading a deal written in an unusual form must
        // not rewrite it in the usual one.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytesOf(c.bytes)) << c.name << ": the file was changed";
    }
}
