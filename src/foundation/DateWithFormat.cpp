/*
 * Keeps a map of ready formatters in each thread and builds one on the first request for a pattern
 * and locale. The maps need no lock; the only state threads share is a generation counter, which
 * tells each of them when to empty its own map.
 */
#include "foundation/DateWithFormat.h"

#include "platform/MarketClock.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace kq {

namespace {

// Callers pass a handful of literal patterns; the bound only stops a caller that builds patterns from data
// from growing a thread's cache without end.
constexpr std::size_t kMaxFormattersPerThread = 64;

// A thread cannot reach another's map, so a reset only raises this number and each thread compares
// it with its own copy.
std::atomic<uint64_t> g_generation{0};

struct ThreadFormatters {
    uint64_t generation = 0;
    std::unordered_map<std::string, std::shared_ptr<const DateFormatter>> byKey;
};

}  // namespace

std::shared_ptr<const DateFormatter> DateWithFormat::sharedManager(std::string_view pattern,
                                                                   std::string_view localeId) {
    thread_local ThreadFormatters formatters;
    const uint64_t generation = g_generation.load(std::memory_order_acquire);
    if (formatters.generation != generation) {
        formatters.byKey.clear();
        formatters.generation = generation;
    }
    // The line break keeps locale and pattern apart, as in "zh\nMM/dd", so two different pairs do
    // not run together into one key.
    std::string key(localeId);
    key.push_back('\n');
    key.append(pattern);
    if (const auto found = formatters.byKey.find(key); found != formatters.byKey.end()) {
        return found->second;
    }
    if (formatters.byKey.size() >= kMaxFormattersPerThread) {
        formatters.byKey.clear();
    }
    auto formatter = std::make_shared<DateFormatter>(pattern, MarketClock::kZoneId, localeId);
    formatters.byKey.emplace(std::move(key), formatter);
    return formatter;
}

void DateWithFormat::resetFormatters() {
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace kq
