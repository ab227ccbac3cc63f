#pragma once

#include <QStringList>

// `glimmox tornado` and `glimmox risk`.
namespace glimmox::cli {

struct Command;

// One metric of the one deal file with each input moved down and up by its swing, the inputs
// sorted by the spread; exit 1 when an end's calculation failed.
int runTornado(const Command& command, const QStringList& arguments);

// The Monte Carlo run of the one deal file, a part of it as one JSON line per path (--jsonl),
// or the summary of such lines (--merge); exit 1 when a path's calculation failed.
int runRisk(const Command& command, const QStringList& arguments);

} // namespace glimmox::cli
