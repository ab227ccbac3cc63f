/*
 * Writes deals as CSV cells and reads CSV records back into deals, both directed by one ordered
 * list of fields, csvFields, whose indexes the two column classes store. For an export,
 * DealCsvOptionalColumns finds which optional fields the deals set, and its header and cells then
 * walk the same indexes. For an import, scanCsvRecords cuts the text into records and
 * splitCsvFields cuts a record into cells. DealCsvColumns is made by withMap, tied to the file's
 * columns by readHeader, and only then can deal() read records. The column classes return what
 * went wrong as a text in std::unexpected.
 */
#include "store/DealCsv.h"

#include "model/DealFields.h"
#include "store/DealExports.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <system_error>

namespace glimmox {

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

// Empty text counts as blank too. This decides both which records the scan leaves out and which
// optional cells count as not given; a record of nothing but commas is not blank.
bool isBlank(QByteArrayView text)
{
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return false;
        }
    }
    return true;
}

// The import's messages in the window's language; each text is marked with QT_TRANSLATE_NOOP
// where it is written so that the catalog tools find it. glimmox has no catalog and keeps English.
QString translated(const char* text)
{
    return QCoreApplication::translate("glimmox::DealCsvImport", text);
}

// The order carries meaning: deal() takes the kinds after integer for optional and skips their
// blank cells. A new kind whose cell must be filled belongs before that point, an optional one
// after it.
enum class FieldKind
{
    text,
    number,
    integer,
    optionalNumber,
    optionalInteger,
    capitalPlan,
    refinanceNumber,
    refinanceInteger,
    syndicationNumber,
    tierNumber,
    tierKind,
    gpCapital,
    investors,
    riskNumber,
    riskInteger,
};

// One column the CSV export may write and the import reads: the deal's name, a base input,
// then the optional inputs, each written only when a deal of the list sets it. `key` names
// the field in --map (with `shortName`), `header` is the export's header.
struct CsvField
{
    QByteArray key;
    QByteArray shortName;
    QByteArray header;
    FieldKind kind;
    // The member pointers that belong to the field's kind are set and the others stay null.
    // Applying a null one is undefined behaviour, so code has to look at the kind before it picks
    // a pointer.
    double Deal::*number = nullptr;
    std::int64_t Deal::*integer = nullptr;
    std::optional<double> Deal::*optionalNumber = nullptr;
    std::optional<std::int64_t> Deal::*optionalInteger = nullptr;
    double Refinance::*refinanceNumber = nullptr;
    std::int64_t Refinance::*refinanceInteger = nullptr;
    double Syndication::*syndicationNumber = nullptr;
    double SyndicationTier::*tierNumber = nullptr;
    int tier = 0; // of a tierNumber or a tierKind, from 0
    std::optional<TriangularRange> RiskInputs::*riskRange = nullptr;
    double TriangularRange::*rangeValue = nullptr;
    int riskRangeIndex = 0;  // of a riskNumber: its range's place in riskRangeFields
    int rangeValueIndex = 0; // of a riskNumber: low 0, mode 1, high 2
    std::optional<std::int64_t> RiskInputs::*riskInteger = nullptr;
};

// Where the optional columns start in csvFields: after the name and the base inputs.
constexpr std::size_t firstOptionalField = 1 + std::size(dealFields);

// The list is built on first use and never changes afterwards, so an index into it stays valid for
// the whole run. Its order is the order of the exported columns. The name has to stay first and
// the base inputs right behind it, because firstOptionalField finds the start of the rest by
// counting them: 1 + 10 = 11.
const std::vector<CsvField>& csvFields()
{
    static const std::vector<CsvField> fields = [] {
        std::vector<CsvField> list{
            {"name", "name", "Name", FieldKind::text},
        };
        // The short names of the base inputs, in the order of dealFields.
        constexpr const char* shortNames[] = {"price",        "down", "loan",    "rate",
                                              "term",         "rent", "vacancy", "expenses",
                                              "appreciation", "hold"};
        // The short names are paired with dealFields by position. The assertion catches a
        // different count but not a different order, so a change to one list has to be made at the
        // same place in the other.
        static_assert(std::size(shortNames) == std::size(dealFields));
        for (std::size_t i = 0; i < std::size(dealFields); ++i) {
            const DealField& field = dealFields[i];
            // A base input has either a number member or a whole one; both pointers are copied,
            // and the one that is set chooses the kind.
            list.push_back({field.key, shortNames[i], field.label,
                            field.number ? FieldKind::number : FieldKind::integer, field.number,
                            field.whole});
        }
        for (const DealAssumption& assumption : dealAssumptions) {
            list.push_back({.key = assumption.key,
                            .shortName = assumption.key,
                            .header = assumption.label,
                            .kind = FieldKind::optionalNumber,
                            .optionalNumber = assumption.field});
        }
        list.push_back({.key = "units",
                        .shortName = "units",
                        .header = "Units",
                        .kind = FieldKind::optionalInteger,
                        .optionalInteger = &Deal::units});
        list.push_back({.key = "exitCapRate",
                        .shortName = "exitCapRate",
                        .header = "Exit Cap Rate",
                        .kind = FieldKind::optionalNumber,
                        .optionalNumber = &Deal::exitCapRate});
        list.push_back({.key = "interestOnlyYears",
                        .shortName = "interestOnlyYears",
                        .header = "Interest-Only Years",
                        .kind = FieldKind::optionalInteger,
                        .optionalInteger = &Deal::interestOnlyYears});
        list.push_back({.key = "capex",
                        .shortName = "capex",
                        .header = "Capital Plan",
                        .kind = FieldKind::capitalPlan});
        // The two helpers put "refinance." before the key, so that --map can tell the refinance's
        // "interestOnlyYears" from the deal's own field of that name.
        const auto refinanceNumber = [&](const char* key, const char* header,
                                         double Refinance::*member) {
            list.push_back({.key = QByteArray("refinance.") + key,
                            .shortName = QByteArray("refinance.") + key,
                            .header = header,
                            .kind = FieldKind::refinanceNumber,
                            .refinanceNumber = member});
        };
        const auto refinanceInteger = [&](const char* key, const char* header,
                                          std::int64_t Refinance::*member) {
            list.push_back({.key = QByteArray("refinance.") + key,
                            .shortName = QByteArray("refinance.") + key,
                            .header = header,
                            .kind = FieldKind::refinanceInteger,
                            .refinanceInteger = member});
        };
        refinanceInteger("year", "Refinance Year", &Refinance::year);
        refinanceNumber("loanToValue", "Refinance Loan-to-Value", &Refinance::loanToValue);
        refinanceNumber("interestRate", "Refinance Interest Rate", &Refinance::interestRate);
        refinanceInteger("loanTerm", "Refinance Loan Term", &Refinance::loanTerm);
        refinanceInteger("interestOnlyYears", "Refinance Interest-Only Years",
                         &Refinance::interestOnlyYears);
        refinanceNumber("costRate", "Refinance Cost Rate", &Refinance::costRate);
        // The syndication under the labels of its editor, the tiers numbered from 1.
        const auto syndicationNumber = [&](const char* key, const char* header,
                                           double Syndication::*member) {
            list.push_back({.key = QByteArray("syndication.") + key,
                            .shortName = QByteArray("syndication.") + key,
                            .header = header,
                            .kind = FieldKind::syndicationNumber,
                            .syndicationNumber = member});
        };
        syndicationNumber("lpEquityShare", "LP Equity Share", &Syndication::lpEquityShare);
        syndicationNumber("acquisitionFeeRate", "Acquisition Fee",
                          &Syndication::acquisitionFeeRate);
        syndicationNumber("assetManagementFeeRate", "Asset Management Fee",
                          &Syndication::assetManagementFeeRate);
        const auto tierNumber = [&](int tier, const char* key, const char* header,
                                    double SyndicationTier::*member) {
            // Keys count the tiers from 0 and headers from 1: the first tier's hurdle has the key
            // "syndication.tiers[0].hurdle" and the header "Tier 1 Hurdle".
            const QByteArray path = "syndication.tiers[" + QByteArray::number(tier) + "].";
            list.push_back({.key = path + key,
                            .shortName = path + key,
                            .header = "Tier " + QByteArray::number(tier + 1) + ' ' + header,
                            .kind = FieldKind::tierNumber,
                            .tierNumber = member,
                            .tier = tier});
        };
        // One pass per tier keeps a tier's hurdle and share side by side: Tier 1 Hurdle, Tier 1 LP
        // Share, Tier 2 Hurdle and so on.
        for (int tier = 0; tier < Syndication::maximumTierCount; ++tier) {
            tierNumber(tier, "hurdle", "Hurdle", &SyndicationTier::hurdle);
            tierNumber(tier, "lpShare", "LP Share", &SyndicationTier::lpShare);
        }
        syndicationNumber("residualLpShare", "Residual LP Share", &Syndication::residualLpShare);
        // The waterfall's other kinds of tier, its GP capital and its investors come after
        // the columns of a structure of IRR hurdles, which so keeps the columns it always had.
        for (int tier = 0; tier < Syndication::maximumTierCount; ++tier) {
            const QByteArray path = "syndication.tiers[" + QByteArray::number(tier) + "].";
            list.push_back({.key = path + "kind",
                            .shortName = path + "kind",
                            .header = "Tier " + QByteArray::number(tier + 1) + " Kind",
                            .kind = FieldKind::tierKind,
                            .tier = tier});
            tierNumber(tier, "rate", "Rate", &SyndicationTier::rate);
            tierNumber(tier, "multiple", "Multiple", &SyndicationTier::multiple);
            tierNumber(tier, "gpShare", "GP Share", &SyndicationTier::gpShare);
            tierNumber(tier, "target", "Target", &SyndicationTier::target);
        }
        list.push_back({.key = "syndication.gpCapital",
                        .shortName = "syndication.gpCapital",
                        .header = "GP Capital",
                        .kind = FieldKind::gpCapital});
        list.push_back({.key = "syndication.investors",
                        .shortName = "syndication.investors",
                        .header = "Investors",
                        .kind = FieldKind::investors});
        // The risk ranges, each as its low, mode and high, then the paths and the seed.
        for (std::size_t index = 0; index < std::size(riskRangeFields); ++index) {
            const RiskRangeField& range = riskRangeFields[index];
            const QByteArray path = QByteArray("risk.") + range.key + '.';
            const QByteArray header = QByteArray("Risk ") + range.label + ' ';
            const std::pair<const char*, double TriangularRange::*> values[] = {
                {"low", &TriangularRange::low},
                {"mode", &TriangularRange::mode},
                {"high", &TriangularRange::high}};
            const char* const headers[] = {"Low", "Mode", "High"};
            // A range takes three columns. All of them carry the range's index, by which deal()
            // gathers the three cells again, and their own place within it, by which deal() notes
            // which have been read.
            for (int i = 0; i < 3; ++i) {
                list.push_back({.key = path + values[i].first,
                                .shortName = path + values[i].first,
                                .header = header + headers[i],
                                .kind = FieldKind::riskNumber,
                                .riskRange = range.field,
                                .rangeValue = values[i].second,
                                .riskRangeIndex = static_cast<int>(index),
                                .rangeValueIndex = i});
            }
        }
        list.push_back({.key = "risk.paths",
                        .shortName = "risk.paths",
                        .header = "Risk Paths",
                        .kind = FieldKind::riskInteger,
                        .riskInteger = &RiskInputs::paths});
        list.push_back({.key = "risk.seed",
                        .shortName = "risk.seed",
                        .header = "Risk Seed",
                        .kind = FieldKind::riskInteger,
                        .riskInteger = &RiskInputs::seed});
        return list;
    }();
    return fields;
}

// Whether the deal sets the optional field, so that its cell is not empty.
bool setsField(const CsvField& field, const Deal& deal)
{
    switch (field.kind) {
    case FieldKind::text:
    case FieldKind::number:
    case FieldKind::integer:
        return true;
    case FieldKind::optionalNumber:
        return (deal.*field.optionalNumber).has_value();
    case FieldKind::optionalInteger:
        return (deal.*field.optionalInteger).has_value();
    case FieldKind::capitalPlan:
        return !deal.capex.isEmpty();
    case FieldKind::refinanceNumber:
    case FieldKind::refinanceInteger:
        // The cells of a refinance go together: once the deal has one, all its columns are filled,
        // also those still at their defaults.
        return deal.refinance.has_value();
    case FieldKind::syndicationNumber:
        return deal.syndication.has_value();
    case FieldKind::tierNumber:
        // A tier's number counts only if the tier exists and its kind uses that number. Without
        // the kind test, a number that means nothing for the tier would get a column.
        return deal.syndication && field.tier < deal.syndication->tiers.size() &&
               tierHas(deal.syndication->tiers[field.tier].kind, field.tierNumber);
    case FieldKind::tierKind:
        // An irr tier leaves this cell empty, so a list with no other kind of tier gets no Kind
        // columns.
        return deal.syndication && field.tier < deal.syndication->tiers.size() &&
               deal.syndication->tiers[field.tier].kind != TierKind::irr;
    case FieldKind::gpCapital:
        return deal.syndication && deal.syndication->gpCapital != GpCapital::pariPassu;
    case FieldKind::investors:
        return deal.syndication && !deal.syndication->investors.isEmpty();
    case FieldKind::riskNumber:
        // The test is on the range as a whole, so its low, mode and high are written together or
        // not at all, which is what deal() demands when it reads them back.
        return deal.risk && ((*deal.risk).*field.riskRange).has_value();
    case FieldKind::riskInteger:
        return deal.risk && ((*deal.risk).*field.riskInteger).has_value();
    }
    return false;
}

// The optional field's cell of a deal that sets it.
void appendCell(QByteArray& out, const CsvField& field, const Deal& deal)
{
    // The optionals below are dereferenced and the tiers indexed without a check. The caller must
    // have had true from setsField for this same field and deal.
    switch (field.kind) {
    case FieldKind::text:
    case FieldKind::number:
    case FieldKind::integer:
        break; // written by csvText itself
    case FieldKind::optionalNumber:
        out.append(csvNumberText(*(deal.*field.optionalNumber)));
        break;
    case FieldKind::optionalInteger:
        out.append(QByteArray::number(*(deal.*field.optionalInteger)));
        break;
    case FieldKind::capitalPlan: {
        QByteArray plan;
        for (const CapexEntry& entry : deal.capex) {
            // The separator goes before each entry but the first, which leaves no empty piece at
            // the end; capitalPlan would refuse one.
            if (!plan.isEmpty()) {
                plan.append(';');
            }
            plan.append(QByteArray::number(entry.year))
                .append(':')
                .append(csvNumberText(entry.amount));
        }
        out.append('"').append(plan).append('"');
        break;
    }
    case FieldKind::refinanceNumber:
        out.append(csvNumberText((*deal.refinance).*field.refinanceNumber));
        break;
    case FieldKind::refinanceInteger:
        out.append(QByteArray::number((*deal.refinance).*field.refinanceInteger));
        break;
    case FieldKind::syndicationNumber:
        out.append(csvNumberText((*deal.syndication).*field.syndicationNumber));
        break;
    case FieldKind::tierNumber:
        out.append(csvNumberText(deal.syndication->tiers[field.tier].*field.tierNumber));
        break;
    case FieldKind::tierKind:
        out.append(tierKindName(deal.syndication->tiers[field.tier].kind));
        break;
    case FieldKind::gpCapital:
        // The name is fixed because setsField turns away a pariPassu deal, which leaves this one
        // value to write.
        out.append(carvedOutName);
        break;
    case FieldKind::investors: {
        // The investors as the deal file writes them, a JSON array of names and commitments.
        QJsonArray investors;
        for (const Investor& investor : deal.syndication->investors) {
            investors.append(QJsonObject{{QStringLiteral("name"), investor.name},
                                         {QStringLiteral("commitment"), investor.commitment}});
        }
        QByteArray json = QJsonDocument(investors).toJson(QJsonDocument::Compact);
        // The JSON is full of commas and quotes, so the cell is quoted and its inner quotes are
        // doubled: [{"name":"A"}] is written as "[{""name"":""A""}]". splitCsvFields undoes this
        // before investorList parses the text.
        out.append('"').append(json.replace('"', "\"\"")).append('"');
        break;
    }
    case FieldKind::riskNumber:
        out.append(csvNumberText(*((*deal.risk).*field.riskRange).*field.rangeValue));
        break;
    case FieldKind::riskInteger:
        out.append(QByteArray::number(*((*deal.risk).*field.riskInteger)));
        break;
    }
}

// Cuts a cell for an error message to 40 characters and an ellipsis, so that a long one, such as a
// list of investors, does not swamp the message.
QString shown(const QByteArray& text)
{
    constexpr qsizetype limit = 40;
    QString value = QString::fromUtf8(text);
    if (value.size() > limit) {
        value = value.left(limit) + QStringLiteral("\u2026");
    }
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// Reads the number the same way in any locale, with a point for the decimals. Blanks around it are
// dropped, and what is left must be used up to the end: "12abc" stops at the "a" and is refused,
// as are "+5", an empty cell and a number too large for a double.
std::expected<double, QString> number(const QByteArray& raw, const QByteArray& header)
{
    const QByteArray text = raw.trimmed();
    double value = 0;
    const char* end = text.constData() + text.size();
    const std::from_chars_result result = std::from_chars(text.constData(), end, value);
    if (text.isEmpty() || result.ec != std::errc() || result.ptr != end) {
        return std::unexpected(
            translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport", "%1 is not a number: %2"))
                .arg(QString::fromUtf8(header), shown(raw)));
    }
    // std::from_chars accepts "inf" and "nan" as numbers, which is why they get past the check
    // above and need their own.
    if (!std::isfinite(value)) {
        return std::unexpected(
            translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport", "%1 is not a finite number: %2"))
                .arg(QString::fromUtf8(header), shown(raw)));
    }
    return value;
}

// Takes plain digits with an optional minus sign. "30.0" is refused because reading stops at the
// point, and a number beyond 64 bits is refused through the error code.
std::expected<std::int64_t, QString> integer(const QByteArray& raw, const QByteArray& header)
{
    const QByteArray text = raw.trimmed();
    std::int64_t value = 0;
    const char* end = text.constData() + text.size();
    const std::from_chars_result result = std::from_chars(text.constData(), end, value);
    if (text.isEmpty() || result.ec != std::errc() || result.ptr != end) {
        return std::unexpected(
            translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport", "%1 is not a whole number: %2"))
                .arg(QString::fromUtf8(header), shown(raw)));
    }
    return value;
}

// The export writes a name that a spreadsheet would take for a formula with an apostrophe in
// front; the apostrophe is not part of the name.
QString importedName(const QByteArray& field)
{
    QString name = QString::fromUtf8(field);
    // The apostrophe goes only when one of these characters follows it: "'=A1" becomes "=A1",
    // while "'tis" is a name of its own and stays as it is. The name is not trimmed.
    if (name.size() >= 2 && name.front() == QLatin1Char('\'')) {
        const QChar next = name.at(1);
        if (next == QLatin1Char('=') || next == QLatin1Char('+') || next == QLatin1Char('-') ||
            next == QLatin1Char('@') || next == QLatin1Char('\t') || next == QLatin1Char('\r')) {
            name.remove(0, 1);
        }
    }
    return name;
}

// The value of an optional, made with its defaults when there is none: a record that gives
// one cell of a refinance or a syndication gives the structure, the cells it leaves out at
// their defaults.
template <typename T> T& orEmplace(std::optional<T>& value)
{
    if (!value) {
        value.emplace();
    }
    return *value;
}

// A capital plan as the export writes it: "YEAR:AMOUNT;YEAR:AMOUNT", blanks allowed around
// each part.
std::expected<QList<CapexEntry>, QString> capitalPlan(const QByteArray& text,
                                                      const QByteArray& header)
{
    QList<CapexEntry> plan;
    // One bad entry refuses the whole plan. An empty piece is a bad entry, so "3:5000;" fails on
    // what follows the semicolon. Entries keep the order of the text, and a year given twice stays
    // twice.
    for (const QByteArray& entry : text.split(';')) {
        const qsizetype colon = entry.indexOf(':');
        std::int64_t year = 0;
        double amount = 0;
        // Without a colon both parts are left empty, so the check below refuses the entry along
        // with those that miss a year or an amount.
        const QByteArray yearText = entry.left(colon < 0 ? 0 : colon).trimmed();
        const QByteArray amountText = colon < 0 ? QByteArray() : entry.mid(colon + 1).trimmed();
        const char* yearEnd = yearText.constData() + yearText.size();
        const char* amountEnd = amountText.constData() + amountText.size();
        const auto readYear = std::from_chars(yearText.constData(), yearEnd, year);
        const auto readAmount = std::from_chars(amountText.constData(), amountEnd, amount);
        if (yearText.isEmpty() || amountText.isEmpty() || readYear.ec != std::errc() ||
            readYear.ptr != yearEnd || readAmount.ec != std::errc() ||
            readAmount.ptr != amountEnd || !std::isfinite(amount)) {
            return std::unexpected(
                translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport",
                                             "%1 is not a list of YEAR:AMOUNT: %2"))
                    .arg(QString::fromUtf8(header), shown(text)));
        }
        plan.append({year, amount});
    }
    return plan;
}

// The tier with the numbers of its kind only, the others at their defaults, as a deal file
// reads it: a cell of another kind's number (a hurdle beside "pref") is no part of it.
SyndicationTier tierOfItsKind(const SyndicationTier& given)
{
    SyndicationTier tier{.kind = given.kind};
    // The list of members for the kind decides what is copied, so a number that list does not have
    // keeps its default whatever the record gave.
    for (const auto& [key, member] : tierNumbers(given.kind)) {
        tier.*member = given.*member;
    }
    return tier;
}

// The investors as the export writes them: a JSON array of objects, each with a "name" (a
// text) and a "commitment" (a number).
std::expected<QList<Investor>, QString> investorList(const QByteArray& text,
                                                     const QByteArray& header)
{
    const auto refused = [&] {
        return std::unexpected(
            translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport",
                                         "%1 is not a JSON list of investors, each with a "
                                         "name and a commitment: %2"))
                .arg(QString::fromUtf8(header), shown(text)));
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // The text must be one JSON array. An empty array is accepted and gives an empty list.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        return refused();
    }
    QList<Investor> investors;
    for (const QJsonValue& item : document.array()) {
        const QJsonValue name = item[QLatin1StringView("name")];
        const QJsonValue commitment = item[QLatin1StringView("commitment")];
        // Looking up a key in something that is not an object gives an undefined value, so the
        // lookups may come before this test. Keys other than the two are ignored.
        if (!item.isObject() || !name.isString() || !commitment.isDouble()) {
            return refused();
        }
        investors.append({name.toString(), commitment.toDouble()});
    }
    return investors;
}

} // namespace

// The result is a view into the same bytes, so the text has to outlive it.
QByteArrayView withoutByteOrderMark(QByteArrayView text)
{
    return text.startsWith(byteOrderMark) ? text.sliced(3) : text;
}

// For text that arrives in pieces: true while the bytes so far, none included, could still grow
// into the mark. From three bytes on, withoutByteOrderMark can decide.
bool mayStartByteOrderMark(QByteArrayView text)
{
    return text.size() < 3 && QByteArrayView(byteOrderMark).startsWith(text);
}

// Finds the records in the text from `from` on, which must be the start of a record because
// scanning begins outside quotes. `line` is the line number there. Records are appended to
// `records` as an offset and a length within `text`, not as copies. A record not yet complete is
// left out; its start and line come back in the result, and the next call, with more text, reads
// it again from there.
CsvScan scanCsvRecords(QByteArrayView text, qsizetype from, std::int64_t line, bool final,
                       std::vector<CsvRecord>& records)
{
    const char* const data = text.data();
    const qsizetype size = text.size();
    qsizetype start = from;
    std::int64_t recordLine = line;
    bool quoted = false;
    // Where the last quoted field closed: a quote right after it is a doubled quote, which
    // opens the field again.
    qsizetype closedAt = -2;
    const auto add = [&](qsizetype end) {
        const QByteArrayView record(data + start, end - start);
        // Blank lines give no record, yet they are counted, so the line numbers of later records
        // still match the file.
        if (!isBlank(record)) {
            records.push_back({recordLine, start, end - start});
        }
    };
    for (qsizetype i = from; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        // A comma is passed over here as well, since the quote rule below looks back for it.
        // Compared as unsigned, the bytes of accented letters and other multi-byte characters are
        // large values and are skipped too.
        if (c > '"') {
            continue; // neither a quote nor a line break: most bytes
        }
        // Inside quotes a line break is content: it moves the line count on but does not end the
        // record, which keeps the number of the line it started on.
        if (quoted) {
            if (c == '"') {
                quoted = false;
                closedAt = i;
            } else if (c == '\n') {
                ++line;
            }
            continue;
        }
        if (c == '"') {
            // A quote opens a field only at the field's start or right after a closing one; in the
            // middle of plain text, as in 5" pipe, it is an ordinary character. In "a""b" the
            // quote at 2 closes, the one at 3 opens again because closedAt is 2, and the one at 5
            // closes. Testing i == start first also avoids a look before the first byte.
            quoted = i == start || data[i - 1] == ',' || closedAt == i - 1;
            continue;
        }
        if (c != '\n' && c != '\r') {
            continue;
        }
        const qsizetype end = i;
        if (c == '\r') {
            if (i + 1 == size && !final) {
                break; // a "\r\n" may be cut between two pieces of text: wait for more
            }
            // "\r\n" is one line break, so the second byte is stepped over. Otherwise it would end
            // an empty record of its own and be counted as another line. A lone "\r" ends a record
            // too.
            if (i + 1 < size && data[i + 1] == '\n') {
                ++i;
            }
        }
        add(end);
        ++line;
        start = i + 1;
        recordLine = line;
    }
    // The last record may lack a line break, and `final` says that none will come. With a quote
    // still open the record is not added: openQuote reports it, and restLine gives the line on
    // which it began.
    if (final && !quoted && start < size) {
        add(size);
        start = size;
    }
    return CsvScan{.rest = start, .restLine = recordLine, .openQuote = quoted};
}

// Returns at least one field, and one more than there are separating commas: the record a,"b
// ""c""", gives a, then b "c", then an empty field. Blanks are kept, and trimming is left to the
// readers of the fields.
std::vector<QByteArray> splitCsvFields(QByteArrayView record)
{
    std::vector<QByteArray> fields;
    const qsizetype size = record.size();
    qsizetype i = 0;
    while (true) {
        QByteArray field;
        if (i < size && record[i] == '"') {
            ++i;
            while (i < size) {
                const qsizetype quote = record.indexOf('"', i);
                // The text up to the next quote is copied in one run. When no quote is left, the
                // rest of the record is the field's content.
                const qsizetype runEnd = quote < 0 ? size : quote;
                field.append(record.sliced(i, runEnd - i));
                i = runEnd;
                if (quote < 0) {
                    break;
                }
                // Two quotes in a row stand for one, and the field goes on. A single quote closes
                // it.
                if (i + 1 < size && record[i + 1] == '"') {
                    field.append('"');
                    i += 2;
                } else {
                    ++i;
                    break;
                }
            }
        }
        // What follows a closing quote up to the comma is part of the field as it stands.
        qsizetype comma = record.indexOf(',', i);
        // The end of the record closes the last field as a comma would. After a trailing comma the
        // loop comes round once more with nothing left and adds the empty field that belongs
        // there.
        if (comma < 0) {
            comma = size;
        }
        field.append(record.sliced(i, comma - i));
        fields.push_back(std::move(field));
        if (comma == size) {
            return fields;
        }
        i = comma + 1;
    }
}

QString unclosedQuoteMessage()
{
    return translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport", "a quoted field is not closed"));
}

// Looks through all deals before anything is written, because the header needs the columns that
// any of them uses. The deals later given to appendCells should be those given here: a field that
// only some other deal sets has no column and would be left out.
DealCsvOptionalColumns::DealCsvOptionalColumns(const QList<Deal>& deals)
{
    const std::vector<CsvField>& fields = csvFields();
    std::vector<bool> used(fields.size(), false);
    for (const Deal& deal : deals) {
        // Most lists set nothing optional: one look per deal then.
        if (!setsAnyAssumption(deal) && !setsAnyProFormaInput(deal) && !deal.syndication &&
            !deal.risk) {
            continue;
        }
        for (std::size_t i = firstOptionalField; i < fields.size(); ++i) {
            // One deal that sets the field is enough for a column, and once found the field is not
            // tested again.
            used[i] = used[i] || setsField(fields[i], deal);
        }
    }
    // Going through the list in order leaves m_fields sorted, so columns come out in the order of
    // csvFields whichever deal set them.
    for (std::size_t i = firstOptionalField; i < fields.size(); ++i) {
        if (used[i]) {
            m_fields.push_back(static_cast<int>(i));
        }
    }
}

// Each header is preceded by a comma, so this continues a line that already holds the name and the
// base inputs. A list with nothing optional adds nothing to it.
void DealCsvOptionalColumns::appendHeader(QByteArray& out) const
{
    const std::vector<CsvField>& fields = csvFields();
    for (const int field : m_fields) {
        out.append(',').append(fields[static_cast<std::size_t>(field)].header);
    }
}

void DealCsvOptionalColumns::appendCells(QByteArray& out, const Deal& deal) const
{
    const std::vector<CsvField>& fields = csvFields();
    for (const int index : m_fields) {
        const CsvField& field = fields[static_cast<std::size_t>(index)];
        // The comma is written whether or not the deal sets the field. An unset field so becomes
        // an empty cell, and the cells after it stay under their headers.
        out.append(',');
        if (setsField(field, deal)) {
            appendCell(out, field, deal);
        }
    }
}

// Begins with each field looking for its own export header, then lets the entries of `maps`
// redirect some of them. A field that no entry names keeps its usual header, so a file this
// program wrote needs no map.
std::expected<DealCsvColumns, QString> DealCsvColumns::withMap(const QStringList& maps)
{
    const std::vector<CsvField>& fields = csvFields();
    DealCsvColumns columns;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        columns.m_targets.push_back({static_cast<int>(i), fields[i].header});
    }
    for (const QString& map : maps) {
        // One text may hold several entries, such as "price=Cost,rent=Monthly Rent". The comma
        // separates them, so a header named here cannot contain one. The first "=" divides an
        // entry, so a header may contain further ones.
        for (const QString& entry : map.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const qsizetype equals = entry.indexOf(QLatin1Char('='));
            const QString name = entry.left(equals).trimmed();
            const QString header = equals < 0 ? QString() : entry.mid(equals + 1).trimmed();
            if (equals < 0 || header.isEmpty()) {
                return std::unexpected(
                    QStringLiteral("--map: \"%1\" is not FIELD=HEADER").arg(entry));
            }
            int found = -1;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (name == QLatin1StringView(fields[i].key) ||
                    name == QLatin1StringView(fields[i].shortName)) {
                    found = static_cast<int>(i);
                }
            }
            if (found < 0) {
                return std::unexpected(QStringLiteral("--map: unknown field \"%1\"").arg(name));
            }
            // The field's earlier target goes, whether its default or one from a previous entry,
            // so the last entry for a field counts. Two different fields may name the same header,
            // and both then read that column.
            std::erase_if(columns.m_targets,
                          [&](const Target& target) { return target.field == found; });
            // The column stays -1 until readHeader finds it. The final true marks the target as
            // asked for, which turns a missing column into an error instead of a field passed
            // over.
            columns.m_targets.push_back({found, header.toUtf8(), -1, true});
        }
    }
    return columns;
}

// Ties the targets to the columns of the file and has to succeed before deal() is called. It drops
// the targets it finds no column for, so a set of columns serves one header; for another file,
// start again from withMap.
std::expected<void, QString> DealCsvColumns::readHeader(QByteArrayView record)
{
    const std::vector<QByteArray> headers = splitCsvFields(record);
    m_columnCount = static_cast<qsizetype>(headers.size());
    for (Target& target : m_targets) {
        target.column = -1;
        for (std::size_t i = 0; i < headers.size(); ++i) {
            // Headers must match exactly, capitals included, apart from blanks around them in the
            // file. The search runs to the end, so of two columns with the same header the last
            // one counts.
            if (headers[i].trimmed() == target.header) {
                target.column = static_cast<qsizetype>(i);
            }
        }
        if (target.mapped && target.column < 0) {
            return std::unexpected(
                QStringLiteral("the header has no \"%1\" column, which --map names")
                    .arg(QString::fromUtf8(target.header)));
        }
    }
    // A field without a column leaves that part of the deal as it was passed in. Columns that
    // match no target are ignored, though they still count towards the number of cells a record
    // must have.
    std::erase_if(m_targets, [](const Target& target) { return target.column < 0; });
    // A record's first bad field is the leftmost.
    std::sort(m_targets.begin(), m_targets.end(),
              [](const Target& a, const Target& b) { return a.column < b.column; });
    return {};
}

// The answer is about the file only after readHeader has removed the fields without a column;
// before that, the name is among the targets whatever the file holds. The name is the one field of
// kind text.
bool DealCsvColumns::hasNameColumn() const
{
    const std::vector<CsvField>& fields = csvFields();
    return std::any_of(m_targets.cbegin(), m_targets.cend(), [&](const Target& target) {
        return fields[static_cast<std::size_t>(target.field)].kind == FieldKind::text;
    });
}

// A deal with a null id and invalid dates, its other members at their defaults.
Deal DealCsvColumns::blankListing()
{
    return Deal{.id = QUuid(), .createdDate = QDateTime(), .modifiedDate = QDateTime()};
}

// Writes a record's cells over the given deal and returns the result. The deal is taken by value,
// so after an error the caller's own is unchanged. Plain values are stored as they are read. Tiers
// and risk ranges are collected on the side, since whether they are complete shows only when all
// cells have been seen.
std::expected<Deal, QString> DealCsvColumns::deal(QByteArrayView record, Deal deal) const
{
    const std::vector<QByteArray> values = splitCsvFields(record);
    // The number of cells must equal that of the header. This also keeps the lookups by
    // target.column within the values.
    if (static_cast<qsizetype>(values.size()) != m_columnCount) {
        return std::unexpected(
            translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport", "expected %1 fields, found %2"))
                .arg(m_columnCount)
                .arg(values.size()));
    }
    const std::vector<CsvField>& fields = csvFields();
    // The tiers a record gives replace the deal's; a tier is given when either of its cells is.
    std::array<std::optional<SyndicationTier>, Syndication::maximumTierCount> tiers;
    bool givesTiers = false;
    // The risk ranges a record gives, with which of their low, mode and high it gives.
    std::array<TriangularRange, std::size(riskRangeFields)> ranges{};
    std::array<unsigned, std::size(riskRangeFields)> rangeCells{};
    for (const Target& target : m_targets) {
        const QByteArray& value = values[static_cast<std::size_t>(target.column)];
        const CsvField& field = fields[static_cast<std::size_t>(target.field)];
        // An empty cell of an optional field is a value the deal does not set.
        if (field.kind > FieldKind::integer && isBlank(value)) {
            continue;
        }
        switch (field.kind) {
        case FieldKind::text:
            deal.name = importedName(value);
            break;
        case FieldKind::integer:
        case FieldKind::optionalInteger:
        case FieldKind::refinanceInteger:
        case FieldKind::riskInteger: {
            // The message names the header the file uses, which after --map may differ from the
            // export's.
            const std::expected<std::int64_t, QString> whole = integer(value, target.header);
            if (!whole) {
                return std::unexpected(whole.error());
            }
            if (field.kind == FieldKind::integer) {
                deal.*field.integer = *whole;
            } else if (field.kind == FieldKind::optionalInteger) {
                deal.*field.optionalInteger = *whole;
            } else if (field.kind == FieldKind::riskInteger) {
                orEmplace(deal.risk).*field.riskInteger = *whole;
            } else {
                orEmplace(deal.refinance).*field.refinanceInteger = *whole;
            }
            break;
        }
        case FieldKind::number:
        case FieldKind::optionalNumber:
        case FieldKind::refinanceNumber:
        case FieldKind::syndicationNumber:
        case FieldKind::tierNumber:
        case FieldKind::riskNumber: {
            const std::expected<double, QString> read = number(value, target.header);
            if (!read) {
                return std::unexpected(read.error());
            }
            switch (field.kind) {
            case FieldKind::number:
                deal.*field.number = *read;
                break;
            case FieldKind::optionalNumber:
                deal.*field.optionalNumber = *read;
                break;
            case FieldKind::refinanceNumber:
                orEmplace(deal.refinance).*field.refinanceNumber = *read;
                break;
            case FieldKind::syndicationNumber:
                orEmplace(deal.syndication).*field.syndicationNumber = *read;
                break;
            case FieldKind::riskNumber: {
                const auto range = static_cast<std::size_t>(field.riskRangeIndex);
                ranges[range].*field.rangeValue = *read;
                // Each value sets its own bit: low 1, mode 2, high 4. All three make 7, and a
                // missing mode leaves 5.
                rangeCells[range] |= 1u << field.rangeValueIndex;
                break;
            }
            default:
                // Only a tier's number is left for this branch. The first cell of a tier creates
                // it, and the others fill in the same one.
                orEmplace(tiers[static_cast<std::size_t>(field.tier)]).*field.tierNumber = *read;
                givesTiers = true;
                break;
            }
            break;
        }
        case FieldKind::capitalPlan: {
            std::expected<QList<CapexEntry>, QString> plan = capitalPlan(value, target.header);
            if (!plan) {
                return std::unexpected(plan.error());
            }
            // The plan in the cell replaces the deal's plan as a whole; entries are not merged.
            deal.capex = std::move(*plan);
            break;
        }
        case FieldKind::tierKind: {
            const std::optional<TierKind> named = tierKindNamed(value.trimmed().toStdString());
            if (!named) {
                return std::unexpected(
                    translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport",
                                                 "%1 is not irr, pref, multiple or catchUp: %2"))
                        .arg(QString::fromUtf8(target.header), shown(value)));
            }
            // A tier's kind may come before or after its numbers, as columns may stand in any
            // order. The numbers are all kept until the end, where tierOfItsKind picks those that
            // fit the kind.
            orEmplace(tiers[static_cast<std::size_t>(field.tier)]).kind = *named;
            givesTiers = true;
            break;
        }
        case FieldKind::gpCapital: {
            const QByteArray name = value.trimmed();
            if (name != carvedOutName && name != pariPassuName) {
                return std::unexpected(
                    translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport",
                                                 "%1 is not pariPassu or carvedOut: %2"))
                        .arg(QString::fromUtf8(target.header), shown(value)));
            }
            // The cell creates a syndication if the deal has none, even when it only says
            // pariPassu.
            orEmplace(deal.syndication).gpCapital =
                name == carvedOutName ? GpCapital::carvedOut : GpCapital::pariPassu;
            break;
        }
        case FieldKind::investors: {
            std::expected<QList<Investor>, QString> investors = investorList(value, target.header);
            if (!investors) {
                return std::unexpected(investors.error());
            }
            orEmplace(deal.syndication).investors = std::move(*investors);
            break;
        }
        }
    }
    for (std::size_t i = 0; i < std::size(riskRangeFields); ++i) {
        if (rangeCells[i] == 0) {
            continue;
        }
        // A range with only some of its three values is refused, as the missing ones would
        // otherwise count as 0. A range with none was passed over above and leaves the deal's own
        // alone.
        if (rangeCells[i] != 0b111) {
            return std::unexpected(
                translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport",
                                             "Risk %1 needs its Low, Mode and High"))
                    .arg(QString::fromUtf8(riskRangeFields[i].label)));
        }
        orEmplace(deal.risk).*riskRangeFields[i].field = ranges[i];
    }
    // As a deal file never holds risk inputs a run cannot start with, neither does an import.
    if (deal.risk) {
        // The check comes after all the risk cells are in place, because it looks at the inputs
        // together. It also covers risk inputs that came with the deal passed in.
        if (const std::optional<QString> error = riskInputsError(*deal.risk)) {
            return std::unexpected(*error);
        }
    }
    if (givesTiers) {
        QList<SyndicationTier>& dealTiers = orEmplace(deal.syndication).tiers;
        // The deal's former tiers go entirely: a record that gives one tier leaves a structure of
        // one tier, with nothing taken over from the old ones.
        dealTiers.clear();
        for (std::size_t i = 0; i < tiers.size(); ++i) {
            if (!tiers[i]) {
                continue;
            }
            // Tiers must follow one another from the first. The size of the list is the place the
            // next one should have: with tiers 1 and 3 given, the size is 1 when i is 2, and the
            // message says that Tier 3 is given without Tier 2.
            if (static_cast<std::size_t>(dealTiers.size()) != i) {
                return std::unexpected(
                    translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport",
                                                 "Tier %1 is given without Tier %2"))
                        .arg(i + 1)
                        .arg(dealTiers.size() + 1));
            }
            dealTiers.append(tierOfItsKind(*tiers[i]));
        }
    }
    return deal;
}

} // namespace glimmox
