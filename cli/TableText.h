#pragma once

#include <nlohmann/json_fwd.hpp>
#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// What the outputs of glimmox share: JSON lines and aligned text tables.
namespace glimmox::cli {

// One object on one line, as ordered_json writes it (numbers as appendJsonNumber writes them),
// invalid UTF-8 replaced, C1 and the bidirectional controls escaped (see escapeHiddenControls).
QByteArray jsonLine(const nlohmann::ordered_json& object);

// A double as glimmox's JSON writes it: the fewest digits that read back as the same double
// (std::to_chars), laid out as the JSON library lays out its own digits: a point in every
// whole number ("5.0", "-0.0"), plain digits from 0.0001 up to 15 digits before the point,
// otherwise an exponent of at least two digits ("1e+15", "1.5e-05"). Not finite is null.
void appendJsonNumber(std::string& out, double value);
// `value` as ordered_json::dump writes it on one line (strings through the library, invalid
// UTF-8 replaced), but every double through appendJsonNumber.
void appendJson(std::string& out, const nlohmann::ordered_json& value);

// A figure for JSON: null when not finite (JSON has no form for it), -0 written as 0 (it
// would read as a loss where there is none).
nlohmann::ordered_json jsonNumber(double value);

// en_US, whatever the environment, so that tables are the same on every machine.
const QLocale& tableLocale();

// "20.3%": one decimal.
QString percentText(double value);

enum class Align
{
    left,
    right,
};

struct Column
{
    QString title;
    Align align;
};

// Pads every cell to its column's widest entry, two spaces between columns, a header line of
// the titles first. A row with fewer cells than columns runs its last cell on freely (an
// error message then runs to the end of the line) and widens nothing with it.
QByteArray alignedTable(const std::vector<Column>& columns, const QList<QStringList>& rows);

} // namespace glimmox::cli
