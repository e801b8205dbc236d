/*
 * Answers grey-market questions by passing each one on to the market's shared KQDarkPool, and
 * builds that adapter for a market on request; a market without a pool gets null instead of an
 * adapter.
 */
#include "marketdata/model/MarketDarkPoolCalendar.h"

#include "marketdata/model/CMarket.h"
#include "marketdata/model/HistoryServices.h"
#include "marketdata/model/records/KQDarkPool.h"

#include <string>
#include <utility>

namespace kq {

// The pool must not be null, since each query dereferences it; darkPoolOfMarket tests for that
// before it builds a calendar.
MarketDarkPoolCalendar::MarketDarkPoolCalendar(std::shared_ptr<const KQDarkPool> pool) : m_pool(std::move(pool)) {}

bool MarketDarkPoolCalendar::isDarkPoolToday(std::string_view code, int32_t today) const {
    return m_pool->isDarkPoolToday(std::string(code), today);
}

VQMinutesTime MarketDarkPoolCalendar::getOpenTime(std::string_view code) const {
    return m_pool->getOpenTime(std::string(code));
}

int32_t MarketDarkPoolCalendar::openTime() const { return m_pool->openTime(); }
int32_t MarketDarkPoolCalendar::closeTime() const { return m_pool->closeTime(); }

std::shared_ptr<const DarkPoolCalendar> HistoryServices::darkPoolOfMarket(const CMarket& market) {
    auto pool = market.darkPool();
    if (!pool) {
        return nullptr;
    }
    return std::make_shared<MarketDarkPoolCalendar>(std::move(pool));
}

}  // namespace kq
