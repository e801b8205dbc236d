// The local broker's book on disk, one JSON record a line: an account's cash, positions and password state,
// an order, a fill, the numbers handed out. A change appends the records it touched (a later record of the
// same account, order or fill replaces the earlier one), so the cost of a change does not grow with the book;
// a start reads them back and writes the book compacted. A broker that is stopped or killed starts again with
// the orders it had taken.
#include "localmarket/BrokerBook.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace kq::localmarket {

namespace {

using nlohmann::json;

json orderJson(const BrokerBook::Order& order) {
    return {{"orderId", order.orderId},
            {"account", order.account},
            {"security", order.security},
            {"marketCode", order.marketCode},
            {"stockCode", order.stockCode},
            {"currency", order.currency},
            {"side", order.side},
            {"price", order.price},
            {"quantity", order.quantity},
            {"filledQuantity", order.filledQuantity},
            {"filledAmount", order.filledAmount},
            {"status", order.status},
            {"tradeType", order.tradeType},
            {"date", order.date},
            {"time", order.time},
            {"frozen", order.frozen},
            {"stopPrice", order.stopPrice}};
}

BrokerBook::Order orderOf(const json& value) {
    BrokerBook::Order order;
    value.at("orderId").get_to(order.orderId);
    value.at("account").get_to(order.account);
    value.at("security").get_to(order.security);
    value.at("marketCode").get_to(order.marketCode);
    value.at("stockCode").get_to(order.stockCode);
    value.at("currency").get_to(order.currency);
    value.at("side").get_to(order.side);
    value.at("price").get_to(order.price);
    value.at("quantity").get_to(order.quantity);
    value.at("filledQuantity").get_to(order.filledQuantity);
    value.at("filledAmount").get_to(order.filledAmount);
    value.at("status").get_to(order.status);
    value.at("tradeType").get_to(order.tradeType);
    value.at("date").get_to(order.date);
    value.at("time").get_to(order.time);
    value.at("frozen").get_to(order.frozen);
    // Books kept before stop-loss orders were taken carry no trigger.
    order.stopPrice = value.value("stopPrice", int64_t{0});
    return order;
}

json accountJson(const std::string& id, const auto& account) {
    json cash = json::array();
    for (const auto& [currency, held] : account.cash) {
        cash.push_back({{"currency", held.currency}, {"balance", held.balance}, {"frozen", held.frozen}});
    }
    json positions = json::array();
    for (const auto& [index, held] : account.positions) {
        positions.push_back({{"security", index},
                             {"marketCode", held.marketCode},
                             {"stockCode", held.stockCode},
                             {"quantity", held.quantity},
                             {"cost", held.cost},
                             {"pendingSell", held.pendingSell},
                             {"todayBuy", held.todayBuy},
                             {"todaySell", held.todaySell}});
    }
    return {{"id", id},
            {"password", account.password},
            {"tradePassword", account.tradePassword},
            {"passwordStepDone", account.passwordStepDone},
            {"cash", std::move(cash)},
            {"positions", std::move(positions)}};
}

json fillJson(const BrokerBook::Fill& fill) {
    return {{"tradeId", fill.tradeId},   {"order", orderJson(fill.order)},
            {"quantity", fill.quantity}, {"price", fill.price},
            {"date", fill.date},         {"time", fill.time}};
}

}  // namespace

bool BrokerBook::keepIn(std::filesystem::path file, std::string* error) {
    std::lock_guard lock(m_mutex);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        try {
            std::ifstream in(file, std::ios::binary);
            std::vector<json> records;
            std::string line;
            while (std::getline(in, line)) {
                // A line without its end is a write a kill cut short: its change was never answered.
                if (in.eof()) break;
                records.push_back(json::parse(line));
            }
            loadLocked(records);
        } catch (const std::exception& e) {
            // Left as it is: a book that cannot be read is not written over.
            *error = "the broker's book " + file.string() + " cannot be read: " + e.what();
            return false;
        }
    }
    m_file = std::move(file);
    // Compacted into a file of its own and renamed over the old one: a kill meanwhile leaves one of the two.
    const std::filesystem::path compacted = m_file->string() + ".new";
    {
        std::ofstream out(compacted, std::ios::binary | std::ios::trunc);
        for (const auto& [id, account] : m_accounts)
            out << json{{"account", accountJson(id, account)}}.dump() << '\n';
        for (const auto& order : m_orders)
            out << json{{"order", orderJson(order)}}.dump() << '\n';
        for (const auto& fill : m_fills)
            out << json{{"fill", fillJson(fill)}}.dump() << '\n';
        out << json{{"next", {{"order", m_nextOrder}, {"trade", m_nextTrade}}}}.dump() << '\n';
        out.flush();
        if (!out) {
            *error = "the broker's book cannot be written to " + compacted.string();
            return false;
        }
    }
    std::filesystem::rename(compacted, *m_file, ec);
    if (ec) {
        *error = "the broker's book cannot replace " + m_file->string() + ": " + ec.message();
        return false;
    }
    m_journal = std::make_unique<std::ofstream>(*m_file, std::ios::binary | std::ios::app);
    return true;
}

void BrokerBook::loadLocked(const std::vector<json>& records) {
    std::map<std::string, Account> accounts = m_accounts;
    std::vector<Order> orders;
    std::map<std::string, size_t> orderAt;
    std::vector<Fill> fills;
    std::map<std::string, size_t> fillAt;
    uint64_t nextOrder = m_nextOrder, nextTrade = m_nextTrade;
    const size_t securities = m_universe.securities().size();
    for (const auto& record : records) {
        if (const auto found = record.find("account"); found != record.end()) {
            const json& value = *found;
            const auto known = accounts.find(value.at("id").get<std::string>());
            // An account the settings no longer have is left out; one they added starts as seeded.
            if (known == accounts.end()) continue;
            Account& account = known->second;
            value.at("password").get_to(account.password);
            // A book from before the two passwords were kept apart held one for both.
            account.tradePassword = value.value("tradePassword", account.password);
            value.at("passwordStepDone").get_to(account.passwordStepDone);
            account.cash.clear();
            for (const auto& cash : value.at("cash")) {
                Cash held{cash.at("currency").get<std::string>(), cash.at("balance").get<int64_t>(),
                          cash.at("frozen").get<int64_t>()};
                account.cash[held.currency] = held;
            }
            account.positions.clear();
            for (const auto& item : value.at("positions")) {
                const size_t index = item.at("security").get<size_t>();
                if (index >= securities) throw std::runtime_error("a position of no security");
                Position& held = position(account, index);
                item.at("quantity").get_to(held.quantity);
                item.at("cost").get_to(held.cost);
                item.at("pendingSell").get_to(held.pendingSell);
                item.at("todayBuy").get_to(held.todayBuy);
                item.at("todaySell").get_to(held.todaySell);
            }
        } else if (const auto order = record.find("order"); order != record.end()) {
            Order read = orderOf(*order);
            if (read.security >= securities) throw std::runtime_error("an order of no security");
            const auto [at, added] = orderAt.emplace(read.orderId, orders.size());
            if (added) {
                orders.push_back(std::move(read));
            } else {
                orders[at->second] = std::move(read);
            }
        } else if (const auto fill = record.find("fill"); fill != record.end()) {
            const json& value = *fill;
            Fill read{value.at("tradeId").get<std::string>(), orderOf(value.at("order")),
                      value.at("quantity").get<int64_t>(),    value.at("price").get<int64_t>(),
                      value.at("date").get<std::string>(),    value.at("time").get<std::string>()};
            const auto [at, added] = fillAt.emplace(read.tradeId, fills.size());
            if (added) {
                fills.push_back(std::move(read));
            } else {
                fills[at->second] = std::move(read);
            }
        } else if (const auto next = record.find("next"); next != record.end()) {
            next->at("order").get_to(nextOrder);
            next->at("trade").get_to(nextTrade);
        } else {
            throw std::runtime_error("a record of no known kind");
        }
    }
    // Only a whole book replaces the seeded one.
    m_accounts = std::move(accounts);
    m_orders = std::move(orders);
    m_fills = std::move(fills);
    m_nextOrder = nextOrder;
    m_nextTrade = nextTrade;
}

void BrokerBook::recordLocked(const std::string& accountId, const Order* order, const Fill* fill) {
    if (!m_journal) return;
    std::string lines;
    if (const auto account = m_accounts.find(accountId); account != m_accounts.end()) {
        lines += json{{"account", accountJson(accountId, account->second)}}.dump() + '\n';
    }
    if (order) lines += json{{"order", orderJson(*order)}}.dump() + '\n';
    if (fill) lines += json{{"fill", fillJson(*fill)}}.dump() + '\n';
    lines += json{{"next", {{"order", m_nextOrder}, {"trade", m_nextTrade}}}}.dump() + '\n';
    // Out of the process before the change is answered.
    *m_journal << lines;
    m_journal->flush();
    if (!*m_journal) KQ_LOG_ERROR("the local broker's book could not be written to {}", m_file->string());
}

}  // namespace kq::localmarket
