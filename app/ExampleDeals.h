#pragma once

#include "model/Deal.h"

#include <expected>
#include <QList>
#include <QString>

namespace glimmox {

// The realistic deals bundled to start from (a duplex, an all-cash house, a 24-unit value-add
// syndication), deal files installed under share/glimmox-starvel/examples.
namespace exampleDeals {

// The folder of the example deal files: the one in the program's own prefix when it is
// installed, else the system's data folders, else this build's source tree; empty when none
// is there.
QString folder();

// Every example deal, in the order of their file names, each with a new id and no file, so
// that it joins the list as a new deal however often it is added; or why they cannot be read.
std::expected<QList<Deal>, QString> read();

} // namespace exampleDeals

} // namespace glimmox
