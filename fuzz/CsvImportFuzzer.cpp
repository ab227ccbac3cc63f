// Bytes → deals or messages: the CSV reader must never crash or hang, must name what it
// refuses, and the deals it reads must come back the same through the export and again.
#include "store/DealCsvImport.h"
#include "store/DealExports.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <QTimeZone>

namespace {

// Every input the CSV carries, the optional ones too: all but the id and the instants.
bool sameInputs(const glimmox::Deal& a, glimmox::Deal b)
{
    b.id = a.id;
    b.createdDate = a.createdDate;
    b.modifiedDate = a.modifiedDate;
    return a == b;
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
