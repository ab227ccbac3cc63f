#pragma once

#include "model/Deal.h"
#include "store/FileError.h"

#include <expected>
#include <QByteArray>
#include <QList>
#include <QString>

// The deal as a live spreadsheet (.xlsx, written with libxlsxwriter): sheets Inputs, Cash
// Flows (the pro forma's lines), Amortization, Waterfall (with a syndication) and Sensitivity.
// The Cash Flows and Amortization sheets are formulas over the Inputs sheet, whose cells carry
// names (purchasePrice, interestRate ... the deal-file keys, the refinance's as refinanceYear
// ..., the capital plan as the ranges capexYears and capexAmounts), so changing an input in a
// spreadsheet moves every figure; the Waterfall and Sensitivity sheets hold glimmox's figures.
// Rates are fractions shown in percent, money in dollars. Each formula cell carries glimmox's own
// figure as its cached result, which a spreadsheet that does not recalculate shows.
namespace glimmox {

// A cell of the workbook that holds a formula, and the figure glimmox computes for it.
struct WorkbookFormula
{
    QString sheet;
    int row = 0; // from 0
    int column = 0;
    QString formula;
    double figure = 0;
};

struct WorkbookOptions
{
    // Whether each formula cell carries glimmox's figure as its cached result; without, the
    // cached results are 0, so that only a recalculation fills them (as a test needs).
    bool cacheFigures = true;
};

// The formula cells of the deal's workbook, sheet by sheet, row by row. Fails with the
// calculation's error message when the deal cannot be analysed.
std::expected<QList<WorkbookFormula>, QString> dealWorkbookFormulas(const Deal& deal);

// The bytes of the deal's workbook. Fails with the calculation's error message, or with the
// library's reason when the workbook cannot be made.
std::expected<QByteArray, QString> dealWorkbook(const Deal& deal,
                                                const WorkbookOptions& options = {});

// The name the save panel proposes: "<deal name> Workbook.xlsx", as documentBaseName makes it.
QString workbookFileName(const Deal& deal);

// Writes `dealWorkbook` to `path` atomically, as every file of this system is written.
std::expected<void, FileError> writeDealWorkbookFile(const QString& path, const Deal& deal);

} // namespace glimmox
