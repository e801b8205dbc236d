#pragma once

#include "http/Response.h"

#include <optional>
#include <string>

namespace kq {

// The IPO counts of a market; the server's "count" is kept as `countIZ`.
struct ApplyNewStocksCountDataModel {
    std::optional<double> countIZ;
    std::optional<std::string> market;
    std::optional<double> listedcount;
    std::optional<double> graycount;

    static ApplyNewStocksCountDataModel fromJson(const nlohmann::json& object);
};

class ResponseApplyNewStocksCount : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<ApplyNewStocksCountDataModel>& data() const { return m_data; }

private:
    std::optional<ApplyNewStocksCountDataModel> m_data;
};

}  // namespace kq
