// The older data manager's subscriptions, item reports and today's ticks.

#include "marketdata/service/older/VEZDataManager.h"

#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtRequest.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/RDSEXTDATA_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/REQUESTIndexDataEx.h"
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/messages/quote/VEZRequestItemsDataResponse.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Request.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Response.h"
#include "marketdata/model/CStockHandlers.h"
#include "marketdata/model/ItemReportUpdates.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/StockMarket.h"
#include "marketdata/model/records/VEZ_FinanceDY.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/DispatchGroup.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <atomic>

namespace kq {
namespace {

// Keeps the registry of listeners in step with the proxy's channels and fetches a security's
// report and today's ticks. A caller gets what the CStock already holds at once, while a
// HandleResult filed in m_dispatchManager under a selector and code waits for the server's answer.
// Report requests run on a blocking queue and write into the CStock; tick requests are only
// written out, and their answer comes back in packets through updateTickDataWithData. Both end in
// onCommandWithSelector or its failure twin on the registry. m_lock guards the joined ticks and
// the writing of snapshots, m_mutex the channel permission.
constexpr char kMainIndex[] = "EHSI";

// An empty string stands for a null stock, a stock without base info and one without a security
// type alike, so callers need no null checks of their own.
std::string securityTypeOf(const std::shared_ptr<CStock>& stock) {
    const auto info = stock ? stock->baseInfo() : nullptr;
    return info && info->szSecurityType() ? *info->szSecurityType() : std::string();
}

std::shared_ptr<RDSREQUEST_ITEM_CHANNELRequest> channelRequest(const std::string& code, int8_t action,
                                                               int16_t channel) {
    return std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(code, action, channel);
}

}  // namespace

// --- Subscriptions

bool VEZDataManager::shouldActionChannel(const std::string& code,
                                         const std::shared_ptr<CStock>& stock) const {
    // The callback is copied under m_mutex and run after its release, so a slow permission check
    // does not hold the mutex, and one that calls back into this manager does not meet it locked.
    // With no callback set, the channel is allowed.
    ChannelPermission permission;
    {
        std::lock_guard lock(m_mutex);
        permission = m_channelPermission;
    }
    return !permission || permission(code, securityTypeOf(stock));
}

// Serves the sender in three stages: what the stock already holds, then fresh report and ticks by
// request, then the live channel. The channel opens only when addObject returns true, but the two
// requests go out for later senders as well.
void VEZDataManager::registerObjectsWithStockCode(const std::string& code, const Sender& sender) {
    if (code.empty()) {
        return;
    }
    const bool first = m_dispatchManager->addObject(sender, code, kChannelL10);
    const auto stock = getStockWithStockCode(code);
    // The stored data goes to this sender alone, before the requests below are made, so a view can
    // fill without waiting for the network. With no ticks the newest one is null, and with no
    // report the previous close is 0.
    if (stock && sender) {
        const auto report = stock->reportData();
        const auto ticks = stock->getTickData();
        sender->onReceiveL10Data(report, code);
        sender->onReceiveLastSnapShot(report, code);
        sender->onReceiveTickData(ticks, code);
        sender->onReceiveNewTickData(ticks.empty() ? nullptr : ticks.back(),
                                     report ? report->prevclose() : 0.0f, code);
    }
    // The completions capture the registry and the stock instead of this, so they stay usable if
    // the manager is destroyed before an answer arrives.
    const auto registry = m_dispatchManager;
    // The report passed in is ignored and read from the stock again, because
    // requestItemReportDataWithStockCode hands on the pointer it took before the request. The
    // result goes out through the registry by code, not to this sender directly.
    requestItemReportDataWithStockCode(code, sender, [registry, stock, code](std::shared_ptr<ItemReport>) {
        const auto report = stock ? stock->reportData() : nullptr;
        registry->onReceiveL10Data(report, code);
        registry->onReceiveLastSnapShot(report, code);
    });
    requestItemTodayTradeTicksWithStockCode(
        code, sender, [registry, stock, code](std::shared_ptr<VEZItemTodayTradeTicksExtResponse> reply) {
            // The timeout of the tick request completes with a null reply; nothing is sent on
            // then, and the ticks delivered above stand.
            if (!reply) {
                return;
            }
            const auto ticks = stock ? stock->getTickData() : TickList();
            const auto report = stock ? stock->reportData() : nullptr;
            registry->onReceiveTickData(ticks, code);
            registry->onReceiveNewTickData(ticks.empty() ? nullptr : ticks.back(),
                                           report ? report->prevclose() : 0.0f, code);
        });
    // Permission is asked only for the first registration. A refusal leaves the sender registered
    // and its requests running; just the live channel stays closed and the registered mark unset.
    if (first && shouldActionChannel(code, stock)) {
        m_proxy->subscribeChannel(
            *channelRequest(code, RDSREQUEST_ITEM_CHANNELRequest::kActionOpen, kChannelL10));
        if (stock) {
            stock->setRegisted(true);
        }
    }
}

void VEZDataManager::unRegisterObjectsWithStockCode(const std::string& code, const Sender& sender) {
    if (code.empty()) {
        return;
    }
    // The sender is removed whatever the permission says. The channel closes only when
    // removeObject returns true, so one listener leaving does not cut off the others on the same
    // code.
    const bool last = m_dispatchManager->removeObject(sender, code, kChannelL10);
    const auto stock = getStockWithStockCode(code);
    if (last && shouldActionChannel(code, stock)) {
        m_proxy->unSubscribeChannel(
            *channelRequest(code, RDSREQUEST_ITEM_CHANNELRequest::kActionClose, kChannelL10));
        if (stock) {
            stock->setRegisted(false);
        }
    }
}

// Only Hong Kong codes pass. The list itself is requested on every call, so a later subscriber
// need not wait for the next push, while the channel opens just for the first. Unlike the L10
// channel, this one does not consult shouldActionChannel.
void VEZDataManager::subscribeBrokerListWithStockCode(const std::string& code, const Sender& sender) {
    if (code.empty() || !ReportBase::isHK(code)) {
        return;
    }
    const bool first = m_dispatchManager->addObject(sender, code, kChannelBrokersList);
    auto request = std::make_shared<VEZItemBrokersListRequest>();
    request->setItemCode(code);
    const auto registry = m_dispatchManager;
    m_proxy->requestItemBrokersList<VEZItemBrokersListResponse>(
        request, [registry, code](std::shared_ptr<VEZItemBrokersListResponse> reply) {
            if (reply) {
                registry->onReceiveBrokerList(reply, code);
            }
        });
    if (first) {
        m_proxy->subscribeChannel(
            *channelRequest(code, RDSREQUEST_ITEM_CHANNELRequest::kActionOpen, kChannelBrokersList));
    }
}

void VEZDataManager::unsubscribeBrokerListWithStockCode(const std::string& code, const Sender& sender) {
    // This guard must match the one in subscribeBrokerListWithStockCode: were it stricter, a
    // sender registered there could not be removed here.
    if (code.empty() || !ReportBase::isHK(code)) {
        return;
    }
    if (m_dispatchManager->removeObject(sender, code, kChannelBrokersList)) {
        m_proxy->unSubscribeChannel(
            *channelRequest(code, RDSREQUEST_ITEM_CHANNELRequest::kActionClose, kChannelBrokersList));
    }
}

void VEZDataManager::subscribeWithStockCode(const std::string& code, const Sender& sender,
                                            const std::shared_ptr<RDSREQUEST_ITEM_CHANNELRequest>& request) {
    if (code.empty() || !request) {
        return;
    }
    // The registry key comes from the request itself, so unsubscribing needs a request with the
    // same channel type to find the registration.
    const auto channel = static_cast<int16_t>(request->channelType());
    // The order of the two tests matters: addObject has to run even where the channel is not
    // permitted, and the permission is then asked only if the registration was the first.
    if (m_dispatchManager->addObject(sender, code, channel) &&
        shouldActionChannel(code, getStockWithStockCode(code))) {
        m_proxy->subscribeChannel(*request);
    }
}

void VEZDataManager::unSubscribeWithStockCode(
    const std::string& code, const Sender& sender,
    const std::shared_ptr<RDSREQUEST_ITEM_CHANNELRequest>& request) {
    if (code.empty() || !request) {
        return;
    }
    const auto channel = static_cast<int16_t>(request->channelType());
    // removeObject stands first for the same reason: the sender must go even when the permission
    // is refused and no close is sent.
    if (m_dispatchManager->removeObject(sender, code, channel) &&
        shouldActionChannel(code, getStockWithStockCode(code))) {
        m_proxy->unSubscribeChannel(*request);
    }
}

// --- Item report

std::shared_ptr<ItemReport> VEZDataManager::requestItemReportDataWithStockCode(
    const std::string& code, std::shared_ptr<void> sender, ReplyHandler<ItemReport> completion) {
    if (code.empty()) {
        return nullptr;
    }
    const auto stock = getStockWithStockCode(code);
    const auto cached = stock ? stock->reportData() : nullptr;
    HandleResult handle(std::move(sender), Selector::requestItemReportData, code,
                        [completion = std::move(completion)](HandleResult::Reply reply) {
                            if (completion) {
                                completion(std::static_pointer_cast<ItemReport>(reply));
                            }
                        });
    // The handle is filed before the request starts, so an early answer finds it. When addHandle
    // returns false, neither a request nor a timer is started here.
    if (m_dispatchManager->addHandle(std::move(handle))) {
        const auto registry = m_dispatchManager;
        m_synRequestItemReportWithStockCode(code, [registry, code, cached](bool success) {
            if (success) {
                registry->onCommandWithSelector(Selector::requestItemReportData, code, cached);
            } else {
                registry->onCommandFailureWithSelector(Selector::requestItemReportData, code);
            }
        });
        scheduleTimeOut([registry, code] {
            registry->onCommandFailureWithSelector(Selector::requestItemReportData, code);
        });
    }
    return cached;
}

// Starts the requests as one group and returns without waiting for them. The block is later called
// on the main queue, with true only if a snapshot was written into the stock; failures of the
// other requests do not change that. For an empty code it is not called at all.
void VEZDataManager::m_synRequestItemReportWithStockCode(const std::string& code,
                                                         std::function<void(bool)> successBlock) {
    if (code.empty()) {
        return;
    }
    const auto stock = getStockWithStockCode(code);
    const auto proxy = m_proxy;
    const auto queue = DispatchQueue::blocking();
    DispatchGroup group;
    // Shared, because the blocks outlive this call, and atomic, because one block writes it and
    // the notify block reads it.
    auto snapshotApplied = std::make_shared<std::atomic<bool>>(false);
    const std::weak_ptr<VEZDataManager> weak = weak_from_this();

    // An index gets its figures from the index request in place of finance properties. For other
    // securities the properties are requested only while the stock has none, so a second report
    // request skips them.
    if (stock && ReportBase::isIndex(securityTypeOf(stock))) {
        group.async(queue, [proxy, stock, code] {
            auto request = std::make_shared<REQUESTIndexDataEx>(REQUESTIndexDataEx::kIndexTypeIndexData);
            request->setItemCode(code);
            if (const auto reply = proxy->requestIndexDataEx<RESPONSEIndexDataExt>(*request)) {
                CStockHandlers::setReportDataWithResponseIndexDataEx(*stock, reply.get(), false);
            }
        });
        // The main index needs a second request for its element data; the final true tells the
        // handler which of the two replies it is given.
        if (code == kMainIndex) {
            group.async(queue, [proxy, stock, code] {
                auto request =
                    std::make_shared<REQUESTIndexDataEx>(REQUESTIndexDataEx::kIndexTypeElementData);
                request->setItemCode(code);
                if (const auto reply = proxy->requestIndexDataEx<RESPONSEIndexDataExt>(*request)) {
                    CStockHandlers::setReportDataWithResponseIndexDataEx(*stock, reply.get(), true);
                }
            });
        }
    } else if (!stock || !stock->financeData()) {
        group.async(queue, [proxy, stock, code] {
            VEZ_ITEM_PROPS_Request request;
            request.setItemCode(code);
            const auto reply = proxy->requestItemProps<VEZ_ITEM_PROPS_Response>(request);
            if (stock && reply) {
                stock->setFinanceData(VEZ_FinanceDY::objectWithPropsID(reply->propsID(), reply->propsVal()));
            }
        });
    }
    group.async(queue, [proxy, stock, code] {
        const auto request = RDSREQUESTITEMSDATAHEADRequest::make(kDataTypeMarketState, code);
        const auto reply = proxy->requestRequestItemsData<VEZRequestItemsDataResponse>(*request);
        if (stock && reply && reply->mRDSTTFRAME_DATA_ZQXXResponse()) {
            CStockHandlers::onReceiveTTFRAME_DATA_ZQXX(*stock, reply->mRDSTTFRAME_DATA_ZQXXResponse().get());
        }
    });
    group.async(queue, [proxy, stock, code] {
        const auto request = RDSREQUESTITEMSDATAHEADRequest::make(kDataTypeExtData, code);
        const auto reply = proxy->requestRequestItemsData<VEZRequestItemsDataResponse>(*request);
        if (stock && reply && reply->mRDSEXTDATA_IN_TELETEXTResponse()) {
            CStockHandlers::onReceiveRDSEXTDATA_IN_TELETEXTResponse(
                *stock, reply->mRDSEXTDATA_IN_TELETEXTResponse().get());
        }
    });
    group.async(queue, [proxy, stock, code, weak, snapshotApplied] {
        const auto request = RDSREQUESTITEMSDATAHEADRequest::make(kDataTypeReportSnapshot, code);
        const auto reply = proxy->requestRequestItemsData<VEZRequestItemsDataResponse>(*request);
        const auto snapshot = reply ? reply->mRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response() : nullptr;
        // The manager is held only weakly while the request runs, and locked here so that it and
        // its m_lock live to the end of the block.
        const auto self = weak.lock();
        if (!stock || !snapshot || !self) {
            return;
        }
        // Taken after the reply is in, so the network wait does not hold up tick packets. A
        // snapshot that checkOtherDayWithTime reports as another day's is dropped, and the request
        // then counts as failed.
        std::lock_guard lock(self->m_lock);
        if (!self->checkOtherDayWithTime(snapshot->time(), snapshot->date(), code)) {
            CStockHandlers::setReportDataWithVEZRequestItemsDataResponse(*stock, snapshot.get());
            snapshotApplied->store(true);
        }
    });
    // Runs once the group's blocks have finished, so the flag is final when it is loaded and
    // passed to the main queue by value.
    group.notify(queue, [successBlock = std::move(successBlock), snapshotApplied] {
        if (successBlock) {
            MainQueue::shared().async(
                [successBlock, applied = snapshotApplied->load()] { successBlock(applied); });
        }
    });
}

std::shared_ptr<ItemReport> VEZDataManager::requestItemIndexReportDataWithStockCode(
    const std::string& code, std::weak_ptr<void> sender) {
    // Held through the request as well, so tick packets and snapshots from the other path wait
    // until this reply is in.
    std::lock_guard lock(m_lock);
    const auto stock = getStockWithStockCode(code);
    auto request = RDSREQUESTITEMSDATAHEADRequest::make(kDataTypeReportSnapshot, code);
    request->setSender(std::move(sender));
    const auto reply = m_proxy->requestRequestItemsData<VEZRequestItemsDataResponse>(*request);
    const auto snapshot = reply ? reply->mRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response() : nullptr;
    // A known stock returns its own report even if no snapshot came. An unknown one gets a fresh
    // ItemReport that is stored nowhere, left as constructed when the reply is missing.
    if (stock) {
        if (snapshot) {
            CStockHandlers::setReportDataWithVEZRequestItemsDataResponse(*stock, snapshot.get());
        }
        return stock->reportData();
    }
    auto report = std::make_shared<ItemReport>();
    if (snapshot) {
        ItemReportUpdates::setReportDataWithVEZRequestItemsDataResponse(*report, snapshot.get());
    }
    return report;
}

// --- Today's ticks

std::optional<VEZDataManager::TickList> VEZDataManager::requestItemTodayTradeTicksWithStockCode(
    const std::string& code, std::shared_ptr<void> sender,
    ReplyHandler<VEZItemTodayTradeTicksExtResponse> completion) {
    if (code.empty()) {
        return std::nullopt;
    }
    const auto stock = getStockWithStockCode(code);
    // Stays without a value when the stock is unknown, which a caller can tell from an empty list:
    // a known stock with no ticks yet.
    std::optional<TickList> cached;
    if (stock) {
        cached = stock->getTickData();
    }
    HandleResult handle(
        std::move(sender), Selector::requestItemTodayTradeTicks, code,
        [completion = std::move(completion)](HandleResult::Reply reply) {
            if (completion) {
                completion(std::static_pointer_cast<VEZItemTodayTradeTicksExtResponse>(reply));
            }
        });
    if (m_dispatchManager->addHandle(std::move(handle))) {
        // No reply handler is passed: the answer arrives in updateTickDataWithData, which
        // completes the handle by the same selector and code. If the timer fires first, it
        // completes with a null reply, not through the failure call.
        requestTickFromServerWithStockCode(code);
        const auto registry = m_dispatchManager;
        scheduleTimeOut([registry, code] {
            registry->onCommandWithSelector(Selector::requestItemTodayTradeTicks, code, nullptr);
        });
    }
    return cached;
}

void VEZDataManager::requestTickFromServerWithStockCode(const std::string& code) {
    VEZItemTodayTradeTicksExtRequest request;
    request.setItemCode(code);
    m_proxy->writeDataWithReq(request);
}

// The caller must hold m_lock. False means that the frame could not be read or the joined reply
// has grown past kMaxJoinedTicks; exactly that many ticks still pass. The caller then discards
// what was joined.
bool VEZDataManager::joinTickPacketLocked(const Bytes& frame) {
    // Read before appendData, which may change the code. For a first packet it is empty, so the
    // comparison below is skipped. If packets of A are pending and one of B comes in, the code
    // turns from A to B, and that difference reveals the break.
    const auto joined = m_pendingTicks ? m_pendingTicks->stockCode() : std::nullopt;
    if (!m_pendingTicks) {
        m_pendingTicks = std::make_shared<VEZItemTodayTradeTicksExtResponse>();
    }
    if (!m_pendingTicks->appendData(frame)) {
        return false;
    }
    // A packet of another security starts that security's reply: the one broken off never finishes.
    if (joined && m_pendingTicks->stockCode() != joined) {
        // The frame has already been appended to the old reply, mixing two securities, so that
        // object is dropped and the same frame is read again into a new one.
        m_pendingTicks = std::make_shared<VEZItemTodayTradeTicksExtResponse>();
        if (!m_pendingTicks->appendData(frame)) {
            return false;
        }
    }
    return m_pendingTicks->tradeTicks().size() <= kMaxJoinedTicks;
}

// Takes one packet at a time and does nothing further until the joined reply is finished. Then the
// stock is updated under the lock, and the waiting handles are completed on the main queue after
// its release.
void VEZDataManager::updateTickDataWithData(const Bytes& frame) {
    std::shared_ptr<VEZItemTodayTradeTicksExtResponse> finished;
    std::string code;
    {
        std::lock_guard lock(m_lock);
        if (!joinTickPacketLocked(frame)) {
            m_pendingTicks.reset();
            return;
        }
        if (!m_pendingTicks->isFinished()) {
            return;
        }
        // Moving the reply out empties m_pendingTicks, so the next packet begins a new reply even
        // if this one is rejected below.
        auto reply = std::move(m_pendingTicks);
        code = reply->stockCode().value_or(std::string());
        const auto stock = getStockWithStockCode(code);
        // A reply for an unknown stock or another day completes nothing; a handle waiting for it
        // is left to its timeout.
        if (!stock || checkOtherDayWithTime(reply->time(), reply->date(), code)) {
            return;
        }
        CStockHandlers::updateTickData(*stock, reply.get());
        finished = std::move(reply);
    }
    const auto registry = m_dispatchManager;
    MainQueue::shared().async([registry, finished, code] {
        registry->onCommandWithSelector(Selector::requestItemTodayTradeTicks, code, finished);
    });
}

}  // namespace kq
