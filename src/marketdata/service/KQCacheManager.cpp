#include "marketdata/service/KQCacheManager.h"

#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemReport.h"
#include "marketdata/reference/CExtDataFile.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_DOUBLE_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_INT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/model/CStockHandlers.h"
#include "marketdata/service/KQCacheManagerDelegate.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

#include <thread>

namespace kq {
namespace {

std::atomic<bool> g_simulateOtherDayPending{false};

// Applies a dated quote frame of one class with its handler.
template <class Message>
void apply(CStock& stock, const std::shared_ptr<VEZBaseResponse>& response,
           bool (*handler)(CStock&, const Message*)) {
    if (const auto message = std::dynamic_pointer_cast<Message>(response)) {
        handler(stock, message.get());
    }
}

}  // namespace

template <class Message>
void KQCacheManager::applyUndated(const std::shared_ptr<VEZBaseResponse>& response,
                                  void (*handler)(CStock&, const Message*)) {
    if (const auto message = std::dynamic_pointer_cast<Message>(response)) {
        if (const auto stock = stockOfStockCode(message->ItemCode().value_or(std::string()))) {
            handler(*stock, message.get());
        }
    }
}

void KQCacheManager::setSimulateOtherDayPending(bool pending) {
    g_simulateOtherDayPending = pending;
}

void KQCacheManager::onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response) {
    if (!response) {
        return;
    }
    // Status and session marks: undated, so no day check.
    switch (response->type()) {
    case 11047:
        applyUndated<RDSTTFRAME_DATA_ZQXXResponse>(response, CStockHandlers::onReceiveTTFRAME_DATA_ZQXX);
        return;
    case 11048:
        applyUndated<RDSTTFRAME_DATA_CASResponse>(response, CStockHandlers::onReceiveTTFRAME_DATA_CAS);
        return;
    case 11049:
        applyUndated<RDSTTFRAME_DATA_VCMResponse>(response, CStockHandlers::onReceiveTTFRAME_DATA_VCM);
        return;
    case 11074:
        applyUndated<RDSTTFRAME_DATA_POSResponse>(response, CStockHandlers::onReceiveTTFRAME_DATA_POS);
        return;
    default:
        break;
    }
    // The dated quote frames: each updates one security under that security's own lock, so frames of
    // different securities are applied side by side on the concurrent receive queue.
    const auto item = std::dynamic_pointer_cast<VEZ_TTFRAME_DATA_ItemResponse>(response);
    if (!item) {
        return;
    }
    const int16_t type = response->type();
    const bool dated = type == 11007 || type == 11008 || type == 11009 || type == 11010 || type == 11011 ||
                       type == 11012 || type == 11021 || type == 11022 || type == 11023 || type == 11041;
    if (!dated) {
        return;
    }
    const auto stock = stockOfStockCode(item->itemCode().value_or(std::string()));
    if (!stock || checkOtherDayWithTime(item->time(), item->date(), stock.get())) {
        return;
    }
    switch (type) {
    case 11007:
        apply<VEZ_TTFRAME_DATA_FLOAT_Response>(*stock, response, CStockHandlers::onReceiveVEZ_TTFRAME_DATA_FLOAT_Response);
        break;
    case 11008:
        apply<VEZ_TTFRAME_DATA_DOUBLE_Response>(*stock, response,
                                                CStockHandlers::onReceiveVEZ_TTFRAME_DATA_BOUBLE_Response);
        break;
    case 11009:
    case 11012:
    case 11021:
        apply<RDSTTFRAME_DATA_BID_ASK_1Response>(*stock, response, CStockHandlers::onReceiveL1);
        break;
    case 11010:
        apply<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>(*stock, response, CStockHandlers::onReceiveShare_TurnoverData);
        break;
    case 11011:
        apply<VEZ_TTFRAME_DATA_LASTSNAPSHOT>(*stock, response, CStockHandlers::onReceiveVEZ_TTFRAME_DATA_LASTSNAPSHOT);
        break;
    case 11022:
        apply<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>(*stock, response, CStockHandlers::onReceiveL5);
        break;
    case 11023:
        apply<VEZ_TTFRAME_DATA_INT_Response>(*stock, response, CStockHandlers::onReceiveVEZ_TTFRAME_DATA_INT_Response);
        break;
    case 11041:
        apply<RDSTTFRAME_DATA_BID_ASK_10Response>(*stock, response, CStockHandlers::onReceiveL10);
        break;
    default:
        break;
    }
}

bool KQCacheManager::checkOtherDayWithTime(int32_t /*time*/, int32_t newDay, CStock* stock) {
    const auto tell = [&] {
        // Called with no lock held: the manager's reset runs from here.
        if (const auto owner = delegate()) {
            owner->onReceiveNextDayData(newDay);
        }
    };
    if (g_simulateOtherDayPending.exchange(false)) {
        std::this_thread::sleep_for(kSimulatedDayPause);
        tell();
        return true;
    }
    if (!stock || !stock->setToday(newDay)) {
        return false;
    }
    int32_t known = m_date;
    KQ_LOG_INFO("setToday转天清空数据 oldDay:{} newDay:{}", known, newDay);
    bool raised = false;
    while (known < newDay && !(raised = m_date.compare_exchange_weak(known, newDay))) {
    }
    if (!raised) {
        KQ_LOG_INFO("重复转天 oldDay:{} newDay:{}", known, newDay);
    }
    tell();
    return true;
}

std::shared_ptr<KQCacheManagerDelegate> KQCacheManager::delegate() const {
    std::shared_lock lock(m_mutex);
    return m_delegate.lock();
}

void KQCacheManager::setDelegate(std::weak_ptr<KQCacheManagerDelegate> delegate) {
    std::unique_lock lock(m_mutex);
    m_delegate = std::move(delegate);
}

void KQCacheManager::setMarketGroup(std::shared_ptr<CMarketGroup> group) {
    std::unique_lock lock(m_mutex);
    m_marketGroup = std::move(group);
}

KQCacheManager::KQCacheManager()
    : m_marketGroup(std::make_shared<CMarketGroup>()),
      m_groupFile(std::make_shared<CGroupFile>()),
      m_extDataFile(std::make_shared<CExtDataFile>()) {}

KQCacheManager::~KQCacheManager() = default;

void KQCacheManager::loadFile() {
    loadGroupFile();
    ExtDataFile()->openFile();
}

void KQCacheManager::loadGroupFile() {
    auto groupFile = std::make_shared<CGroupFile>();
    if (const auto path = FileManager::getUnZipFilePathWithFileName(kDataFileHKStock)) {
        if (const auto bytes = AtomicFile::readAll(*path)) {
            groupFile->readData(*bytes);
        }
    }
    std::unique_lock lock(m_mutex);
    m_groupFile = std::move(groupFile);
}

void KQCacheManager::loadDatas() {
    auto group = std::make_shared<CMarketGroup>();
    group->createMarketGroups();
    group->loadData(*groupFile());
    std::unique_lock lock(m_mutex);
    m_marketGroup = std::move(group);
}

void KQCacheManager::createMarketGroups() {
    auto group = std::make_shared<CMarketGroup>();
    group->createMarketGroups();
    std::unique_lock lock(m_mutex);
    m_marketGroup = std::move(group);
}

void KQCacheManager::clean() {
    // The old group is left whole for the receive queues and readers that still hold it, and goes with the
    // last of them; emptying the new one clears the shared history engine.
    auto empty = std::make_shared<CMarketGroup>();
    empty->removeAllData();
    std::unique_lock lock(m_mutex);
    m_marketGroup = std::move(empty);
}

std::shared_ptr<CStock> KQCacheManager::stockOfStockCode(const std::string& stockCode) const {
    return stockCode.empty() ? nullptr : marketGroup()->findStockWithStockCode(stockCode);
}

std::shared_ptr<ItemBaseInfo> KQCacheManager::basInfoOfStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? stock->baseInfo() : nullptr;
}

std::shared_ptr<ItemReport> KQCacheManager::itemReportOfStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? stock->reportData() : nullptr;
}

int64_t KQCacheManager::getAllMarketsCount() const {
    return marketGroup()->getAllMarketsCount();
}

std::shared_ptr<CMarketGroup> KQCacheManager::marketGroup() const {
    std::shared_lock lock(m_mutex);
    return m_marketGroup;
}

std::shared_ptr<const CGroupFile> KQCacheManager::groupFile() const {
    std::shared_lock lock(m_mutex);
    return m_groupFile;
}

std::shared_ptr<CExtDataFile> KQCacheManager::ExtDataFile() const {
    std::shared_lock lock(m_mutex);
    return m_extDataFile;
}

}  // namespace kq
