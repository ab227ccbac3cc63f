// Bytes → Deal or a message: the reader must never crash, hang or produce a deal that cannot
// be written back and read again to the same value.
#include "DealJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto deal = glimmox::decodeDealFile(bytes);
    if (!deal) {
        if (deal.error().isEmpty()) {
            std::abort();
        }
        return 0;
    }
    const auto written = glimmox::encodeDealFile(*deal);
    if (!written) {
        std::abort(); // every deal the reader accepts must be writable
    }
    const auto again = glimmox::decodeDealFile(*written);
    if (!again) {
        std::abort();
    }
    // Instants lose their milliseconds on writing; everything else must survive.
    glimmox::Deal want = *deal;
    want.createdDate = again->createdDate;
    want.modifiedDate = again->modifiedDate;
    if (!(*again == want)) {
        std::abort();
    }
    return 0;
}
