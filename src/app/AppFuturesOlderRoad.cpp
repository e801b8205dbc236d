#include "app/AppFuturesOlderRoad.h"

#include "features/boards/core/FuturesBoardFeed.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/service/older/DispatchManager.h"
#include "marketdata/service/older/VEZDataManager.h"

namespace kq {

KQQiZhiViewController::OlderNightRequest AppFuturesOlderRoad::nightRequests(
    std::function<std::shared_ptr<VEZDataManager>()> facade) {
    const auto road = std::make_shared<AppFuturesOlderRoad>();
    return [road, facade = std::move(facade)](const std::string& code,
                                              const std::shared_ptr<FuturesBoardFeed>& board) {
        const auto manager = facade ? facade() : VEZDataManager::defaultManager();
        if (!manager) return;
        road->setBoard(board);
        // The facade's code-keyed callbacks of the code come here too. The entry is kept under the request's
        // own type, which no channel and no reply of the facade counts: no channel opens on its link for it,
        // and the night request below still goes out (the board's channels are the current manager's).
        if (const auto& registry = manager->dispatchManager())
            registry->addObject(road, code, RDSREQUESTITEMSDATAHEADRequest::kType);
        // The cached record is the board's to show from its own cache; the facade's answer comes back here.
        manager->asynRequestNightTradeDataWithStockCode(code, road);
    };
}

void AppFuturesOlderRoad::onReceiveTTFRAME_DATA_FLOAT(
    const std::shared_ptr<VEZ_TTFRAME_DATA_FLOAT_Response>& push, float prevClose,
    const std::string& stockCode) {
    if (const auto board = m_board.lock(); board && push)
        board->onReceiveTTFRAME_DATA_FLOAT(*push, prevClose, stockCode);
}

void AppFuturesOlderRoad::onReceiveTTFRAME_DATA_LASTSNAPSHOT(
    const std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT>& push, float prevClose,
    const std::string& stockCode) {
    if (const auto board = m_board.lock(); board && push)
        board->onReceiveTTFRAME_DATA_LASTSNAPSHOT(*push, prevClose, stockCode);
}

void AppFuturesOlderRoad::onReceiveTTFRAME_DATA_SHARE_TURNOVER(
    const std::shared_ptr<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>& push, float /*prevClose*/,
    const std::string& stockCode) {
    if (const auto board = m_board.lock(); board && push)
        board->onReceiveTTFRAME_DATA_SHARE_TURNOVER(*push, stockCode);
}

void AppFuturesOlderRoad::onReceiveTTFRAME_DATA_BID_ASK_1(
    const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_1Response>& push, float /*prevClose*/,
    const std::string& stockCode) {
    if (const auto board = m_board.lock(); board && push)
        board->onReceiveTTFRAME_DATA_BID_ASK_1(*push, stockCode);
}

void AppFuturesOlderRoad::onReceiveTTFRAME_DATA_BID_ASK_5_EXT(
    const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>& push, float /*prevClose*/,
    const std::string& stockCode) {
    if (const auto board = m_board.lock(); board && push)
        board->onReceiveTTFRAME_DATA_BID_ASK_5_EXT(*push, stockCode);
}

void AppFuturesOlderRoad::onReceiveTTFRAME_DATA_BID_ASK_10(
    const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_10Response>& push, float /*prevClose*/,
    const std::string& stockCode) {
    if (const auto board = m_board.lock(); board && push)
        board->onReceiveTTFRAME_DATA_BID_ASK_10(*push, stockCode);
}

void AppFuturesOlderRoad::onReceiveTTFRAME_DATA_NIGHTTRADE(
    const std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse>& record, float /*prevClose*/,
    const std::string& stockCode) {
    if (const auto board = m_board.lock(); board && record)
        board->onReceiveTTFRAME_DATA_NIGHTTRADE(*record, stockCode);
}

void AppFuturesOlderRoad::onReceiveComboSeries_PushItemData(
    const std::shared_ptr<VEZ_VAZFrame_PushItemData>& push, float /*prevClose*/,
    const std::string& /*stockCode*/) {
    if (const auto board = m_board.lock(); board && push) board->onReceiveComboSeries_PushItemData(*push);
}

void AppFuturesOlderRoad::onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response) {
    if (const auto board = m_board.lock(); board && response) board->onReceiveOlderResponse(*response);
}

}  // namespace kq
