#include "model/DealJsonQuick.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <simdjson.h>
#include <string>
#include <string_view>

namespace glimmox::detail {

namespace {

// The keys this reader knows, each with a slot in the seen-mask. Unknown keys are skipped as
// the full reader skips them.
enum Key : int
{
    keyId,
    keyName,
    keyPurchasePrice,
    keyDownPayment,
    keyLoanAmount,
    keyInterestRate,
    keyLoanTerm,
    keyMonthlyRent,
    keyVacancy,
    keyExpenses,
    keyAppreciation,
    keyHoldPeriod,
    keyCreatedDate,
    keyModifiedDate,
    keyFilePath,
    keySyndication,
    keyOfferTargets,
    keyUnits,
    keyExitCapRate,
    keyInterestOnlyYears,
    keyCapex,
    keyRefinance,
    keyRisk,
    keyFirstAssumption, // then one per dealAssumptions entry
};

constexpr int assumptionCount = static_cast<int>(std::size(dealAssumptions));
constexpr int keyCount = keyFirstAssumption + assumptionCount;
static_assert(keyCount <= 64, "the seen-mask is 64 bits");

constexpr std::array<std::string_view, keyCount> keyNames = [] {
    std::array<std::string_view, keyCount> names{};
    names[keyId] = "id";
    names[keyName] = "name";
    names[keyPurchasePrice] = "purchasePrice";
    names[keyDownPayment] = "downPayment";
    names[keyLoanAmount] = "loanAmount";
    names[keyInterestRate] = "interestRate";
    names[keyLoanTerm] = "loanTerm";
    names[keyMonthlyRent] = "monthlyRent";
    names[keyVacancy] = "vacancy";
    names[keyExpenses] = "expenses";
    names[keyAppreciation] = "appreciation";
    names[keyHoldPeriod] = "holdPeriod";
    names[keyCreatedDate] = "createdDate";
    names[keyModifiedDate] = "modifiedDate";
    names[keyFilePath] = "filePath";
    names[keySyndication] = "syndication";
    names[keyOfferTargets] = "offerTargets";
    names[keyUnits] = "units";
    names[keyExitCapRate] = "exitCapRate";
    names[keyInterestOnlyYears] = "interestOnlyYears";
    names[keyCapex] = "capex";
    names[keyRefinance] = "refinance";
    names[keyRisk] = "risk";
    for (int i = 0; i < assumptionCount; ++i) {
        names[static_cast<std::size_t>(keyFirstAssumption + i)] = dealAssumptions[i].key;
    }
    return names;
}();

// The search starts at `from`, the slot after the key before: the writer puts the keys mostly
// in this order, so a written deal finds most keys at the first try. The names differ, so where the
// search starts never changes which slot is found.
int keyIndex(std::string_view key, int from)
{
    for (int i = 0; i < keyCount; ++i) {
        const int slot = (from + i) % keyCount;
        if (keyNames[static_cast<std::size_t>(slot)] == key) {
            return slot;
        }
    }
    return -1;
}

using simdjson::dom::element;
using simdjson::dom::element_type;

// A number as the full reader takes it for a double field. -0 is left to the full reader:
// nlohmann keeps "-0" apart from "-0.0" and this parser does not.
std::optional<double> number(const element& value)
{
    switch (value.type()) {
    case element_type::INT64:
        return static_cast<double>(int64_t(value));
    case element_type::UINT64:
        return static_cast<double>(uint64_t(value));
    case element_type::DOUBLE: {
        const double number = double(value);
        if (!std::isfinite(number) || (number == 0 && std::signbit(number))) {
            return std::nullopt;
        }
        return number;
    }
    default:
        return std::nullopt;
    }
}

// An integer field: an integer that fits, or a whole number written with a point.
std::optional<std::int64_t> integer(const element& value)
{
    switch (value.type()) {
    case element_type::INT64:
        return int64_t(value);
    case element_type::DOUBLE: {
        const double number = double(value);
        if (std::isfinite(number) && std::trunc(number) == number && number >= -0x1p63 &&
            number < 0x1p63) {
            return static_cast<std::int64_t>(number);
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Which bytes are hexadecimal digits, looked up rather than compared: a stream checks one id
// per line.
constexpr std::array<bool, 256> hexDigits = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<std::size_t>(c)] =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }
    return table;
}();

bool isUuid(std::string_view text)
{
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' ||
        text[23] != '-') {
        return false;
    }
    bool hex = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        hex &= hyphen || hexDigits[static_cast<unsigned char>(text[i])];
    }
    return hex;
}

QUuid uuid(std::string_view text)
{
    return QUuid::fromString(QLatin1StringView(text.data(), static_cast<qsizetype>(text.size())));
}

struct DateParts
{
    int year, month, day, hour, minute, second;
};

// Only the writer's form, "YYYY-MM-DDTHH:MM:SSZ", with a valid date and time of day; the
// other forms the full reader accepts (fractions, offsets) go to it.
std::optional<DateParts> dateParts(std::string_view text)
{
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    const auto digits = [&](std::size_t at, std::size_t count) -> int {
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return -1;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const DateParts parts{digits(0, 4),  digits(5, 2),  digits(8, 2),
                          digits(11, 2), digits(14, 2), digits(17, 2)};
    if (parts.year < 1 || parts.month < 0 || parts.day < 0 || parts.hour < 0 || parts.hour > 23 ||
        parts.minute < 0 || parts.minute > 59 || parts.second < 0 || parts.second > 59 ||
        !QDate::isValid(parts.year, parts.month, parts.day)) {
        return std::nullopt;
    }
    return parts;
}

QDateTime date(const DateParts& parts)
{
    return QDateTime(QDate(parts.year, parts.month, parts.day),
                     QTime(parts.hour, parts.minute, parts.second), Qt::UTC);
}

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::optional<Deal> read(QByteArrayView bytes, DealForm form, bool keepIdentity)
{
    // Escapes and raw control characters are where JSON parsers part ways most (lone
    // surrogates, unescaped tabs): a document holding any, line breaks aside, is the full
    // reader's.
    // Without an early exit the loop is vectorised: a deal file is read in a few dozen steps.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    unsigned char unusual = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char byte = data[i];
        unusual |= static_cast<unsigned char>((byte == '\\') |
                                              ((byte < 0x20) & (byte != '\n') & (byte != '\r')));
    }
    if (unusual != 0) {
        return std::nullopt;
    }
    // Half the deal file's depth limit: whatever this parser takes, the full reader's depth
    // check passes too, so that check is left to the full reader.
    thread_local simdjson::dom::parser parser;
    thread_local const bool ready =
        parser.allocate(64 * 1024, maxDealFileDepth / 2) == simdjson::SUCCESS;
    if (!ready) {
        return std::nullopt;
    }
    thread_local std::string padded;
    const auto size = static_cast<std::size_t>(bytes.size());
    padded.resize(size + simdjson::SIMDJSON_PADDING);
    std::memcpy(padded.data(), bytes.data(), size);
    std::memset(padded.data() + size, 0, simdjson::SIMDJSON_PADDING);

    element root;
    if (parser.parse(padded.data(), size, false).get(root) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    simdjson::dom::object object;
    if (root.get_object().get(object) != simdjson::SUCCESS) {
        return std::nullopt;
    }

    // Filled with placeholders that cost nothing: a Deal's own defaults draw a UUID and read
    // the clock.
    Deal deal{.id = QUuid(), .createdDate = QDateTime(), .modifiedDate = QDateTime()};
    std::uint64_t seen = 0;
    int nextKey = 0;
    for (const simdjson::dom::key_value_pair field : object) {
        const int key = keyIndex(field.key, nextKey);
        if (key < 0) {
            continue;
        }
        nextKey = (key + 1) % keyCount;
        const std::uint64_t bit = std::uint64_t(1) << key;
        if (seen & bit) {
            // Which of two equal keys counts is the full reader's rule.
            return std::nullopt;
        }
        seen |= bit;
        const element& value = field.value;
        const bool isNull = value.is_null();
        switch (key) {
        case keyId:
        case keyName:
        case keyCreatedDate:
        case keyModifiedDate:
        case keyFilePath: {
            if (isNull && (key == keyFilePath || form == DealForm::listing)) {
                seen &= ~bit; // null is absent for these
                break;
            }
            std::string_view string;
            if (value.get_string().get(string) != simdjson::SUCCESS) {
                return std::nullopt;
            }
            if (key == keyId) {
                if (!isUuid(string)) {
                    return std::nullopt;
                }
                if (keepIdentity) {
                    deal.id = uuid(string);
                }
            } else if (key == keyName) {
                deal.name = text(string);
            } else if (key == keyFilePath) {
                if (keepIdentity) {
                    deal.filePath = text(string);
                }
            } else {
                const std::optional<DateParts> instant = dateParts(string);
                if (!instant) {
                    return std::nullopt;
                }
                if (keepIdentity) {
                    (key == keyCreatedDate ? deal.createdDate : deal.modifiedDate) = date(*instant);
                }
            }
            break;
        }
        case keyLoanTerm:
        case keyHoldPeriod:
        case keyUnits:
        case keyInterestOnlyYears: {
            const std::optional<std::int64_t> whole = integer(value);
            if (!whole) {
                return std::nullopt;
            }
            if (key == keyLoanTerm) {
                deal.loanTerm = *whole;
            } else if (key == keyHoldPeriod) {
                deal.holdPeriod = *whole;
            } else if (key == keyUnits) {
                deal.units = *whole;
            } else {
                deal.interestOnlyYears = *whole;
            }
            break;
        }
        case keySyndication:
        case keyOfferTargets:
        case keyCapex:
        case keyRefinance:
        case keyRisk:
            // Objects of their own, left to the full reader; null is absent.
            if (!isNull) {
                return std::nullopt;
            }
            break;
        default: {
            const std::optional<double> figure = number(value);
            if (!figure) {
                return std::nullopt;
            }
            switch (key) {
            case keyPurchasePrice:
                deal.purchasePrice = *figure;
                break;
            case keyDownPayment:
                deal.downPayment = *figure;
                break;
            case keyLoanAmount:
                deal.loanAmount = *figure;
                break;
            case keyInterestRate:
                deal.interestRate = *figure;
                break;
            case keyMonthlyRent:
                deal.monthlyRent = *figure;
                break;
            case keyVacancy:
                deal.vacancy = *figure;
                break;
            case keyExpenses:
                deal.expenses = *figure;
                break;
            case keyAppreciation:
                deal.appreciation = *figure;
                break;
            case keyExitCapRate:
                deal.exitCapRate = *figure;
                break;
            default:
                deal.*dealAssumptions[key - keyFirstAssumption].field = *figure;
                break;
            }
            break;
        }
        }
    }
    // The numbers are required in both forms; the id, name and dates only in a deal file.
    std::uint64_t required = 0;
    for (int key = keyPurchasePrice; key <= keyHoldPeriod; ++key) {
        required |= std::uint64_t(1) << key;
    }
    if (form == DealForm::file) {
        for (const int key : {keyId, keyName, keyCreatedDate, keyModifiedDate}) {
            required |= std::uint64_t(1) << key;
        }
    }
    if ((seen & required) != required) {
        return std::nullopt;
    }
    return deal;
}

} // namespace

std::optional<Deal> quickDealFromJson(QByteArrayView bytes, DealForm form, bool keepIdentity)
{
    try {
        return read(bytes, form, keepIdentity);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace glimmox::detail
