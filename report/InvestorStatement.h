#pragma once

#include "model/Deal.h"
#include "model/SyndicationResult.h"
#include "report/DealReport.h"
#include "store/FileError.h"

#include <expected>
#include <QByteArray>
#include <QString>

namespace glimmox {

// One investor's statement of a syndicated deal, in the report's page style: the deal, the
// investor's commitment and share of the LP side, the date, the contributions, distributions,
// profit, IRR and equity multiple, then the investor's contribution, distribution and cash flow
// of each year. `waterfall` is the deal's calculateSyndication result and `investor` an index
// into its investors.
std::expected<QByteArray, FileError> investorStatementPdf(const Deal& deal,
                                                          const SyndicationResult& waterfall,
                                                          qsizetype investor,
                                                          const DealReportOptions& options);
// Writes `investorStatementPdf` to `path` atomically.
std::expected<void, FileError> writeInvestorStatementFile(const QString& path, const Deal& deal,
                                                          const SyndicationResult& waterfall,
                                                          qsizetype investor,
                                                          const DealReportOptions& options);

// The name a folder of statements gives each: "<deal name> - <investor> Statement.pdf", path
// separators and control characters replaced so it stays one file name.
QString investorStatementFileName(const Deal& deal, const QString& investor);

} // namespace glimmox
