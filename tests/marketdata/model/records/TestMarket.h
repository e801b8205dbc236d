#pragma once

#include "marketdata/model/records/StockMarket.h"

#include <algorithm>
#include <cstdint>

namespace kq::test {

// A market with a settable day and clock: the day never goes back, and the clock goes back only when a new
// day begins.
class TestMarket : public StockMarket {
public:
    TestMarket(int32_t date, int32_t time) : m_date(date), m_time(time) {}

    int32_t date() const override { return m_date; }
    int32_t time() const override { return m_time; }
    bool setToday(int32_t day) override {
        const bool newDay = m_date != 0 && day != 0 && m_date < day;
        m_date = std::max(m_date, day);
        return newDay;
    }
    bool setToday(int32_t day, int32_t time) override {
        m_time = m_date >= day ? std::max(m_time, time) : time;
        return setToday(day);
    }

    int32_t m_date;
    int32_t m_time;
};

}  // namespace kq::test
