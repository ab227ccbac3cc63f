#pragma once

#include "report/ReportData.h"
#include "report/ReportDocument.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>

namespace glimmox::report {

// The pages of the investor report, each a function that appends its page (or pages, when a
// table continues) to the document, or nothing when its figures are absent. The yearly
// charts (cash flow, amortization) draw on one frame, money axis and row of year labels.

// Who presents the report: the sponsor's name (on the title page and in every footer), a logo
// (PNG or SVG bytes, at the top right of the title page) and a disclaimer (at the foot of the
// title page). Each is left out while empty, and a report with none is the product's alone.
struct Branding
{
    QString sponsorName;
    QByteArray logo;
    QString disclaimer;
};

// The deal's name, the date, the six metric cards (or the calculation's error), the
// underwriting figures, the sources and uses and the branding.
void addTitlePage(ReportDocument& document, const DealReportData& data, const QLocale& locale,
                  const QDateTime& created, const Branding& branding = {});
// Every input of the deal in two columns.
void addInputsPage(ReportDocument& document, const DealReportData& data, const QLocale& locale);
// The cash-flow chart and the yearly projection table.
void addCashFlowPages(ReportDocument& document, const DealReportData& data, const QLocale& locale);
// The amortization and equity chart and table.
void addAmortizationPages(ReportDocument& document, const DealReportData& data,
                          const QLocale& locale);
// For a deal that sets a pro forma input: its years line by line, as many years side by side
// as fit the page's width, the rest in further blocks below or on the next pages.
void addProFormaPages(ReportDocument& document, const DealReportData& data, const QLocale& locale);
// When the deal has a syndication structure: the structure (each tier named by its kind, the
// GP's capital when carved out), the LP and GP figures (or the error in their place) and the
// yearly distribution table; then, when it has investors, a page of each one's account.
void addSyndicationPages(ReportDocument& document, const DealReportData& data,
                         const QLocale& locale);
// The grid of IRR over purchase price × monthly rent.
void addSensitivityPage(ReportDocument& document, const DealReportData& data,
                        const QLocale& locale);

// Every page in order, its numbers and dates in documentLocale(userLocale): the report is
// written in English whatever the user's language.
void layOutDealReport(ReportDocument& document, const DealReportData& data,
                      const QLocale& userLocale, const QDateTime& created,
                      const Branding& branding = {});

// The footer of page `page` of `pages`: the sponsor's name when given, the product name and
// "Page N of M".
void paintFooter(QPainter& painter, const ReportDocument& document, qsizetype page, qsizetype pages,
                 const QString& sponsorName = {});

// Whether `logo` is an image the title page can draw: an SVG document or a bitmap Qt reads
// (PNG).
bool isDrawableLogo(const QByteArray& logo);

} // namespace glimmox::report
