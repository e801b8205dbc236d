#pragma once

#include "features/boards/core/FuturesBoardFeed.h"
#include "marketdata/service/QuoteBook.h"
#include "marketdata/service/older/VEZDataManagerDelegate.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

class VEZDataManager;

// The futures board's side of the older market-data facade, one for each night contract the board asks it
// about: registered with the facade's dispatcher for the code and the sender of its night request, it hands
// the facade's answer and the code's code-keyed pushes to the board as the updates the board hears from its
// port, while the token of the request lives. The bid-and-ask prices alone reach the board through its own
// road only.
class AppFuturesOlderRoad : public VEZDataManagerDelegate {
public:
    explicit AppFuturesOlderRoad(QuoteHandler handler);

    // The board's night requests through the facade `facade` answers, asked at each request; none while it
    // answers nothing.
    static FuturesBoardFeed::OlderNightRequest nightRequests(
        std::function<std::shared_ptr<VEZDataManager>()> facade);

    void onReceiveTTFRAME_DATA_FLOAT(const std::shared_ptr<VEZ_TTFRAME_DATA_FLOAT_Response>& push,
                                     float prevClose, const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_LASTSNAPSHOT(const std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT>& push,
                                            float prevClose, const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_SHARE_TURNOVER(
        const std::shared_ptr<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>& push, float prevClose,
        const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_BID_ASK_1(const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_1Response>& push,
                                         float prevClose, const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_BID_ASK_5_EXT(
        const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>& push, float prevClose,
        const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_BID_ASK_10(const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_10Response>& push,
                                          float prevClose, const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_NIGHTTRADE(const std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse>& record,
                                          float prevClose, const std::string& stockCode) override;
    void onReceiveComboSeries_PushItemData(const std::shared_ptr<VEZ_VAZFrame_PushItemData>& push,
                                           float prevClose, const std::string& stockCode) override;
    void onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response) override;

private:
    // A last price, share or last-snapshot push, made into the code's snapshot as the service makes its own.
    void handQuote(const std::shared_ptr<const VEZBaseResponse>& push, float prevClose,
                   const std::string& stockCode);
    void hand(std::shared_ptr<const VEZBaseResponse> message, const std::string& stockCode) const;

    QuoteHandler m_handler;
    QuoteBook m_quotes;
};

}  // namespace kq
