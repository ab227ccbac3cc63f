#pragma once

#include <QStringList>

// `glimmox max-offer` and `glimmox sensitivity`.
namespace glimmox::cli {

struct Command;

// The highest price meeting the targets of the options (else the deal's stored ones) for the
// one deal file; exit 1 when no price does.
int runMaxOffer(const Command& command, const QStringList& arguments);

// One metric of the one deal file over a grid of two varied inputs; exit 1 when a cell's
// calculation failed.
int runSensitivity(const Command& command, const QStringList& arguments);

} // namespace glimmox::cli
