// Fills the full application's deal library, where the application itself finds it under the
// environment's data folder, with COUNT varied deals, replacing what it held.
//
//   make_library COUNT
#include "app/GlimmoxStarvelApp.h"
#include "store/DealLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <QApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv)
{
    // Naming the application sets its window icon, which takes a GUI application.
    QApplication application(argc, argv);
    glimmox::GlimmoxStarvelApp::describeApplication();
    const int count = argc > 1 ? std::atoi(argv[1]) : 0;
    QList<glimmox::Deal> deals;
    deals.reserve(count);
    for (int i = 0; i < count; ++i) {
        deals.append(glimmox::Deal{.name = QStringLiteral("Deal %1").arg(i),
                                   .purchasePrice = 100000.0 + 1000.0 * (i % 400),
                                   .downPayment = 20000,
                                   .loanAmount = 80000.0 + 1000.0 * (i % 400),
                                   .interestRate = 5.0 + (i % 7) * 0.25,
                                   .monthlyRent = 900.0 + (i % 50) * 20,
                                   .expenses = 4000.0 + (i % 30) * 100,
                                   .holdPeriod = 3 + i % 10});
    }
    const QString path = glimmox::DealLibrary::defaultPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    glimmox::DealLibrary library(path);
    const auto written = library.replaceAll(deals);
    if (!written) {
        std::fprintf(stderr, "make_library: %s\n", qPrintable(written.error()));
        return 1;
    }
    return 0;
}
