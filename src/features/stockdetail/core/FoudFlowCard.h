#pragma once

#include "features/stockdetail/core/DetailCardFrame.h"
#include "features/stockdetail/core/FoudFlowSeries.h"

#include <functional>
#include <memory>

namespace kq {

// The money-flow card's data: for a tick-able security the running net flow worked out from the day's
// ticks that the quote cache holds, recomputed on the ticks reply and (throttled) on pushed ticks; for an
// index the server's market money flow (12029 → 12030), asked when the card comes on screen and every 15 s.
class FoudFlowCard : public DetailCardFrame {
public:
    using ShowHandler = std::function<void(const FoudFlowSeries& series)>;

    static std::shared_ptr<FoudFlowCard> create(Environment environment);

    // Gets every series the chart must draw.
    void setShowHandler(ShowHandler handler) { m_show = std::move(handler); }
    // Told of the new code before the card stores it (the chart's caption); the chart's data is dropped
    // through the clean handler first.
    void setCodeHandler(std::function<void(const std::string& code)> handler) {
        m_onCode = std::move(handler);
    }
    void setCleanHandler(std::function<void()> handler) { m_onClean = std::move(handler); }

    void requestFromServer() override;
    void clean() override;
    void getData_stock();
    void getData_index();

private:
    explicit FoudFlowCard(Environment environment) : DetailCardFrame(std::move(environment)) {}
    void changeStockCode(const std::string& code) override;
    std::vector<int16_t> messageKinds() const override;
    void handleResponse(const std::shared_ptr<const VEZBaseResponse>& response) override;
    void show(const std::vector<VQMoneyFlowOL>& rows);

    ShowHandler m_show;
    std::function<void(const std::string&)> m_onCode;
    std::function<void()> m_onClean;
};

}  // namespace kq
