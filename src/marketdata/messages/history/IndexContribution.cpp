#include "marketdata/messages/history/IndexContribution.h"

namespace kq {

std::shared_ptr<IndexContribution> IndexContribution::objectWithItemCode(std::optional<std::string> itemCode,
                                                                         float fCtrib, float fChg) {
    auto record = std::make_shared<IndexContribution>();
    record->m_itemCode = std::move(itemCode);
    record->m_fCtrib = fCtrib;
    record->m_fChg = fChg;
    return record;
}

}  // namespace kq
