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
    // Deals like the window's own benchmark's, prices and rates varied.
    for (int i = 0; i < count; ++i) {
        const double price = 100000.0 + 500.0 * (i % 200);
        deals.append(glimmox::Deal{.name = QStringLiteral("Deal %1").arg(i),
                                   .purchasePrice = price,
                                   .downPayment = price * 0.2,
                                   .loanAmount = price * 0.8,
                                   .interestRate = 5.5 + (i % 7) * 0.25,
                                   .monthlyRent = price * 0.015,
                                   .expenses = price * 0.05,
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
