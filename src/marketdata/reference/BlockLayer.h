#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// One node of the sector tree: a sector with its member codes, or a group of sub-sectors. Nodes are built by
// the readers and left unchanged once their tree is published.
class BlockLayer {
public:
    using Codes = std::vector<std::string>;

    static std::shared_ptr<BlockLayer> objectWithName(std::string name, int32_t parentBlock,
                                                      std::string blockID);

    int32_t parentBlock() const { return m_parentBlock; }
    void setParentBlock(int32_t value) { m_parentBlock = value; }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    // Member codes in file order; null when the member file is missing or rejected.
    const std::shared_ptr<const Codes>& childStockCodes() const { return m_childStockCodes; }
    void setChildStockCodes(std::shared_ptr<const Codes> value) { m_childStockCodes = std::move(value); }
    const std::optional<std::string>& parentBlockID() const { return m_parentBlockID; }
    void setParentBlockID(std::optional<std::string> value) { m_parentBlockID = std::move(value); }
    const std::string& blockID() const { return m_blockID; }
    void setBlockID(std::string value) { m_blockID = std::move(value); }
    const std::vector<std::shared_ptr<BlockLayer>>& childNodes() const { return m_childNodes; }
    std::vector<std::shared_ptr<BlockLayer>>& childNodes() { return m_childNodes; }

    bool containsCode(const std::string& code) const;

private:
    int32_t m_parentBlock = 0;
    std::string m_name;
    std::shared_ptr<const Codes> m_childStockCodes;
    std::optional<std::string> m_parentBlockID;
    std::string m_blockID;
    std::vector<std::shared_ptr<BlockLayer>> m_childNodes;
};

}  // namespace kq
