#pragma once

#include "http/Response.h"

#include <optional>
#include <string>
#include <vector>

namespace kq {

// One listed new stock of the listed pages.
struct ListedStocksDataModel {
    std::optional<std::string> subscribed;
    std::optional<std::string> lastprice;
    std::optional<std::string> code;
    std::optional<std::string> listeddate;
    std::optional<std::string> graypricechg;
    std::optional<std::string> fistdaychg;
    std::optional<std::string> cumulativechg;
    std::optional<std::string> name;
    std::optional<std::string> openingprice;
    std::optional<std::string> pe;
    std::optional<std::string> issueprice;
    std::optional<std::string> allocationrate;
    std::optional<std::string> listdate;
    std::optional<std::string> industry;
    std::optional<std::string> prevclose;

    static ListedStocksDataModel fromJson(const nlohmann::json& object);
};

// One page of listed new stocks: the array under "data", in order.
class ResponseListedStocks : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::vector<ListedStocksDataModel>& data() const { return m_data; }

private:
    std::vector<ListedStocksDataModel> m_data;
};

}  // namespace kq
