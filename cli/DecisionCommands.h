#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// `glimmox max-offer` and `glimmox sensitivity`.
namespace glimmox::cli {

// An option given with a value ("--irr 15" or "--irr=15").
struct OptionValue
{
    QString name;
    QString value;
};

// Whether `command` accepts the value option `name`.
bool takesOption(const QString& command, const QString& name);

// The highest price meeting the targets of the options (else the deal's stored ones) for the
// one deal file; exit 1 when no price does.
int maxOffer(const QList<OptionValue>& options, bool json, const QStringList& files);

// One metric of the one deal file over a grid of two varied inputs; exit 1 when a cell's
// calculation failed.
int sensitivity(const QList<OptionValue>& options, bool json, const QStringList& files);

} // namespace glimmox::cli
