#pragma once

#include "features/marketoverview/core/HeadPageJson.h"
#include "http/Response.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// The bull/bear statistics of a market, and its own row type: each row of "bull" and "bear" is a pair of
// numbers (days, count of contracts) that a row keeps as decimal texts.
class ResponseBBIStatistics : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;
    // A row from one [days, count] element; an element that is no array, or an empty one, gives no texts.
    static ResponseBBIStatistics parseBBIDataListArr(const nlohmann::json& element);

    const std::vector<ResponseBBIStatistics>& m_bullDataArr() const { return m_f.m_bullDataArr; }
    std::vector<ResponseBBIStatistics>& m_bullDataArr() { return m_f.m_bullDataArr; }
    void setM_bullDataArr(std::vector<ResponseBBIStatistics> value) { m_f.m_bullDataArr = std::move(value); }
    const std::vector<ResponseBBIStatistics>& m_bearDataArr() const { return m_f.m_bearDataArr; }
    std::vector<ResponseBBIStatistics>& m_bearDataArr() { return m_f.m_bearDataArr; }
    void setM_bearDataArr(std::vector<ResponseBBIStatistics> value) { m_f.m_bearDataArr = std::move(value); }
    const HeadPageText& turnDays() const { return m_f.turnDays; }
    void setTurnDays(HeadPageText value) { m_f.turnDays = std::move(value); }
    const HeadPageText& turnStocksCount() const { return m_f.turnStocksCount; }
    void setTurnStocksCount(HeadPageText value) { m_f.turnStocksCount = std::move(value); }

private:
    struct Fields {
        std::vector<ResponseBBIStatistics> m_bullDataArr;
        std::vector<ResponseBBIStatistics> m_bearDataArr;
        HeadPageText turnDays;
        HeadPageText turnStocksCount;
    };
    Fields m_f;
};

}  // namespace kq
