#pragma once

#include "model/Deal.h"

#include <cstdint>
#include <expected>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// Reading deals from CSV, for the application's import and for glimmox's CSV streams alike:
// where the records of a text end, the fields of a record, and which column gives which deal
// field. Fields follow the usual CSV rules: a double quote at the start of a field opens a
// quoted field, in which commas and line breaks are text and a doubled quote is one quote;
// a double quote anywhere else is an ordinary character (`5" House` is one field). Records end
// at "\n", "\r\n" or a lone "\r" outside quotes.
namespace glimmox {

// Without the UTF-8 byte-order mark that some programs write before the header.
QByteArrayView withoutByteOrderMark(QByteArrayView text);
// Whether `text` may be the start of a byte-order mark cut short (more bytes decide).
bool mayStartByteOrderMark(QByteArrayView text);

// One record of a text: its bytes (without the line break) and the line it starts on.
struct CsvRecord
{
    std::int64_t line = 0;
    qsizetype offset = 0;
    qsizetype length = 0;

    friend bool operator==(const CsvRecord&, const CsvRecord&) = default;
};

// Where a scan stopped: the start of the first record not ended in the text (the text's size
// when every record ended) and its line.
struct CsvScan
{
    qsizetype rest = 0;
    std::int64_t restLine = 0;
    // The rest lies in a quoted field that the text does not close.
    bool openQuote = false;
};

// Appends to `records` the records of text[from...], which starts a record on line `line`.
// Records of blanks only are no records. When `final`, the text's end ends its last record,
// unless that is in an open quote (the scan then returns it as the rest); otherwise the rest
// is the record that more text would continue, a "\r" at the very end included.
CsvScan scanCsvRecords(QByteArrayView text, qsizetype from, std::int64_t line, bool final,
                       std::vector<CsvRecord>& records);

// The fields of one record, quotes taken off and doubled quotes made single.
std::vector<QByteArray> splitCsvFields(QByteArrayView record);

// "a quoted field is not closed", for the line the field's record starts on.
QString unclosedQuoteMessage();

// The columns the CSV export writes after its twelve for a list of deals: one for each
// optional input that a deal of the list sets, in the order of the deal's fields under the
// form's labels ("Closing Costs" ... "Discount Rate", "Units", "Exit Cap Rate", "Interest-Only
// Years", "Capital Plan" as "YEAR:AMOUNT;YEAR:AMOUNT", "Refinance Year" ... "Refinance Cost
// Rate"), then the syndication flattened ("LP Equity Share", "Acquisition Fee", "Asset
// Management Fee", "Tier N Hurdle" and "Tier N LP Share" for the tiers used, "Residual LP
// Share"). A deal that does not set a column's input leaves its cell empty. No columns for a
// list whose deals set nothing optional, so its export keeps the twelve columns alone.
class DealCsvOptionalColumns
{
public:
    explicit DealCsvOptionalColumns(const QList<Deal>& deals);

    // Appends ",Header" for each column.
    void appendHeader(QByteArray& out) const;
    // Appends ",cell" for each column.
    void appendCells(QByteArray& out, const Deal& deal) const;

private:
    std::vector<int> m_fields; // indexes into the CSV's field table
};

// Which column of a CSV text gives which deal field. By default the CSV export's header names
// ("Name", "Purchase Price" ... and the optional columns above), compared without the blanks around
// them; other columns are ignored, and a field without a column, or an optional field whose cell is
// empty, keeps the deal's value. A record that gives some of a refinance's or a syndication's cells
// gives the whole structure, the cells left out at their defaults (Refinance{}, Syndication{}); the
// tiers it gives replace the deal's. When a header names one field twice, the last column counts.
class DealCsvColumns
{
public:
    // The export's header names, renamed by `maps`: "price=List Price,rent=Rent" (field=header,
    // comma-separated; the fields by their deal-file key or short name: name, price, down,
    // loan, rate, term, rent, vacancy, expenses, appreciation, hold, the assumption keys,
    // units, exitCapRate, interestOnlyYears, capex, refinance.year ... refinance.costRate,
    // syndication.lpEquityShare ... syndication.tiers[0].hurdle ... syndication.residualLpShare).
    // Fails on an unknown field.
    static std::expected<DealCsvColumns, QString> withMap(const QStringList& maps);

    // Finds the columns in the header record. Fails when a header that a map names is missing.
    std::expected<void, QString> readHeader(QByteArrayView record);
    // Whether the header has a column for the deal's name.
    bool hasNameColumn() const;

    // The fields of one record set on `deal`. Fails on the record's first bad field, in the
    // order of the columns: "Purchase Price is not a number: \"abc\"", or on a record whose
    // field count is not the header's.
    std::expected<Deal, QString> deal(QByteArrayView record, Deal deal = blankListing()) const;

    // A deal without an id or dates, as a listing of a stream is.
    static Deal blankListing();

private:
    struct Target
    {
        int field = 0;     // index into the field table
        QByteArray header; // the header that names it
        qsizetype column = -1;
        bool mapped = false; // named by a map, so it must be in the header
    };
    std::vector<Target> m_targets;
    qsizetype m_columnCount = 0;
};

} // namespace glimmox
