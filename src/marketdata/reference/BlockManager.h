#pragma once

#include "marketdata/reference/BlockLayer.h"
#include "marketdata/reference/SnapshotSlot.h"
#include "marketdata/reference/StockBaseInfor.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kq {

// One run's holder of the sector reference data, made with its reference tables: the sector tree read from
// the blocks folder, the membership questions asked of it (sectors of a code, connect lists, margin and
// short-sell lists), and the board lists that the security master and the market loader fill.
//
// The tree is built aside and published as one immutable snapshot; look-ups from any thread see the old tree
// or the new one. Board lists are handed out and replaced as whole snapshots under a lock of their own; the
// connect caches have theirs.
class BlockManager {
public:
    using Nodes = std::vector<std::shared_ptr<BlockLayer>>;
    using Codes = BlockLayer::Codes;
    // Taiwan code → its security-master row.
    using TaiwanMap = std::map<std::string, std::shared_ptr<const StockBaseInfor>>;

    // The board lists, named as their fields.
    enum class Board {
        mainBoard,
        hk_CYB,
        block_HSA,
        block_HSB,
        block_HSI,
        block_HSJ,
        block_HSW,
        block_MSB,
        block_CYB,
        block_N3B,
        block_SHA,
        block_SHB,
        block_SHJ,
        block_SHZ,
        block_SZA,
        block_SZB,
        block_SZJ,
        block_SZZ,
        block_KCB,
        block_US,
        bzpe500,
        DJI,
        NASDAQ,
        chinaGainian,
        chinaETfzduo,
        chinaEtfzshao,
        count
    };

    static constexpr std::string_view kHGT = "hgt";
    static constexpr std::string_view kSGT = "hhsgt";
    static constexpr std::string_view kIndices = "indices";
    static constexpr std::string_view kGE = "GE";
    static constexpr std::string_view kChinaIndustries = "chinaIndustries";
    static constexpr std::string_view kIndustries = "Industries";
    static constexpr std::string_view kUSGroup = "usgroup";
    static constexpr std::string_view kUSGroupETF = "usgroup\\etf";
    static constexpr std::string_view kMarginList = "013001";
    static constexpr std::string_view kShortSellList = "013002";
    // The six US member files, in the order the US lists and nodes take them.
    static constexpr std::array<std::string_view, 6> kUSListFiles = {
        "标准普尔500指数成份股", "道琼斯指数成份股", "纳斯达克100指数成份股",
        "中国概念股及adr",       "中国相关etf-做多", "中国相关etf-做空"};

    BlockManager();
    BlockManager(const BlockManager&) = delete;
    BlockManager& operator=(const BlockManager&) = delete;

    // Rebuilds the tree from the blocks folder; a folder or "class.ini" that cannot be read changes nothing.
    void readBlockFile();
    void readBlockFileFromPath(const std::filesystem::path& blocksFolder);
    // The US constituents node of the US group folder; sets the six US lists.
    std::shared_ptr<BlockLayer> readUSInheritBlockWithPath(const std::filesystem::path& folder);
    static std::shared_ptr<BlockLayer> USInheritBlockWithPath(const std::filesystem::path& folder);
    // Empties the mainland, US, Taiwan and science-board lists and the connect caches; the tree stays.
    void cleanCache();

    // 3 in both connect families, 1 only Shanghai, 2 only Shenzhen, 0 neither.
    int32_t isTongWithStockCode(const std::string& code);
    bool isHGTWithStockCode(const std::string& code);
    bool isSGTWithStockCode(const std::string& code);
    bool isRongWithStockCode(const std::string& code) const;
    bool isGuWithStockCode(const std::string& code) const;
    bool isSuiWithStockCode(const std::string&) const { return false; }
    bool containStockCode(const std::string& code, std::string_view blockID) const;
    static bool findBottomLayerWithParentLayer(const BlockLayer& node, const std::string& code);

    std::shared_ptr<BlockLayer> getBlockLayerWithBlockID(std::string_view blockID) const;
    static std::shared_ptr<BlockLayer> findBlockLayerWithBlockID(std::string_view blockID,
                                                                 const Nodes& nodes);
    static std::shared_ptr<BlockLayer> findBlockLayerWithBlock(const BlockLayer& node,
                                                               std::string_view blockID);
    static std::shared_ptr<BlockLayer> findBlockLayerWithBlockTitle(const BlockLayer& node,
                                                                    std::string_view title);
    std::shared_ptr<BlockLayer> getSubBlockLayerWithBlockID(std::string_view blockID,
                                                            std::string_view subBlockID) const;
    std::shared_ptr<BlockLayer> getSubBlockLayerWithBlockIDTitle(std::string_view blockID,
                                                                 std::string_view title) const;
    std::optional<std::string> getsubBlockIDWithBlockID(std::string_view blockID,
                                                        std::string_view title) const;
    static std::shared_ptr<BlockLayer> blockForForTitle(std::string_view title, const BlockLayer& node);
    static std::shared_ptr<const Codes> codesBlock(const BlockLayer& node, std::string_view blockID);
    static std::shared_ptr<const Codes> codesForTitle(std::string_view title, const BlockLayer& node);
    // The leaves that hold the code, in tree order, skipping the families that do not concern its market.
    Nodes blocksOfStockCode(const std::string& code) const;

    // The top-level nodes; null before the first successful read.
    std::shared_ptr<const Nodes> blocks() const { return m_blocks.load(); }

    // Board lists: whole snapshots, never null.
    std::shared_ptr<const Codes> boardList(Board board) const;
    void setBoardList(Board board, Codes codes);
    std::shared_ptr<const TaiwanMap> block_TW() const;
    void setBlock_TW(TaiwanMap map);

private:
    bool connectMember(const std::string& code, std::string_view family,
                       std::unordered_set<std::string>& cache);
    static void blockOfStockCode(const std::string& code, const std::shared_ptr<BlockLayer>& node,
                                 Nodes& result);
    static void fillFamilyIDs(BlockLayer& node, const std::string& familyID);

    SnapshotSlot<Nodes> m_blocks;

    mutable std::mutex m_boardMutex;
    // Guarded by m_boardMutex.
    std::array<std::shared_ptr<const Codes>, static_cast<size_t>(Board::count)> m_boards;
    std::shared_ptr<const TaiwanMap> m_taiwan;

    std::mutex m_cacheMutex;
    // Guarded by m_cacheMutex: codes already found in "hgt" and "hhsgt" (hits only).
    std::unordered_set<std::string> m_blockHGT;
    std::unordered_set<std::string> m_blockSGT;
};

}  // namespace kq
