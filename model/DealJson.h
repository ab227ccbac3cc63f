#pragma once

#include "model/Deal.h"

#include <expected>
#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>

namespace glimmox {

// The JSON form of a Deal and the deal file around it: one object whose keys are the
// field names in declared order, the id as an upper-case hyphenated UUID, the instants
// as ISO 8601 UTC with whole seconds and "Z", "filePath" only when present, then each
// underwriting assumption that is set, in the order of dealAssumptions (Deal.h), then the
// pro forma's inputs that are set: "units" and "interestOnlyYears" integers, "exitCapRate",
// "capex": [{"year", "amount"}...] (only when the plan has entries) and "refinance": {"year",
// "loanToValue", "interestRate", "loanTerm", "interestOnlyYears", "costRate"} (the last two
// may be left out when read: 0 and 1), then "syndication", only when the deal has one:
// {"lpEquityShare", "acquisitionFeeRate", "assetManagementFeeRate", "tiers": [{"hurdle",
// "lpShare"}...], "residualLpShare"}, every key required inside it, a failure named by its path
// ("syndication.tiers[1].hurdle"), and after it "offerTargets", only when the deal sets a target:
// {"cashOnCash", "irr", "debtCoverageRatio", "monthlyCashFlow", "glimmoxScore"} holding only the
// targets that are set, the score an integer. A deal that sets none of these writes exactly the
// keys of dealCodingKeys.
//
// Reading matches keys by name, ignores unknown keys and either yields a complete deal
// or fails as a whole with a message naming the key and what is wrong with it. It also
// accepts a lower-case UUID and dates with a fraction of a second or a numeric offset
// (both normalised on the next write), and refuses numbers JSON cannot carry back
// (1e400 and the like), so every deal read can be written again.

// The coding keys, in writing order.
inline constexpr const char* dealCodingKeys[] = {
    "id",           "name",       "purchasePrice", "downPayment",  "loanAmount",
    "interestRate", "loanTerm",   "monthlyRent",   "vacancy",      "expenses",
    "appreciation", "holdPeriod", "createdDate",   "modifiedDate", "filePath",
};

// What a deal object must hold to be read. A deal file holds every key. A listing, one deal
// of a stream of candidate deals, may leave out (or set to null) the id, the name and the
// dates: it then reads with a null id, an empty name and invalid dates, which no deal file
// writer takes; every other key is read as in a deal file.
enum class DealForm
{
    file,
    listing,
};

// The deal as a JSON object, for callers that build or read JSON themselves, is in
// DealJsonObject.h: this header keeps the JSON library out of everything that only reads and
// writes deal files.

// The deal file: the object above, pretty-printed, UTF-8. This one configuration is used
// wherever a deal file is written or read. A deal file is a few hundred bytes; anything
// larger than maxDealFileSize, or nested deeper than maxDealFileDepth (a deal needs one
// level; unknown keys may hold more), is refused before it is parsed. The writer refuses,
// the same way, a deal whose file the reader would refuse. Neither lets an exception out:
// running out of memory is a message like any other.
inline constexpr qsizetype maxDealFileSize = 16 * 1024 * 1024;
inline constexpr int maxDealFileDepth = 64;
std::expected<QByteArray, QString> encodeDealFile(const Deal& deal);
std::expected<Deal, QString> decodeDealFile(QByteArrayView bytes);
// One listing (see DealForm) in the same checks and messages, for example one line of a JSON
// Lines stream.
std::expected<Deal, QString> decodeDealListing(QByteArrayView bytes);
// A deal file or listing as an analysis reads it: the same checks and messages as
// decodeDealFile and decodeDealListing, the same figures and name, but the id, the dates and
// the file path may be left out once checked (a null id, invalid dates, no path), as building
// them costs more than reading the figures and no analysis shows them.
std::expected<Deal, QString> decodeDealForAnalysis(QByteArrayView bytes, DealForm form);

// "2024-12-25T10:00:00Z": UTC, whole seconds (a fraction is dropped), Z.
QString isoDateText(const QDateTime& instant);
// Reads "YYYY-MM-DDTHH:MM:SS" with an optional fraction and "Z" or "±HH:MM"; nothing else.
std::optional<QDateTime> parseIsoDate(QStringView text);

} // namespace glimmox
