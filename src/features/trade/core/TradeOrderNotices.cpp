/*
 * Builds display texts from a pushed order's JSON and from the login reply's optional fields. Both
 * order texts first test the pushed status and give nothing when it does not qualify, then combine
 * the security's name from the master, a bracketed part and the translated status. Nothing is
 * shown or stored here: the caller gets plain values and raises them itself.
 */
#include "features/trade/core/TradeOrderNotices.h"

#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "trade/brokers/TraderTools.h"

#include <fmt/format.h>

namespace kq {

namespace {

// A missing key and a value of another type, such as a number or null, both read as absent. An
// order that is not a JSON object has no keys to find, so its fields all read as absent instead of
// throwing.
std::optional<std::string> text(const nlohmann::json& order, const char* key) {
    const auto found = order.find(key);
    if (found == order.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

// An unknown or absent code gives an empty name, so the notice then starts at its bracket rather
// than being dropped.
std::string stockNameOf(const StockBaseInfroManager& master, const std::optional<std::string>& code) {
    if (!code) {
        return {};
    }
    const auto row = master.searchStockByCode(*code);
    return row ? row->stockName : std::string();
}

bool filled(const std::optional<std::string>& value) {
    return value && !value->empty();
}

}  // namespace

std::optional<UserNotification> TradeOrderNotices::desktopNotice(const nlohmann::json& order,
                                                                 const std::string& org, bool current,
                                                                 const StockBaseInfroManager& master) {
    const auto status = text(order, "order_status");
    if (!TraderTools::isPushedState(status)) {
        return std::nullopt;
    }
    const auto code = TraderTools::stockCodeOfCode(text(order, "stock_code"), text(order, "market_code"));
    // The interface language's colon and brackets: full-width ones read as stray marks in English.
    const std::string message = fmt::format(
        "{}({}) {}{}{}", stockNameOf(master, code), code ? ReportBase::getStockTypeWithCode(*code) : "",
        LocalizedString("成交状态"), LocalizedString("："), TraderTools::OrderStatus(status, org));
    std::string title = LocalizedString(kTitleFormat);
    // Only the first placeholder is replaced. A translated title without one stays as it is and
    // names no broker.
    if (const size_t at = title.find("%@"); at != std::string::npos)
        title.replace(at, 2, TraderTools::brokerNameForOrg(org));
    UserNotification notice = UserNotification::notificationWithTitle(title, message);
    // The order number identifies the notice; a push without one leaves the identifier empty.
    notice.identifier = text(order, "order_id").value_or("");
    if (current) {
        notice.additionalActions.push_back({std::string(kActionIdentifier), LocalizedString(kActionTitle)});
    }
    return notice;
}

std::optional<std::string> TradeOrderNotices::quickTradeToast(const nlohmann::json& order,
                                                              const std::string& currentOrg,
                                                              const StockBaseInfroManager& master) {
    const auto status = text(order, "order_status");
    if (!TraderTools::isTradeedStatus(status)) {
        return std::nullopt;
    }
    const auto code = TraderTools::stockCodeOfCode(text(order, "stock_code"), text(order, "market_code"));
    // The bracket holds the code as the broker pushed it, while the name is looked up by the code
    // converted for its market. The desktop notice puts the security type there instead.
    return fmt::format("{}({}){}{}{}", stockNameOf(master, code), text(order, "stock_code").value_or(""),
                       LocalizedString("成交状态"), LocalizedString("："),
                       TraderTools::OrderStatus(status, currentOrg));
}

TradeOrderNotices::LastLogin TradeOrderNotices::lastLogin(const std::optional<std::string>& time,
                                                          const std::optional<std::string>& device,
                                                          const std::optional<std::string>& address,
                                                          const std::optional<std::string>& status) {
    LastLogin texts;
    if (!filled(time)) {
        return texts;
    }
    // The interface language's colon: a full-width one reads as a stray mark in English.
    const std::string colon = LocalizedString("：");
    texts.brief = LocalizedString("上次登录时间") + colon + *time;
    // The tooltip is all or nothing, since a partial one would show captions without values. The
    // status is itself a string-table key, unlike device and address, which are printed as
    // received.
    if (filled(device) && filled(address) && filled(status)) {
        texts.detail = fmt::format("{}{}{}\n{}{}{}\n{}{}{}", LocalizedString("上次登录设备"), colon, *device,
                                   LocalizedString("上次登录IP"), colon, *address,
                                   LocalizedString("上次登录状态"), colon, LocalizedString(*status));
    }
    return texts;
}

}  // namespace kq
