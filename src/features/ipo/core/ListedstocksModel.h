#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// The offer-price range of a new stock.
struct IpopriceModel {
    std::optional<double> ceiling;
    std::optional<double> floor;

    static IpopriceModel fromJson(const nlohmann::json& object);
};

// One new stock of the IPO home lists. `modelType` says which list it came from: 1 open for subscription,
// 2 waiting for listing, 3 listed, 0 listing today or upcoming.
struct ListedstocksModel {
    static constexpr uint32_t kTypeOther = 0;
    static constexpr uint32_t kTypeApply = 1;
    static constexpr uint32_t kTypeListing = 2;
    static constexpr uint32_t kTypeListed = 3;

    std::optional<std::string> name;
    std::optional<std::string> fullname;
    std::optional<double> isdarkpools;
    std::optional<std::string> code;
    std::optional<std::string> resultdate;
    std::optional<std::string> listeddate;
    std::optional<std::string> type;
    uint32_t modelType = kTypeOther;
    std::optional<IpopriceModel> ipoprice;
    std::optional<double> minimumcapital;
    std::optional<std::string> leftdays;
    std::optional<std::string> allocationrate;
    std::optional<std::string> purchaselimit;
    std::optional<std::string> purchasedate;
    std::optional<std::string> lastprice;
    std::optional<std::string> cumulativechg;
    std::optional<std::string> issueprice;
    std::optional<std::string> pe;
    std::optional<std::string> listdate;
    std::optional<std::string> ipopricing;
    std::optional<std::string> prices;
    std::optional<std::string> subscribed;
    std::optional<std::string> prevclose;

    static ListedstocksModel fromJson(const nlohmann::json& object);
    // `isdarkpools` read as an integer is 1.
    bool hasGreyMarket() const;
    const std::string& codeText() const;
};

}  // namespace kq
