#include "marketdata/model/CMarket.h"

#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"

#include <algorithm>

namespace kq {

std::shared_ptr<CMarket> CMarket::initWithMarketType(char marketType, std::string dataPath,
                                                     std::string marketName) {
    return std::make_shared<CMarket>(Passkey{}, marketType, std::move(dataPath), std::move(marketName));
}

CMarket::CMarket(Passkey, char marketType, std::string dataPath, std::string marketName)
    : m_marketType(marketType), m_dataPath(std::move(dataPath)), m_marketName(std::move(marketName)) {
    m_stockArray.reserve(kInitialStockCapacity);
}

std::shared_ptr<CStock> CMarket::findStockWithStockCode(std::string_view code) const {
    const auto found = m_stockMap.find(code);
    return found == m_stockMap.end() ? nullptr : found->second;
}

bool CMarket::setToday(int32_t day) {
    const std::lock_guard lock(m_dayMutex);
    const bool newDay = m_date != 0 && day != 0 && m_date < day;
    if (day > m_date) {
        m_date = day;
    }
    return newDay;
}

bool CMarket::setToday(int32_t day, int32_t time) {
    {
        const std::lock_guard lock(m_dayMutex);
        m_time = m_date >= day ? std::max(m_time, time) : time;
    }
    return setToday(day);
}

int32_t CMarket::date() const {
    const std::lock_guard lock(m_dayMutex);
    return m_date;
}

void CMarket::setDate(int32_t date) {
    const std::lock_guard lock(m_dayMutex);
    m_date = date;
}

int32_t CMarket::time() const {
    const std::lock_guard lock(m_dayMutex);
    return m_time;
}

void CMarket::setTime(int32_t time) {
    const std::lock_guard lock(m_dayMutex);
    m_time = time;
}

std::shared_ptr<CStock> CMarket::stockForCode(const std::string& code) {
    if (auto existing = findStockWithStockCode(code)) {
        return existing;
    }
    auto stock = CStock::create(weak_from_this());
    m_stockMap.emplace(code, stock);
    m_stockArray.push_back(stock);
    return stock;
}

void CMarket::addToStockCopyFromStock(const std::string& code, const std::shared_ptr<CStock>& source) {
    if (!source) {
        return;
    }
    const auto sourceInfo = source->baseInfo();
    const auto copy = stockForCode(code);
    copy->setBaseInfoWithTBaseInfo(sourceInfo->baseInfo(), sourceInfo->msgs());
    copy->baseInfo()->setItemcode(code);
}

void CMarket::removeAllData() {
    m_stockMap.clear();
    m_stockArray.clear();
}

}  // namespace kq
