// The CSV and PDF writers on fuzzed deals (names of any bytes, any doubles, any integers).
// The CSV must always read back as a header and one record of twelve fields per deal, with
// each name intact. The PDF writer must always return a document: for lines of any
// characters, for a name repeated far past the page's edge and libharu's 65535 bytes to a
// string, and for lists that run over several pages.
#include "fuzz/FuzzedDeal.h"
#include "model/Deal.h"
#include "store/DealExports.h"

#include <cstdlib>
#include <QLocale>

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Splits standard CSV (quoted fields with doubled inner quotes) into records of fields.
QList<QList<QByteArray>> readCsv(const QByteArray& text)
{
    QList<QList<QByteArray>> records;
    QList<QByteArray> fields;
    QByteArray field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.append(field);
            field.clear();
        } else if (c == '\n') {
            fields.append(field);
            field.clear();
            records.append(fields);
            fields.clear();
        } else {
            field += c;
        }
    }
    require(!quoted && field.isEmpty() && fields.isEmpty()); // every line ends with a line feed
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    QList<glimmox::Deal> deals;
    const int count = data.ConsumeIntegralInRange<int>(0, 4);
    for (int i = 0; i < count; ++i) {
        deals.append(glimmox::fuzz::fuzzedDeal<glimmox::Deal>(data));
    }
    const QLocale locale(QLocale::English, QLocale::UnitedStates);

    const QList<QList<QByteArray>> records = readCsv(glimmox::csvText(deals, locale));
    require(records.size() == deals.size() + 1);
    for (qsizetype i = 0; i < deals.size(); ++i) {
        require(records[i + 1].size() == 12);
        // A name a spreadsheet would take for a formula is written after an apostrophe.
        const QByteArray name = deals[i].name.toUtf8();
        const bool formula = !name.isEmpty() && QByteArrayView("=+-@\t\r").contains(name.front());
        require(records[i + 1][0] == (formula ? '\'' + name : name));
    }

    QList<glimmox::Deal> reported;
    const int copies = data.ConsumeIntegralInRange<int>(1, 12);
    for (int i = 0; i < copies; ++i) {
        reported.append(deals);
    }
    if (!reported.isEmpty()) {
        reported.first().name =
            reported.first().name.repeated(data.ConsumeIntegralInRange<int>(1, 600));
    }
    const auto pdf = glimmox::pdfDocument(reported, locale);
    require(pdf && pdf->startsWith("%PDF-"));
    return 0;
}
