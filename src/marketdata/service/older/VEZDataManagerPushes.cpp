// The older data manager's handlers of pushed frames.

#include "marketdata/service/older/VEZDataManager.h"

#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BROKERSLISTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Request.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_DOUBLE_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_INT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "marketdata/model/CStockHandlers.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQCacheManager.h"
#include "platform/MainQueue.h"
#include "platform/TextCodec.h"

#include <thread>

namespace kq {
namespace {

// Turns pushed frames, and replies no request was waiting for, into changes of the stock model and
// then into subscriber callbacks. A typical handler decodes the frame, finds the stock by its item
// code under m_lock, stores the data, releases the lock and queues the callbacks through
// notifyLater. Quote types that carry a time and date share datedPush, which adds the day check
// and the UI filter; the other types have their own shorter path. onReceiveResponseData sorts
// loose replies by the type in the frame header. A frame that does not decode is dropped without
// any callback.
float prevCloseOf(const std::shared_ptr<ItemReport>& report) {
    // Callbacks take the previous close as a plain float, so a stock without a report is passed on
    // as 0. A subscriber that divides by this value has to allow for that.
    return report ? report->prevclose() : 0.0f;
}

}  // namespace

// The block captures its own handle to the registry and not the manager, so it touches no member
// of the manager once it is queued. Whatever the callbacks need must be captured by the function
// passed in, since the handler that built it has returned by the time it runs.
void VEZDataManager::notifyLater(std::function<void(DispatchManager&)> calls) {
    // Subscribers are called without the manager's lock: the report they read is the stock's live object,
    // whose
    // fields are read atomically, and a subscriber that calls the manager again cannot deadlock.
    MainQueue::shared().async([registry = m_dispatchManager, calls = std::move(calls)] { calls(*registry); });
}

// Common path of the dated quote pushes. Apply writes the message into the stock and tells whether
// to go on; notify is the type's own callback; tenLevels picks the general callback sent before
// it. The pushType serves only the UI filter, not the decoding. The message, the stock and the
// code are captured by the queued block, which keeps them alive until the main thread reaches it.
template <class Message>
void VEZDataManager::datedPush(const Bytes& frame, int16_t pushType, bool (*apply)(CStock&, const Message*),
                               Notify<Message> notify, bool tenLevels, bool simulate) {
    const auto message = Message::objectWithData(frame);
    if (!message || !message->itemCode()) {
        return;
    }
    const std::string code = *message->itemCode();
    std::shared_ptr<CStock> stock;
    {
        std::unique_lock lock(m_lock);
        stock = getStockWithStockCode(code);
        if (!stock) {
            return;
        }
        // The order of the two conditions matters: the pending mark is asked for only by a push
        // type that passes simulate, so the other types never reach that call and cannot use it
        // up.
        if (simulate && KQCacheManager::takeSimulateOtherDayPending()) {
            std::chrono::milliseconds pause;
            {
                // The pause is copied out under m_mutex so that this mutex is free again before
                // the thread sleeps.
                std::lock_guard fields(m_mutex);
                pause = m_simulatedDayPause;
            }
            std::this_thread::sleep_for(pause);
            const std::weak_ptr<VEZDataManager> weak = weak_from_this();
            // The reset runs on the main thread and holds the manager weakly: if the manager is
            // gone by then, nothing happens. The frame that set this off is neither applied nor
            // announced.
            scheduleMain([weak] {
                if (const auto self = weak.lock()) {
                    self->resetForNewDay();
                }
            });
            return;
        }
        // This check has to come before apply. When it returns true the frame is given up here, so
        // its values do not reach the report and no subscriber hears of it.
        if (checkOtherDayWithTime(message->time(), message->date(), code)) {
            return;
        }
        // Apply runs first and the UI filter second, so a push the filter holds back has still
        // updated the model. Swapping the two would leave the report stale whenever the filter
        // says no.
        if (!apply(*stock, message.get()) || !isPushToUI(pushType, stock)) {
            return;
        }
    }
    notifyLater([message, stock, code, notify, tenLevels](DispatchManager& registry) {
        // The report is fetched when the block runs, not when the frame came in. If two pushes for
        // one stock are applied before the first block runs, both blocks read the later state from
        // the report, while each still hands over its own message.
        const auto report = stock->reportData();
        if (tenLevels) {
            registry.onReceiveL10Data(report, code);
        } else {
            registry.onReceiveLastSnapShot(report, code);
        }
        (registry.*notify)(message, prevCloseOf(report), code);
    });
}

void VEZDataManager::onReceiveTTFRAME_DATA_BID_ASK_1(const Bytes& frame) {
    // The true at the end sends the book pushes to onReceiveL10Data, whatever their depth: one,
    // five or ten levels all announce themselves that way before their own callback.
    datedPush<RDSTTFRAME_DATA_BID_ASK_1Response>(frame, RDSTTFRAME_DATA_BID_ASK_1Response::kTypeQuantities,
                                                 &CStockHandlers::onReceiveL1,
                                                 &DispatchManager::onReceiveTTFRAME_DATA_BID_ASK_1, true);
}

void VEZDataManager::onReceiveTTFRAME_DATA_BID_ASK_5(const Bytes& /*frame*/) {
    // The five levels without extension are not applied by this manager.
}

void VEZDataManager::onReceiveTTFRAME_DATA_BID_ASK_5_EXT(const Bytes& frame) {
    datedPush<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>(
        frame, RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kType, &CStockHandlers::onReceiveL5,
        &DispatchManager::onReceiveTTFRAME_DATA_BID_ASK_5_EXT, true);
}

void VEZDataManager::onReceiveTTFRAME_DATA_BID_ASK_10(const Bytes& frame) {
    datedPush<RDSTTFRAME_DATA_BID_ASK_10Response>(frame, RDSTTFRAME_DATA_BID_ASK_10Response::kType,
                                                  &CStockHandlers::onReceiveL10,
                                                  &DispatchManager::onReceiveTTFRAME_DATA_BID_ASK_10, true);
}

void VEZDataManager::onReceiveTTFRAME_DATA_SHARE_TURNOVER(const Bytes& frame) {
    datedPush<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>(
        frame, VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType, &CStockHandlers::onReceiveShare_TurnoverData,
        &DispatchManager::onReceiveTTFRAME_DATA_SHARE_TURNOVER, false);
}

void VEZDataManager::onReceiveTTFRAME_DATA_LASTSNAPSHOT(const Bytes& frame) {
    datedPush<VEZ_TTFRAME_DATA_LASTSNAPSHOT>(frame, VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType,
                                             &CStockHandlers::onReceiveVEZ_TTFRAME_DATA_LASTSNAPSHOT,
                                             &DispatchManager::onReceiveTTFRAME_DATA_LASTSNAPSHOT, false);
}

void VEZDataManager::onReceiveTTFRAME_DATA_DOUBLE(const Bytes& frame) {
    datedPush<VEZ_TTFRAME_DATA_DOUBLE_Response>(frame, VEZ_TTFRAME_DATA_DOUBLE_Response::kType,
                                                &CStockHandlers::onReceiveVEZ_TTFRAME_DATA_BOUBLE_Response,
                                                &DispatchManager::onReceiveTTFRAME_DATA_DOUBLE, false);
}

void VEZDataManager::onReceiveTTFRAME_DATA_FLOAT(const Bytes& frame) {
    // The last argument turns on the simulated change of day, which makes this push type the
    // trigger for resetForNewDay in datedPush.
    datedPush<VEZ_TTFRAME_DATA_FLOAT_Response>(frame, VEZ_TTFRAME_DATA_FLOAT_Response::kType,
                                               &CStockHandlers::onReceiveVEZ_TTFRAME_DATA_FLOAT_Response,
                                               &DispatchManager::onReceiveTTFRAME_DATA_FLOAT, false, true);
}

void VEZDataManager::onReceiveTTFRAME_DATA_INT(const Bytes& frame) {
    datedPush<VEZ_TTFRAME_DATA_INT_Response>(frame, VEZ_TTFRAME_DATA_INT_Response::kType,
                                             &CStockHandlers::onReceiveVEZ_TTFRAME_DATA_INT_Response,
                                             &DispatchManager::onReceiveTTFRAME_DATA_INT, false);
}

void VEZDataManager::onReceiveTTFRAME_DATA_ZQXX(const Bytes& frame) {
    // Market state goes past both the day check and the UI filter: once the stock is known, the
    // state is stored and both callbacks are queued. The general snapshot callback goes out first,
    // so a subscriber that follows only the report also learns of the change.
    const auto message = RDSTTFRAME_DATA_ZQXXResponse::objectWithData(frame);
    if (!message || !message->ItemCode()) {
        return;
    }
    const std::string code = *message->ItemCode();
    std::shared_ptr<CStock> stock;
    {
        std::lock_guard lock(m_lock);
        stock = getStockWithStockCode(code);
        if (!stock) {
            return;
        }
        CStockHandlers::onReceiveTTFRAME_DATA_ZQXX(*stock, message.get());
    }
    notifyLater([message, stock, code](DispatchManager& registry) {
        registry.onReceiveLastSnapShot(stock->reportData(), code);
        registry.onReceiveTTFRAME_DATA_ZQXX(message, code);
    });
}

void VEZDataManager::onReceiveTTFRAME_DATA_INDEX_DATA_EX(const Bytes& frame) {
    applyIndexDataEx(frame, false, RESPONSEIndexDataExt::kIndexDataPushType);
}

void VEZDataManager::onReceiveTTFRAME_DATA_Index_DataExElement(const Bytes& frame) {
    applyIndexDataEx(frame, true, RESPONSEIndexDataExt::kElementDataPushType);
}

// The index extension push, whole (13003) or element by element (13006).
void VEZDataManager::applyIndexDataEx(const Bytes& frame, bool element, int16_t pushType) {
    // Both index pushes share this path. The element flag tells the model how to read the message,
    // and pushType lets the filter judge the two kinds apart. There is no callback of its own
    // here, only the general snapshot one, so the message need not outlive this method.
    const auto message = RESPONSEIndexDataExt::objectWithData(frame);
    if (!message) {
        return;
    }
    const std::string code = message->itemCode();
    std::shared_ptr<CStock> stock;
    {
        std::lock_guard lock(m_lock);
        stock = getStockWithStockCode(code);
        if (!stock) {
            return;
        }
        CStockHandlers::setReportDataWithResponseIndexDataEx(*stock, message.get(), element);
        if (!isPushToUI(pushType, stock)) {
            return;
        }
    }
    notifyLater([stock, code](DispatchManager& registry) {
        registry.onReceiveLastSnapShot(stock->reportData(), code);
    });
}

void VEZDataManager::onReceiveComboSeries_PushItemData(const Bytes& frame) {
    const auto message = VEZ_VAZFrame_PushItemData::objectWithData(frame);
    if (!message || !message->itemCode()) {
        return;
    }
    const std::string code = *message->itemCode();
    std::shared_ptr<CStock> stock;
    {
        std::lock_guard lock(m_lock);
        stock = getStockWithStockCode(code);
        // A false result from the model ends the handling, so subscribers hear only of items that
        // were taken up. The test for a missing stock must stay first, because the call
        // dereferences it.
        if (!stock || !CStockHandlers::onReceiveComboSeries_PushItemData(*stock, message.get())) {
            return;
        }
    }
    notifyLater([message, stock, code](DispatchManager& registry) {
        registry.onReceiveComboSeries_PushItemData(message, prevCloseOf(stock->reportData()), code);
    });
}

void VEZDataManager::onReceiveTTFRAME_DATA_NIGHTTRADE(const Bytes& frame) {
    const auto message = RDSTTFRAME_DATA_NIGHTTRADEResponse::objectWithData(frame);
    if (!message || !message->itemCode()) {
        return;
    }
    const std::string code = *message->itemCode();
    std::shared_ptr<CStock> stock;
    {
        std::lock_guard lock(m_lock);
        stock = getStockWithStockCode(code);
        if (!stock) {
            return;
        }
        // The stock keeps the decoded message itself, and the subscribers are given the same
        // object. This stored message is what the night-trade requests later return as their
        // cached answer.
        stock->setNightTradeData(message);
    }
    notifyLater([message, stock, code](DispatchManager& registry) {
        registry.onReceiveTTFRAME_DATA_NIGHTTRADE(message, prevCloseOf(stock->reportData()), code);
    });
}

void VEZDataManager::onReceiveTTFRAME_DATA_TRADETICK_EXT(const Bytes& frame) {
    const auto message = VEZItemTodayTradeTicksExtResponse::objectWithData(frame);
    if (!message || !message->stockCode()) {
        return;
    }
    const std::string code = *message->stockCode();
    std::shared_ptr<CStock> stock;
    std::shared_ptr<ItemTradeTick> tick;
    {
        std::lock_guard lock(m_lock);
        stock = getStockWithStockCode(code);
        if (!stock || message->tradeTicks().empty()) {
            return;
        }
        tick = message->tradeTicks().front();
        // Only the first tick of the message is used, and only a result of 1 from appendTickData
        // leads to a callback. With any other result, or when the filter refuses, the handler ends
        // silently, though the append has already been tried.
        if (stock->appendTickData(tick) != 1 ||
            !isPushToUI(VEZItemTodayTradeTicksExtResponse::kSerialPushType, stock)) {
            return;
        }
    }
    // The whole list is read when the block runs: later ticks may have joined it by then.
    notifyLater([stock, tick, code](DispatchManager& registry) {
        registry.onReceiveTickData(stock->getTickData(), code);
        registry.onReceiveNewTickData(tick, prevCloseOf(stock->reportData()), code);
    });
}

void VEZDataManager::onReceiveTTFRAME_DATA_BROKERSLIST(const Bytes& frame) {
    const auto message = VEZItemBrokersListResponse::objectWithData(frame);
    // The filter is asked with no stock, because the broker list is passed straight to the
    // subscribers and is not stored in the model here. A list without an item code is still
    // announced, under an empty code.
    if (!message || !isPushToUI(RDSTTFRAME_DATA_BROKERSLISTResponse::kType, nullptr)) {
        return;
    }
    const std::string code = message->itemCode().value_or(std::string());
    notifyLater([message, code](DispatchManager& registry) { registry.onReceiveBrokerList(message, code); });
}

void VEZDataManager::onReceiveTTFRAME_DATA_NightTrade_Status(const Bytes& frame) {
    const auto message = VEZ_NightTrade_Status_Response::objectWithData(frame);
    if (!message) {
        return;
    }
    notifyLater(
        [message](DispatchManager& registry) { registry.onReceiveTTFRAME_DATA_NightTrade_Status(message); });
}

void VEZDataManager::onNotify_FileUpdate(const Bytes& frame) {
    if (frame.size() < kFileUpdateSize) {
        return;
    }
    Bytes notice(frame.begin(), frame.begin() + kFileUpdateSize);
    // The zero is written into a copy, as the frame is const. It guarantees that the search from
    // byte 6 ends by byte 133, so a name has at most 127 bytes. With the first zero at byte 8, the
    // name is the two bytes 6 and 7.
    notice[133] = 0;
    const auto begin = notice.begin() + 6;
    const auto end = std::find(begin, notice.begin() + 134, uint8_t{0});
    // The name is read and nothing follows from it: the server replaces the file, the client learns of it
    // through the file transfer's own notice.
    (void)TextCodec::decode(ByteView(&*begin, static_cast<size_t>(end - begin)), TextEncoding::GB18030);
}

// --- Frames no request waited for

void VEZDataManager::onReceiveResponseData(const Bytes& frame) {
    if (frame.size() < 6) {
        return;
    }
    // The type is stored low byte first in bytes 4 and 5, hence the size check above. For example,
    // 0xCB followed by 0x32 gives 0x32CB, which is 13003.
    const int16_t type = static_cast<int16_t>(frame[4] | (frame[5] << 8));
    switch (type) {
    case VEZ_NightTrade_Status_Request::kResponseType:
        onReceiveTTFRAME_DATA_NightTrade_Status(frame);
        return;
    case VEZItemTodayTradeTicksExtResponse::kReplyType:
        updateTickDataWithData(frame);
        return;
    case RDSTTFRAME_DATA_NIGHTTRADEResponse::kType:
        // One frame serves two audiences: this call answers one-shot listeners through
        // onReceiveResponse, and the next one treats the same bytes as a push for the regular
        // subscribers. Each decodes the frame for itself and stores its result in the stock.
        onReceiveRDSTTFRAME_DATA_NIGHTTRADEResponseData(frame, type);
        onReceiveTTFRAME_DATA_NIGHTTRADE(frame);
        return;
    case VEZ_ComboSeries_QueryItemSnapshot_Response::kType:
        onReceiveVEZ_ComboSeries_QueryItemSnapshot_ResponseData(frame, type);
        return;
    default:
        return;
    }
}

void VEZDataManager::onReceiveRDSTTFRAME_DATA_NIGHTTRADEResponseData(const Bytes& frame, int16_t type) {
    const auto message = RDSTTFRAME_DATA_NIGHTTRADEResponse::objectWithData(frame);
    if (!message) {
        return;
    }
    // Unlike the push handler, this one goes on without an item code or a known stock: the
    // listener still gets its reply, and only the storing is skipped.
    const std::string code = message->itemCode().value_or(std::string());
    {
        std::lock_guard lock(m_lock);
        if (const auto stock = getStockWithStockCode(code)) {
            stock->setNightTradeData(message);
        }
    }
    notifyLater([message, type, code](DispatchManager& registry) {
        registry.onReceiveResponse(message, type, code);
    });
}

}  // namespace kq
