#pragma once

#include <QStringList>

namespace glimmox::cli {

struct Command;

// Whether the arguments of `glimmox analyze` ask for streams (--jsonl or --csv).
bool readsStreams(const QStringList& arguments);

// `glimmox analyze --jsonl|--csv [--map ...] FILE...`: every deal of every stream analysed, one
// JSON line per deal in input order, a bad record reported on standard error with its line.
int analyzeStreams(const Command& command, const QStringList& arguments);

// `glimmox screen [--jsonl|--csv] [--map ...] [--where EXPR] [--sort FIELD[:desc]] [--top N]
// [--csv-out] FILE...`: the deals (deal files, or the deals of streams) that pass the
// condition, in input order or sorted, the first N of them, as JSON Lines or CSV.
int runScreen(const Command& command, const QStringList& arguments);

} // namespace glimmox::cli
