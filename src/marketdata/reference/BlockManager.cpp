/*
 * Turns a blocks folder into a sector tree and answers look-ups over it. readBlockFileFromPath()
 * reads the subfolders through CBlockLayer, gathers the top-level nodes in a private vector and
 * stores it in m_blocks as its last step, so an early return keeps the earlier tree. Look-ups load
 * that snapshot and walk its nodes by id, title or member code. Board lists and the Taiwan map
 * live apart from the tree behind m_boardMutex, the connect hits behind m_cacheMutex, and the two
 * locks are never held together.
 */
#include "marketdata/reference/BlockManager.h"

#include "foundation/AppSetting.h"
#include "foundation/FileManager.h"
#include "foundation/INIParser.h"
#include "foundation/OBCConvertor.h"
#include "foundation/StringUtils.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/CBlockLayer.h"
#include "marketdata/reference/ReferenceFile.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <system_error>

namespace kq {

namespace {

constexpr std::string_view kClassFile = "class.ini";
constexpr std::string_view kDirectoryIndexFile = "blocks.dir";
// Compared with the upper-cased folder name, so "usgroup" and "USGroup" both count as the US
// folder; the node's id keeps the spelling found on disk.
constexpr std::string_view kUSGroupUpper = "USGROUP";
constexpr std::string_view kUSGroupName = "美股";
constexpr std::string_view kUSConstituentsName = "成份股";
constexpr std::string_view kETFFolder = "etf";

// The lists cleanCache() empties; mainBoard, hk_CYB and the six US lists stay.
constexpr BlockManager::Board kCachedBoards[] = {
    BlockManager::Board::block_HSA, BlockManager::Board::block_HSB, BlockManager::Board::block_HSI,
    BlockManager::Board::block_HSJ, BlockManager::Board::block_HSW, BlockManager::Board::block_MSB,
    BlockManager::Board::block_CYB, BlockManager::Board::block_N3B, BlockManager::Board::block_SHA,
    BlockManager::Board::block_SHB, BlockManager::Board::block_SHJ, BlockManager::Board::block_SHZ,
    BlockManager::Board::block_SZA, BlockManager::Board::block_SZB, BlockManager::Board::block_SZJ,
    BlockManager::Board::block_SZZ, BlockManager::Board::block_US,  BlockManager::Board::block_KCB};

// Depth first, pre-order: the node itself, then its descendants, before the next node.
template <typename Match>
std::shared_ptr<BlockLayer> findIn(const std::vector<std::shared_ptr<BlockLayer>>& nodes,
                                   const Match& match) {
    // For A with children B and C, followed by D, the order is A, B, C, D. Where an id or name
    // occurs more than once, the first in this order hides the others.
    for (const auto& node : nodes) {
        if (match(*node)) {
            return node;
        }
        if (auto found = findIn(node->childNodes(), match)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// Every slot starts as an empty list and not a null pointer, which is what lets callers of
// boardList() and block_TW() use the result without a null test.
BlockManager::BlockManager() {
    for (auto& board : m_boards) {
        board = std::make_shared<const Codes>();
    }
    m_taiwan = std::make_shared<const TaiwanMap>();
}

void BlockManager::readBlockFile() {
    readBlockFileFromPath(FileManager::blocksPath());
}

void BlockManager::readBlockFileFromPath(const std::filesystem::path& blocksFolder) {
    std::error_code error;
    std::vector<std::filesystem::directory_entry> entries;
    // The error_code forms of the constructor and of increment() report a missing or unreadable
    // folder without throwing. A listing that breaks off half-way is dropped as a whole below, so
    // a partial tree is not published.
    for (std::filesystem::directory_iterator it(blocksFolder, error), end; !error && it != end;
         it.increment(error)) {
        entries.push_back(*it);
    }
    if (error) {
        return;
    }
    // One order whatever the file system lists, so the families always show the same way.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    const auto classText = ReferenceFile::readText(blocksFolder / kClassFile, TextEncoding::GB18030);
    if (!classText) {
        return;
    }
    // The text and the section name looked up in it are both upper-cased, which makes the match
    // between folder names and sections independent of case.
    const std::string classFile = INIParser::upperCased(*classText);
    const std::string_view key =
        AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish ? "EN" : "GB";

    auto nodes = std::make_shared<Nodes>();
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        // is_directory() with an error_code returns false on failure, so an entry whose type
        // cannot be determined is skipped like a plain file.
        if (name == ".DS_Store" || name == kDirectoryIndexFile || name == kClassFile ||
            !entry.is_directory(error)) {
            continue;
        }
        CBlockLayer reader;
        reader.setBlockID(name);
        // A family that cannot be read is left out and the others still load. For the US folder
        // this also skips the constituents and ETF nodes, and the six US lists keep their earlier
        // contents.
        if (!reader.readFileFromPath(entry.path())) {
            continue;
        }
        const bool usGroup = INIParser::upperCased(name) == kUSGroupUpper;
        std::string title;
        if (usGroup) {
            title = kUSGroupName;
            // Pushed before the folder's own node, so a search for "usgroup" meets the
            // constituents first. The US folder yields up to three top-level nodes in this order:
            // constituents, folder, ETF.
            nodes->push_back(readUSInheritBlockWithPath(entry.path()));
        } else {
            title = ReferenceFile::trim(
                StringUtils::valueForSection(classFile, INIParser::upperCased(name), key));
        }
        auto node = std::make_shared<BlockLayer>();
        node->setName(CBlockLayer::nameForLanguage(std::move(title)));
        node->setBlockID(name);
        node->childNodes() = reader.m_objs();
        nodes->push_back(std::move(node));
        if (usGroup) {
            CBlockLayer etf;
            etf.setBlockID(std::string(kETFFolder));
            // The ETF sectors get "etf" as their family from the reader's block id, while their
            // top-level node below is found under kUSGroupETF. A missing ETF folder just means no
            // such node.
            if (etf.readFileFromPath(entry.path() / kETFFolder)) {
                auto etfNode =
                    BlockLayer::objectWithName(std::string(kETFFolder), 0, std::string(kUSGroupETF));
                etfNode->childNodes() = etf.m_objs();
                nodes->push_back(std::move(etfNode));
            }
        }
    }
    // The family of every leaf is known now; setting it here keeps the published tree unchanged by look-ups.
    for (const auto& node : *nodes) {
        fillFamilyIDs(*node, node->blockID());
    }
    // Nothing may modify the nodes after this store, because readers on other threads walk them
    // without a lock.
    m_blocks.store(std::move(nodes));
}

// Fills only leaves that have no family yet. Sectors read by CBlockLayer already carry their
// reader's block id and keep it; the US constituents have none and receive "usgroup". A top-level
// node without children is itself a leaf and receives its own id.
void BlockManager::fillFamilyIDs(BlockLayer& node, const std::string& familyID) {
    if (!node.childNodes().empty()) {
        for (const auto& child : node.childNodes()) {
            fillFamilyIDs(*child, familyID);
        }
    } else if (!node.parentBlockID()) {
        node.setParentBlockID(familyID);
    }
}

std::shared_ptr<BlockLayer> BlockManager::readUSInheritBlockWithPath(const std::filesystem::path& folder) {
    // Must stay in step with kUSListFiles, as the two are paired by index: i = 1 reads the second
    // file into DJI. Reordering one alone would put codes in the wrong list.
    constexpr Board kLists[] = {Board::bzpe500,      Board::DJI,          Board::NASDAQ,
                                Board::chinaGainian, Board::chinaETfzduo, Board::chinaEtfzshao};
    for (size_t i = 0; i < kUSListFiles.size(); ++i) {
        auto codes = CBlockLayer::readFromFilePath(folder / std::string(kUSListFiles[i]));
        // A member file that is missing or rejected empties its list, so codes from an earlier
        // read do not linger.
        setBoardList(kLists[i], codes ? std::move(*codes) : Codes{});
    }
    return USInheritBlockWithPath(folder);
}

std::shared_ptr<BlockLayer> BlockManager::USInheritBlockWithPath(const std::filesystem::path& folder) {
    auto node =
        BlockLayer::objectWithName(Bundle::localizedString(kUSConstituentsName), 0, std::string(kUSGroup));
    for (const auto file : kUSListFiles) {
        const std::string title = Bundle::localizedString(file);
        // The localized title serves as both name and id, so finding one of these children by id
        // takes the localized text and not the file name.
        auto child = BlockLayer::objectWithName(title, 0, title);
        // A child is added even when its file cannot be read; its codes then stay null and
        // containsCode() answers false for it.
        if (auto codes = CBlockLayer::readFromFilePath(folder / std::string(file))) {
            child->setChildStockCodes(std::make_shared<const Codes>(std::move(*codes)));
        }
        node->childNodes().push_back(std::move(child));
    }
    return node;
}

void BlockManager::cleanCache() {
    {
        // The inner scope releases this lock before the cache lock is taken, so no lock order
        // between the two has to be kept. Lists are replaced and not cleared in place: a caller
        // still holding an earlier snapshot can go on reading it.
        std::lock_guard lock(m_boardMutex);
        for (const Board board : kCachedBoards) {
            m_boards[static_cast<size_t>(board)] = std::make_shared<const Codes>();
        }
        m_taiwan = std::make_shared<const TaiwanMap>();
    }
    std::lock_guard lock(m_cacheMutex);
    m_blockHGT.clear();
    m_blockSGT.clear();
}

// Hands out a shared pointer copied under the lock; the list behind it is const and outlives a
// later setBoardList(). Board::count is the array's size and not a valid argument.
std::shared_ptr<const BlockManager::Codes> BlockManager::boardList(Board board) const {
    std::lock_guard lock(m_boardMutex);
    return m_boards[static_cast<size_t>(board)];
}

void BlockManager::setBoardList(Board board, Codes codes) {
    // The snapshot is built before locking, so the lock covers just the pointer swap.
    auto snapshot = std::make_shared<const Codes>(std::move(codes));
    std::lock_guard lock(m_boardMutex);
    m_boards[static_cast<size_t>(board)] = std::move(snapshot);
}

std::shared_ptr<const BlockManager::TaiwanMap> BlockManager::block_TW() const {
    std::lock_guard lock(m_boardMutex);
    return m_taiwan;
}

void BlockManager::setBlock_TW(TaiwanMap map) {
    auto snapshot = std::make_shared<const TaiwanMap>(std::move(map));
    std::lock_guard lock(m_boardMutex);
    m_taiwan = std::move(snapshot);
}

// Looks in the cache first and searches the tree only on a miss. The lock is released during that
// search, so two threads may search for the same code at once; both then insert it into a set,
// where the duplicate has no effect. Negative answers are not stored, which lets a code be found
// once a later tree contains it. A hit stays until cleanCache().
bool BlockManager::connectMember(const std::string& code, std::string_view family,
                                 std::unordered_set<std::string>& cache) {
    {
        std::lock_guard lock(m_cacheMutex);
        if (cache.contains(code)) {
            return true;
        }
    }
    if (!containStockCode(code, family)) {
        return false;
    }
    std::lock_guard lock(m_cacheMutex);
    cache.insert(code);
    return true;
}

bool BlockManager::isHGTWithStockCode(const std::string& code) {
    return connectMember(code, kHGT, m_blockHGT);
}

bool BlockManager::isSGTWithStockCode(const std::string& code) {
    return connectMember(code, kSGT, m_blockSGT);
}

// Both look-ups run before the result is chosen, so a hit in either family is cached whatever the
// other says. A code found only in "hhsgt" gives hgt = false and sgt = true, hence 2.
int32_t BlockManager::isTongWithStockCode(const std::string& code) {
    const bool hgt = isHGTWithStockCode(code);
    const bool sgt = isSGTWithStockCode(code);
    return hgt && sgt ? 3 : hgt ? 1 : sgt ? 2 : 0;
}

bool BlockManager::isRongWithStockCode(const std::string& code) const {
    return containStockCode(code, kMarginList);
}

bool BlockManager::isGuWithStockCode(const std::string& code) const {
    return containStockCode(code, kShortSellList);
}

// Answers false when no tree has been loaded or the id is unknown, so false does not prove that
// the list was there to search.
bool BlockManager::containStockCode(const std::string& code, std::string_view blockID) const {
    const auto node = getBlockLayerWithBlockID(blockID);
    return node && findBottomLayerWithParentLayer(*node, code);
}

// Only leaves are asked for the code: codes set on a node that also has children are not
// considered. any_of stops at the first leaf that holds it.
bool BlockManager::findBottomLayerWithParentLayer(const BlockLayer& node, const std::string& code) {
    if (node.childNodes().empty()) {
        return node.containsCode(code);
    }
    return std::any_of(node.childNodes().begin(), node.childNodes().end(),
                       [&](const auto& child) { return findBottomLayerWithParentLayer(*child, code); });
}

// The returned pointer keeps its node alive even if a new tree is published while the caller uses
// it.
std::shared_ptr<BlockLayer> BlockManager::getBlockLayerWithBlockID(std::string_view blockID) const {
    const auto nodes = m_blocks.load();
    return nodes ? findBlockLayerWithBlockID(blockID, *nodes) : nullptr;
}

std::shared_ptr<BlockLayer> BlockManager::findBlockLayerWithBlockID(std::string_view blockID,
                                                                    const Nodes& nodes) {
    return findIn(nodes, [&](const BlockLayer& node) { return node.blockID() == blockID; });
}

// The search starts at the children, so the given node is never returned, even if its own id
// matches.
std::shared_ptr<BlockLayer> BlockManager::findBlockLayerWithBlock(const BlockLayer& node,
                                                                  std::string_view blockID) {
    return findIn(node.childNodes(), [&](const BlockLayer& child) { return child.blockID() == blockID; });
}

std::shared_ptr<BlockLayer> BlockManager::findBlockLayerWithBlockTitle(const BlockLayer& node,
                                                                       std::string_view title) {
    return findIn(node.childNodes(), [&](const BlockLayer& child) { return child.name() == title; });
}

std::shared_ptr<BlockLayer> BlockManager::getSubBlockLayerWithBlockID(std::string_view blockID,
                                                                      std::string_view subBlockID) const {
    const auto node = getBlockLayerWithBlockID(blockID);
    if (!node) {
        return nullptr;
    }
    if (auto found = findBlockLayerWithBlock(*node, subBlockID)) {
        return found;
    }
    // The US group folder spelt "usgroup" shares its id with the US constituents node before it: the later
    // top-level nodes of the id are searched too, or the folder's own sectors could never be found.
    const auto nodes = m_blocks.load();
    if (!nodes) {
        return nullptr;
    }
    for (const auto& other : *nodes) {
        // The pointer test passes over the node already searched above, which has the same id.
        if (other != node && other->blockID() == blockID) {
            if (auto found = findBlockLayerWithBlock(*other, subBlockID)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Searches below the first node with the id and, unlike getSubBlockLayerWithBlockID(), makes no
// second pass over later top-level nodes with the same id.
std::shared_ptr<BlockLayer> BlockManager::getSubBlockLayerWithBlockIDTitle(std::string_view blockID,
                                                                           std::string_view title) const {
    const auto node = getBlockLayerWithBlockID(blockID);
    return node ? findBlockLayerWithBlockTitle(*node, title) : nullptr;
}

std::optional<std::string> BlockManager::getsubBlockIDWithBlockID(std::string_view blockID,
                                                                  std::string_view title) const {
    const auto node = getSubBlockLayerWithBlockIDTitle(blockID, title);
    return node ? std::optional<std::string>(node->blockID()) : std::nullopt;
}

std::shared_ptr<BlockLayer> BlockManager::blockForForTitle(std::string_view title, const BlockLayer& node) {
    return findBlockLayerWithBlockTitle(node, title);
}

// An unknown id, missing codes and an empty list all give null, so a non-null result has at least
// one code.
std::shared_ptr<const BlockManager::Codes> BlockManager::codesBlock(const BlockLayer& node,
                                                                    std::string_view blockID) {
    const auto found = findBlockLayerWithBlock(node, blockID);
    if (!found || !found->childStockCodes() || found->childStockCodes()->empty()) {
        return nullptr;
    }
    return found->childStockCodes();
}

std::shared_ptr<const BlockManager::Codes> BlockManager::codesForTitle(std::string_view title,
                                                                       const BlockLayer& node) {
    const auto found = findBlockLayerWithBlockTitle(node, title);
    if (!found || !found->childStockCodes() || found->childStockCodes()->empty()) {
        return nullptr;
    }
    return found->childStockCodes();
}

BlockManager::Nodes BlockManager::blocksOfStockCode(const std::string& code) const {
    Nodes result;
    const auto nodes = m_blocks.load();
    if (!nodes) {
        return result;
    }
    for (const auto& node : *nodes) {
        const std::string& id = node->blockID();
        // These families are left out for every market. The tests here look at top-level ids only
        // and match case exactly.
        if (id == kIndices || id == kGE || id == kHGT || id == kSGT) {
            continue;
        }
        // A mainland code skips "Industries" and is looked up in "chinaIndustries"; a Hong Kong
        // code does the reverse. A code that none of the three tests recognises is looked up in
        // all the remaining families.
        if (ReportBase::isHK(code)) {
            if (id == kChinaIndustries || id == kUSGroup) {
                continue;
            }
        } else if (ReportBase::isChinaMarket(code)) {
            if (id == kIndustries || id == kUSGroup) {
                continue;
            }
        } else if (ReportBase::isUS(code)) {
            if (id == kChinaIndustries || id == kIndustries) {
                continue;
            }
        }
        blockOfStockCode(code, node, result);
    }
    return result;
}

// Appends each matching leaf to the shared result, so a code listed in three sectors yields three
// nodes in tree order.
void BlockManager::blockOfStockCode(const std::string& code, const std::shared_ptr<BlockLayer>& node,
                                    Nodes& result) {
    if (!node->childNodes().empty()) {
        for (const auto& child : node->childNodes()) {
            blockOfStockCode(code, child, result);
        }
    } else if (node->containsCode(code)) {
        result.push_back(node);
    }
}

}  // namespace kq
