/*
 * Checks the sector tree that BlockManager builds from a block folder, and the questions it then
 * answers about stock codes. The fixture writes a fresh folder for each test, and the test calls
 * readBlockFileFromPath before it asks about membership, sectors, titles or board lists. One read
 * fills both the tree and the S&P 500 board list, which later calls share. The last tests cover
 * what survives a cache clean or a failed read, and how the interface language changes names and
 * IDs.
 */
#include "marketdata/reference/BlockManager.h"

#include "SectorFixtures.h"
#include "platform/StringsTable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kq {
namespace {

using Codes = BlockLayer::Codes;

// Keeps the order and the duplicates of the nodes, so a comparison with its result also checks the
// order of the tree and shows two nodes that share an ID.
std::vector<std::string> ids(const BlockManager::Nodes& nodes) {
    std::vector<std::string> result;
    for (const auto& node : nodes) {
        result.push_back(node->blockID());
    }
    return result;
}

class BlockManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_environment.folder("block");
        test::writeBlocksFolder(m_root);
    }

    // Declared before the manager, so the environment is set up first and torn down last, and the
    // manager lives wholly inside it.
    test::ReferenceTestEnvironment m_environment;
    std::filesystem::path m_root;
    BlockManager m_manager;
};

TEST_F(BlockManagerTest, BuildsOneNodePerFamilyFolderAndThreeForTheUSGroup) {
    m_manager.readBlockFileFromPath(m_root);
    const auto blocks = m_manager.blocks();
    ASSERT_TRUE(blocks);
    // The nodes at 5 and 6 share the ID usgroup, so an ID alone does not tell them apart. Their
    // names do: 5 holds the constituent lists and 6 the other US sectors.
    EXPECT_EQ(ids(*blocks), (std::vector<std::string>{"Industries", "chinaIndustries", "hgt", "hhsgt",
                                                      "margin", "usgroup", "usgroup", "usgroup\\etf"}));
    // class.ini is matched whatever the case of its sections and keys.
    EXPECT_EQ((*blocks)[0]->name(), "行业");
    EXPECT_EQ((*blocks)[2]->name(), "沪股通");
    EXPECT_EQ((*blocks)[5]->name(), "成份股");
    EXPECT_EQ((*blocks)[6]->name(), "美股");
    EXPECT_EQ((*blocks)[7]->name(), "etf");
    ASSERT_EQ((*blocks)[7]->childNodes().size(), 1u);
    EXPECT_EQ(*(*blocks)[7]->childNodes()[0]->childStockCodes(), Codes{"NYINN"});
    ASSERT_EQ((*blocks)[5]->childNodes().size(), 6u);
    // A constituent list can stand in the tree without any codes. Its childStockCodes is then
    // null, not an empty list, so callers must test it before they dereference it.
    EXPECT_FALSE((*blocks)[5]->childNodes()[2]->childStockCodes());
    EXPECT_EQ(*m_manager.boardList(BlockManager::Board::bzpe500), (Codes{"NAAPL", "NMSFT"}));
    // A board without members is an empty list and not null, which is why it can be dereferenced
    // here without a check.
    EXPECT_TRUE(m_manager.boardList(BlockManager::Board::NASDAQ)->empty());
}

TEST_F(BlockManagerTest, AnswersConnectMarginAndShortSellMembership) {
    // Before the first read the manager holds no tree, and these two questions answer false and
    // null instead of failing.
    EXPECT_FALSE(m_manager.isRongWithStockCode("B600036"));
    EXPECT_FALSE(m_manager.getBlockLayerWithBlockID("hgt"));
    m_manager.readBlockFileFromPath(m_root);
    struct Case {
        std::string code;
        // A number and not a yes or no: the cases below expect values from 0 to 3, so code that
        // treats it as a bool loses the difference between 1, 2 and 3.
        int32_t tong;
        bool rong;
        bool gu;
    };
    for (const auto& c : std::vector<Case>{{"B600036", 3, true, false},
                                           {"A000001", 2, false, false},
                                           {"B600000", 1, false, false},
                                           {"E00700", 1, false, true},
                                           {"E00005", 0, false, false}}) {
        EXPECT_EQ(m_manager.isTongWithStockCode(c.code), c.tong) << c.code;
        // The same question is asked twice because the second answer may come from a stored
        // result. A wrong value put in the cache would pass the first check and fail this one.
        EXPECT_EQ(m_manager.isTongWithStockCode(c.code), c.tong) << c.code << " from the cache";
        EXPECT_EQ(m_manager.isRongWithStockCode(c.code), c.rong) << c.code;
        EXPECT_EQ(m_manager.isGuWithStockCode(c.code), c.gu) << c.code;
        EXPECT_FALSE(m_manager.isSuiWithStockCode(c.code));
    }
}

TEST_F(BlockManagerTest, AGroupWithMembersOfItsOwnAnswersOnlyFromItsChildren) {
    m_manager.readBlockFileFromPath(m_root);
    EXPECT_FALSE(m_manager.containStockCode("E99999", "Industries"));
    EXPECT_FALSE(m_manager.containStockCode("E99999", "fin"));
    // The search goes down through the levels: E00011 is listed in bank, which lies two levels
    // below fin (fin, finsub, bank), and fin still answers true for it.
    EXPECT_TRUE(m_manager.containStockCode("E00011", "fin"));
    EXPECT_TRUE(m_manager.containStockCode("E00011", "bank"));
}

TEST_F(BlockManagerTest, FindsTheSectorsOfACodeByItsMarket) {
    m_manager.readBlockFileFromPath(m_root);
    // The results are the sectors that list the code themselves. The groups above them, such as
    // fin over bank, do not appear.
    EXPECT_EQ(ids(m_manager.blocksOfStockCode("E00005")), (std::vector<std::string>{"bank"}));
    EXPECT_EQ(ids(m_manager.blocksOfStockCode("B600036")), (std::vector<std::string>{"bk1", "013001"}));
    // E00700 is in hgt and in the short-sell list; connect families are never listed.
    EXPECT_EQ(ids(m_manager.blocksOfStockCode("E00700")), (std::vector<std::string>{"013002"}));
    const auto us = m_manager.blocksOfStockCode("NAAPL");
    ASSERT_EQ(ids(us), (std::vector<std::string>{"标准普尔500指数成份股", "tech"}));
    // Both parents read usgroup although the tree has two top nodes of that ID, so the parent ID
    // does not say which of the two a sector belongs to.
    EXPECT_EQ(us[0]->parentBlockID(), "usgroup");
    EXPECT_EQ(us[1]->parentBlockID(), "usgroup");
}

TEST_F(BlockManagerTest, LooksNodesUpByIdAndTitle) {
    m_manager.readBlockFileFromPath(m_root);
    ASSERT_TRUE(m_manager.getBlockLayerWithBlockID("013001"));
    EXPECT_EQ(m_manager.getSubBlockLayerWithBlockID("Industries", "bank")->name(), "银行");
    // The search covers the nodes below the family and leaves out the family itself, so Industries
    // is not found inside Industries. An unknown family gives null as well, even when the sector
    // exists elsewhere.
    EXPECT_FALSE(m_manager.getSubBlockLayerWithBlockID("Industries", "Industries"));
    EXPECT_FALSE(m_manager.getSubBlockLayerWithBlockID("missing", "bank"));
    EXPECT_EQ(m_manager.getsubBlockIDWithBlockID("chinaIndustries", "银行"), "bk1");
    const auto industries = m_manager.getBlockLayerWithBlockID("Industries");
    // These helpers take the node to search from and need no manager. An ID that is not below it
    // gives null, as the next check shows.
    EXPECT_EQ(*BlockManager::codesBlock(*industries, "bank"), (Codes{"E00005", "E00011"}));
    EXPECT_FALSE(BlockManager::codesBlock(*industries, "missing"));
    EXPECT_EQ(*BlockManager::codesForTitle("金融子类", *industries), Codes{"E00388"});
    EXPECT_EQ(BlockManager::blockForForTitle("银行", *industries)->blockID(), "bank");
}

TEST_F(BlockManagerTest, CleanCacheEmptiesTheBoardListsAndKeepsTheTree) {
    m_manager.readBlockFileFromPath(m_root);
    m_manager.setBoardList(BlockManager::Board::block_HSA, {"B600000"});
    // Set by hand like block_HSA, but this list outlives cleanCache, as does the S&P 500 list that
    // came from the read. The cleaned lists become empty and not null.
    m_manager.setBoardList(BlockManager::Board::mainBoard, {"E00700"});
    m_manager.setBlock_TW({{"W2330", std::make_shared<StockBaseInfor>()}});
    m_manager.cleanCache();
    EXPECT_TRUE(m_manager.boardList(BlockManager::Board::block_HSA)->empty());
    EXPECT_TRUE(m_manager.block_TW()->empty());
    EXPECT_EQ(*m_manager.boardList(BlockManager::Board::mainBoard), Codes{"E00700"});
    EXPECT_EQ(*m_manager.boardList(BlockManager::Board::bzpe500), (Codes{"NAAPL", "NMSFT"}));
    EXPECT_TRUE(m_manager.getBlockLayerWithBlockID("bank"));
}

TEST_F(BlockManagerTest, AnUnreadableFolderOrClassFileChangesNothing) {
    m_manager.readBlockFileFromPath(m_root);
    const auto before = m_manager.blocks();
    m_manager.readBlockFileFromPath(m_root / "missing");
    // The nodes are pointers, so equality means that the same nodes are still there. A reread that
    // built a new tree with equal contents would fail this check.
    EXPECT_EQ(m_manager.blocks(), before);
    // Removed only after a good read, so there is a tree to keep when the folder exists but its
    // class file does not.
    std::filesystem::remove(m_root / "class.ini");
    m_manager.readBlockFileFromPath(m_root);
    EXPECT_EQ(m_manager.blocks(), before);
}

TEST_F(BlockManagerTest, USConstituentsTakeTheirEnglishEntriesAsNameAndId) {
    m_environment.writeStrings("en",
                               "\"成份股\" = \"Constituents\";\n\"道琼斯指数成份股\" = \"Dow Jones\";\n"
                               "\"美股\" = \"US\";\n\"行业\" = \"Sectors\";\n");
    // The language is set before the read, so the whole tree is built under the English table.
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangEnglish);
    m_manager.readBlockFileFromPath(m_root);
    const auto us = m_manager.getBlockLayerWithBlockID("usgroup");
    ASSERT_TRUE(us);
    EXPECT_EQ(us->name(), "Constituents");
    EXPECT_EQ(us->childNodes()[1]->name(), "Dow Jones");
    // The translated title serves as the ID too. A lookup by the Chinese title, which is the ID of
    // such a list in a Chinese interface, does not fit a tree read in English.
    EXPECT_EQ(us->childNodes()[1]->blockID(), "Dow Jones");
    // class.ini is read upper-cased: English names come out in capitals, then through the table.
    EXPECT_EQ((*m_manager.blocks())[0]->name(), "INDUSTRIES");
}

// The shipped English table names the six US lists, which the US stock's industry tab shows as its blocks'
// titles: without an entry the English interface read them in Chinese.
TEST_F(BlockManagerTest, TheShippedEnglishTableNamesEveryUSList) {
    const auto english = StringsTable::load(kq::test::sourceFile(__FILE__).parent_path() /
                                            "../../../resources/strings/en/Localizable.strings");
    ASSERT_TRUE(english.has_value());
    for (const auto file : BlockManager::kUSListFiles) {
        const std::string* text = english->find(file);
        ASSERT_NE(text, nullptr) << file;
        // Each byte of a non-ASCII character has its high bit set in UTF-8, so a single Chinese
        // character left in an entry fails the check.
        EXPECT_TRUE(std::all_of(text->begin(), text->end(), [](char c) { return (c & 0x80) == 0; }))
            << file << " = " << *text;
    }
}

}  // namespace
}  // namespace kq
