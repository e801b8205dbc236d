#pragma once

#include "features/moneyflow/core/StockMFList.h"
#include "http/Response.h"

#include <memory>
#include <vector>

namespace kq {

// The "data" of a stock ranking reply: its rows in array order.
struct StockMFData {
    std::vector<StockMFList> list;

    // A "list" that is not an array gives no rows; an element that is not an object gives no row.
    static StockMFData initWithDictionary(const nlohmann::json& dic);
};

// A page of the stock money-flow ranking. `data` is null when the reply has no "data" object.
class ResponseStockMF : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::shared_ptr<const StockMFData>& data() const { return m_data; }

private:
    std::shared_ptr<const StockMFData> m_data;
};

}  // namespace kq
