// The fast deal reader against the full one: for every document, both must accept the same
// deal (bit for bit) or refuse it with the same message.
#include "model/DealJsonQuick.h"

#include "model/DealJson.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <string>
#include <vector>

using namespace glimmox;

namespace {

// The fields whose bits the deal's operator== does not see (0.0 and -0.0 are equal there).
std::vector<std::uint64_t> numberBits(const Deal& deal)
{
    std::vector<std::uint64_t> bits;
    // operator== finds 0.0 and -0.0 equal, but their bits differ: 0 for the first, only the top
    // bit set for the second. Comparing these words shows a sign that one reader keeps and the
    // other loses, as a down payment of "-0.0" could.
    for (const double value :
         {deal.purchasePrice, deal.downPayment, deal.loanAmount, deal.interestRate,
          deal.monthlyRent, deal.vacancy, deal.expenses, deal.appreciation}) {
        bits.push_back(std::bit_cast<std::uint64_t>(value));
    }
    // The optional amounts are reached through the assumption table's member pointers, so a row
    // added there is compared here with no change to this loop.
    for (const DealAssumption& assumption : dealAssumptions) {
        const std::optional<double>& value = deal.*assumption.field;
        // An unset value still takes a slot, so the same position means the same field in both
        // vectors. Its mark is 1 and not 0, because 0 is the bit pattern of a set 0.0, and unset
        // must not pass for zero.
        bits.push_back(value ? std::bit_cast<std::uint64_t>(*value) : 1);
    }
    return bits;
}

// Reads one document three ways and takes the full reader's result as the expected one, so a
// caller never says whether the document is good. The ASSERT lines leave this function only: a
// caller goes on with its next document unless it asks HasFailure() itself.
void expectSameReading(const QByteArray& bytes, DealForm form)
{
    // The form chooses between two entry points here, while the full reader and the analysis
    // reader take it as an argument. All three must be given the same form for the comparison to
    // mean anything.
    const auto quick = form == DealForm::file ? decodeDealFile(bytes) : decodeDealListing(bytes);
    const auto full = detail::fullDealFromJson(bytes, form);
    // Only the first 300 bytes go into a failure message. A change further into a long document
    // will not be visible there.
    const std::string shown = bytes.left(300).toStdString();
    // This check is fatal because what follows relies on it: *quick is read whenever full holds a
    // deal, and quick.error() whenever it does not.
    ASSERT_EQ(quick.has_value(), full.has_value())
        << shown << "\nquick: " << (quick ? "a deal" : quick.error().toStdString())
        << "\nfull: " << (full ? "a deal" : full.error().toStdString());
    if (full) {
        EXPECT_TRUE(*quick == *full) << shown;
        // These fields are also compared one by one so that a failure names the field and prints
        // both values, which the single true or false of operator== above cannot do.
        EXPECT_EQ(quick->id, full->id) << shown;
        EXPECT_EQ(quick->createdDate, full->createdDate) << shown;
        EXPECT_EQ(quick->modifiedDate, full->modifiedDate) << shown;
        EXPECT_EQ(quick->createdDate.isValid(), full->createdDate.isValid()) << shown;
        EXPECT_EQ(quick->filePath, full->filePath) << shown;
        EXPECT_EQ(numberBits(*quick), numberBits(*full)) << shown;
    } else {
        // Refusing in both readers is not enough, the message must match too. This ties the order
        // of the checks as well: in a document with two faults, both readers must report the same
        // one.
        EXPECT_EQ(quick.error(), full.error()) << shown;
    }
    // An analysis's reading checks the same and gives the same deal, but for the id, the dates
    // and the file path, which it may leave out.
    auto analysed = decodeDealForAnalysis(bytes, form);
    ASSERT_EQ(analysed.has_value(), full.has_value())
        << shown << "\nfor analysis: " << (analysed ? "a deal" : analysed.error().toStdString());
    // With no deal in full there is nothing to compare below, and dereferencing it would be
    // invalid, so a refused document ends here.
    if (!full) {
        EXPECT_EQ(analysed.error(), full.error()) << shown;
        return;
    }
    // A copy, because full is const and its numbers are still needed for the last check.
    Deal expected = *full;
    // The fields are blanked on both sides, so the comparison holds whether the analysis reader
    // filled them or left them out. The loop goes over pointers because a braced list of deals
    // would hold copies, and the blanking would be lost.
    for (Deal* deal : {&expected, &*analysed}) {
        deal->id = QUuid();
        deal->createdDate = QDateTime();
        deal->modifiedDate = QDateTime();
        deal->filePath.reset();
    }
    EXPECT_TRUE(*analysed == expected) << shown;
    EXPECT_EQ(numberBits(*analysed), numberBits(*full)) << shown;
}

// The edge cases below find their place in this text by exact spelling, spaces included, so a
// changed key, value or gap here must be changed in them too. It mixes 250000.0 with 50000 so that
// decimal and whole spellings of an amount are both read.
const QByteArray plainDeal = R"({
  "id": "1B4E28BA-2FA1-11D2-883F-0016D3CCA427",
  "name": "Main St",
  "purchasePrice": 250000.0,
  "downPayment": 50000,
  "loanAmount": 200000.0,
  "interestRate": 6.5,
  "loanTerm": 30,
  "monthlyRent": 2000.0,
  "vacancy": 5.0,
  "expenses": 6000.0,
  "appreciation": 3.0,
  "holdPeriod": 5,
  "createdDate": "2024-12-25T10:00:00Z",
  "modifiedDate": "2024-12-26T11:30:15Z"
})";

// The plain deal with one piece of text replaced.
QByteArray with(const char* from, const QByteArray& to)
{
    QByteArray bytes = plainDeal;
    // Only the first match is replaced, so the text searched for should occur once. Including the
    // key ensures that: "5" alone would first match elsewhere, while "holdPeriod": 5 has one
    // place.
    const qsizetype at = bytes.indexOf(from);
    // EXPECT and not ASSERT, since a fatal check returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_GE(at, 0) << from;
    // The new text may have any length. An empty one drops a field, and a longer one adds keys
    // after the field it repeats.
    return bytes.replace(at, qsizetype(std::strlen(from)), to);
}

} // namespace

TEST(DealJsonQuick, ReadsThePlainDealItself)
{
    // The common file must take the fast way, or the fast reader is only a detour.
    EXPECT_TRUE(detail::quickDealFromJson(plainDeal, DealForm::file).has_value());
    // Read for an analysis, the deal leaves out what no analysis shows.
    const auto analysed = decodeDealForAnalysis(plainDeal, DealForm::file);
    ASSERT_TRUE(analysed.has_value());
    // expectSameReading blanks the id and the dates before it compares, so it passes with or
    // without them. That they are really left out is pinned here.
    EXPECT_TRUE(analysed->id.isNull());
    EXPECT_FALSE(analysed->createdDate.isValid());
    EXPECT_EQ(analysed->name, QStringLiteral("Main St"));
    expectSameReading(plainDeal, DealForm::file);
}

// Each case changes one thing in the plain deal, or wraps, cuts or re-spaces the whole of it. No
// expected outcome is written beside a case, because the full reader supplies it.
TEST(DealJsonQuick, AgreesWithTheFullReaderOnEdgeCases)
{
    // The down payment carries the floating-point edges: 1e400 is too large for a double and
    // 1e-400 too small. The loan term carries the whole-number edges: 9223372036854775807 is the
    // largest signed 64-bit value, and the next case is one above it. The name carries escapes,
    // raw control characters and ill-formed UTF-8, and the created date carries calendar edges
    // such as 29 February in 2024 and in 2023. Keys added after holdPeriod try the optional fields
    // with good, null, repeated and wrongly typed values.
    const std::vector<QByteArray> cases{
        with("\"downPayment\": 50000", "\"downPayment\": -0"),
        with("\"downPayment\": 50000", "\"downPayment\": -0.0"),
        with("\"downPayment\": 50000", "\"downPayment\": 0"),
        with("\"downPayment\": 50000", "\"downPayment\": 1e400"),
        with("\"downPayment\": 50000", "\"downPayment\": -1e400"),
        with("\"downPayment\": 50000", "\"downPayment\": 1e-400"),
        with("\"downPayment\": 50000", "\"downPayment\": 12345678901234567890"),
        with("\"downPayment\": 50000", "\"downPayment\": 123456789012345678901234567890"),
        with("\"downPayment\": 50000", "\"downPayment\": -9223372036854775809"),
        with("\"downPayment\": 50000", "\"downPayment\": 0.1000000000000000055511151231257827"),
        with("\"downPayment\": 50000", "\"downPayment\": 2.2250738585072011e-308"),
        with("\"downPayment\": 50000", "\"downPayment\": 5e-324"),
        with("\"downPayment\": 50000", "\"downPayment\": 1E5"),
        with("\"downPayment\": 50000", "\"downPayment\": \"50000\""),
        with("\"downPayment\": 50000", "\"downPayment\": null"),
        with("\"downPayment\": 50000", "\"downPayment\": true"),
        with("\"downPayment\": 50000", "\"downPayment\": 01"),
        with("\"downPayment\": 50000", "\"downPayment\": .5"),
        with("\"downPayment\": 50000", "\"downPayment\": 5."),
        with("\"downPayment\": 50000", "\"downPayment\": +5"),
        with("\"downPayment\": 50000", "\"downPayment\": NaN"),
        with("\"loanTerm\": 30", "\"loanTerm\": 30.0"),
        with("\"loanTerm\": 30", "\"loanTerm\": 30.5"),
        with("\"loanTerm\": 30", "\"loanTerm\": 3e1"),
        with("\"loanTerm\": 30", "\"loanTerm\": -0"),
        with("\"loanTerm\": 30", "\"loanTerm\": -0.0"),
        with("\"loanTerm\": 30", "\"loanTerm\": 9223372036854775807"),
        with("\"loanTerm\": 30", "\"loanTerm\": 9223372036854775808"),
        with("\"loanTerm\": 30", "\"loanTerm\": -9223372036854775808"),
        with("\"loanTerm\": 30", "\"loanTerm\": 1e19"),
        with("\"loanTerm\": 30", "\"loanTerm\": 99999999999999999999"),
        with("\"loanTerm\": 30", "\"loanTerm\": \"30\""),
        with("\"loanTerm\": 30", "\"loanTerm\": 30, \"loanTerm\": 15"),
        with("\"name\": \"Main St\"", "\"name\": \"Main St\", \"name\": \"Oak\""),
        with("\"name\": \"Main St\"", "\"name\": \"Main \\\"St\\\"\""),
        with("\"name\": \"Main St\"", "\"name\": \"Main\tSt\""),
        with("\"name\": \"Main St\"", "\"name\": \"Main\nSt\""),
        with("\"name\": \"Main St\"", "\"name\": \"\\ud800\""),
        with("\"name\": \"Main St\"", "\"name\": \"\\u00e9t\\u00e9\""),
        with("\"name\": \"Main St\"", "\"name\": \"\xC3\xA9t\xC3\xA9 \xF0\x9F\x8F\xA0\""),
        with("\"name\": \"Main St\"", "\"name\": \"\xC3\""),
        with("\"name\": \"Main St\"", "\"name\": \"\xED\xA0\x80\""),
        with("\"name\": \"Main St\"", "\"name\": \"\xC0\xAF\""),
        with("\"name\": \"Main St\"", "\"name\": \"\xF4\x90\x80\x80\""),
        with("\"name\": \"Main St\"", "\"name\": \"\""),
        with("\"name\": \"Main St\"", "\"name\": null"),
        with("\"name\": \"Main St\"", "\"nam\\u0065\": \"Main St\""),
        with("\"name\": \"Main St\",", ""),
        with("\"id\": \"1B4E28BA-2FA1-11D2-883F-0016D3CCA427\"",
             "\"id\": \"1b4e28ba-2fa1-11d2-883f-0016d3cca427\""),
        with("\"id\": \"1B4E28BA-2FA1-11D2-883F-0016D3CCA427\"",
             "\"id\": \"{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}\""),
        with("\"id\": \"1B4E28BA-2FA1-11D2-883F-0016D3CCA427\"",
             "\"id\": \"1B4E28BA-2FA1-11D2-883F-0016D3CCA42G\""),
        with("\"id\": \"1B4E28BA-2FA1-11D2-883F-0016D3CCA427\"", "\"id\": null"),
        with("\"id\": \"1B4E28BA-2FA1-11D2-883F-0016D3CCA427\",", ""),
        with("2024-12-25T10:00:00Z", "2024-12-25T10:00:00.5Z"),
        with("2024-12-25T10:00:00Z", "2024-12-25T10:00:00+02:00"),
        with("2024-12-25T10:00:00Z", "2024-12-25T24:00:00Z"),
        with("2024-12-25T10:00:00Z", "2024-02-30T10:00:00Z"),
        with("2024-12-25T10:00:00Z", "2024-02-29T10:00:00Z"),
        with("2024-12-25T10:00:00Z", "2023-02-29T10:00:00Z"),
        with("2024-12-25T10:00:00Z", "0000-01-01T00:00:00Z"),
        with("2024-12-25T10:00:00Z", "0001-01-01T00:00:00Z"),
        with("2024-12-25T10:00:00Z", "9999-12-31T23:59:59Z"),
        with("2024-12-25T10:00:00Z", "2024-12-25T10:00:60Z"),
        with("2024-12-25T10:00:00Z", "2024-12-25 10:00:00Z"),
        with("2024-12-25T10:00:00Z", "2024-13-25T10:00:00Z"),
        with("\"createdDate\": \"2024-12-25T10:00:00Z\",", ""),
        with("\"createdDate\": \"2024-12-25T10:00:00Z\"", "\"createdDate\": null"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"filePath\": \"/deals/a.json\","),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"filePath\": null,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"filePath\": 7,"),
        with("\"holdPeriod\": 5,",
             "\"holdPeriod\": 5, \"closingCosts\": 4000, \"discountRate\": 9.5,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"closingCosts\": null,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"closingCosts\": \"4000\","),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"syndication\": null,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"syndication\": 1,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"offerTargets\": {\"irr\": 15},"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"offerTargets\": null,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"offerTargets\": {\"irr\": \"15\"},"),
        with("\"holdPeriod\": 5,",
             "\"holdPeriod\": 5, \"units\": 12, \"exitCapRate\": 6.5, \"interestOnlyYears\": 2,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"units\": 12.0,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"units\": 12.5,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"units\": null,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"exitCapRate\": \"6\","),
        with("\"holdPeriod\": 5,",
             "\"holdPeriod\": 5, \"interestOnlyYears\": 18446744073709551615,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"units\": 3, \"units\": 4,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"capex\": [{\"year\": 1, \"amount\": 9}],"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"capex\": [],"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"capex\": null,"),
        with("\"holdPeriod\": 5,",
             "\"holdPeriod\": 5, \"refinance\": {\"year\": 2, \"loanToValue\": 70, "
             "\"interestRate\": 5, \"loanTerm\": 30},"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"refinance\": null,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"refinance\": 3,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"unknown\": [1, {\"a\": null}],"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"unknown\": [1, tru],"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5,,"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5"),
        with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, /* note */"),
        "\xEF\xBB\xBF" + plainDeal,
        plainDeal + "\n\n  ",
        plainDeal + " x",
        plainDeal + " {}",
        plainDeal.left(plainDeal.size() - 1),
        "[" + plainDeal + "]",
        "{}",
        "null",
        "\"deal\"",
        QByteArray(plainDeal).replace('\n', "\r\n"),
        QByteArray(plainDeal).replace('\n', ' '),
        QByteArray(plainDeal).replace("  ", "\t"),
    };
    // Nesting under an unknown key, about the fast parser's own limit and the file's.
    std::vector<QByteArray> nested = cases;
    for (const int depth : {30, 31, 32, 33, 62, 63, 64, 65, 66}) {
        // The deal's own object is the first level, so depth - 1 brackets make depth levels in
        // all: for 32, the deal and 31 arrays.
        const QByteArray arrays = QByteArray(depth - 1, '[') + QByteArray(depth - 1, ']');
        QByteArray objects;
        // Starting at 1 opens depth - 1 objects, matching the closing braces added below. For
        // depth 3 the value is {"a":{"a":1}}.
        for (int i = 1; i < depth; ++i) {
            objects += "{\"a\":";
        }
        objects += "1" + QByteArray(depth - 1, '}');
        nested.push_back(
            with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"deep\": " + arrays + ","));
        nested.push_back(
            with("\"holdPeriod\": 5,", "\"holdPeriod\": 5, \"deep\": " + objects + ","));
    }
    // Both forms read the whole list, since a listing goes through a different entry point from a
    // file and could differ on its own.
    for (const DealForm form : {DealForm::file, DealForm::listing}) {
        for (const QByteArray& bytes : nested) {
            expectSameReading(bytes, form);
        }
    }
}

TEST(DealJsonQuick, AgreesWithTheFullReaderOnTheCorpusAndItsMutations)
{
    // The macro must be a string literal, as it is joined to the rest of the path at compile time.
    QDir corpus(QStringLiteral(GLIMMOX_TEST_DATA_DIR "/../../fuzz/corpus/deal_file"));
    QDir fixtures(QStringLiteral(GLIMMOX_TEST_DATA_DIR "/../cli/deals"));
    std::vector<QByteArray> documents{plainDeal};
    for (const QDir& folder : {corpus, fixtures}) {
        const QStringList names = folder.entryList({QStringLiteral("*.json")}, QDir::Files);
        // A moved or empty folder fails here. Without this check its loop would run zero times and
        // the test would pass having read less.
        ASSERT_FALSE(names.isEmpty()) << folder.path().toStdString();
        for (const QString& name : names) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            documents.push_back(file.readAll());
        }
    }
    // Every cut, and every byte replaced by each of a few that matter to JSON: a mutation that
    // breaks the document in one reader and not the other shows here.
    const char replacements[] = {'"', '\\', ',', '}', '0', '-', 'e', '.', ' ', '\0', '\x80'};
    for (const QByteArray& document : documents) {
        // Cuts fall at every seventh length, starting with the empty document: one of 20 bytes is
        // cut at 0, 7 and 14. The full length is among them only when it is a multiple of 7.
        for (qsizetype length = 0; length <= document.size(); length += 7) {
            expectSameReading(document.left(length), DealForm::file);
        }
        // Each byte costs 11 replacements, in two forms, with three readings each: 66 readings, or
        // 26,400 for a document of 400 bytes. Large files added to either folder therefore slow
        // this test noticeably.
        for (qsizetype at = 0; at < document.size(); ++at) {
            for (const char replacement : replacements) {
                // A fresh copy each time, so that a mutant differs from its document in one byte
                // at most and changes do not pile up.
                QByteArray mutated = document;
                mutated[at] = replacement;
                expectSameReading(mutated, DealForm::file);
                expectSameReading(mutated, DealForm::listing);
                // A fault shared by many mutants would otherwise print thousands of failures.
                // Failures from the cuts above count too, so after one of those the test ends at
                // the first mutant.
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
}
