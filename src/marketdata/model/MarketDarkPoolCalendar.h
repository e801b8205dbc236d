#pragma once

#include "marketdata/model/DarkPoolCalendar.h"

#include <memory>

namespace kq {

class KQDarkPool;

// A market's own grey-market calendar (read from "Darkpool.ini"), as the sessions and the history engine
// ask it.
class MarketDarkPoolCalendar : public DarkPoolCalendar {
public:
    explicit MarketDarkPoolCalendar(std::shared_ptr<const KQDarkPool> pool);

    bool isDarkPoolToday(std::string_view code, int32_t today) const override;
    VQMinutesTime getOpenTime(std::string_view code) const override;
    int32_t openTime() const override;
    int32_t closeTime() const override;

private:
    const std::shared_ptr<const KQDarkPool> m_pool;
};

}  // namespace kq
