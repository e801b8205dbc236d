#pragma once

#include "features/chart/core/ChartCanvas.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kq {

class THongKongPowerClass;
class VQPowerDataClass;

// One ex-rights mark drawn on the day chart: where it stands and which record it tells of, so a pointer
// resting on it can show the record's wording and a click can open the record list at it.
class FuquanIconFrameObject {
public:
    FuquanIconFrameObject(std::string stockCode, const ChartRect& frameValue)
        : m_stockCode(std::move(stockCode)), m_frameValue(frameValue) {}

    const std::string& stockCode() const { return m_stockCode; }
    const ChartRect& frameValue() const { return m_frameValue; }
    // The mainland record (null for a Hong Kong mark) and the Hong Kong one (null otherwise).
    const std::shared_ptr<const VQPowerDataClass>& powerData() const { return m_powerData; }
    void setPowerData(std::shared_ptr<const VQPowerDataClass> record) { m_powerData = std::move(record); }
    const std::shared_ptr<const THongKongPowerClass>& hkPowerData() const { return m_hkPowerData; }
    void setHkPowerData(std::shared_ptr<const THongKongPowerClass> record) {
        m_hkPowerData = std::move(record);
    }
    // The record's position in the whole list of the security, drawn or not.
    int64_t index() const { return m_index; }
    void setIndex(int64_t index) { m_index = index; }

    // The record's several-line wording; empty when it has none.
    std::string showTips() const;

private:
    std::string m_stockCode;
    ChartRect m_frameValue;
    std::shared_ptr<const VQPowerDataClass> m_powerData;
    std::shared_ptr<const THongKongPowerClass> m_hkPowerData;
    int64_t m_index = 0;
};

}  // namespace kq
