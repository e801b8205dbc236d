#pragma once

#include "features/ipo/core/ResponseNewStockBrief.h"
#include "http/Response.h"

#include <optional>

namespace kq {

// The issuance details of a new stock: the brief's offer details without underwriters and bookrunners;
// the server sends the multiple, grey price, offer price and fee as text here, which read all the same.
class ResponseIssuanceInfo : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<IssuanceinfoModel>& data() const { return m_data; }

private:
    std::optional<IssuanceinfoModel> m_data;
};

}  // namespace kq
