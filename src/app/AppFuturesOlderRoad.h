#pragma once

#include "features/boards/ui/KQQiZhiViewController.h"
#include "marketdata/service/older/VEZDataManagerDelegate.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

class FuturesBoardFeed;
class VEZDataManager;

// The futures board's side of the older market-data facade: the sender of its night requests, registered
// with the facade's dispatcher for each night contract, which hands the facade's answer and the code's
// code-keyed pushes on to the board's feed while the board lives. The bid-and-ask prices alone reach the
// board through its own road only.
class AppFuturesOlderRoad : public VEZDataManagerDelegate {
public:
    void setBoard(std::weak_ptr<FuturesBoardFeed> board) { m_board = std::move(board); }

    // The board's night request through `facade` (null: the process-wide one), with one road kept for the
    // board as long as the request maker lives.
    static KQQiZhiViewController::OlderNightRequest nightRequests(
        std::function<std::shared_ptr<VEZDataManager>()> facade = nullptr);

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
    std::weak_ptr<FuturesBoardFeed> m_board;
};

}  // namespace kq
