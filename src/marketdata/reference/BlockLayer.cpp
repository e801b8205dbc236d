/*
 * Builds tree nodes from a name, a parent number and an id, and tests whether a node's own codes
 * include a given one; a null code list counts as no member, and child nodes are not searched.
 */
#include "marketdata/reference/BlockLayer.h"

#include <algorithm>

namespace kq {

std::shared_ptr<BlockLayer> BlockLayer::objectWithName(std::string name, int32_t parentBlock,
                                                       std::string blockID) {
    auto node = std::make_shared<BlockLayer>();
    node->m_name = std::move(name);
    node->m_parentBlock = parentBlock;
    node->m_blockID = std::move(blockID);
    return node;
}

bool BlockLayer::containsCode(const std::string& code) const {
    return m_childStockCodes &&
           std::find(m_childStockCodes->begin(), m_childStockCodes->end(), code) != m_childStockCodes->end();
}

}  // namespace kq
