// Bytes → deals or messages: the CSV reader must never crash or hang, must name what it
// refuses, and the deals it reads must come back the same through the export and again.
#include "store/DealCsvImport.h"
#include "store/DealExports.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <QTimeZone>

namespace {

bool sameInputs(const glimmox::Deal& a, const glimmox::Deal& b)
{
    return a.name == b.name && a.purchasePrice == b.purchasePrice &&
           a.downPayment == b.downPayment && a.loanAmount == b.loanAmount &&
           a.interestRate == b.interestRate && a.loanTerm == b.loanTerm &&
           a.monthlyRent == b.monthlyRent && a.vacancy == b.vacancy && a.expenses == b.expenses &&
           a.appreciation == b.appreciation && a.holdPeriod == b.holdPeriod;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto deals = glimmox::readDealsCsv(bytes);
    if (!deals) {
        if (deals.error().isEmpty()) {
            std::abort();
        }
        for (const QString& message : deals.error()) {
            if (message.isEmpty()) {
                std::abort();
            }
        }
        return 0;
    }
    const QByteArray exported = glimmox::csvText(*deals, QLocale::c(), QTimeZone::utc());
    const auto again = glimmox::readDealsCsv(exported);
    if (!again || again->size() != deals->size()) {
        std::abort();
    }
    for (qsizetype i = 0; i < deals->size(); ++i) {
        if (!sameInputs(deals->at(i), again->at(i))) {
            std::abort();
        }
    }
    return 0;
}
