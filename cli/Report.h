#pragma once

#include "CalculationResult.h"
#include "CashFlow.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace glimmox::cli {

// One analysed deal file, as `glimmox analyze` reports it.
struct AnalysisRow
{
    QString file;
    QString name;
    CalculationResult result;
};

// The shortest text that reads back as the same double ("7.5", "-60000", "1e+21").
QByteArray shortestNumber(double value);

// {"file": …, "name": …, "cashOnCash": …, …, "glimmoxScore": …, "error": null or the message}
QByteArray analysisJsonLine(const AnalysisRow& row);
// The rows as an aligned table with a header line; numbers as the Analysis tab shows them.
QByteArray analysisTable(const QList<AnalysisRow>& rows);

// {"year": …, "cashFlow": …, "cumulativeCashFlow": …}
QByteArray cashFlowJsonLine(const CashFlow& row);
// The projection as an aligned table in the Cash Flow tab's formats.
QByteArray cashFlowTable(const QList<CashFlow>& rows);

// Messages and names go on one line each: line breaks become spaces.
QString oneLine(QString text);

} // namespace glimmox::cli
