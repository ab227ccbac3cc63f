#pragma once

#include "engine/MaxOffer.h"
#include "engine/Sensitivity.h"
#include "model/Deal.h"

#include <optional>
#include <QByteArray>
#include <QString>
#include <QStringList>

// The outputs of `glimmox max-offer` and `glimmox sensitivity`, and the short names by which
// the command line names the inputs and metrics of a sensitivity grid.
namespace glimmox::cli {

// {"file", "price", "metrics": {the figures of analyze --json at that price}, "error": null,
// "limitedBy": what stops the price, when given: the key of the target a dollar more misses,
// "calculation" when the calculation fails a dollar more, "range" at the top of the range};
// when no price was found {"file", "price": null, "metrics": null, "error": the message,
// "failingTarget": the key of the target failing at $1 or null, "calculationError": the
// calculation's error at $1 or null}.
QByteArray maxOfferJsonLine(const QString& file, const MaxOfferOutcome& outcome,
                            const std::optional<MaxOfferLimit>& limit = std::nullopt);
// The price, what limits it (when given), the down payment, loan and closing costs at it, the
// targets, then the figures as analyze --wide shows them; or the reason no price was found.
QByteArray maxOfferTable(const QString& file, const OfferTargets& targets,
                         const MaxOfferOutcome& outcome,
                         const std::optional<MaxOfferLimit>& limit = std::nullopt);

// The short names: price, rent, rate, down (the down payment share), vacancy, expenses,
// appreciation, hold, rehab, rentgrowth, exitcap, io; irr, coc, npv, cap, dscr, cashflow,
// score.
QString inputKey(SensitivityInput input);
std::optional<SensitivityInput> inputFromKey(const QString& key);
QStringList inputKeys();
QString metricKey(SensitivityMetric metric);
std::optional<SensitivityMetric> metricFromKey(const QString& key);
QStringList metricKeys();

// An input's value as the tables show it ("$250,000", "6.5%", "5 yr"), and a metric's.
QString inputValueText(SensitivityInput input, double value);
QString cellText(SensitivityMetric metric, double value);

// {"metric", "rows": {"input", "values"}, "cols": {"input", "values"}, "cells": [[…], …]}:
// the values are the inputs' values in the varied deals (dollars, percent or years), the cells
// row by row, null where the calculation failed; a score is an integer.
QByteArray sensitivityJsonLine(const Deal& deal, const SensitivityGrid& grid);
// The grid as an aligned table, the row input's values down the left and the column input's
// across the top, "—" for a failed cell and "*" after the deal as entered; then each distinct
// error once.
QByteArray sensitivityTable(const Deal& deal, const SensitivityGrid& grid);

} // namespace glimmox::cli
