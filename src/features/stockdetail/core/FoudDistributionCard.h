#pragma once

#include "features/stockdetail/core/DetailCardFrame.h"
#include "features/stockdetail/core/FundDistribution.h"

#include <functional>
#include <memory>
#include <optional>

namespace kq {

// The fund-distribution card's data: the split of inflow and outflow by order size for today or the last 3,
// 5 or 20 days, one record at a time. Today's record of a tick-able security sums the quote cache's
// per-minute rows (recomputed on the ticks reply and, throttled, on pushed ticks); an index's comes from the
// server's summary (12031 → 12032), which replaces it, polled every 15 s. The 3-, 5- and 20-day records come
// from one history reply (items data 21 → 12130), asked only while the manager holds none for the stock.
class FoudDistributionCard : public DetailCardFrame {
public:
    static constexpr int kToday = 101;
    static constexpr int k3Days = 102;
    static constexpr int k5Days = 103;
    static constexpr int k20Days = 104;
    using Record = std::optional<FundDistribution>;

    static std::shared_ptr<FoudDistributionCard> create(Environment environment);

    // Gets the selected period's record whenever it is shown (nothing = no record yet).
    void setShowHandler(std::function<void(const Record& record)> handler) { m_show = std::move(handler); }

    int isSelectButton() const { return m_selection; }
    const Record& chooseToDayData() const { return m_today; }
    const Record& choose3DayData() const { return m_3Days; }
    const Record& choose5DayData() const { return m_5Days; }
    const Record& choose20DayData() const { return m_20Days; }

    // A period button: the history is looked up or asked for, whichever button; a known tag becomes the
    // selection; the selected record is shown.
    void timeButton1Action(int tag);
    // Makes a known tag the selection without asking for anything (the period the user chose last time).
    void setSelection(int tag) {
        if (tag >= kToday && tag <= k20Days) m_selection = tag;
    }
    void get3And5And20Data();
    void showFoudDistributionData(const FundDistribution& record);
    void showDataToView();
    void removeDataSource();
    void getData_stock();
    void getData_index();

    void onUpdateCmd() override;
    void requestFromServer() override;
    void clean() override { removeDataSource(); }

private:
    explicit FoudDistributionCard(Environment environment) : DetailCardFrame(std::move(environment)) {}
    void changeStockCode(const std::string& code) override;
    std::vector<int16_t> messageKinds() const override;
    void handleResponse(const std::shared_ptr<const VEZBaseResponse>& response) override;
    void onReceiveHistory(const RDSMONEYFLOW_ITEM_HISTORYResponse& reply);

    std::function<void(const Record&)> m_show;
    int m_selection = kToday;
    Record m_today;
    Record m_3Days;
    Record m_5Days;
    Record m_20Days;
};

}  // namespace kq
