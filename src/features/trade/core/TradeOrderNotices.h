#pragma once

#include "foundation/UserNotification.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

class StockBaseInfroManager;

// The texts the trading windows raise for a pushed order and for the broker's last login. An order notice
// carries the order's facts only: security name and code, status and broker. Qt-free.
class TradeOrderNotices {
public:
    // The desktop notice for an order push of `org` (the values of the push's "order"); none for a status
    // that is not reported (only rejected, partly filled, filled and expired are). `current`: the push is the
    // current broker's, so the notice offers an action button that brings the trading window up. The name is
    // `master`'s.
    static std::optional<UserNotification> desktopNotice(const nlohmann::json& order, const std::string& org,
                                                         bool current, const StockBaseInfroManager& master);
    // The quick-trade window's toast for a push that reached a final or traded status; none otherwise.
    static std::optional<std::string> quickTradeToast(const nlohmann::json& order,
                                                      const std::string& currentOrg,
                                                      const StockBaseInfroManager& master);

    // The last-login strip's line and tooltip from the broker's login reply. No brief without a time; no
    // detail unless time, device, address and status are all there.
    struct LastLogin {
        std::optional<std::string> brief;
        std::optional<std::string> detail;
    };
    static LastLogin lastLogin(const std::optional<std::string>& time,
                               const std::optional<std::string>& device,
                               const std::optional<std::string>& address,
                               const std::optional<std::string>& status);

    static constexpr std::string_view kActionIdentifier = "kVCTrade";
    static constexpr std::string_view kActionTitle = "查看";
    // The desktop notice's title; the broker's name fills it.
    static constexpr std::string_view kTitleFormat = "【成交提醒】%@";
};

}  // namespace kq
