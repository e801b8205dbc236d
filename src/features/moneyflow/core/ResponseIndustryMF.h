#pragma once

#include "features/moneyflow/core/IndustryMFListModel.h"
#include "http/Response.h"

#include <memory>
#include <vector>

namespace kq {

// The "data" of an industry ranking reply: its rows in array order.
struct IndustryMFData {
    std::vector<IndustryMFListModel> list;

    // A "list" that is not an array gives no rows; an element that is not an object gives no row.
    static IndustryMFData initWithDic(const nlohmann::json& dic);
};

// A page of the industry money-flow ranking. `data` is null when the reply has no "data" object.
class ResponseIndustryMF : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::shared_ptr<const IndustryMFData>& data() const { return m_data; }

private:
    std::shared_ptr<const IndustryMFData> m_data;
};

}  // namespace kq
