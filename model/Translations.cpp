#include "model/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace glimmox {

QString installTranslations(const QLocale& locale, const QString& catalog)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        return {};
    }
    auto* own = new QTranslator(application);
    if (!own->load(locale, catalog, QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete own;
        return {};
    }
    QCoreApplication::installTranslator(own);

    // The language the catalog was written for, which may be less specific than the locale
    // (de for de_AT): Qt's texts follow it rather than the locale's first language.
    const QLocale language(own->language());
    auto* qt = new QTranslator(application);
    if (qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;
    }
    return QLocale::languageToCode(language.language());
}

} // namespace glimmox
