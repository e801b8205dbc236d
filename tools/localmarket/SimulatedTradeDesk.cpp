/*
 * Runs a simulated broker over a trade-server peer: orders fill at once, in full and at their own
 * price, against accounts kept in memory and in a JSON file. Requests enter through answer, which
 * handles login, checks the session's token and hands the rest to accountRequest. The accounts,
 * sessions and next order number are shared between requests under m_mutex, and both login and a
 * filled order save the accounts before the reply goes out. Cash is in renminbi, while prices and
 * holding costs stay in the security's currency. Call start before serving; it loads the file
 * first.
 */
#include "localmarket/SimulatedTradeDesk.h"

#include "localmarket/BrokerBook.h"
#include "localmarket/BrokerDocuments.h"
#include "localmarket/BrokerMoney.h"
#include "localmarket/BrokerWords.h"
#include "platform/AtomicFile.h"
#include "platform/Crypto.h"
#include "platform/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace kq::localmarket {

using Element = peers::TradeXmlElement;
using Exchange = SecurityUniverse::Exchange;

namespace {

// The ids the terminal sends: a simulated-trading id (type 0) or the user's session (type 5).
bool acceptableSimulatedId(const std::string& id, const std::string& type) {
    // An empty type passes as well as the two known ones. The id must be 1 to 128 printable ASCII
    // characters without a space, as it becomes the account's key in the map and in the saved
    // file; a name in Chinese characters is refused.
    return !id.empty() && id.size() <= 128 && (type.empty() || type == "0" || type == "5") &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
}

std::string simulatedToken() {
    const auto random = Crypto::randomBytes(16);
    std::string text;
    // Two digits for each byte, with a leading zero where needed (10 becomes "0a"), so 16 bytes
    // make 32 characters.
    for (const uint8_t byte : random.value_or(Bytes(16, 0)))
        text += fmt::format("{:02x}", byte);
    return text;
}

// True for 1 to 9 decimal digits with no sign, point or space. The length limit is what lets the
// callers use std::stoll without an exception or overflow: the largest value is 999999999. "0"
// passes, so a caller that needs a positive number checks that itself.
bool simulatedDigits(const std::string& text) {
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Pads on the left with zeros: "700" at width 5 gives "00700". Text already as long as the width,
// or longer, comes back unchanged and is never cut.
std::string simulatedPadded(const std::string& digits, size_t width) {
    return digits.size() >= width ? digits : std::string(width - digits.size(), '0') + digits;
}

// Renminbi per unit of the currency: the account holds renminbi only.
double rmbPer(const std::string& currency) {
    if (currency == "HKD") return SecurityUniverse::kRMBPerHKD;
    // Dollars go through the Hong Kong rate, so the three currencies agree with each other. Any
    // currency other than these two, CNY included, counts one for one.
    if (currency == "USD") return SimulatedTradeDesk::kHkdPerUsd * SecurityUniverse::kRMBPerHKD;
    return 1.0;
}

// Converts a money amount, an integer count of ten-thousandths, to renminbi and drops the
// fraction: 1.0001 HKD is 10001, times 0.9213 is 9213.9213, kept as 9213 (0.9213 renminbi).
int64_t inAccountCurrency(int64_t amount, const std::string& currency) {
    return static_cast<int64_t>(static_cast<double>(amount) * rmbPer(currency));
}

}  // namespace

SimulatedTradeDesk::SimulatedTradeDesk(const SecurityUniverse& universe, const BrokerSettings& broker,
                                       std::string keyFile, std::filesystem::path dataDir)
    : m_universe(universe), m_password(broker.simulatedPassword), m_dataDir(std::move(dataDir)) {
    peers::TradeServerPeer::Settings link;
    link.heartbeatPeriod = std::chrono::seconds(broker.heartbeatSeconds);
    // The terminal knows one public key for every trade server: the local broker's.
    link.keyFile = std::move(keyFile);
    // The peer exists from here on but does not listen until start, which first gives it its
    // handlers.
    m_peer = std::make_unique<peers::TradeServerPeer>(link);
}

// The peer's handlers hold this desk's address, so the peer is stopped before the members they use
// are destroyed.
SimulatedTradeDesk::~SimulatedTradeDesk() {
    stop();
}

bool SimulatedTradeDesk::start(std::string* error) {
    // The accounts are loaded before the peer listens, so no login can open a new account over a
    // kept one. If they cannot be read, the desk does not start and the file stays as it was.
    if (!readAccounts(error)) return false;
    m_peer->setRequestHandler(
        [this](SessionId session, const Element& request) { return answer(session, request); });
    // A session ends with its connection: its token is of no use on another one. The account
    // itself stays in m_accounts for the next login.
    m_peer->setCloseHandler([this](SessionId session) {
        std::lock_guard lock(m_mutex);
        m_sessions.erase(session);
    });
    if (!m_peer->start(error)) return false;
    KQ_LOG_INFO("simulated trading ({}) listening on 127.0.0.1:{}", kOrg, m_peer->port());
    return true;
}

void SimulatedTradeDesk::stop() {
    if (m_peer) m_peer->stop();
}

std::string SimulatedTradeDesk::readyText() const {
    return "KQ_LOCALMARKET_SIMULATED_PORT=" + std::to_string(m_peer->port()) + "\n" +
           "KQ_LOCALMARKET_SIMULATED_PASSWORD=" + m_password + "\n";
}

// Login is the one request that needs no session. Each other one must come over a connection that
// has logged in and must carry the token that login gave it; the two failures get different
// messages. Result "1" means done and "0" refused, while a refused login gets "-1".
std::optional<Element> SimulatedTradeDesk::answer(SessionId session, const Element& request) {
    if (request.name == "login") return login(session, request);
    std::string account;
    bool english = false;
    {
        // The lock covers the lookup alone. The account's id and language are copied out because
        // the close handler may erase the session at any time, and because logout and
        // accountRequest lock the same mutex again further down.
        std::lock_guard lock(m_mutex);
        const auto it = m_sessions.find(session);
        if (it == m_sessions.end())
            return brokerReply(
                request, "0",
                BrokerWords{"请先登录模拟交易账户", "Please log in to the simulated-trading account first"}
                    .in(request.childText("language") == "ENG"));
        // From login on, replies use the language chosen there; the request's own language field
        // is read only while there is no session.
        english = it->second.english;
        if (request.childText("session") != it->second.token)
            return brokerReply(
                request, "0",
                BrokerWords{"会话已失效，请重新登录", "The session has expired, please log in again"}.in(
                    english));
        account = it->second.account;
    }
    if (request.name == "logout") {
        std::lock_guard lock(m_mutex);
        m_sessions.erase(session);
        return brokerReply(request, "1", "");
    }
    return accountRequest(account, request, english);
}

// One password serves every account, and an acceptable id not seen before opens a new account
// instead of being refused. A second login over the same connection replaces its session, so the
// earlier token stops working.
Element SimulatedTradeDesk::login(SessionId session, const Element& request) {
    const std::string id = request.childText("user_id");
    const bool english = request.childText("language") == "ENG";
    if (!acceptableSimulatedId(id, extraValue(request, "useridtype")) ||
        request.childText("password") != m_password) {
        KQ_LOG_INFO("simulated trading: login refused");
        return brokerReply(
            request, "-1",
            BrokerWords{"模拟交易账户或密码错误", "Wrong simulated-trading account or password"}.in(english));
    }
    const std::string token = simulatedToken();
    const auto [today, clockTime] = BrokerBook::chinaNow();
    // The reply names the account's login before this one.
    std::string lastLogin;
    {
        std::lock_guard lock(m_mutex);
        auto [opened, fresh] = m_accounts.try_emplace(id);
        if (fresh) opened->second = openedAccount();
        // Read before the next line overwrites it with the present login. An account with no login
        // recorded shows the time that earlierLogin gives for its id.
        lastLogin = opened->second.lastLogin.empty() ? earlierLogin(id, today) : opened->second.lastLogin;
        opened->second.lastLogin = today + " " + clockTime;
        m_sessions[session] = Session{id, token, english};
        saveAccountsLocked();
    }
    Element document = brokerReply(request, "1", "");
    document.add("session", token)
        .add("user_name", english ? "Simulated Trader" : "模拟交易用户")
        .add("account_type", "1")
        .add("default_account", id)
        .add("last_login_time", lastLogin)
        .add("token", simulatedToken());
    return document;
}

// The first group of requests runs without the lock: rates, maxBuy and orderFee read no account,
// and place takes the lock itself, so locking above them would lock the mutex twice in one thread.
// The requests below read the account by reference and keep the lock until their reply is built.
Element SimulatedTradeDesk::accountRequest(const std::string& id, const Element& request, bool english) {
    const std::string& root = request.name;
    if (root == "query_dd") return rates();
    if (root == "max_buy") return maxBuy(request, english);
    if (root == "order_reference") return orderFee(request, english);
    if (root == "place_order") return place(id, request, english);
    if (root == "modify_order" || root == "cancel_order")
        return brokerReply(request, "0",
                           BrokerWords{"模拟交易的委托即时成交，不能改单或撤单",
                                       "Simulated orders fill at once and cannot be modified or cancelled"}
                               .in(english));
    std::lock_guard lock(m_mutex);
    // at cannot miss: login puts the account in the map before it records the session, and no
    // request removes an account.
    const Account& account = m_accounts.at(id);
    if (root == "cash") return cashReply(account);
    if (root == "holding_stock") return holdings(account);
    if (root == "today_order") return orders("today_order_response", account, false);
    if (root == "today_trade") return orders("today_trade_response", account, true);
    if (root == "history_order" || root == "history_trade") {
        Element document = brokerReply(request, "1", "");
        document.add(Element{"records"});
        return document;
    }
    return brokerReply(
        request, "0",
        (english ? "Simulated trading does not offer this service: " : "模拟交易不支持此业务：") + root);
}

// Checks an order, fills it, saves the accounts, then pushes the new order, holdings and cash. The
// checks on the order's form need no account and come before the lock; those on cash and shares
// are made under the same lock as the change, so two orders cannot spend the same money.
Element SimulatedTradeDesk::place(const std::string& id, const Element& request, bool english) {
    const auto refuse = [&](const char* chinese, const char* inEnglish) {
        return brokerReply(request, "0", BrokerWords{chinese, inEnglish}.in(english));
    };
    const auto index = securityOf(request.childText("market_code"), request.childText("stock_code"));
    const auto price = BrokerMoney::parse(request.childText("order_price"));
    const std::string quantityText = request.childText("order_qty");
    const std::string side = request.childText("order_side");
    if (!index || !price || *price <= 0 || !simulatedDigits(quantityText) || (side != "1" && side != "2")) {
        return refuse("委托无效：证券、价格、数量或买卖方向有误",
                      "Order not valid: the security, price, quantity or side is wrong");
    }
    const auto& security = m_universe.securities()[*index];
    const int64_t quantity = std::stoll(quantityText);
    const int64_t lot = std::max<int64_t>(1, security.lot);
    // The zero that simulatedDigits lets through is caught here. With a lot of 100, 200 passes and
    // 150 is refused; a security with no lot set counts as having a lot of 1, so any positive
    // quantity passes.
    if (quantity <= 0 || quantity % lot != 0)
        return refuse("委托数量须为每手股数的整数倍", "The quantity must be a whole number of lots");
    // Comes before the multiplication below: the price limit and the nine digits of the quantity
    // together bound the product.
    if (*price > BrokerBook::kMaxPrice) return refuse("委托价格过高", "The price is too high");
    // The amount moves the renminbi cash, while held.cost further down grows by the unconverted
    // product. Buying 100 shares at 300 HKD adds 30000 to the cost and takes 27639 from the cash.
    const int64_t amount = inAccountCurrency(*price * quantity, currencyOf(security));
    std::vector<Element> pushes;
    SessionId pushTo = 0;
    {
        std::lock_guard lock(m_mutex);
        Account& account = m_accounts.at(id);
        Holding& held = account.holdings[*index];
        if (side == "1") {
            if (amount > account.cash) return refuse("可用资金不足", "Not enough cash available");
            account.cash -= amount;
            held.quantity += quantity;
            held.cost += *price * quantity;
        } else {
            if (quantity > held.quantity) return refuse("可卖数量不足", "Not enough shares to sell");
            // Cost is the whole position's, not per share, so a sale removes the average cost of
            // the shares sold, whatever price they fetch. With 300 shares costing 3000, selling
            // 100 removes 3000 / 300 * 100 = 1000 and leaves 2000. The division comes first and
            // drops its fraction, which stays in the cost of the remaining shares.
            held.cost -= held.quantity ? held.cost / held.quantity * quantity : 0;
            held.quantity -= quantity;
            account.cash += amount;
        }
        // A position sold out leaves the map, so the holdings pushed below no longer list it.
        // After this, held may refer to an erased entry and must not be used.
        if (held.quantity == 0) account.holdings.erase(*index);
        // The date is the one that orders later compares with today's, so both must come from the
        // same China clock.
        const auto [today, now] = BrokerBook::chinaNow();
        const Order order{std::to_string(m_nextOrder++),
                          *index,
                          side == "1" ? 1 : 2,
                          *price,
                          quantity,
                          request.childText("trade_type"),
                          today,
                          now};
        account.orders.push_back(order);
        saveAccountsLocked();
        // The notification carries the order's fields as children of its root, without the records
        // and row that the today_order reply wraps them in.
        Element push{"today_order_notify"};
        for (const auto& [name, value] : orderRow(order, false).attributes)
            push.add(name, value);
        pushes = {std::move(push), holdings(account), cashPush(account)};
        for (const auto& [session, state] : m_sessions) {
            if (state.account == id) pushTo = session;
        }
    }
    // The documents were built under the lock and are sent after its release, so a slow push does
    // not hold up other requests or the close handler. pushTo is still 0 when no session has the
    // account any more, and then nothing is sent. The pushes go out before the order's own reply.
    for (const auto& document : pushes) {
        if (pushTo) m_peer->push(pushTo, document);
    }
    Element document = brokerReply(request, "1", "");
    return document;
}

// Turns the terminal's market and stock codes into the universe's code, then into an index into
// its securities. The index serves as the key of holdings and orders in memory; it stays valid
// because new securities are added after the existing ones.
std::optional<size_t> SimulatedTradeDesk::securityOf(const std::string& marketCode,
                                                     const std::string& stockCode) const {
    std::string code;
    if (marketCode == "HKG" && simulatedDigits(stockCode)) {
        // Going through a number drops any leading zeros before padding, so "700", "0700" and
        // "000700" all become "E00700".
        code = "E" + simulatedPadded(std::to_string(std::stoll(stockCode)), 5);
    } else if (marketCode == "USA" && !stockCode.empty() && stockCode.size() <= 12) {
        code = "N" + stockCode;
        std::transform(code.begin(), code.end(), code.begin(),
                       [](unsigned char c) { return std::toupper(c); });
    } else if ((marketCode == "SHA" || marketCode == "SZA" || marketCode == "CN") &&
               simulatedDigits(stockCode)) {
        // "CN" names no exchange, so the first digit decides: "600000" becomes "B600000" in
        // Shanghai, and "000001" becomes "A000001" in Shenzhen.
        const bool shanghai = marketCode == "SHA" || (marketCode == "CN" && stockCode.starts_with("6"));
        code = (shanghai ? "B" : "A") + simulatedPadded(stockCode, 6);
    } else {
        return std::nullopt;
    }
    const auto* found = m_universe.find(code);
    if (!found) return std::nullopt;
    return static_cast<size_t>(found - m_universe.securities().data());
}

std::string SimulatedTradeDesk::currencyOf(const SecurityUniverse::Security& security) {
    return BrokerBook::currencyOf(security.exchange);
}

SimulatedTradeDesk::Account SimulatedTradeDesk::openedAccount() const {
    Account opened;
    // Two Hong Kong positions to sell from the start, bought at their previous close out of the starting
    // cash: the account's total profit is then its positions' profit from the first view.
    const auto securities = m_universe.ofExchange(Exchange::HongKong);
    // Takes fewer than two positions when the universe has fewer Hong Kong securities. Each is two
    // lots: with a lot of 100 and a close of 50 HKD, 200 shares cost 10000 HKD and the cash falls
    // by 9213 renminbi.
    for (size_t i = 0; i < std::min<size_t>(2, securities.size()); ++i) {
        const auto* security = securities[i];
        Holding& held = opened.holdings[static_cast<size_t>(security - m_universe.securities().data())];
        held.quantity = 2 * std::max<int64_t>(1, security->lot);
        held.cost = BrokerMoney::fromPrice(security->previousClose) * held.quantity;
        opened.cash -= inAccountCurrency(held.cost, currencyOf(*security));
    }
    return opened;
}

// Values positions at the previous close, not at a live price, and converts each one before
// adding, since the holdings may be in different currencies. An order filled away from that close
// therefore shows a profit or loss at once: 100 shares bought at 51 with a close of 50 lower the
// total by 100.
int64_t SimulatedTradeDesk::marketValue(const Account& account) const {
    int64_t value = 0;
    for (const auto& [index, held] : account.holdings) {
        const auto& security = m_universe.securities()[index];
        value += inAccountCurrency(BrokerMoney::fromPrice(security.previousClose) * held.quantity,
                                   currencyOf(security));
    }
    return value;
}

Element SimulatedTradeDesk::cashReply(const Account& account) const {
    const std::string cash = BrokerMoney::format(account.cash);
    const int64_t value = marketValue(account);
    Element document{"cash_response"};
    document.add("result", "1").add("err_msg", "").add("currency_qty", "1");
    Element records{"records"};
    // All the balances show the same cash and nothing is frozen, because no order is ever left
    // waiting.
    records.add(Element{"row",
                        {{"ccy_code", kCurrency},
                         {"avail_bal", cash},
                         {"avail_balance", cash},
                         {"balance", cash},
                         {"usable_bal", cash},
                         {"frozen_bal", "0.00"},
                         {"market_value", BrokerMoney::format(value)},
                         {"stockMarketValue", BrokerMoney::format(value)},
                         {"asset", BrokerMoney::format(account.cash + value)},
                         {"account_type", "1"}}});
    document.add(std::move(records));
    return document;
}

// The push has the same content as the cash reply under another root name, so a field added to
// cashReply appears in both.
Element SimulatedTradeDesk::cashPush(const Account& account) const {
    Element document = cashReply(account);
    document.name = "cash_notify";
    return document;
}

// Serves both the holding_stock reply and the push after an order. The caller must hold m_mutex,
// since account refers to an entry of m_accounts.
Element SimulatedTradeDesk::holdings(const Account& account) const {
    Element document{"holding_stock_response"};
    document.add("result", "1").add("err_msg", "");
    Element records{"records"};
    for (const auto& [index, held] : account.holdings) {
        const auto& security = m_universe.securities()[index];
        // The average is in the security's currency and loses any fraction below the money unit; a
        // holding of no shares shows 0 instead of dividing by zero.
        const std::string average = BrokerMoney::format(held.quantity ? held.cost / held.quantity : 0);
        records.add(Element{"row",
                            {{"market_code", BrokerBook::marketCodeOf(security.exchange)},
                             {"stock_code", security.bareCode()},
                             {"stock_name", security.nameEn},
                             {"stock_namegb", security.nameHans},
                             {"stock_namebig5", security.nameHant},
                             {"qty", std::to_string(held.quantity)},
                             {"cost_price", average},
                             {"avg_price", average},
                             {"qty_sellable", std::to_string(held.quantity)},
                             {"qty_sell_pending", "0"},
                             {"ccy", currencyOf(security)}}});
    }
    document.add(std::move(records));
    return document;
}

Element SimulatedTradeDesk::orderRow(const Order& order, bool fill) const {
    const auto& security = m_universe.securities()[order.security];
    const std::string price = BrokerMoney::format(order.price);
    Element row{"row",
                {{"order_id", order.orderId},
                 {"market_code", BrokerBook::marketCodeOf(security.exchange)},
                 {"stock_code", security.bareCode()},
                 {"order_side", std::to_string(order.side)},
                 {"order_price", price},
                 {"order_qty", std::to_string(order.quantity)},
                 {"order_date", order.date},
                 {"order_time", order.time},
                 {"order_status", std::to_string(BrokerBook::kFilled)},
                 {"order_status_name", BrokerBook::statusName(BrokerBook::kFilled)},
                 {"filled_qty", std::to_string(order.quantity)},
                 {"filled_price", price},
                 {"trade_type", order.tradeType},
                 {"ccy_code", currencyOf(security)}}};
    // An order has exactly one fill, so the trade's id derives from the order's: order 17 gives
    // trade "S17", filled at the time it was placed.
    if (fill) row.set("trade_id", "S" + order.orderId).set("filled_time", order.time);
    return row;
}

Element SimulatedTradeDesk::orders(const std::string& root, const Account& account, bool fills) const {
    Element document{root};
    document.add("result", "1").add("err_msg", "");
    Element records{"records"};
    const auto [today, now] = BrokerBook::chinaNow();
    for (const auto& order : account.orders) {
        // Orders of earlier days stay in the account and in its file but are left out here. The
        // same list serves as today's orders and, with fills set, as today's trades.
        if (order.date == today) records.add(orderRow(order, fills));
    }
    document.add(std::move(records));
    return document;
}

Element SimulatedTradeDesk::rates() {
    Element document{"query_dd_response"};
    document.add("result", "1").add("err_msg", "");
    // One row per order currency: how much of the account's currency one unit of it takes.
    Element exrate{"exrate"};
    for (const char* currency : {"HKD", "USD", "CNY"}) {
        exrate.add(Element{"row",
                           {{"base_ccy", currency},
                            {"fore_ccy", kCurrency},
                            {"value", fmt::format("{:.4f}", rmbPer(currency))}}});
    }
    // And the Hong Kong dollars one renminbi takes: the account panel divides the holdings' value, which the
    // holdings table sums in Hong Kong dollars, by this one to show it in the account's currency.
    exrate.add(Element{"row",
                       {{"base_ccy", kCurrency},
                        {"fore_ccy", "HKD"},
                        {"value", fmt::format("{:.6f}", 1.0 / rmbPer("HKD"))}}});
    document.add(std::move(exrate));
    return document;
}

// Answers how many shares the given balance buys, from the request alone: the account's own cash
// is not looked at here, but place checks it when the order comes.
Element SimulatedTradeDesk::maxBuy(const Element& request, bool english) const {
    const auto index = securityOf(request.childText("market_code"), request.childText("stock_code"));
    if (!index)
        return brokerReply(
            request, "0", (english ? "No such security: " : "找不到证券 ") + request.childText("stock_code"));
    const auto& security = m_universe.securities()[*index];
    // The terminal sends the account's balance in the order's currency.
    std::string balance = request.childText("avail_bal");
    // It writes six decimals; money here has four.
    if (const auto point = balance.find('.'); point != std::string::npos)
        balance.resize(std::min(balance.size(), point + 5));
    const auto available = BrokerMoney::parse(balance);
    const auto price = BrokerMoney::parse(request.childText("price"));
    const int64_t lot = std::max<int64_t>(1, security.lot);
    // Whole lots only: 10000 at a price of 30 with a lot of 100 is 10000 / 3000 = 3 lots, so 300
    // shares. A balance or price that does not parse, or a price of zero or less, gives 0 and not
    // an error.
    const int64_t buyable = available && price && *price > 0 ? *available / (*price * lot) * lot : 0;
    Element document = brokerReply(request, "1", "");
    document.add("max_buy", std::to_string(buyable));
    return document;
}

Element SimulatedTradeDesk::orderFee(const Element& request, bool english) const {
    const auto index = securityOf(request.childText("market_code"), request.childText("stock_code"));
    const auto price = BrokerMoney::parse(request.childText("order_price"));
    const std::string quantity = request.childText("order_qty");
    if (!index || !price || !simulatedDigits(quantity)) {
        return brokerReply(
            request, "0",
            BrokerWords{"无法估算费用：证券、价格或数量无效",
                        "Cannot estimate the fees: the security, price or quantity is not valid"}
                .in(english));
    }
    Element document = brokerReply(request, "1", "");
    // The fees are zero because place takes none from the cash; the two must change together. The
    // trade value below is in the security's currency.
    for (const char* fee : {"ccass", "commission", "stamp_duty", "levy", "tariff", "total_fee"}) {
        document.add(fee, "0.00");
    }
    document.add("trade_value", BrokerMoney::format(*price * std::stoll(quantity)))
        .add("ccy_code", currencyOf(m_universe.securities()[*index]))
        .add("tfee", "0.00");
    return document;
}

// ---- the accounts kept across runs ----

bool SimulatedTradeDesk::readAccounts(std::string* error) {
    const auto file = m_dataDir / kAccountsFileName;
    std::error_code ec;
    // No file means no accounts yet, which is a normal start.
    if (!std::filesystem::exists(file, ec)) return true;
    // The file is read into locals and moved into the members only once all of it has been
    // understood, so a failure halfway leaves the desk's state untouched.
    std::map<std::string, Account> accounts;
    uint64_t nextOrder = m_nextOrder;
    try {
        const auto bytes = AtomicFile::readAll(file);
        if (!bytes) throw std::runtime_error("not readable");
        const auto kept = nlohmann::json::parse(asText(*bytes));
        const auto indexOf = [&](const nlohmann::json& code) {
            const auto* security = m_universe.find(code.get<std::string>());
            // One code that the universe does not have makes the whole file unreadable, since
            // dropping the position would lose its value from the account. Missing keys and wrong
            // types also throw, and end in the same catch.
            if (!security) throw std::runtime_error("no security " + code.get<std::string>());
            return static_cast<size_t>(security - m_universe.securities().data());
        };
        for (const auto& [id, value] : kept.at("accounts").items()) {
            Account& account = accounts[id];
            value.at("cash").get_to(account.cash);
            value.at("lastLogin").get_to(account.lastLogin);
            for (const auto& held : value.at("holdings")) {
                Holding& holding = account.holdings[indexOf(held.at("code"))];
                held.at("quantity").get_to(holding.quantity);
                held.at("cost").get_to(holding.cost);
            }
            for (const auto& row : value.at("orders")) {
                Order order;
                row.at("orderId").get_to(order.orderId);
                order.security = indexOf(row.at("code"));
                row.at("side").get_to(order.side);
                row.at("price").get_to(order.price);
                row.at("quantity").get_to(order.quantity);
                row.at("tradeType").get_to(order.tradeType);
                row.at("date").get_to(order.date);
                row.at("time").get_to(order.time);
                account.orders.push_back(std::move(order));
            }
        }
        kept.at("nextOrder").get_to(nextOrder);
    } catch (const std::exception& e) {
        // Left as it is: accounts that cannot be read are not written over.
        *error = "the simulated-trading accounts " + file.string() + " cannot be read: " + e.what();
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_accounts = std::move(accounts);
    m_nextOrder = nextOrder;
    return true;
}

// The caller must hold m_mutex. Each save writes all the accounts, not just the changed one.
void SimulatedTradeDesk::saveAccountsLocked() const {
    nlohmann::json accounts = nlohmann::json::object();
    for (const auto& [id, account] : m_accounts) {
        nlohmann::json holdings = nlohmann::json::array();
        for (const auto& [index, held] : account.holdings) {
            // Securities are written by code, not by index: an index is a position in this run's
            // universe and could mean another security in the next.
            holdings.push_back({{"code", m_universe.securities()[index].code},
                                {"quantity", held.quantity},
                                {"cost", held.cost}});
        }
        nlohmann::json orders = nlohmann::json::array();
        for (const auto& order : account.orders) {
            orders.push_back({{"orderId", order.orderId},
                              {"code", m_universe.securities()[order.security].code},
                              {"side", order.side},
                              {"price", order.price},
                              {"quantity", order.quantity},
                              {"tradeType", order.tradeType},
                              {"date", order.date},
                              {"time", order.time}});
        }
        accounts[id] = {{"cash", account.cash},
                        {"lastLogin", account.lastLogin},
                        {"holdings", std::move(holdings)},
                        {"orders", std::move(orders)}};
    }
    const std::string text =
        nlohmann::json{{"accounts", std::move(accounts)}, {"nextOrder", m_nextOrder}}.dump();
    std::error_code ec;
    std::filesystem::create_directories(m_dataDir, ec);
    Error failure;
    // A failed write is logged and the request still succeeds; the accounts in memory remain
    // current, and the next save writes them all again.
    if (!AtomicFile::write(m_dataDir / kAccountsFileName, asBytes(text), &failure))
        KQ_LOG_ERROR("the simulated-trading accounts could not be kept: {}", failure.description);
}

}  // namespace kq::localmarket
