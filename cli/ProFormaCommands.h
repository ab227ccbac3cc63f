#pragma once

#include <QStringList>

// `glimmox proforma` and `glimmox size-loan`.
namespace glimmox::cli {

struct Command;

// The pro forma of the one deal file, years across, then its sources and uses; with --json a
// first line {"sourcesAndUses": {...}} and one object per year.
int runProForma(const Command& command, const QStringList& arguments);

// The largest loan the limits of the options allow for the one deal file, each limit's loan and
// the one that binds.
int runSizeLoan(const Command& command, const QStringList& arguments);

} // namespace glimmox::cli
