// Bytes → Deal or a message: the reader must never crash, hang or produce a deal that cannot
// be written back and read again to the same value; and its fast path must read every input
// exactly as the full reader does (as a deal file and as a listing).
#include "model/DealJson.h"
#include "model/DealJsonQuick.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void expectSameReading(QByteArrayView bytes, glimmox::DealForm form)
{
    const auto fast = form == glimmox::DealForm::file ? glimmox::decodeDealFile(bytes)
                                                      : glimmox::decodeDealListing(bytes);
    const auto full = glimmox::detail::fullDealFromJson(bytes, form);
    if (fast.has_value() != full.has_value()) {
        std::abort();
    }
    if (!full) {
        if (fast.error() != full.error()) {
            std::abort();
        }
        return;
    }
    if (!(*fast == *full) || fast->id != full->id || fast->createdDate != full->createdDate ||
        fast->modifiedDate != full->modifiedDate || fast->filePath != full->filePath ||
        !sameBits(fast->purchasePrice, full->purchasePrice) ||
        !sameBits(fast->downPayment, full->downPayment) ||
        !sameBits(fast->loanAmount, full->loanAmount) ||
        !sameBits(fast->interestRate, full->interestRate) ||
        !sameBits(fast->monthlyRent, full->monthlyRent) ||
        !sameBits(fast->vacancy, full->vacancy) || !sameBits(fast->expenses, full->expenses) ||
        !sameBits(fast->appreciation, full->appreciation)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    expectSameReading(bytes, glimmox::DealForm::file);
    expectSameReading(bytes, glimmox::DealForm::listing);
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
