#include "foundation/MarketSetting.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <utility>

namespace kq {

const std::vector<std::string>& MarketSetting::defaultTableColumnIdentifies() {
    static const std::vector<std::string> identifiers = {
        "id", "code", "name", "turnover", "nowprice", "spreadprice", "lb", "closeprice", "openprice",
        "hightprice", "lowprice", "trademoney", "zl", "bs", "jj", "zf", "wb", "wc", "bl", "sl", "buyprice",
        "sellprice", "np", "wp", "zdsb", "hsl", "marketvalue", "jzc", "syl", "gx", "zxl",
    };
    return identifiers;
}

std::vector<std::string> MarketSetting::columsOrder() const {
    std::lock_guard lock(m_mutex);
    if (!m_columsOrder) {
        m_columsOrder = defaultTableColumnIdentifies();
    }
    return *m_columsOrder;
}

void MarketSetting::setColumsOrder(std::optional<std::vector<std::string>> value) {
    std::lock_guard lock(m_mutex);
    m_columsOrder = std::move(value);
}

void MarketSetting::encodeWithCoder(KeyedArchiver& coder) const {
    std::lock_guard lock(m_mutex);
    if (m_columsOrder) {
        coder.encodeStringArray(*m_columsOrder, "columsOrder");
    }
}

bool MarketSetting::initWithCoder(const KeyedUnarchiver& coder) {
    auto order = coder.decodeStringArray("columsOrder");
    std::lock_guard lock(m_mutex);
    m_columsOrder = std::move(order);
    return true;
}

}  // namespace kq
