// The local broker's past week: a few filled and cancelled orders per account and day, with their fills, so
// that the terminal's history lists show rows from the first run on.
#include "localmarket/BrokerBook.h"

#include "localmarket/BrokerMoney.h"

#include <fmt/format.h>

#include <chrono>

namespace kq::localmarket {

namespace {

// The China date `days` before today, yyyy/MM/dd.
std::string chinaDateBefore(int days) {
    // The clock counts in UTC, so eight hours are added before the time is floored to a whole day.
    // At 17:00 UTC on the 1st it is already 01:00 on the 2nd in China, and the 2nd is the date
    // given.
    const auto now = std::chrono::system_clock::now() + std::chrono::hours(8);
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(now) -
                                           std::chrono::days(days)};
    return fmt::format("{:04}/{:02}/{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

}  // namespace

// Rows go straight into m_orders and m_fills, and no cash or position is changed for them. The
// accounts must be in m_accounts before this runs, since an account missing there gets no past.
void BrokerBook::seedPastWeek() {
    const auto securities = m_universe.ofExchange(SecurityUniverse::Exchange::HongKong);
    if (securities.size() < 6) {
        return;
    }
    for (const auto& [accountId, account] : m_accounts) {
        for (int days = 6; days >= 1; --days) {
            const std::string date = chinaDateBefore(days);
            for (int n = 0; n < 2; ++n) {
                // Neighbouring days overlap by one security: day 6 takes entries 0 and 1, day 5
                // takes 5 and 0. The remainder stays below six, which is why fewer securities end
                // the seeding above.
                const auto* security = securities[static_cast<size_t>((days + n) % 6)];
                Order order;
                order.orderId = std::to_string(m_nextOrder++);
                order.account = accountId;
                // The security's index in the whole universe, which the book's orders carry, and
                // not its place in the Hong Kong list.
                order.security = static_cast<size_t>(security - m_universe.securities().data());
                order.marketCode = marketCodeOf(security->exchange);
                order.stockCode = security->bareCode();
                order.currency = currencyOf(security->exchange);
                order.side = n == 0 ? 1 : 2;
                order.price = BrokerMoney::fromPrice(security->previousClose);
                order.quantity = std::max<int64_t>(1, security->lot) * (days + 1);
                order.tradeType = "2";
                order.date = date;
                order.time = fmt::format("{:02}:{:02}:{:02}", 9 + n * 4, 30 + days, 10 * n + days);
                if (n == 0) {
                    // Filled in two parts.
                    const int64_t first = order.quantity / 2 / std::max<int64_t>(1, security->lot) *
                                          std::max<int64_t>(1, security->lot);
                    // The first part is half the order rounded down to whole lots and the second
                    // takes the rest. With a lot of 100, day 6 orders 700 shares: half is 350, so
                    // the parts are 300 and 400.
                    const int64_t parts[] = {first, order.quantity - first};
                    int minute = 0;
                    for (const int64_t part : parts) {
                        if (part <= 0) continue;
                        order.filledQuantity += part;
                        order.filledAmount += part * order.price;
                        order.status = order.filledQuantity == order.quantity ? kFilled : kPartial;
                        Fill fill;
                        fill.tradeId = std::to_string(m_nextTrade++);
                        // The fill keeps the order as it stood at that moment: partly filled in
                        // the first fill, wholly filled in the second.
                        fill.order = order;
                        fill.quantity = part;
                        fill.price = order.price;
                        fill.date = date;
                        fill.time = fmt::format("{:02}:{:02}:{:02}", 10, 5 + days + minute++, days);
                        m_fills.push_back(std::move(fill));
                    }
                    order.status = kFilled;
                } else {
                    order.status = kCancelled;
                }
                m_orders.push_back(std::move(order));
            }
        }
    }
}

}  // namespace kq::localmarket
