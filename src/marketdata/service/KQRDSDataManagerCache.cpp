// The market-data manager's answers from its quote cache: the screens' look-ups by security code.

#include "marketdata/service/KQRDSDataManager.h"

#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQDownloadManager.h"

namespace kq {

std::shared_ptr<ItemBaseInfo> KQRDSDataManager::basInfoOfStockCode(const std::string& stockCode) const {
    return m_cacheManager->basInfoOfStockCode(stockCode);
}

std::shared_ptr<VQWarrantInfo> KQRDSDataManager::warrantInfoOfStockCode(const std::string& stockCode) const {
    return m_cacheManager->warrantInfoOfStockCode(stockCode);
}

std::shared_ptr<VEZ_FinanceDY> KQRDSDataManager::financeDYOfStockCode(const std::string& stockCode) const {
    return m_cacheManager->financeDYOfStockCode(stockCode);
}

std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> KQRDSDataManager::NIGHTTRADEROfStockCode(
    const std::string& stockCode) const {
    return m_cacheManager->NIGHTTRADEROfStockCode(stockCode);
}

CStock::PowerList KQRDSDataManager::powerDataOfStockCode(const std::string& stockCode) const {
    return m_cacheManager->powerDataOfStockCode(stockCode);
}

CStock::HKPowerList KQRDSDataManager::hkPowerDataOfStockCode(const std::string& stockCode) const {
    return m_cacheManager->hkPowerDataOfStockCode(stockCode);
}

std::optional<KQCacheProtocol::TickList> KQRDSDataManager::getRequestTickDataOfStockCode(
    const std::string& stockCode) const {
    return m_cacheManager->getRequestTickDataOfStockCode(stockCode);
}

std::optional<KQCacheProtocol::TickList> KQRDSDataManager::itemTradeTickOfStockCode(
    const std::string& stockCode) const {
    return m_cacheManager->itemTradeTickOfStockCode(stockCode);
}

nlohmann::json KQRDSDataManager::trendDicOfStockCode(const std::string& stockCode) const {
    return m_cacheManager->trendDicOfStockCode(stockCode);
}

void KQRDSDataManager::setTrendDic(const nlohmann::json& trendDic, const std::string& stockCode) {
    m_cacheManager->setTrendDic(trendDic, stockCode);
}

std::shared_ptr<const CGroupFile> KQRDSDataManager::groupFile() const {
    return m_cacheManager->groupFile();
}

std::shared_ptr<CExtDataFile> KQRDSDataManager::ExtDataFile() const {
    return m_cacheManager->ExtDataFile();
}

std::shared_ptr<KQDarkPool> KQRDSDataManager::darkPoolWithStockCode(const std::string& stockCode) const {
    return m_cacheManager->darkPoolWithStockCode(stockCode);
}

bool KQRDSDataManager::isAnpanForStockCode(const std::string& stockCode) const {
    return m_cacheManager->isAnpanForStockCode(stockCode);
}

int32_t KQRDSDataManager::marketDateWithStockCode(const std::string& stockCode) const {
    return m_cacheManager->marketDateWithStockCode(stockCode);
}

int32_t KQRDSDataManager::marketTimeWithStockCode(const std::string& stockCode) const {
    return m_cacheManager->marketTimeWithStockCode(stockCode);
}

int64_t KQRDSDataManager::getAllMarketsCount() const {
    return m_cacheManager->getAllMarketsCount();
}

KQCacheProtocol::SessionList KQRDSDataManager::getOpenTimeWithStockCode(const std::string& stockCode) const {
    return m_cacheManager->getOpenTimeWithStockCode(stockCode);
}

KQCacheProtocol::SessionList KQRDSDataManager::getHistoryOpenTimeWithStockCode(const std::string& stockCode,
                                                                               int64_t date,
                                                                               bool anpan) const {
    return m_cacheManager->getHistoryOpenTimeWithStockCode(stockCode, date, anpan);
}

KQCacheProtocol::SessionList KQRDSDataManager::getOpenTime_TotalMinutes_WithStockCode(
    const std::string& stockCode) const {
    return m_cacheManager->getOpenTime_TotalMinutes_WithStockCode(stockCode);
}

KQCacheProtocol::SessionList KQRDSDataManager::getStockHisOpenTime_TotalMinutes_WithStockCode(
    const std::string& stockCode, int64_t date) const {
    return m_cacheManager->getStockHisOpenTime_TotalMinutes_WithStockCode(stockCode, date);
}

bool KQRDSDataManager::isOpenMarketWithStockCode(const std::string& stockCode, float toleranceSeconds) const {
    return m_cacheManager->isOpenMarketWithStockCode(stockCode, toleranceSeconds);
}

std::optional<BarSeries> KQRDSDataManager::getItemChartingWithStockCode(const std::string& stockCode,
                                                                        int64_t chartingType, int16_t flag,
                                                                        const void* sender) const {
    return m_cacheManager->getItemChartingWithStockCode(stockCode, chartingType, flag, sender);
}

std::optional<KQCacheProtocol::Bars> KQRDSDataManager::getItemChartingMinutesWithStockCode(
    const std::string& stockCode, int32_t period, int16_t flag, const void* sender) const {
    return m_cacheManager->getItemChartingMinutesWithStockCode(stockCode, period, flag, sender);
}

std::optional<KQCacheProtocol::Bars> KQRDSDataManager::getItemFSDataWithStockCode(
    const std::string& stockCode) const {
    return m_cacheManager->getItemFSDataWithStockCode(stockCode);
}

std::optional<std::vector<KQCacheProtocol::Bars>> KQRDSDataManager::getMultipleFSDataWithStockCode(
    const std::string& stockCode, int32_t period, const void* sender) const {
    return m_cacheManager->getMultipleFSDataWithStockCode(stockCode, period, sender);
}

std::optional<KQCacheProtocol::MoneyFlowSeries> KQRDSDataManager::getItemMoneyFlowWithStockCode(
    const std::string& stockCode) const {
    return m_cacheManager->getItemMoneyFlowWithStockCode(stockCode);
}

std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> KQRDSDataManager::getItemHistoryMoneyflowWithStockCode(
    const std::string& stockCode) const {
    return m_cacheManager->getItemHistoryMoneyflowWithStockCode(stockCode);
}

std::optional<CStockBrokerSums::BrokerSums> KQRDSDataManager::getAllBrokerWithStockCode(
    const std::string& stockCode, int16_t type, double* precision) const {
    return m_cacheManager->getAllBrokerWithStockCode(stockCode, type, precision);
}

std::optional<CStock::TickDataHashTable> KQRDSDataManager::getTickDataHashTableWithStockCode(
    const std::string& stockCode) const {
    return m_cacheManager->getTickDataHashTableWithStockCode(stockCode);
}

void KQRDSDataManager::queryHistoryTickDataWithItemCode(
    const std::string& stockCode, int32_t date,
    std::function<void(bool, std::optional<TickList>, bool)> completion) {
    m_downloader->queryHistoryTickDataWithItemCode(stockCode, date, std::move(completion));
}

}  // namespace kq
