#pragma once

#include "model/Deal.h"
#include "model/DealJson.h"

#include <optional>
#include <QByteArrayView>

namespace glimmox::detail {

// The fast reader of the common deal document: one JSON object with every key of a deal file
// (or of a listing, see DealForm) once, plain numbers, no escapes in strings, dates in the
// writer's own form ("2024-12-25T10:00:00Z") and no syndication, capital plan or refinance
// (their arrays and objects are left to the full reader). It yields exactly the deal
// the full reader (dealFromJson over nlohmann) yields for the same bytes, or nothing: then the
// full reader decides, with its messages. Every failure, and every form it does not know,
// is "nothing"; it never throws. `bytes` must already have passed the size check of
// decodeDealFile; a document deeper than half the depth limit is "nothing" too, so the depth
// check is needed only before the full reader.
// With `keepIdentity` false the id and the dates are checked as above but not kept: the deal
// has a null id and invalid dates, which saves building them where only the figures and the
// name are used.
std::optional<Deal> quickDealFromJson(QByteArrayView bytes, DealForm form,
                                      bool keepIdentity = true);

// decodeDealFile (or decodeDealListing) with the full reader alone, for checking the fast one
// against it.
std::expected<Deal, QString> fullDealFromJson(QByteArrayView bytes, DealForm form);

} // namespace glimmox::detail
