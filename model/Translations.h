#pragma once

#include <QLocale>
#include <QString>

namespace glimmox {

// The window texts of both programs are written in English and translated through Qt's
// catalogs. A program's own catalog is a resource named ":/i18n/<catalog>_<language>.qm"; Qt's
// own texts (standard buttons, dialogs, context menus) come from the qtbase catalog that Qt
// installs beside itself.

// Installs into the application the program's catalog for the first of the locale's languages
// that has one, and Qt's catalog for that same language, so the window never mixes two
// languages. A locale with no catalog of the program keeps the English texts and installs
// nothing. Returns the name of the language installed ("de"), empty when none was. Needs a
// QCoreApplication; the translators live as long as it.
QString installTranslations(const QLocale& locale, const QString& catalog);

} // namespace glimmox
