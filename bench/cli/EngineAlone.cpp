// The floor of a stream: the all-metrics calculation alone over the deals of a JSON Lines stream,
// as glimmox analyze --jsonl runs it on each. The deals are read first, untimed; then every deal
// is calculated, in order, for PASSES passes (3 unless given), on the calling thread. Prints the
// deals per second of processor time and of the clock.
//
//   engine_alone STREAM.jsonl [PASSES]
#include "engine/FinancialCalculator.h"
#include "model/DealJson.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

double seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: engine_alone STREAM.jsonl [PASSES]\n", stderr);
        return 2;
    }
    const int passes = argc > 2 ? std::atoi(argv[2]) : 3;
    std::ifstream stream(argv[1]);
    std::vector<glimmox::Deal> deals;
    std::string line;
    while (std::getline(stream, line)) {
        if (auto deal = glimmox::decodeDealListing(line)) {
            deals.push_back(std::move(*deal));
        }
    }
    if (deals.empty() || passes < 1) {
        std::fputs("engine_alone: no deals\n", stderr);
        return 2;
    }
    // Kept, so that no calculation can be left out.
    double sum = 0;
    const double cpuStart = seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wallStart = seconds(CLOCK_MONOTONIC);
    for (int pass = 0; pass < passes; ++pass) {
        for (const glimmox::Deal& deal : deals) {
            const glimmox::CalculationResult result =
                glimmox::FinancialCalculator::calculateAllMetrics(deal);
            sum += result.error() ? 0.0 : result.npv();
        }
    }
    const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    const double wall = seconds(CLOCK_MONOTONIC) - wallStart;
    const double count = double(deals.size()) * passes;
    std::printf("%.0f %.0f %zu %g\n", count / cpu, count / wall, deals.size(), sum);
    return 0;
}
