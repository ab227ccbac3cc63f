// Writes glimmox's manual page or its bash completion at build time: glimmox_manual man|bash OUT.
#include "cli/Manual.h"

#include <cstdio>
#include <QCoreApplication>
#include <QSaveFile>

// Exits with 2 for wrong arguments, 1 when OUT can't be written and 0 on success, so a build step
// stops on either failure.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 ||
        (arguments[1] != QStringLiteral("man") && arguments[1] != QStringLiteral("bash"))) {
        std::fputs("usage: glimmox_manual man|bash OUT\n", stderr);
        return 2;
    }
    QSaveFile out(arguments[2]);
    const QByteArray text = arguments[1] == QStringLiteral("man") ? glimmox::cli::manPage()
                                                                  : glimmox::cli::bashCompletion();
    // QSaveFile writes to a temporary file and replaces OUT only in commit(), so a failed or short
    // write leaves an earlier OUT as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        std::fprintf(stderr, "glimmox_manual: %s: %s\n", qPrintable(arguments[2]),
                     qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
