/*
 * Turns an ex-rights mark into its hover text: the stock code decides between the Hong Kong and
 * the mainland record, the wording helper describes that record, and an empty string stands for no
 * text.
 */
#include "features/chart/core/FuquanIconFrameObject.h"

#include "features/chart/core/KQPowerDataWording.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/model/records/VQPowerDataClass.h"

namespace kq {

std::string FuquanIconFrameObject::showTips() const {
    std::optional<std::string> text;
    if (ReportBase::isHK(m_stockCode)) {
        text = m_hkPowerData ? KQPowerDataWording::powerDataInfo(*m_hkPowerData) : std::nullopt;
    } else {
        text = m_powerData ? KQPowerDataWording::powerDataInfo(*m_powerData) : std::nullopt;
    }
    return text.value_or(std::string());
}

}  // namespace kq
