#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/MONEYFLOW_ITEM_HISTORYObject.h"
#include "platform/ByteReader.h"

namespace kq {

// Base of the replies that carry one security's money-flow rows (12030, 12130): head, char[11] UTF-8 code,
// then 34-byte money-flow rows as each reply lays them out.
class ItemMoneyFlowsResponse : public VEZBaseResponse {
public:
    using Moneyflows = std::vector<std::shared_ptr<MONEYFLOW_ITEM_HISTORYObject>>;

    // Absent when the code field is not valid UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    const Moneyflows& moneyflows() const { return m_moneyflows; }
    void setMoneyflows(Moneyflows moneyflows) { m_moneyflows = std::move(moneyflows); }

protected:
    // Takes the code that follows the head of `frame`; the reader it gives stands after the code.
    ByteReader readItemCode(ByteView frame);
    // Takes `count` rows from `reader`; false, with nothing taken, when the reader has failed or holds fewer.
    bool readMoneyflows(ByteReader& reader, size_t count);

private:
    std::optional<std::string> m_itemCode;
    Moneyflows m_moneyflows;
};

}  // namespace kq
