/*
 * Turns deals into JSON deal files and back, giving a message where that fails. Writing starts in
 * encodeDealFile, which checks the dates and the size; dealToJson between them refuses numbers
 * that are not finite and builds the object. Reading goes through decodeDeal, which checks the
 * size, tries the quick reader, and otherwise checks the nesting, parses, and hands the object to
 * dealFromJson. There a Reader keeps the first failure, readers of nested objects pass theirs up
 * to it, and it is looked at once, after the last key.
 */
#include "model/DealJsonObject.h"
#include "model/DealJsonQuick.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>
#include <QRegularExpression>
#include <string>
#include <utility>
#include <vector>

namespace glimmox {

using nlohmann::ordered_json;

namespace {

QString keyText(const QString& name)
{
    return QStringLiteral("Key \"%1\"").arg(name);
}

// A short, printable excerpt of an offending value for a message: a 100 MB name must not
// end up in an alert.
QString excerpt(const std::string& text)
{
    // Counted in UTF-16 units: a text of 50 is cut to its first 40 and an ellipsis, one of exactly
    // 40 is shown whole.
    constexpr qsizetype limit = 40;
    QString value = QString::fromUtf8(text);
    if (value.size() > limit) {
        value = value.left(limit) + QStringLiteral("\u2026");
    }
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString typeName(const ordered_json& value)
{
    // The library keeps signed, unsigned and floating numbers as three types; a message needs only
    // one word for them, so they are caught before the switch.
    if (value.is_number()) {
        return QStringLiteral("a number");
    }
    switch (value.type()) {
    case ordered_json::value_t::null:
        return QStringLiteral("null");
    case ordered_json::value_t::object:
        return QStringLiteral("an object");
    case ordered_json::value_t::array:
        return QStringLiteral("an array");
    case ordered_json::value_t::string:
        return QStringLiteral("a string");
    case ordered_json::value_t::boolean:
        return QStringLiteral("a boolean");
    default:
        return QStringLiteral("an unknown value");
    }
}

// `name` is the full path of the key, so a message reads: Key "syndication.tiers": expected an
// array, found null.
QString wrongType(const QString& name, const char* expected, const ordered_json& found)
{
    return QStringLiteral("%1: expected %2, found %3")
        .arg(keyText(name), QLatin1StringView(expected), typeName(found));
}

// Reads fields one by one; the first failure is kept and ends the read. A reader of a
// nested object names its keys by their path ("syndication.tiers[1].hurdle").
class Reader
{
public:
    // Keeps a reference to the object, which must outlive the reader. A path given must end in its
    // dot, because name() only appends the key: "syndication." and "tiers" make
    // "syndication.tiers".
    explicit Reader(const ordered_json& object, QString path = {})
        : m_object(object)
        , m_path(std::move(path))
    {
    }

    // Whether a key a listing may leave out is left out (absent or null).
    bool leftOut(const char* key) const
    {
        // Looks only at the object, not at an earlier failure, so a key may be reported as present
        // although the read that follows returns nothing.
        const auto it = m_object.find(key);
        return it == m_object.end() || it->is_null();
    }

    const std::optional<QString>& failure() const { return m_failure; }

    QString name(const char* key) const { return m_path + QLatin1StringView(key); }

    void fail(QString message)
    {
        // The first message stands. Reads after a failure yield only zeros and empty values, and a
        // complaint about one of those would hide the real cause.
        if (!m_failure) {
            m_failure = std::move(message);
        }
    }

    const ordered_json* required(const char* key)
    {
        // Once a failure is kept, every further read ends here or at a like check, so a caller can
        // read a whole record without testing after each key.
        if (m_failure) {
            return nullptr;
        }
        // A key holding null is found, not missing; the type check of the calling method then
        // refuses it with "found null".
        const auto it = m_object.find(key);
        if (it == m_object.end()) {
            fail(QStringLiteral("Missing key \"%1\"").arg(name(key)));
            return nullptr;
        }
        return &*it;
    }

    QString string(const char* key)
    {
        const ordered_json* value = required(key);
        if (!value) {
            return {};
        }
        if (!value->is_string()) {
            fail(wrongType(name(key), "a string", *value));
            return {};
        }
        return QString::fromStdString(value->get_ref<const std::string&>());
    }

    // Takes whole and fractional numbers alike, so 250000 and 250000.0 give the same value. The 0
    // returned on a failure looks like a real 0; only failure() tells them apart.
    double number(const char* key)
    {
        const ordered_json* value = required(key);
        if (!value) {
            return 0;
        }
        if (!value->is_number()) {
            fail(wrongType(name(key), "a number", *value));
            return 0;
        }
        const double number = value->get<double>();
        // dealToJson refuses numbers that are not finite, so letting one in here would make a deal
        // that could not be written again.
        if (!std::isfinite(number)) {
            fail(QStringLiteral("%1: the number is too large").arg(keyText(name(key))));
            return 0;
        }
        return number;
    }

    std::int64_t integer(const char* key)
    {
        const ordered_json* value = required(key);
        if (!value) {
            return 0;
        }
        // is_number_integer() is true for unsigned values as well, hence the second test. The
        // parser stores a literal without a minus sign as unsigned, so -5 is taken here and 30 in
        // the next branch.
        if (value->is_number_integer() && !value->is_number_unsigned()) {
            return value->get<std::int64_t>();
        }
        if (value->is_number_unsigned()) {
            const auto number = value->get<std::uint64_t>();
            // 9223372036854775807 still passes; 9223372036854775808 is refused, since the cast
            // would turn it into a negative number.
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return static_cast<std::int64_t>(number);
            }
            fail(QStringLiteral("%1: %2 does not fit a 64-bit integer")
                     .arg(keyText(name(key)), QString::number(number)));
            return 0;
        }
        if (value->is_number_float()) {
            // 30.0 is a whole number written with a point; 30.5 is not an integer at all.
            const double number = value->get<double>();
            // The bounds come before the cast, which is undefined for a double out of range. The
            // lower one, -2^63, fits exactly and is included; the upper is excluded because 2^63
            // is one more than the largest integer, and that largest integer has no double of its
            // own. So 1e3 gives 1000 and 1e19 is refused.
            if (std::isfinite(number) && std::trunc(number) == number && number >= -0x1p63 &&
                number < 0x1p63) {
                return static_cast<std::int64_t>(number);
            }
            fail(QStringLiteral("%1: expected an integer, found %2")
                     .arg(keyText(name(key)), QString::fromStdString(value->dump())));
            return 0;
        }
        fail(wrongType(name(key), "an integer", *value));
        return 0;
    }

    QUuid uuid(const char* key)
    {
        const QString text = string(key);
        // The failure is tested, not the text: an empty string in the file is a successful read,
        // goes on to the pattern and is refused there as not a UUID.
        if (m_failure) {
            return {};
        }
        static const QRegularExpression canonical(QStringLiteral(
            "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
        // QUuid::fromString answers malformed text with a null UUID instead of an error, and it
        // also takes other spellings such as braces, so the form is checked first.
        if (!canonical.match(text).hasMatch()) {
            // Both texts go into one arg() call, so a "%1" or "%2" inside the file's own value is
            // shown as it is and not replaced.
            fail(QStringLiteral("%1: %2 is not a UUID")
                     .arg(keyText(name(key)), excerpt(text.toStdString())));
            return {};
        }
        return QUuid::fromString(text);
    }

    QDateTime date(const char* key)
    {
        // Follows the same steps as uuid(): a failed read ends here with an invalid date, and
        // parseIsoDate judges any text that was read. The instant returned is in UTC.
        const QString text = string(key);
        if (m_failure) {
            return {};
        }
        std::optional<QDateTime> instant = parseIsoDate(text);
        if (!instant) {
            fail(QStringLiteral("%1: %2 is not an ISO 8601 date and time")
                     .arg(keyText(name(key)), excerpt(text.toStdString())));
            return {};
        }
        return *instant;
    }

    // The value of a key that may be left out; absent and null alike give nullptr.
    const ordered_json* optional(const char* key)
    {
        if (m_failure) {
            return nullptr;
        }
        const auto it = m_object.find(key);
        return it == m_object.end() || it->is_null() ? nullptr : &*it;
    }

    // Absent is "not set"; anything present must be a finite number (null included).
    std::optional<double> optionalNumber(const char* key)
    {
        if (m_failure || !m_object.contains(key)) {
            return std::nullopt;
        }
        const double value = number(key);
        // Without this check the 0 of a failed read would pass for a value the user had set.
        if (m_failure) {
            return std::nullopt;
        }
        return value;
    }

    std::optional<std::int64_t> optionalInteger(const char* key)
    {
        // Keeps the rule of optionalNumber: a null that is present is refused, not taken as
        // absent. A value such as 12.0 is accepted as 12, as integer() does.
        if (m_failure || !m_object.contains(key)) {
            return std::nullopt;
        }
        const std::int64_t value = integer(key);
        if (m_failure) {
            return std::nullopt;
        }
        return value;
    }

    std::optional<QString> optionalString(const char* key)
    {
        if (m_failure) {
            return std::nullopt;
        }
        const auto it = m_object.find(key);
        // Null counts as absent here, unlike in optionalNumber and optionalInteger. An empty
        // string that is present stays a set value.
        if (it == m_object.end() || it->is_null()) {
            return std::nullopt;
        }
        if (!it->is_string()) {
            fail(wrongType(name(key), "a string", *it));
            return std::nullopt;
        }
        return QString::fromStdString(it->get_ref<const std::string&>());
    }

private:
    const ordered_json& m_object;
    QString m_path;
    // Set once by fail() and not cleared afterwards, so a reader that has failed yields no more
    // values.
    std::optional<QString> m_failure;
};

// Whether arrays and objects nest deeper than `limit` anywhere in the text, brackets inside
// strings aside. Malformed text is the parser's business; this only has to see the depth
// before the parser builds (and the allocator pays for) a document of that depth.
bool nestsDeeperThan(QByteArrayView bytes, int limit)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            // Skips the escaped character, so that in "a\"[" the escaped quote does not end the
            // string and the bracket after it is not counted.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[1]]" passes and "[[[" gives true at its third bracket, without
            // looking at the rest.
            if (++depth > limit) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            // A stray closing bracket can take the depth below 0. That hides no deep document,
            // since the parser gives up at that same bracket.
            --depth;
        }
    }
    return false;
}

// The length of every date text the reader accepts back: "2024-12-25T10:00:00Z". An invalid
// instant writes as nothing, and one beyond the year 9999 or before the year 0 as a longer text.
constexpr qsizetype isoDateLength = 20;

QString tooMuchMemory()
{
    return QStringLiteral("There is not enough memory to handle the deal file");
}

constexpr char syndicationKey[] = "syndication";

// The syndication's numbers with their key paths, in writing order.
std::vector<std::pair<QString, double>> syndicationNumbers(const Syndication& syndication)
{
    const QString path = QLatin1StringView(syndicationKey) + QLatin1Char('.');
    std::vector<std::pair<QString, double>> numbers{
        {path + QStringLiteral("lpEquityShare"), syndication.lpEquityShare},
        {path + QStringLiteral("acquisitionFeeRate"), syndication.acquisitionFeeRate},
        {path + QStringLiteral("assetManagementFeeRate"), syndication.assetManagementFeeRate},
    };
    for (qsizetype i = 0; i < syndication.tiers.size(); ++i) {
        const QString tier = path + QStringLiteral("tiers[%1].").arg(i);
        // tierNumbers yields only the numbers that belong to the tier's kind, the same ones
        // syndicationToJson writes. A value left over in a field the kind does not use therefore
        // cannot stop a save.
        for (const auto& [key, field] : tierNumbers(syndication.tiers[i].kind)) {
            numbers.emplace_back(tier + QLatin1StringView(key), syndication.tiers[i].*field);
        }
    }
    numbers.emplace_back(path + QStringLiteral("residualLpShare"), syndication.residualLpShare);
    for (qsizetype i = 0; i < syndication.investors.size(); ++i) {
        numbers.emplace_back(path + QStringLiteral("investors[%1].commitment").arg(i),
                             syndication.investors[i].commitment);
    }
    return numbers;
}

ordered_json syndicationToJson(const Syndication& syndication)
{
    ordered_json tiers = ordered_json::array();
    for (const SyndicationTier& tier : syndication.tiers) {
        ordered_json item = ordered_json::object();
        // An irr tier is written without its kind. readSyndication then leaves the kind
        // SyndicationTier starts with, so that default has to be irr for the tier to come back
        // unchanged.
        if (tier.kind != TierKind::irr) {
            item["kind"] = tierKindName(tier.kind);
        }
        for (const auto& [key, field] : tierNumbers(tier.kind)) {
            item[key] = tier.*field;
        }
        tiers.push_back(std::move(item));
    }
    ordered_json object = ordered_json::object();
    object["lpEquityShare"] = syndication.lpEquityShare;
    object["acquisitionFeeRate"] = syndication.acquisitionFeeRate;
    object["assetManagementFeeRate"] = syndication.assetManagementFeeRate;
    object["tiers"] = std::move(tiers);
    object["residualLpShare"] = syndication.residualLpShare;
    // Only the carved-out choice is written; on reading, a missing key leaves the default of
    // Syndication, which must be the other choice.
    if (syndication.gpCapital == GpCapital::carvedOut) {
        object["gpCapital"] = carvedOutName;
    }
    // An empty list is left out of the file, and a missing key reads back as an empty list.
    if (!syndication.investors.isEmpty()) {
        ordered_json investors = ordered_json::array();
        for (const Investor& investor : syndication.investors) {
            ordered_json item = ordered_json::object();
            item["name"] = investor.name.toStdString();
            item["commitment"] = investor.commitment;
            investors.push_back(std::move(item));
        }
        object["investors"] = std::move(investors);
    }
    return object;
}

// Absent (or null) is a deal without a syndication. Every key of a present one is required;
// how many tiers there may be is the validation's business, not the file's.
std::optional<Syndication> readSyndication(Reader& deal)
{
    // Also gives nullptr when the deal's reader has already failed, so nothing nested is read
    // after a failure.
    const ordered_json* value = deal.optional(syndicationKey);
    if (!value) {
        return std::nullopt;
    }
    const QString path = deal.name(syndicationKey);
    if (!value->is_object()) {
        deal.fail(wrongType(path, "an object", *value));
        return std::nullopt;
    }
    // The nested reader keeps its own failure; it reaches the deal only through the hand-over at
    // the end of this function.
    Reader read(*value, path + QLatin1Char('.'));
    Syndication syndication;
    syndication.lpEquityShare = read.number("lpEquityShare");
    syndication.acquisitionFeeRate = read.number("acquisitionFeeRate");
    syndication.assetManagementFeeRate = read.number("assetManagementFeeRate");
    if (const ordered_json* tiers = read.required("tiers")) {
        if (!tiers->is_array()) {
            read.fail(wrongType(read.name("tiers"), "an array", *tiers));
        }
        // A tiers value of the wrong type has only been noted above, so the loop tests the type
        // again: indexing something other than an array by position would throw. The failure test
        // ends the loop after the first bad tier.
        for (std::size_t i = 0; tiers->is_array() && i < tiers->size() && !read.failure(); ++i) {
            const ordered_json& item = (*tiers)[i];
            const QString tierPath = read.name("tiers") + QStringLiteral("[%1]").arg(i);
            if (!item.is_object()) {
                read.fail(wrongType(tierPath, "an object", item));
                break;
            }
            Reader tier(item, tierPath + QLatin1Char('.'));
            SyndicationTier values;
            // The kind is read before the numbers because it decides which keys the tier must
            // have.
            if (!tier.leftOut("kind")) {
                const QString kind = tier.string("kind");
                if (const std::optional<TierKind> named = tierKindNamed(kind.toStdString())) {
                    values.kind = *named;
                } else if (!tier.failure()) {
                    // Reached only for a string that names no kind; a kind that was not a string
                    // has its own message already.
                    tier.fail(QStringLiteral("%1: expected \"irr\", \"pref\", \"multiple\" or "
                                             "\"catchUp\", found %2")
                                  .arg(keyText(tier.name("kind")), excerpt(kind.toStdString())));
                }
            }
            for (const auto& [key, field] : tierNumbers(values.kind)) {
                values.*field = tier.number(key);
            }
            // Handing the failure up stops the loop. The half-read tier is still appended, but the
            // list is dropped with the whole syndication below.
            if (tier.failure()) {
                read.fail(*tier.failure());
            }
            syndication.tiers.append(values);
        }
    }
    syndication.residualLpShare = read.number("residualLpShare");
    if (!read.leftOut("gpCapital")) {
        const QString gpCapital = read.string("gpCapital");
        // The name of the default choice is accepted too and needs no assignment. The failure test
        // keeps the empty text of a failed read from being reported as an unknown choice.
        if (gpCapital == QLatin1StringView(carvedOutName)) {
            syndication.gpCapital = GpCapital::carvedOut;
        } else if (gpCapital != QLatin1StringView(pariPassuName) && !read.failure()) {
            read.fail(QStringLiteral("%1: expected \"pariPassu\" or \"carvedOut\", found %2")
                          .arg(keyText(read.name("gpCapital")), excerpt(gpCapital.toStdString())));
        }
    }
    if (!read.leftOut("investors")) {
        const ordered_json* investors = read.required("investors");
        if (investors && !investors->is_array()) {
            read.fail(wrongType(read.name("investors"), "an array", *investors));
        }
        // `investors` can be null although the key is there: required() gives nullptr after an
        // earlier failure, while leftOut() does not look at failures.
        for (std::size_t i = 0;
             investors && investors->is_array() && i < investors->size() && !read.failure(); ++i) {
            const ordered_json& item = (*investors)[i];
            const QString investorPath = read.name("investors") + QStringLiteral("[%1]").arg(i);
            if (!item.is_object()) {
                read.fail(wrongType(investorPath, "an object", item));
                break;
            }
            Reader investor(item, investorPath + QLatin1Char('.'));
            Investor values;
            values.name = investor.string("name");
            values.commitment = investor.number("commitment");
            if (investor.failure()) {
                read.fail(*investor.failure());
            }
            syndication.investors.append(values);
        }
    }
    // One check covers every read above, since reads after a failure do nothing and return at
    // once.
    if (read.failure()) {
        deal.fail(*read.failure());
        return std::nullopt;
    }
    return syndication;
}

constexpr char offerTargetsKey[] = "offerTargets";

ordered_json offerTargetsToJson(const OfferTargets& targets)
{
    ordered_json object = ordered_json::object();
    for (const OfferTargetField& target : offerTargetNumbers) {
        // Tests presence, so a target of 0 is written. The caller leaves out the whole object when
        // no target is set.
        if (const std::optional<double>& value = targets.*target.field) {
            object[target.key] = *value;
        }
    }
    if (targets.glimmoxScore) {
        object[offerTargetScoreKey] = *targets.glimmoxScore;
    }
    if (targets.lpIrr) {
        object[offerTargetLpIrrKey] = *targets.lpIrr;
    }
    return object;
}

// Absent (or null) sets no target; inside a present object every key may be left out, and
// each one present must hold a number (the score a whole one).
OfferTargets readOfferTargets(Reader& deal)
{
    const ordered_json* value = deal.optional(offerTargetsKey);
    if (!value) {
        return {};
    }
    const QString path = deal.name(offerTargetsKey);
    if (!value->is_object()) {
        deal.fail(wrongType(path, "an object", *value));
        return {};
    }
    Reader read(*value, path + QLatin1Char('.'));
    OfferTargets targets;
    for (const OfferTargetField& target : offerTargetNumbers) {
        // Null is treated differently at the two levels: for the whole object it means no targets,
        // for a single target inside it is refused as not a number.
        targets.*target.field = read.optionalNumber(target.key);
    }
    targets.glimmoxScore = read.optionalInteger(offerTargetScoreKey);
    targets.lpIrr = read.optionalNumber(offerTargetLpIrrKey);
    if (read.failure()) {
        deal.fail(*read.failure());
        return {};
    }
    return targets;
}

constexpr char riskKey[] = "risk";

ordered_json riskToJson(const RiskInputs& risk)
{
    ordered_json object = ordered_json::object();
    for (const RiskRangeField& field : riskRangeFields) {
        // A range is written whole or not at all, which suits readRisk, where a range that is
        // present needs its three numbers.
        if (const std::optional<TriangularRange>& range = risk.*field.field) {
            ordered_json item = ordered_json::object();
            item["low"] = range->low;
            item["mode"] = range->mode;
            item["high"] = range->high;
            object[field.key] = std::move(item);
        }
    }
    if (risk.paths) {
        object["paths"] = *risk.paths;
    }
    if (risk.seed) {
        object["seed"] = *risk.seed;
    }
    return object;
}

// The numbers of the risk ranges with their key paths, in writing order.
std::vector<std::pair<QString, double>> riskNumbers(const RiskInputs& risk)
{
    std::vector<std::pair<QString, double>> numbers;
    for (const RiskRangeField& field : riskRangeFields) {
        if (const std::optional<TriangularRange>& range = risk.*field.field) {
            // Makes paths such as "risk.", the range's key and ".low", so a refused save names the
            // exact number.
            const QString path = QStringLiteral("%1.%2.").arg(QLatin1StringView(riskKey),
                                                              QLatin1StringView(field.key));
            numbers.emplace_back(path + QStringLiteral("low"), range->low);
            numbers.emplace_back(path + QStringLiteral("mode"), range->mode);
            numbers.emplace_back(path + QStringLiteral("high"), range->high);
        }
    }
    return numbers;
}

// Absent (or null) is a deal without risk inputs. Inside a present object every key may be
// left out; a range present needs its low, mode and high. The ranges, the paths and the seed
// must also keep their rules (riskInputsError), so a file never holds a run that cannot start.
std::optional<RiskInputs> readRisk(Reader& deal)
{
    const ordered_json* value = deal.optional(riskKey);
    if (!value) {
        return std::nullopt;
    }
    const QString path = deal.name(riskKey);
    if (!value->is_object()) {
        deal.fail(wrongType(path, "an object", *value));
        return std::nullopt;
    }
    Reader read(*value, path + QLatin1Char('.'));
    RiskInputs risk;
    for (const RiskRangeField& field : riskRangeFields) {
        // A null range counts as left out. For paths and seed below, which go through
        // optionalInteger, null is an error.
        const ordered_json* range = read.optional(field.key);
        if (!range) {
            continue;
        }
        const QString rangePath = read.name(field.key);
        if (!range->is_object()) {
            // Goes straight to the deal's reader, because the function returns here and the
            // hand-over below is not reached.
            deal.fail(wrongType(rangePath, "an object", *range));
            return std::nullopt;
        }
        Reader values(*range, rangePath + QLatin1Char('.'));
        TriangularRange triangle;
        triangle.low = values.number("low");
        triangle.mode = values.number("mode");
        triangle.high = values.number("high");
        if (values.failure()) {
            deal.fail(*values.failure());
            return std::nullopt;
        }
        risk.*field.field = triangle;
    }
    risk.paths = read.optionalInteger("paths");
    risk.seed = read.optionalInteger("seed");
    if (read.failure()) {
        deal.fail(*read.failure());
        return std::nullopt;
    }
    // The rules are checked only after everything has been read without a failure, so they do not
    // judge the zeros of failed reads. The message is put behind the key "risk".
    if (const std::optional<QString> error = riskInputsError(risk)) {
        deal.fail(QStringLiteral("%1: %2").arg(keyText(path), *error));
        return std::nullopt;
    }
    return risk;
}

constexpr char unitsKey[] = "units";
constexpr char exitCapRateKey[] = "exitCapRate";
constexpr char interestOnlyYearsKey[] = "interestOnlyYears";
constexpr char capexKey[] = "capex";
constexpr char refinanceKey[] = "refinance";

// The pro forma's numbers that are doubles, with their key paths, in writing order.
std::vector<std::pair<QString, double>> proFormaNumbers(const Deal& deal)
{
    // Only doubles are collected, as a whole number cannot be NaN or infinite. That is why the
    // years, the units and the refinance's term do not appear.
    std::vector<std::pair<QString, double>> numbers;
    if (deal.exitCapRate) {
        numbers.emplace_back(QLatin1StringView(exitCapRateKey), *deal.exitCapRate);
    }
    // Positions count from 0, as in the reader's messages: the first entry is "capex[0].amount".
    for (qsizetype i = 0; i < deal.capex.size(); ++i) {
        numbers.emplace_back(
            QStringLiteral("%1[%2].amount").arg(QLatin1StringView(capexKey)).arg(i),
            deal.capex[i].amount);
    }
    if (deal.refinance) {
        const QString path = QLatin1StringView(refinanceKey) + QLatin1Char('.');
        numbers.emplace_back(path + QStringLiteral("loanToValue"), deal.refinance->loanToValue);
        numbers.emplace_back(path + QStringLiteral("interestRate"), deal.refinance->interestRate);
        numbers.emplace_back(path + QStringLiteral("costRate"), deal.refinance->costRate);
    }
    return numbers;
}

ordered_json capexToJson(const QList<CapexEntry>& capex)
{
    ordered_json entries = ordered_json::array();
    for (const CapexEntry& entry : capex) {
        ordered_json item = ordered_json::object();
        item["year"] = entry.year;
        item["amount"] = entry.amount;
        entries.push_back(std::move(item));
    }
    return entries;
}

ordered_json refinanceToJson(const Refinance& refinance)
{
    ordered_json object = ordered_json::object();
    // All six keys are written, even where a value equals the one readRefinance would assume, so
    // the file does not depend on those defaults.
    object["year"] = refinance.year;
    object["loanToValue"] = refinance.loanToValue;
    object["interestRate"] = refinance.interestRate;
    object["loanTerm"] = refinance.loanTerm;
    object["interestOnlyYears"] = refinance.interestOnlyYears;
    object["costRate"] = refinance.costRate;
    return object;
}

// Absent, null or empty is no capital plan. Each entry is an object with both keys; how many
// entries and which values are the validation's business, not the file's.
QList<CapexEntry> readCapex(Reader& deal)
{
    const ordered_json* value = deal.optional(capexKey);
    if (!value) {
        return {};
    }
    const QString path = deal.name(capexKey);
    if (!value->is_array()) {
        deal.fail(wrongType(path, "an array", *value));
        return {};
    }
    QList<CapexEntry> capex;
    // Needs no failure test in its condition, unlike the loops of readSyndication, because each
    // failure inside returns at once. The entries read before it are dropped.
    for (std::size_t i = 0; i < value->size(); ++i) {
        const ordered_json& item = (*value)[i];
        const QString itemPath = path + QStringLiteral("[%1]").arg(i);
        if (!item.is_object()) {
            deal.fail(wrongType(itemPath, "an object", item));
            return {};
        }
        Reader read(item, itemPath + QLatin1Char('.'));
        CapexEntry entry;
        entry.year = read.integer("year");
        entry.amount = read.number("amount");
        if (read.failure()) {
            deal.fail(*read.failure());
            return {};
        }
        capex.append(entry);
    }
    return capex;
}

// Absent (or null) is no refinance. The year, the loan-to-value, the rate and the term are
// required; the interest-only years default to 0 and the cost rate to 1.
std::optional<Refinance> readRefinance(Reader& deal)
{
    const ordered_json* value = deal.optional(refinanceKey);
    if (!value) {
        return std::nullopt;
    }
    const QString path = deal.name(refinanceKey);
    if (!value->is_object()) {
        deal.fail(wrongType(path, "an object", *value));
        return std::nullopt;
    }
    Reader read(*value, path + QLatin1Char('.'));
    Refinance refinance;
    refinance.year = read.integer("year");
    refinance.loanToValue = read.number("loanToValue");
    refinance.interestRate = read.number("interestRate");
    refinance.loanTerm = read.integer("loanTerm");
    // An optional read is empty both for a missing key and after a failure, so the default may
    // stand in for a bad value for a moment; the check below then discards the refinance.
    refinance.interestOnlyYears = read.optionalInteger("interestOnlyYears").value_or(0);
    refinance.costRate = read.optionalNumber("costRate").value_or(1);
    if (read.failure()) {
        deal.fail(*read.failure());
        return std::nullopt;
    }
    return refinance;
}

} // namespace

QString isoDateText(const QDateTime& instant)
{
    const QDateTime utc = instant.toUTC();
    // Cuts the fraction instead of rounding: 10:00:00.750 is written as 10:00:00Z. A time saved
    // and read back can thus be up to 999 milliseconds earlier. An invalid instant gives an empty
    // text.
    return utc.addMSecs(-utc.time().msec()).toString(Qt::ISODate);
}

std::optional<QDateTime> parseIsoDate(QStringView text)
{
    static const QRegularExpression form(QStringLiteral(
        "^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d{1,9})?(Z|[+-]\\d{2}:\\d{2})$"));
    QString normalized = text.toString();
    // The pattern demands an offset or Z, since a time without one would be read as local time and
    // mean another instant on another machine.
    if (!form.match(normalized).hasMatch()) {
        return std::nullopt;
    }
    // Qt reads at most milliseconds; keep the first three digits of a longer fraction.
    static const QRegularExpression longFraction(QStringLiteral("(\\.\\d{3})\\d+"));
    // A fraction .123456789 becomes .123. An offset such as +05:30 is untouched, as the match has
    // to start at a point.
    normalized.replace(longFraction, QStringLiteral("\\1"));
    const QDateTime instant = QDateTime::fromString(normalized, Qt::ISODateWithMs);
    // The pattern checks only the shape; 2024-13-01T00:00:00Z fits it and is refused here because
    // there is no month 13.
    if (!instant.isValid()) {
        return std::nullopt;
    }
    // An offset can carry 9999-12-31T23:30:00-01:00 past the year 9999 in UTC (or the first
    // hour of the year 1 before it), which the writer has no form for: such a date could be
    // read but never saved again.
    QDateTime utc = instant.toUTC();
    if (const int year = utc.date().year(); year < 1 || year > 9999) {
        return std::nullopt;
    }
    return utc;
}

std::expected<ordered_json, QString> dealToJson(const Deal& deal)
{
    // The base inputs that are doubles, paired with their keys for the message. The first one that
    // is not finite, in this order, is the one reported.
    const std::pair<const char*, double> numbers[] = {
        {"purchasePrice", deal.purchasePrice}, {"downPayment", deal.downPayment},
        {"loanAmount", deal.loanAmount},       {"interestRate", deal.interestRate},
        {"monthlyRent", deal.monthlyRent},     {"vacancy", deal.vacancy},
        {"expenses", deal.expenses},           {"appreciation", deal.appreciation},
    };
    const auto notFinite = [](const QString& key, double value) {
        return std::unexpected(
            QStringLiteral("Cannot write the deal: \"%1\" is not a finite number (%2)")
                .arg(key, QString::number(value)));
    };
    // The JSON library writes NaN and infinity as null, which number() refuses on reading. All
    // numbers are therefore checked before the object is built.
    for (const auto& [key, value] : numbers) {
        if (!std::isfinite(value)) {
            return notFinite(QLatin1StringView(key), value);
        }
    }
    for (const DealAssumption& assumption : dealAssumptions) {
        const std::optional<double>& value = deal.*assumption.field;
        if (value && !std::isfinite(*value)) {
            return notFinite(QLatin1StringView(assumption.key), *value);
        }
    }
    for (const auto& [key, value] : proFormaNumbers(deal)) {
        if (!std::isfinite(value)) {
            return notFinite(key, value);
        }
    }
    if (deal.syndication) {
        // The key is the full path here, such as "syndication.tiers[1].hurdle", so the message
        // points at one number among many alike.
        for (const auto& [key, value] : syndicationNumbers(*deal.syndication)) {
            if (!std::isfinite(value)) {
                return notFinite(key, value);
            }
        }
    }
    if (deal.risk) {
        for (const auto& [key, value] : riskNumbers(*deal.risk)) {
            if (!std::isfinite(value)) {
                return notFinite(key, value);
            }
        }
    }
    for (const OfferTargetField& target : offerTargetNumbers) {
        const std::optional<double>& value = deal.offerTargets.*target.field;
        if (value && !std::isfinite(*value)) {
            return notFinite(QLatin1StringView(offerTargetsKey) + QLatin1Char('.') +
                                 QLatin1StringView(target.key),
                             *value);
        }
    }
    // The investors' IRR target is not in the offerTargetNumbers table and so needs its own check.
    // The score target is a whole number and needs none.
    if (const std::optional<double>& value = deal.offerTargets.lpIrr;
        value && !std::isfinite(*value)) {
        return notFinite(QLatin1StringView(offerTargetsKey) + QLatin1Char('.') +
                             QLatin1StringView(offerTargetLpIrrKey),
                         *value);
    }

    // An ordered_json object keeps its keys in the order they are first assigned, so the order of
    // these statements is the order of keys in the file.
    ordered_json object = ordered_json::object();
    // Written in upper case and without braces; the reader's pattern takes either case but no
    // braces.
    object["id"] = deal.id.toString(QUuid::WithoutBraces).toUpper().toStdString();
    object["name"] = deal.name.toStdString();
    object["purchasePrice"] = deal.purchasePrice;
    object["downPayment"] = deal.downPayment;
    object["loanAmount"] = deal.loanAmount;
    object["interestRate"] = deal.interestRate;
    object["loanTerm"] = deal.loanTerm;
    object["monthlyRent"] = deal.monthlyRent;
    object["vacancy"] = deal.vacancy;
    object["expenses"] = deal.expenses;
    object["appreciation"] = deal.appreciation;
    object["holdPeriod"] = deal.holdPeriod;
    object["createdDate"] = isoDateText(deal.createdDate).toStdString();
    object["modifiedDate"] = isoDateText(deal.modifiedDate).toStdString();
    if (deal.filePath) {
        object["filePath"] = deal.filePath->toStdString();
    }
    // Only assumptions that are set get a key. Writing null for the others would not do, because
    // optionalNumber refuses a null that is present.
    for (const DealAssumption& assumption : dealAssumptions) {
        if (const std::optional<double>& value = deal.*assumption.field) {
            object[assumption.key] = *value;
        }
    }
    if (deal.units) {
        object[unitsKey] = *deal.units;
    }
    if (deal.exitCapRate) {
        object[exitCapRateKey] = *deal.exitCapRate;
    }
    if (deal.interestOnlyYears) {
        object[interestOnlyYearsKey] = *deal.interestOnlyYears;
    }
    if (!deal.capex.isEmpty()) {
        object[capexKey] = capexToJson(deal.capex);
    }
    if (deal.refinance) {
        object[refinanceKey] = refinanceToJson(*deal.refinance);
    }
    if (deal.syndication) {
        object[syndicationKey] = syndicationToJson(*deal.syndication);
    }
    if (deal.risk) {
        object[riskKey] = riskToJson(*deal.risk);
    }
    // An empty object would read back the same, but a deal without targets is written without the
    // key.
    if (deal.offerTargets.any()) {
        object[offerTargetsKey] = offerTargetsToJson(deal.offerTargets);
    }
    return object;
}

std::expected<Deal, QString> dealFromJson(const ordered_json& object, DealForm form)
{
    // Checked first because Reader looks keys up on the assumption that it holds an object.
    if (!object.is_object()) {
        return std::unexpected(
            QStringLiteral("The data is not a deal: expected a JSON object, found %1")
                .arg(typeName(object)));
    }
    Reader read(object);
    const bool listing = form == DealForm::listing;
    // In a listing, a left-out key gives an empty value: a null id, an empty name or an invalid
    // date. These replace the defaults of Deal, which would be a fresh id and the current time. In
    // a deal file the key is read as required.
    const auto unlessLeftOut = [&](const char* key, auto readKey) {
        using Value = decltype(readKey());
        return listing && read.leftOut(key) ? Value() : readKey();
    };
    // Initializers run in the order written, so with several bad keys the message names the first
    // in this order, wherever they stand in the file.
    Deal deal{
        .id = unlessLeftOut("id", [&] { return read.uuid("id"); }),
        .name = unlessLeftOut("name", [&] { return read.string("name"); }),
        .purchasePrice = read.number("purchasePrice"),
        .downPayment = read.number("downPayment"),
        .loanAmount = read.number("loanAmount"),
        .interestRate = read.number("interestRate"),
        .loanTerm = read.integer("loanTerm"),
        .monthlyRent = read.number("monthlyRent"),
        .vacancy = read.number("vacancy"),
        .expenses = read.number("expenses"),
        .appreciation = read.number("appreciation"),
        .holdPeriod = read.integer("holdPeriod"),
        .createdDate = unlessLeftOut("createdDate", [&] { return read.date("createdDate"); }),
        .modifiedDate = unlessLeftOut("modifiedDate", [&] { return read.date("modifiedDate"); }),
        .filePath = read.optionalString("filePath"),
        .syndication = readSyndication(read),
    };
    // These come after the base inputs and the syndication, so a failure there is the one reported
    // and the reads below do nothing.
    for (const DealAssumption& assumption : dealAssumptions) {
        deal.*assumption.field = read.optionalNumber(assumption.key);
    }
    deal.units = read.optionalInteger(unitsKey);
    deal.exitCapRate = read.optionalNumber(exitCapRateKey);
    deal.interestOnlyYears = read.optionalInteger(interestOnlyYearsKey);
    deal.capex = readCapex(read);
    deal.refinance = readRefinance(read);
    deal.risk = readRisk(read);
    deal.offerTargets = readOfferTargets(read);
    // The only place where the failure is looked at. Until here the deal may hold zeros and empty
    // values from failed reads, so it must not be used earlier.
    if (read.failure()) {
        return std::unexpected(*read.failure());
    }
    return deal;
}

std::expected<QByteArray, QString> encodeDealFile(const Deal& deal)
{
    for (const auto& [key, instant] : {std::pair{"createdDate", &deal.createdDate},
                                       std::pair{"modifiedDate", &deal.modifiedDate}}) {
        // dealToJson writes whatever text isoDateText gives and does not judge it, so the dates
        // are checked here. An invalid date has length 0 and a year of five digits gives a longer
        // text; both differ from 20.
        if (isoDateText(*instant).size() != isoDateLength) {
            return std::unexpected(
                QStringLiteral(
                    "Cannot write the deal: \"%1\" is not a date a deal file can hold (%2)")
                    .arg(QLatin1StringView(key), instant->isValid() ? instant->toString(Qt::ISODate)
                                                                    : QStringLiteral("invalid")));
        }
    }
    try {
        auto object = dealToJson(deal);
        if (!object) {
            return std::unexpected(object.error());
        }
        const std::string text = object->dump(2) + '\n';
        // The same limit decodeDeal applies, measured on the final bytes with indentation and
        // closing newline, so a file that passes here is not refused for its size when opened.
        if (static_cast<qsizetype>(text.size()) > maxDealFileSize) {
            return std::unexpected(
                QStringLiteral(
                    "The deal is too large for a deal file: it would take %1 bytes, and a "
                    "deal file that can be opened again holds at most %2")
                    .arg(text.size())
                    .arg(maxDealFileSize));
        }
        return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    } catch (const std::bad_alloc&) {
        return std::unexpected(tooMuchMemory());
    }
}

namespace {

// `quick` tries the fast reader first; `keepIdentity` as quickDealFromJson takes it.
std::expected<Deal, QString> decodeDeal(QByteArrayView bytes, DealForm form, bool quick = true,
                                        bool keepIdentity = true)
{
    if (bytes.isEmpty()) {
        return std::unexpected(QStringLiteral("The file is empty"));
    }
    // Comes before both readers, so neither spends time or memory on an oversized file.
    if (bytes.size() > maxDealFileSize) {
        return std::unexpected(
            QStringLiteral("The file is too large to be a deal file (%1 bytes; at most %2)")
                .arg(bytes.size())
                .arg(maxDealFileSize));
    }
    // No deal from the quick reader is not yet an error: the full reader below then starts afresh
    // on the same bytes and decides between a deal and a message. The nesting is scanned only on
    // that way.
    if (quick) {
        if (std::optional<Deal> deal = detail::quickDealFromJson(bytes, form, keepIdentity)) {
            return std::move(*deal);
        }
    }
    if (nestsDeeperThan(bytes, maxDealFileDepth)) {
        return std::unexpected(
            QStringLiteral("The file nests arrays or objects more than %1 levels deep, which no "
                           "deal file does")
                .arg(maxDealFileDepth));
    }
    try {
        ordered_json object;
        // The inner try turns the library's parse errors into a message about invalid JSON.
        // Running out of memory is not one of the library's exceptions and passes to the outer
        // handlers, where bad_alloc has to come before std::exception, its base class.
        try {
            object = ordered_json::parse(bytes.begin(), bytes.end());
        } catch (const ordered_json::exception& error) {
            // Drop the library's "[json.exception.parse_error.101] " tag; keep where and why.
            std::string what = error.what();
            if (const auto end = what.find("] ");
                what.starts_with('[') && end != std::string::npos) {
                what.erase(0, end + 2);
            }
            return std::unexpected(QStringLiteral("The file is not valid JSON: ") +
                                   QString::fromStdString(what));
        }
        // Still inside the outer try, because building the deal allocates as well and may throw.
        return dealFromJson(object, form);
    } catch (const std::bad_alloc&) {
        return std::unexpected(tooMuchMemory());
    } catch (const std::exception& error) {
        return std::unexpected(QStringLiteral("The file could not be read: ") +
                               QString::fromLocal8Bit(error.what()));
    }
}

} // namespace

std::expected<Deal, QString> decodeDealFile(QByteArrayView bytes)
{
    // The strict form: the id, the name and both dates must be present.
    return decodeDeal(bytes, DealForm::file);
}

std::expected<Deal, QString> decodeDealListing(QByteArrayView bytes)
{
    // The listing form: the id, the name and the dates may be missing or null, and then come back
    // empty. The figures are as required as in a deal file.
    return decodeDeal(bytes, DealForm::listing);
}

std::expected<Deal, QString> decodeDealForAnalysis(QByteArrayView bytes, DealForm form)
{
    // The last argument reaches only the quick reader. A deal that falls through to the full
    // reader comes back with the identity the bytes hold, so callers must not count on its
    // absence.
    return decodeDeal(bytes, form, true, false);
}

namespace detail {

std::expected<Deal, QString> fullDealFromJson(QByteArrayView bytes, DealForm form)
{
    // Skips the quick reader, so the result comes from the parser and dealFromJson alone; the size
    // and nesting limits still apply.
    return decodeDeal(bytes, form, false);
}

} // namespace detail

} // namespace glimmox
