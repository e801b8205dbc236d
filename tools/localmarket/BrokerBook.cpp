/*
 * Keeps simulated broker accounts, with their passwords, cash, positions, orders and fills, and
 * matches the orders against the market's trades. place() checks an order and holds the cash or
 * shares it needs, trade() fires stops and fills what the price reaches, and modify() and cancel()
 * adjust or release the hold. An open buy keeps price times unfilled quantity frozen, an open sell
 * keeps its unfilled shares in pendingSell, and every path must preserve that. Public calls lock
 * m_mutex; position(), findOrder(), reject(), applyFill() and the Locked methods rely on their
 * caller's lock. Prices and amounts are integers in BrokerMoney's unit.
 */
#include "localmarket/BrokerBook.h"

#include "localmarket/BrokerMoney.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace kq::localmarket {

using Exchange = SecurityUniverse::Exchange;

namespace {

// The limit of ten digits keeps std::stoll within range for the callers: the largest value is
// 9999999999.
bool allDigits(const std::string& text) {
    return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Fills up with zeros and does not cut: "700" at width 5 becomes "00700", a longer text comes back
// as it is.
std::string padded(const std::string& digits, size_t width) {
    return digits.size() >= width ? digits : std::string(width - digits.size(), '0') + digits;
}

// Signs, decimals and empty text give no value. "0" does pass, so the callers have to refuse a
// zero quantity themselves.
std::optional<int64_t> parseQuantity(const std::string& text) {
    if (!allDigits(text)) return std::nullopt;
    return std::stoll(text);
}

// The routes of an account that has no trade password until it sets one of its own.
bool apartRoute(BrokerSettings::LoginRoute route) {
    return route == BrokerSettings::LoginRoute::SetPassword ||
           route == BrokerSettings::LoginRoute::NoTradePassword;
}

}  // namespace

BrokerBook::BrokerBook(const SecurityUniverse& universe, const BrokerSettings& settings) : m_universe(universe) {
    for (const auto& [id, route] : settings.bookAccounts()) {
        Account account;
        account.password = settings.password;
        account.route = route;
        // Accounts on the apart routes start with an empty trade password, which
        // checkTradePassword() refuses to match with anything.
        if (!apartRoute(route)) account.tradePassword = settings.password;
        for (const auto& [currency, amount] : settings.cash) account.cash[currency] = Cash{currency, amount, 0};
        // A few positions to sell from the start: three in Hong Kong, two in the US, at their previous close.
        const auto seed = [&](Exchange exchange, std::initializer_list<int64_t> lots) {
            // The lots go to the exchange's first securities in the universe's order; with fewer
            // securities than lots, the remaining lots are dropped.
            const auto securities = universe.ofExchange(exchange);
            size_t i = 0;
            for (const int64_t lots_ : lots) {
                if (i >= securities.size()) break;
                const auto* security = securities[i++];
                const size_t index = static_cast<size_t>(security - universe.securities().data());
                Position& held = position(account, index);
                // Lots become shares: 4 lots of 100 are 400. A lot size of 0 counts as 1, so the
                // position is not empty.
                held.quantity = lots_ * std::max<int64_t>(1, security->lot);
                // cost is the total paid for the whole position, not a price per share;
                // applyFill() relies on that.
                held.cost = BrokerMoney::fromPrice(security->previousClose) * held.quantity;
            }
        };
        seed(Exchange::HongKong, {4, 10, 2});
        seed(Exchange::US, {100, 50});
        m_accounts.emplace(id, std::move(account));
    }
    // Comes after the loop, when all accounts and their starting positions exist.
    seedPastWeek();
}

// security() accepts HKG, USA, SHA and SZA back, so the code stored with an order on those markets
// can be used to look the security up again.
std::string BrokerBook::marketCodeOf(Exchange exchange) {
    switch (exchange) {
    case Exchange::HongKong: return "HKG";
    case Exchange::US: return "USA";
    case Exchange::Shanghai: return "SHA";
    case Exchange::Shenzhen: return "SZA";
    case Exchange::Taiwan:
        return "TWN";
    }
    return {};
}

std::string BrokerBook::currencyOf(Exchange exchange) {
    switch (exchange) {
    case Exchange::HongKong: return "HKD";
    case Exchange::US: return "USD";
    default: return "CNY";
    }
}

// finalState() checks whether a name begins with 已, so a change of wording here shows in the
// refusals of modify() and cancel().
const char* BrokerBook::statusName(int status) {
    switch (status) {
    case kRejected: return "拒绝";
    case kQueued: return "已挂牌";
    case kPartial: return "部分成交";
    case kFilled: return "已成交";
    case kCancelled: return "取消";
    case kWaitingTrigger:
        return "等待触发";
    default: return "未知";
    }
}

namespace {

// "已成交", "已取消": the state an order is in, said once.
std::string finalState(int status) {
    const std::string name = BrokerBook::statusName(status);
    return name.starts_with("已") ? name : "已" + name;
}

}  // namespace

// Each text is worded to follow "The order is", the sentence in which modify() and cancel() use
// it.
const char* BrokerBook::statusNameInEnglish(int status) {
    switch (status) {
    case kRejected:
        return "rejected";
    case kQueued:
        return "queued";
    case kPartial:
        return "partly filled";
    case kFilled:
        return "filled";
    case kCancelled:
        return "cancelled";
    case kWaitingTrigger:
        return "waiting for its trigger";
    default:
        return "in an unknown state";
    }
}

namespace {
// The clock belongs to the whole process, not to one book, so it has a lock of its own instead of
// m_mutex.
std::mutex g_clockMutex;
BrokerBook::WallClock g_clock;  // guarded by g_clockMutex
}  // namespace

// Setting an empty function brings the system clock back.
void BrokerBook::setClock(WallClock clock) {
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
}

std::pair<std::string, std::string> BrokerBook::chinaNow() {
    std::chrono::system_clock::time_point wall;
    {
        std::lock_guard lock(g_clockMutex);
        // The clock is called with g_clockMutex held, so it must not call setClock() or chinaNow()
        // itself.
        wall = g_clock ? g_clock() : std::chrono::system_clock::now();
    }
    // The time is moved eight hours ahead and then read as UTC, which gives China's time without
    // any time-zone data: 17:30 UTC becomes 01:30 of the next day, and the date moves with it.
    const auto now = wall + std::chrono::hours(8);
    const std::time_t time = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&time, &utc);
    return {fmt::format("{:04}/{:02}/{:02}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday),
            fmt::format("{:02}:{:02}:{:02}", utc.tm_hour, utc.tm_min, utc.tm_sec)};
}

// Turns a market and stock code as a request writes them into the security's index, the same index
// that positions, orders and trade() use. It reads the universe alone and takes no lock, so
// place() can call it while holding m_mutex.
std::optional<size_t> BrokerBook::security(const std::string& marketCode, const std::string& stockCode) const {
    std::string code;
    if (marketCode == "HKG" && allDigits(stockCode)) {
        // Going through a number drops surplus zeros before padding, so "700", "00700" and
        // "0000700" all become E00700.
        code = "E" + padded(std::to_string(std::stoll(stockCode)), 5);
    } else if (marketCode == "USA" && !stockCode.empty()) {
        code = "N" + stockCode;
        // Lower-case symbols are accepted: "aapl" becomes NAAPL.
        std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    } else if ((marketCode == "SHA" || marketCode == "MAMK") && allDigits(stockCode)) {
        code = "B" + padded(stockCode, 6);
    } else if ((marketCode == "SZA" || marketCode == "SZMK") && allDigits(stockCode)) {
        code = "A" + padded(stockCode, 6);
    } else if (marketCode == "CN" && allDigits(stockCode)) {
        // CN does not name the exchange, so the first digit as written decides: "600519" becomes
        // B600519, "1" becomes A000001.
        code = (stockCode.starts_with("6") ? "B" : "A") + padded(stockCode, 6);
    } else {
        return std::nullopt;
    }
    const auto* found = m_universe.find(code);
    if (!found) return std::nullopt;
    return static_cast<size_t>(found - m_universe.securities().data());
}

bool BrokerBook::hasAccount(const std::string& account) const {
    std::lock_guard lock(m_mutex);
    return m_accounts.contains(account);
}

// No value means the account does not exist.
std::optional<BrokerSettings::LoginRoute> BrokerBook::route(const std::string& account) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_accounts.find(account);
    if (it == m_accounts.end()) return std::nullopt;
    return it->second.route;
}

// Compares the login password alone; the trade password has its own check.
bool BrokerBook::checkPassword(const std::string& account, const std::string& password) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_accounts.find(account);
    return it != m_accounts.end() && it->second.password == password;
}

// The test for an empty trade password matters: without it, an account that has not set one would
// accept an empty text.
bool BrokerBook::checkTradePassword(const std::string& account, const std::string& password) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_accounts.find(account);
    return it != m_accounts.end() && !it->second.tradePassword.empty() &&
           it->second.tradePassword == password;
}

// Takes either of the two passwords, and the trade password only once it is set.
bool BrokerBook::checkRequestPassword(const std::string& account, const std::string& password) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_accounts.find(account);
    if (it == m_accounts.end()) return false;
    const Account& held = it->second;
    return held.password == password || (!held.tradePassword.empty() && held.tradePassword == password);
}

// Goes by the route, which setting a password does not change, so the answer stays the same after
// the password step.
bool BrokerBook::keepsTradePasswordApart(const std::string& account) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_accounts.find(account);
    return it != m_accounts.end() && apartRoute(it->second.route);
}

// True until changePassword() or resetPassword() marks the step done. NoTradePassword is not among
// these routes: such an account has no trade password, yet is not held up for one.
bool BrokerBook::needsPasswordStep(const std::string& account) const {
    using Route = BrokerSettings::LoginRoute;
    std::lock_guard lock(m_mutex);
    const auto it = m_accounts.find(account);
    if (it == m_accounts.end() || it->second.passwordStepDone) return false;
    const Route route = it->second.route;
    return route == Route::ForcedChange || route == Route::SetPassword || route == Route::Expiring;
}

// Worked out from the route and the finished step, not from the stored password. The constructor
// leaves the password empty on just the two routes named here, and both ways of setting one mark
// the step done.
bool BrokerBook::hasTradePassword(const std::string& account) const {
    using Route = BrokerSettings::LoginRoute;
    std::lock_guard lock(m_mutex);
    const auto it = m_accounts.find(account);
    if (it == m_accounts.end()) return false;
    const Route route = it->second.route;
    return it->second.passwordStepDone || (route != Route::SetPassword && route != Route::NoTradePassword);
}

bool BrokerBook::changePassword(const std::string& account, const std::string& old,
                                const std::string& newPassword, BrokerWords* error) {
    std::lock_guard lock(m_mutex);
    const auto it = m_accounts.find(account);
    if (it == m_accounts.end()) {
        *error = {"账户不存在", "No such account"};
        return false;
    }
    Account& held = it->second;
    const bool apart = apartRoute(held.route);
    // The first password of an apart account has no predecessor, so the old one is not checked
    // then; every later change needs it.
    const bool setting = apart && !held.passwordStepDone;
    if (!setting && old != held.tradePassword) {
        *error = {"原交易密码错误", "The current trading password is wrong"};
        return false;
    }
    // Lengths are in bytes, so a character outside ASCII counts more than once in UTF-8.
    if (newPassword.size() < 6 || newPassword.size() > 32) {
        *error = {"新密码须为6至32个字符", "The new password must be 6 to 32 characters"};
        return false;
    }
    // A first password cannot fail here: the stored one is still empty, and the length check has
    // ruled out an empty new one.
    if (newPassword == held.tradePassword) {
        *error = {"新密码不能与原密码相同", "The new password must differ from the current one"};
        return false;
    }
    held.tradePassword = newPassword;
    // Other accounts use one password for login and trading, so both are changed together; an
    // apart account keeps its login password.
    if (!apart) held.password = newPassword;
    held.passwordStepDone = true;
    recordLocked(account);
    return true;
}

// Returns the account's position in a security, creating an empty one if there is none, and fills
// in its codes and currency from the universe each time. Quantities and cost are left alone. The
// index must be valid in the universe's list.
BrokerBook::Position& BrokerBook::position(Account& account, size_t index) {
    auto& held = account.positions[index];
    const auto& security = m_universe.securities()[index];
    held.security = index;
    held.marketCode = marketCodeOf(security.exchange);
    held.stockCode = security.bareCode();
    held.currency = currencyOf(security.exchange);
    return held;
}

// Called before any cash or shares are held, so there is nothing to release and frozen is set to
// 0. The number comes from the same counter as accepted orders, and the returned Change lets the
// caller report the refused order like any other.
BrokerBook::Outcome BrokerBook::reject(Account&, const std::string& accountId, Order order,
                                       BrokerWords error) {
    // A refused order is kept in the day's list under its own state, as the back offices do.
    order.orderId = std::to_string(m_nextOrder++);
    order.account = accountId;
    order.status = kRejected;
    order.frozen = 0;
    m_orders.push_back(order);
    recordLocked(accountId, &order);
    return Outcome{false, std::move(error), Change{accountId, order, std::nullopt}};
}

// Refuses in two ways. Input that cannot be made into an order (account, side, security, price,
// quantity, stop price) is answered with an error and leaves no trace; a complete order that fails
// on lot size, cash or shares goes through reject() and is listed. Nothing is held until the
// checks have passed.
BrokerBook::Outcome BrokerBook::place(const std::string& accountId, const std::string& marketCode,
                                      const std::string& stockCode, const std::string& sideText,
                                      const std::string& priceText, const std::string& quantityText,
                                      const std::string& tradeType, const std::string& stopPriceText) {
    std::lock_guard lock(m_mutex);
    const auto found = m_accounts.find(accountId);
    if (found == m_accounts.end()) return Outcome{false, {"账户不存在", "No such account"}, std::nullopt};
    Account& account = found->second;
    if (sideText != "1" && sideText != "2")
        return Outcome{false, {"买卖方向无效：" + sideText, "Not a valid side: " + sideText}, std::nullopt};
    std::optional<size_t> index;
    {
        // security() takes no lock of its own.
        index = security(marketCode, stockCode);
    }
    if (!index) {
        return Outcome{false,
                       {"找不到证券 " + marketCode + " " + stockCode,
                        "No such security: " + marketCode + " " + stockCode},
                       std::nullopt};
    }
    const bool unpriced = isUnpriced(tradeType);
    // An order without a price holds and fills at the market's price, whatever the link wrote there.
    const auto price =
        unpriced ? std::optional<int64_t>(lastPriceLocked(*index)) : BrokerMoney::parse(priceText);
    // The caps on price and quantity also bound the 64-bit product of the two that is taken
    // further down.
    if (!price || *price <= 0 || *price > kMaxPrice)
        return Outcome{false, {"价格无效：" + priceText, "Not a valid price: " + priceText}, std::nullopt};
    const auto quantity = parseQuantity(quantityText);
    if (!quantity || *quantity <= 0 || *quantity > kMaxQuantity) {
        return Outcome{
            false, {"数量无效：" + quantityText, "Not a valid quantity: " + quantityText}, std::nullopt};
    }
    const bool stopLoss = tradeType == kStopLossType;
    // Other order types get a stop price of 0 and their stop text is not looked at, so nonsense
    // there does not refuse them.
    const auto stopPrice = stopLoss ? BrokerMoney::parse(stopPriceText) : std::optional<int64_t>(0);
    if (!stopPrice || (stopLoss && (*stopPrice <= 0 || *stopPrice > kMaxPrice))) {
        return Outcome{false,
                       {"止损价无效：" + stopPriceText, "Not a valid stop price: " + stopPriceText},
                       std::nullopt};
    }

    // From here on the name means the listed stock and hides the member function security() used
    // above.
    const auto& security = m_universe.securities()[*index];
    Order order;
    order.account = accountId;
    order.security = *index;
    order.marketCode = marketCodeOf(security.exchange);
    order.stockCode = security.bareCode();
    order.currency = currencyOf(security.exchange);
    order.side = sideText == "1" ? 1 : 2;
    order.price = *price;
    order.quantity = *quantity;
    // An order sent without a type is a limit order.
    order.tradeType = tradeType.empty() ? kLimitType : tradeType;
    order.stopPrice = *stopPrice;
    // A stop-loss order is set aside until trade() sees its stop price reached; the second pass
    // there skips it while it has this status.
    if (stopLoss) order.status = kWaitingTrigger;
    std::tie(order.date, order.time) = chinaNow();

    // The minimum of 1 keeps the remainder below from dividing by zero.
    const int64_t lot = std::max<int64_t>(1, security.lot);
    if (*quantity % lot != 0) {
        return reject(
            account, accountId, order,
            {fmt::format("数量须为每手股数的整数倍：{} 每手 {} 股，委托 {} 股", security.code.substr(1), lot,
                         *quantity),
             fmt::format("The quantity must be whole lots: {} trades in lots of {} shares, the order is "
                         "for {} shares",
                         security.code.substr(1), lot, *quantity)});
    }
    if (order.side == 1) {
        auto& cash = account.cash[order.currency];
        cash.currency = order.currency;
        // The whole order is paid for in advance at its own price: 200 shares at 3.50 hold 700.00.
        const int64_t needed = order.price * order.quantity;
        if (needed > cash.available()) {
            return reject(
                account, accountId, order,
                {fmt::format("可用资金不足：需要 {} {}，可用 {} {}", BrokerMoney::format(needed),
                             order.currency, BrokerMoney::format(cash.available()), order.currency),
                 fmt::format("Not enough cash: {} {} needed, {} {} available", BrokerMoney::format(needed),
                             order.currency, BrokerMoney::format(cash.available()), order.currency)});
        }
        // The hold is noted twice, on the order and in the account's cash. The two must move
        // together, since cancel() later releases exactly what the order says.
        order.frozen = needed;
        cash.frozen += needed;
    } else {
        const auto held = account.positions.find(*index);
        // Shares promised to other open sell orders cannot be sold again: of 400 held with 300
        // pending, 100 are left.
        const int64_t sellable = held == account.positions.end() ? 0 : held->second.quantity - held->second.pendingSell;
        if (order.quantity > sellable) {
            return reject(account, accountId, order,
                          {fmt::format("可卖数量不足：委托 {} 股，可卖 {} 股", order.quantity, sellable),
                           fmt::format("Not enough shares to sell: the order is for {}, {} can be sold",
                                       order.quantity, sellable)});
        }
        // The iterator is valid here: without a position sellable is 0, and the quantity, which is
        // above 0, would have been refused.
        held->second.pendingSell += order.quantity;
    }
    order.orderId = std::to_string(m_nextOrder++);
    // A market order does not wait for trade(): it fills in full at once, at the last known price.
    if (order.tradeType == kMarketType) {
        m_orders.push_back(order);
        // The stored order is passed on, not the local one, because the fill changes its status
        // and amounts. fillLocked() also makes the record, so none is made here.
        return Outcome{true, {}, fillLocked(m_orders.back(), order.quantity, order.price)};
    }
    m_orders.push_back(order);
    recordLocked(accountId, &order);
    return Outcome{true, {}, Change{accountId, order, std::nullopt}};
}

// Both number and account must match, so one account cannot reach another's order. The pointer
// leads into m_orders and must not be kept beyond the caller's lock.
BrokerBook::Order* BrokerBook::findOrder(const std::string& account, const std::string& orderId) {
    for (auto& order : m_orders) {
        if (order.orderId == orderId && order.account == account) return &order;
    }
    return nullptr;
}

// All checks come before the first change, so a refused modification leaves the order and its hold
// as they were. Unlike place(), a refusal adds nothing to the order list.
BrokerBook::Outcome BrokerBook::modify(const std::string& accountId, const std::string& orderId,
                                       const std::string& priceText, const std::string& quantityText) {
    std::lock_guard lock(m_mutex);
    Order* order = findOrder(accountId, orderId);
    if (!order) return Outcome{false, {"找不到订单 " + orderId, "No such order: " + orderId}, std::nullopt};
    if (!order->open()) {
        return Outcome{
            false,
            {"订单" + finalState(order->status) + "，不能改单",
             "The order is " + std::string(statusNameInEnglish(order->status)) + " and cannot be modified"},
            std::nullopt};
    }
    Account& account = m_accounts.at(accountId);
    // An auction order keeps its hold at the market's price: a price sent with its change means nothing.
    const auto price =
        isUnpriced(order->tradeType) ? std::optional<int64_t>(order->price) : BrokerMoney::parse(priceText);
    if (!price || *price <= 0 || *price > kMaxPrice)
        return Outcome{false, {"价格无效：" + priceText, "Not a valid price: " + priceText}, std::nullopt};
    const auto quantity = parseQuantity(quantityText);
    // Zero is not caught here but by the comparison with the filled quantity below, which is at
    // least 0.
    if (!quantity || *quantity > kMaxQuantity)
        return Outcome{
            false, {"数量无效：" + quantityText, "Not a valid quantity: " + quantityText}, std::nullopt};
    const int64_t lot = std::max<int64_t>(1, m_universe.securities()[order->security].lot);
    if (*quantity % lot != 0) {
        return Outcome{false,
                       {fmt::format("数量须为每手股数({})的整数倍", lot),
                        fmt::format("The quantity must be whole lots of {} shares", lot)},
                       std::nullopt};
    }
    if (*quantity <= order->filledQuantity) {
        return Outcome{
            false,
            {fmt::format("数量须大于已成交数量 {}", order->filledQuantity),
             fmt::format("The quantity must be more than the {} shares filled", order->filledQuantity)},
            std::nullopt};
    }
    // The new quantity is the order's total, filled shares included: a total of 500 with 200
    // filled leaves 300 to hold for.
    const int64_t rest = *quantity - order->filledQuantity;
    if (order->side == 1) {
        auto& cash = account.cash[order->currency];
        const int64_t needed = *price * rest;
        // Only the difference must be available: with 1000.00 frozen and 1200.00 needed, 200.00
        // more. A cheaper order gives a negative difference, and the surplus is released below.
        if (needed - order->frozen > cash.available()) {
            // The order's present hold is counted as available in the message, because the new
            // hold would replace it.
            const std::string available = BrokerMoney::format(cash.available() + order->frozen);
            return Outcome{
                false,
                {fmt::format("可用资金不足：需要 {} {}，可用 {} {}", BrokerMoney::format(needed),
                             order->currency, available, order->currency),
                 fmt::format("Not enough cash: {} {} needed, {} {} available", BrokerMoney::format(needed),
                             order->currency, available, order->currency)},
                std::nullopt};
        }
        cash.frozen += needed - order->frozen;
        order->frozen = needed;
    } else {
        auto& held = account.positions.at(order->security);
        const int64_t oldRest = order->quantity - order->filledQuantity;
        // With 400 shares held and 300 pending in this order, raising it to 500 asks for 200 more
        // while 100 are free. It is refused, and the message names 100 + 300 = 400 as sellable.
        if (rest - oldRest > held.quantity - held.pendingSell) {
            const int64_t sellable = held.quantity - held.pendingSell + oldRest;
            return Outcome{false,
                           {fmt::format("可卖数量不足：可卖 {} 股", sellable),
                            fmt::format("Not enough shares to sell: {} can be sold", sellable)},
                           std::nullopt};
        }
        held.pendingSell += rest - oldRest;
    }
    // The order is changed where it stands in m_orders, so it keeps its place in the queue. Its
    // status and stop price stay too: a stop-loss still waits for its trigger.
    order->price = *price;
    order->quantity = *quantity;
    recordLocked(accountId, order);
    return Outcome{true, {}, Change{accountId, *order, std::nullopt}};
}

// Cancels what is still unfilled; shares already traded, with their cash, stay as they are.
BrokerBook::Outcome BrokerBook::cancel(const std::string& accountId, const std::string& orderId) {
    std::lock_guard lock(m_mutex);
    Order* order = findOrder(accountId, orderId);
    if (!order) return Outcome{false, {"找不到订单 " + orderId, "No such order: " + orderId}, std::nullopt};
    if (!order->open()) {
        return Outcome{
            false,
            {"订单" + finalState(order->status) + "，不能撤单",
             "The order is " + std::string(statusNameInEnglish(order->status)) + " and cannot be cancelled"},
            std::nullopt};
    }
    Account& account = m_accounts.at(accountId);
    if (order->side == 1) {
        // Fills have already reduced the order's frozen amount, so what remains is exactly the
        // hold of the unfilled part.
        account.cash[order->currency].frozen -= order->frozen;
        order->frozen = 0;
    } else {
        account.positions.at(order->security).pendingSell -= order->quantity - order->filledQuantity;
    }
    order->status = kCancelled;
    recordLocked(accountId, order);
    return Outcome{true, {}, Change{accountId, *order, std::nullopt}};
}

// Moves cash and shares for one fill and brings the order up to date. The quantity must not exceed
// the order's unfilled rest, or the holds would fall below what the other open orders need.
void BrokerBook::applyFill(Account& account, Order& order, int64_t quantity, int64_t price) {
    const int64_t amount = price * quantity;
    auto& cash = account.cash[order.currency];
    cash.currency = order.currency;
    Position& held = position(account, order.security);
    if (order.side == 1) {
        // The hold was taken at the order's price, which an auction order's fill need not meet.
        const int64_t reserved = order.price * quantity;
        // Paid at the fill's price, released at the order's: 100 shares bought at 5.05 under a
        // limit of 5.10 take 505.00 from the balance and 510.00 from the frozen cash.
        cash.balance -= amount;
        cash.frozen -= reserved;
        order.frozen -= reserved;
        held.quantity += quantity;
        held.cost += amount;
        held.todayBuy += quantity;
    } else {
        cash.balance += amount;
        // Removes the sold shares at average cost and must run before the quantity changes. A cost
        // of 2000 for 400 shares loses 2000 / 400 * 100 = 500 when 100 are sold. The integer
        // division comes first, so a remainder stays in the cost.
        held.cost -= held.quantity ? held.cost / held.quantity * quantity : 0;
        held.quantity -= quantity;
        held.pendingSell -= quantity;
        held.todaySell += quantity;
    }
    // Erasing ends the life of the reference held, so nothing after this line may use it. The
    // day's bought and sold counts go with the position.
    if (held.quantity == 0 && held.pendingSell == 0) account.positions.erase(order.security);
    order.filledQuantity += quantity;
    order.filledAmount += amount;
    order.status = order.filledQuantity == order.quantity ? kFilled : kPartial;
}

// Takes one trade of the market and works in two passes: first it releases the stops the price has
// reached, then it fills open orders from the trade's shares. A stop released by this trade can
// therefore fill on the same trade.
std::vector<BrokerBook::Change> BrokerBook::trade(size_t security, double price, int64_t shares) {
    std::lock_guard lock(m_mutex);
    const int64_t traded = BrokerMoney::fromPrice(price);
    // Noted even when no order matches, since market and auction orders take their price from it.
    m_lastPrices[security] = traded;
    std::vector<Change> changes;
    for (auto& order : m_orders) {
        if (order.security != security || order.status != kWaitingTrigger) continue;
        // A buy stop fires at or above its price, a sell stop at or below: a sell stop at 4.90
        // fires on a trade at 4.88.
        const bool reached = order.side == 1 ? traded >= order.stopPrice : traded <= order.stopPrice;
        if (!reached) continue;
        // Triggered: from now on a limit order at its own price, in the queue in its place.
        order.tradeType = kLimitType;
        order.status = kQueued;
        recordLocked(order.account, &order);
        changes.push_back(Change{order.account, order, std::nullopt});
    }
    // All orders share the trade's volume, so together they fill no more shares than were traded.
    // They are served in the order they were placed; a better price gives no precedence.
    int64_t left = shares;
    for (auto& order : m_orders) {
        if (left <= 0) break;
        if (order.security != security || !order.open() || order.status == kWaitingTrigger) continue;
        const bool auction = order.tradeType == kAuctionType;
        // An auction order takes any price; a limit order needs the market at its limit or better.
        const bool through = auction || (order.side == 1 ? traded <= order.price : traded >= order.price);
        if (!through) continue;
        const int64_t lot = std::max<int64_t>(1, m_universe.securities()[security].lot);
        // Fills come in whole lots: with 250 shares left and a lot of 100, at most 200 are filled.
        // A remainder smaller than a lot fills nothing.
        const int64_t quantity = std::min(order.quantity - order.filledQuantity, left / lot * lot);
        if (quantity <= 0) continue;
        left -= quantity;
        // A limit the market has passed fills at the market's price, never at a worse one: a sell at 5.05
        // against a trade at 5.11 is sold at 5.11.
        const int64_t price =
            auction ? traded
                    : (order.side == 1 ? std::min(traded, order.price) : std::max(traded, order.price));
        // An order released and filled by the same trade appears twice in the list, first as
        // queued, then with its fill.
        changes.push_back(fillLocked(order, quantity, price));
    }
    return changes;
}

BrokerBook::Change BrokerBook::fillLocked(Order& order, int64_t quantity, int64_t price) {
    // Must run first, so that the fill, the record and the returned Change show the order with its
    // new filled quantity and status.
    applyFill(m_accounts.at(order.account), order, quantity, price);
    Fill fill{std::to_string(m_nextTrade++), order, quantity, price};
    std::tie(fill.date, fill.time) = chinaNow();
    m_fills.push_back(fill);
    recordLocked(order.account, &order, &fill);
    return Change{order.account, order, fill};
}

// Lists the account's orders as they were placed, refused and cancelled ones included; an unknown
// account gives an empty list.
std::vector<BrokerBook::Order> BrokerBook::orders(const std::string& account) const {
    std::lock_guard lock(m_mutex);
    std::vector<Order> list;
    for (const auto& order : m_orders) {
        if (order.account == account) list.push_back(order);
    }
    return list;
}

std::vector<BrokerBook::Fill> BrokerBook::fills(const std::string& account) const {
    std::lock_guard lock(m_mutex);
    std::vector<Fill> list;
    for (const auto& fill : m_fills) {
        if (fill.order.account == account) list.push_back(fill);
    }
    return list;
}

std::vector<BrokerBook::Position> BrokerBook::positions(const std::string& account) const {
    std::lock_guard lock(m_mutex);
    std::vector<Position> list;
    const auto it = m_accounts.find(account);
    if (it == m_accounts.end()) return list;
    for (const auto& [index, held] : it->second.positions) list.push_back(held);
    return list;
}

// Sets login and trade password alike without asking for the old one, also for an account that
// otherwise keeps them apart, and ends any pending password step.
bool BrokerBook::resetPassword(const std::string& account, const std::string& newPassword,
                               std::string* error) {
    std::lock_guard lock(m_mutex);
    const auto it = m_accounts.find(account);
    if (it == m_accounts.end() || newPassword.size() < 6 || newPassword.size() > 32) {
        *error = it == m_accounts.end() ? "账户不存在" : "新密码须为6至32个字符";
        return false;
    }
    it->second.password = newPassword;
    it->second.tradePassword = newPassword;
    it->second.passwordStepDone = true;
    recordLocked(account);
    return true;
}

// A positive delta freezes cash, a negative one releases it. It changes the same frozen total the
// buy orders use, so a caller must release no more than it held itself.
bool BrokerBook::holdCash(const std::string& account, const std::string& currency, int64_t delta,
                          BrokerWords* error) {
    std::lock_guard lock(m_mutex);
    const auto it = m_accounts.find(account);
    if (it == m_accounts.end()) {
        *error = {"账户不存在", "No such account"};
        return false;
    }
    auto& cash = it->second.cash[currency];
    cash.currency = currency;
    // Refuses to freeze more than is available and to release more than is frozen, so the frozen
    // total cannot drop below zero here.
    if (delta > cash.available() || cash.frozen + delta < 0) {
        const std::string available = currency + " " + BrokerMoney::format(cash.available());
        *error = {"可用资金不足：" + available, "Not enough cash: " + available + " available"};
        return false;
    }
    cash.frozen += delta;
    recordLocked(account);
    return true;
}

std::vector<BrokerBook::Cash> BrokerBook::cash(const std::string& account) const {
    std::lock_guard lock(m_mutex);
    std::vector<Cash> list;
    const auto it = m_accounts.find(account);
    if (it == m_accounts.end()) return list;
    for (const auto& [currency, held] : it->second.cash) list.push_back(held);
    // A Hong Kong broker's base currency leads: the terminal shows the first row's figures.
    std::stable_partition(list.begin(), list.end(),
                          [](const Cash& held) { return held.currency == kBaseCurrency; });
    return list;
}

// Takes the lock itself; code that already holds m_mutex, such as place(), has to call
// lastPriceLocked() instead.
int64_t BrokerBook::lastPrice(size_t security) const {
    std::lock_guard lock(m_mutex);
    return lastPriceLocked(security);
}

// Until trade() has seen the security, its previous close is the price, so a market order can fill
// before the first trade.
int64_t BrokerBook::lastPriceLocked(size_t security) const {
    const auto it = m_lastPrices.find(security);
    if (it != m_lastPrices.end()) return it->second;
    return BrokerMoney::fromPrice(m_universe.securities()[security].previousClose);
}

}  // namespace kq::localmarket
