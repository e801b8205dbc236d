#pragma once

#include "features/boards/core/KQQiZhiStockCodeDate.h"
#include "foundation/ThemeColor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class KQQiZhiModel;
class RDSTTFRAME_DATA_NIGHTTRADEResponse;
class SnapShotInternet;
class VEZ_ComboSeries_QueryItemSnapshot_Response;

// One row of the index-futures board and every text and colour of its cells, by day and by night ("＊"
// marks a night-session figure). A spread row hands its texts and colours to its snapshot.
class KQQiZhiTableViewModel {
public:
    static constexpr int64_t kTypeTitle = 0;
    static constexpr int64_t kTypeIndex = 1;
    static constexpr int64_t kTypeContract = 2;
    static constexpr int64_t kTypeCombo = 3;
    static constexpr int64_t kTypeBlank = 4;
    // U+FF0A, after a night-session value.
    static constexpr std::string_view kNightMark = "＊";

    static std::shared_ptr<KQQiZhiTableViewModel> objectWithType(int64_t type);

    // The month name of a futures month letter (F January … Z December; any other character January).
    static std::optional<std::string> getMonth(char letter, uint64_t lang);

    int64_t type() const { return m_type; }
    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }
    const std::string& stockCode() const { return m_stockCode; }
    void setStockCode(std::string value) { m_stockCode = std::move(value); }
    bool nightTrade() const { return m_nightTrade; }
    void setNightTrade(bool value) { m_nightTrade = value; }
    const std::optional<KQQiZhiStockCodeDate>& codeDate() const { return m_codeDate; }
    // Also makes the contract's code the row's code.
    void setCodeDate(KQQiZhiStockCodeDate value);
    const std::shared_ptr<SnapShotInternet>& snapshot() const { return m_snapshot; }
    void setSnapshot(std::shared_ptr<SnapShotInternet> value) { m_snapshot = std::move(value); }
    std::shared_ptr<KQQiZhiModel> weakModel() const { return m_weakModel.lock(); }
    void setWeakModel(std::weak_ptr<KQQiZhiModel> value) { m_weakModel = std::move(value); }
    const std::shared_ptr<const RDSTTFRAME_DATA_NIGHTTRADEResponse>& nightTradeData() const {
        return m_nightTradeData;
    }
    void setNightTradeData(std::shared_ptr<const RDSTTFRAME_DATA_NIGHTTRADEResponse> value) {
        m_nightTradeData = std::move(value);
    }
    const std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Response>& combData() const { return m_combData; }
    void setCombData(std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Response> value) {
        m_combData = std::move(value);
    }
    // A spread's "十二月/三月(HSIZ3/H4)", derived from its code on first read unless set.
    const std::string& stockName(uint64_t lang);
    void setStockName(std::string value) { m_stockName = std::move(value); }

    std::string strPrevClose(bool night) const;
    std::string strNomaiol(bool night) const;
    std::string strBid() const;
    std::string strAsk() const;
    std::string strZd() const;
    std::string strZdf() const;
    std::string strWater() const;
    std::string strTurnover(bool night) const;
    std::string strHigh(bool night) const;
    std::string strLow(bool night) const;

    ThemeColor BidColor() const;
    ThemeColor AskColor() const;
    ThemeColor zdfColor() const;
    ThemeColor waterColor() const;
    ThemeColor highColor(bool night) const;
    ThemeColor lowColor(bool night) const;

private:
    explicit KQQiZhiTableViewModel(int64_t type) : m_type(type) {}
    bool isCombo() const { return m_type == kTypeCombo; }
    // The premium's two last prices, when the row, its product and the index all have one.
    std::optional<float> premium() const;

    int64_t m_type = 0;
    std::string m_title;
    std::string m_stockCode;
    bool m_nightTrade = false;
    std::optional<KQQiZhiStockCodeDate> m_codeDate;
    std::shared_ptr<SnapShotInternet> m_snapshot;
    std::weak_ptr<KQQiZhiModel> m_weakModel;
    std::shared_ptr<const RDSTTFRAME_DATA_NIGHTTRADEResponse> m_nightTradeData;
    std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Response> m_combData;
    std::optional<std::string> m_stockName;
};

}  // namespace kq
