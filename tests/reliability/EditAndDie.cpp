// Edits the deal library given, as fast as it can, until it is killed: adds, edits, deletes
// and three-deal batches through the store. After each action has returned (and so has been
// committed) it prints one line naming it:
//   A id price | E id price | D id | B id price id price id price
// A deal's name is "Deal <price>" and its down payment a fifth of the price, so a reader can
// tell a whole deal from a torn one.
#include "store/DealLibrary.h"
#include "store/DealStore.h"

#include <cstdio>
#include <QCoreApplication>
#include <QRandomGenerator>

namespace {

using namespace glimmox;

Deal dealAt(double price)
{
    return Deal{.name = QStringLiteral("Deal %1").arg(price, 0, 'f', 0),
                .purchasePrice = price,
                .downPayment = price / 5,
                .loanAmount = price * 4 / 5,
                .interestRate = 6.5,
                .monthlyRent = 1500};
}

QString idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces);
}

void say(const QString& line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        return 2;
    }
    DealLibrary library(arguments[1]);
    if (!library.isOpen()) {
        std::fputs(library.problem().toLocal8Bit().constData(), stderr);
        return 3;
    }
    DealStore store;
    store.attachLibrary(&library);
    QRandomGenerator random(arguments[2].toUInt());
    const auto price = [&] { return static_cast<double>(random.bounded(50'000, 900'000)); };
    for (;;) {
        const int kind = random.bounded(10);
        const auto& deals = store.deals();
        if (kind < 4 || deals.size() < 5) {
            const Deal deal = dealAt(price());
            store.addDeal(deal);
            say(QStringLiteral("A %1 %2").arg(idText(deal.id)).arg(deal.purchasePrice, 0, 'f', 0));
        } else if (kind < 7) {
            Deal changed = deals.at(random.bounded(static_cast<int>(deals.size())));
            const Deal values = dealAt(price());
            changed.name = values.name;
            changed.purchasePrice = values.purchasePrice;
            changed.downPayment = values.downPayment;
            changed.loanAmount = values.loanAmount;
            store.updateDeal(changed);
            say(QStringLiteral("E %1 %2")
                    .arg(idText(changed.id))
                    .arg(changed.purchasePrice, 0, 'f', 0));
        } else if (kind < 9) {
            const Deal gone = deals.at(random.bounded(static_cast<int>(deals.size())));
            store.deleteDeal(gone);
            say(QStringLiteral("D %1").arg(idText(gone.id)));
        } else {
            QString line = QStringLiteral("B");
            store.beginAction(QStringLiteral("Batch"));
            for (int i = 0; i < 3; ++i) {
                const Deal deal = dealAt(price());
                store.addDeal(deal);
                line += QStringLiteral(" %1 %2")
                            .arg(idText(deal.id))
                            .arg(deal.purchasePrice, 0, 'f', 0);
            }
            store.endAction();
            say(line);
        }
    }
}
