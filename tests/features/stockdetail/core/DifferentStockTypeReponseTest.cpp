/*
 * Pins the rules that turn a numeric security type into a detail page's quote depth and card list.
 * One group settles how many price levels a type shows and falls back to a default when no depth
 * is stored. The other starts from a default card list by type and code, builds settings rows from
 * it, maps rows back to ids and filters a saved order. The type itself can come from a bare code,
 * with the securities handed in consulted first.
 */
#include "features/stockdetail/core/DifferentStockTypeReponse.h"

#include "StockDetailTestSupport.h"
#include "foundation/Rightdangwei.h"

namespace kq::test {
namespace {

using Rules = DifferentStockTypeReponse;
using DifferentStockTypeReponseTest = StockDetailFixture;

// Whether a wish is granted depends on the type. On type 4 a wish of 1 stands but 7 gives 5. Type
// 5 grants 10, while types 2 and 11 answer the same wish with 5. Type 9 gives 5 even for 1, type 8
// gives 1 for both 10 and 0, and the types expected to be 0 have no levels whatever is asked.
TEST_F(DifferentStockTypeReponseTest, DepthLevelsByTypeAndWish) {
    struct Case {
        int32_t wanted;
        int32_t type;
        int32_t levels;
    };
    for (const Case& c : std::vector<Case>{{7, 4, 5},   {1, 4, 1},   {10, 5, 10}, {0, 6, 5},  {10, 2, 5},
                                           {1, 9, 5},   {10, 11, 5}, {10, 8, 1},  {0, 8, 1},  {10, 3, 0},
                                           {5, 1, 0},   {5, 7, 0},   {5, 12, 0},  {5, -1, 0}, {5, 42, 0}}) {
        EXPECT_EQ(Rules::returnDangweiThrouchDifferentStockTypeReponseWithWantD(c.wanted, c.type), c.levels)
            << c.wanted << " for " << c.type;
    }
}

TEST_F(DifferentStockTypeReponseTest, StoredDepthChoiceOrTheTypesDefault) {
    EXPECT_EQ(Rules::returnD_tongGuoBendiHuoQuwithStockType(4), 5);  // no record stored
    auto record = RightSeting::create();
    storeSettings(record);
    EXPECT_EQ(Rules::returnD_tongGuoBendiHuoQuwithStockType(4), 5);
    // The depth is changed after the record was stored, and the next lookup sees 3 without a
    // second store, so the store shares this object and does not keep a copy.
    record->rightdangwei()->setNowDangwei(3);
    EXPECT_EQ(Rules::returnD_tongGuoBendiHuoQuwithStockType(4), 3);
    // The lookup does not check the stored number against the type's depths. A caller has to pass
    // its answer through the level rule, which for type 5 ends at 5 here.
    EXPECT_EQ(Rules::returnDangweiThrouchDifferentStockTypeReponseWithWantD(
                  Rules::returnD_tongGuoBendiHuoQuwithStockType(5), 5),
              5);
    // A record without its depth part counts like no record: type 8 gets its own default of 1.
    record->setRightdangwei(nullptr);
    EXPECT_EQ(Rules::returnD_tongGuoBendiHuoQuwithStockType(8), 1);
}

// The lists are compared in order, since the order is the default layout. The index list is the
// stock list without BuySellView, and the warrant list has RelatedShares in front and no
// KLineView. Types 10, -1 and 13 get an empty list.
TEST_F(DifferentStockTypeReponseTest, DefaultListsByType) {
    const Strings stock{"KLineView", "BuySellView", "TickDataView", "FoundFlow", "FounDistribution"};
    const Strings index{"KLineView", "TickDataView", "FoundFlow", "FounDistribution"};
    const Strings warrant{"RelatedShares", "BuySellView",      "TickDataView",
                          "FoundFlow",     "FounDistribution", "RelevantAuthorityCard"};
    struct Case {
        int32_t type;
        std::string code;
        Strings list;
    };
    // The extra card goes last, and for type 3 the code decides: EHSI and EHSCEI get it, EHSF
    // keeps the plain index list.
    Strings hsi = index;
    hsi.push_back("ContributionOfStock");
    for (const Case& c : std::vector<Case>{{1, "B000001", index},
                                           {2, "A000001", stock},
                                           {3, "EHSI", hsi},
                                           {3, "EHSCEI", hsi},
                                           {3, "EHSF", index},
                                           {4, "E00700", stock},
                                           {5, "E12345", warrant},
                                           {6, "E65432", warrant},
                                           {7, "NDJI", index},
                                           {8, "NAAPL", stock},
                                           {9, "EHSIF", {"RelatedShares", "BuySellView", "TickDataView"}},
                                           {10, "FCL", {}},
                                           {11, "C430001", stock},
                                           {12, "W2330", stock},  // Taiwan shows the stock family
                                           {-1, "", {}},
                                           {13, "X", {}}}) {
        EXPECT_EQ(Rules::returnArraywithStockType(c.type, c.code), c.list) << c.type << " " << c.code;
    }
}

// Five ids shrink to one row. "bogus" is no known card, the second BuySellView is a repeat, and
// under the flags true, false, true both KLineView and TickDataView drop out.
TEST_F(DifferentStockTypeReponseTest, RowBuilderSkipsHiddenUnknownRepeatedCards) {
    auto settings = RightSeting::create();
    settings->setDang(false);
    const auto rows = Rules::returenSetModelWithArray(
        settings.get(), {"KLineView", "BuySellView", "bogus", "TickDataView", "BuySellView"}, true, false, true, 4);
    // A fatal check, because the lines below read rows[0] and must not run on an empty vector.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].idName, "BuySellView");
    EXPECT_EQ(rows[0].imageName, "r_icon2");
    EXPECT_FALSE(rows[0].isSelect);
    EXPECT_FALSE(rows[0].setName.empty());

    EXPECT_TRUE(Rules::returenSetModelWithArray(nullptr, {}, false, false, false, 4).empty());
    // Null settings still give a row, left unselected.
    const auto noSettings = Rules::returenSetModelWithArray(nullptr, {"FoundFlow"}, false, false, false, 4);
    ASSERT_EQ(noSettings.size(), 1u);
    EXPECT_FALSE(noSettings[0].isSelect);

    // One id has two titles: type 6 gets its own, while 5 and 4 share the other.
    EXPECT_EQ(Rules::nameKeyOfCard("RelevantAuthorityCard", 6), "相关牛熊证");
    EXPECT_EQ(Rules::nameKeyOfCard("RelevantAuthorityCard", 5), "相关权证");
    EXPECT_EQ(Rules::nameKeyOfCard("RelevantAuthorityCard", 4), "相关权证");
    EXPECT_EQ(Rules::imageNameOfCard("ContributionOfStock"), Rules::imageNameOfCard("FounDistribution"));
}

// The result follows the rows, not the default layout, so TickDataView stays ahead of KLineView.
// The unknown id is dropped without leaving a gap.
TEST_F(DifferentStockTypeReponseTest, RowsMapBackToRecognisedIdsInOrder) {
    std::vector<rightSetSotr> rows(3);
    rows[0].idName = "TickDataView";
    rows[1].idName = "nothing";
    rows[2].idName = "KLineView";
    EXPECT_EQ(Rules::returenArraySetModelWithrightSetSotrArray(rows), (Strings{"TickDataView", "KLineView"}));
}

// The saved order drives the result and the candidates only permit. BuySellView is a candidate
// missing from the first order, so it is not appended, and an empty order gives an empty list.
TEST_F(DifferentStockTypeReponseTest, OrderFilterKeepsTheOrderAndEachCardOnce) {
    struct Case {
        Strings order;
        Strings candidates;
        Strings out;
    };
    for (const Case& c : std::vector<Case>{
             {{"TickDataView", "KLineView"}, {"KLineView", "BuySellView", "TickDataView"},
              {"TickDataView", "KLineView"}},
             {{}, {"KLineView"}, {}},
             {{"KLineView", "TickDataView", "KLineView"}, {"KLineView", "TickDataView"},
              {"KLineView", "TickDataView"}},
             {{"KLineView"}, {"KLineView", "KLineView"}, {"KLineView"}},
             {{"old", "FoundFlow"}, {"FoundFlow"}, {"FoundFlow"}}}) {
        EXPECT_EQ(Rules::bianliwithThoruchArray(c.order, c.candidates), c.out);
    }
}

TEST_F(DifferentStockTypeReponseTest, TypeTests) {
    for (int32_t type : {1, 3, 7, 9}) {
        EXPECT_FALSE(Rules::isStockOrZhishuWithStockType(type)) << type;
    }
    // The answer is true for -1 as well, so true does not prove that the type is a known one.
    for (int32_t type : {2, 4, 5, 6, 8, 10, 11, 12, -1}) {
        EXPECT_TRUE(Rules::isStockOrZhishuWithStockType(type)) << type;
    }
    EXPECT_TRUE(Rules::isHSIorHSCEI("EHSI"));
    EXPECT_TRUE(Rules::isHSIorHSCEI("EHSCEI"));
    EXPECT_FALSE(Rules::isHSIorHSCEI("EHSF"));
}

TEST_F(DifferentStockTypeReponseTest, StockTypeOfABareCode) {
    // The master handed in, never the process's: its rows alone type the two codes.
    StockBaseInfroManager securities;
    for (const auto& [code, type] :
         std::vector<std::pair<std::string, char>>{{"E12345", 'W'}, {"EHSI", 'I'}}) {
        auto row = std::make_shared<StockBaseInfor>();
        row->stockCode = code;
        // Both forms of the security type are filled from the same letter, so they agree whichever
        // one the lookup reads.
        row->cSecurityType = static_cast<uint8_t>(type);
        row->SecurityType = std::string(1, type);
        securities.insertStockBaseInfo(std::move(row));
    }
    struct Case {
        std::string code;
        int32_t type;
    };
    // A row in the securities wins: E12345 becomes 5 through 'W' and EHSI 3 through 'I'. E00001
    // has no row and falls back on its prefix, giving 4. An empty code or an unknown prefix gives
    // -1.
    for (const Case& c : std::vector<Case>{{"E12345", 5}, {"EHSI", 3}, {"E00001", 4}, {"A000001", 2},
                                           {"B600000", 2}, {"NAAPL", 8}, {"FCL", 10}, {"C430001", 11},
                                           {"W2330", 12}, {"", -1}, {"Z1", -1}}) {
        EXPECT_EQ(Rules::stokChangeToStockBaseInforWithCode(securities, c.code), c.type) << c.code;
    }
}

}  // namespace
}  // namespace kq::test
