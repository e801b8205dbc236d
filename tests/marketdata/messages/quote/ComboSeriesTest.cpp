#include <gtest/gtest.h>

#include "fixtures/HexText.h"
#include "fixtures/PageSnapShotFixtures.h"
#include "foundation/AppSetting.h"
#include "foundation/ThemeColor.h"
#include "marketdata/messages/quote/ComboSeriesItemCode.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Request.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Request.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Response.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/QuoteReport.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace kq {
namespace {

namespace fx = test::pagesnapshot;
using test::hex;
using test::toHex;
using Item = VEZ_ComboSeries_QueryItemSnapshot_Response::Item;

std::string hexOf(std::string_view text) {
    return toHex(Bytes(text.begin(), text.end()));
}

// --- Requests

TEST(ComboSeriesRequest, ListRequestIsSevenBytes) {
    const VEZ_ComboSeries_QueryItems_Request request;
    EXPECT_EQ(request.type(), 19030);
    EXPECT_EQ(request.responseType(), 19031);
    EXPECT_EQ(request.cFlag(), 0);
    EXPECT_EQ(toHex(request.toData()), hex("07000000 564a 00"));
}

TEST(ComboSeriesRequest, SnapshotRequestCarriesFortyCodeBytes) {
    struct Case {
        std::string code;
        std::string field;
    };
    const std::string longCode(45, 'K');
    const Case cases[] = {
        {"HSIF4/HSIG4", hexOf("HSIF4/HSIG4") + std::string(2 * 29, '0')},
        {longCode, hexOf(longCode.substr(0, 40))},  // no terminator
        {"", std::string(80, '0')},
    };
    for (const Case& c : cases) {
        VEZ_ComboSeries_QueryItemSnapshot_Request request;
        EXPECT_EQ(request.type(), 19032);
        EXPECT_EQ(request.responseType(), 19033);
        request.setItemCode(c.code);
        EXPECT_EQ(toHex(request.toData()), hex("2e000000 584a" + c.field)) << c.code;
    }
}

// --- The list

TEST(ComboSeriesList, ParsesItems) {
    const fx::Frame frame = fx::comboItemsFrame();
    ASSERT_EQ(frame.size(), 104u);
    const auto reply = VEZ_ComboSeries_QueryItems_Response::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->type(), 19031);
    ASSERT_EQ(reply->items().size(), 2u);
    EXPECT_EQ(reply->items()[0]->itemCode(), "HSIF4/HSIG4");
    EXPECT_EQ(reply->items()[0]->corrItemCode(), "HSI");
    EXPECT_EQ(reply->items()[1]->itemCode(), "MHIH4/MHIM4");
    EXPECT_EQ(reply->items()[1]->corrItemCode(), "MHI");
    EXPECT_EQ(reply->items()[1]->description(), "MHIH4/MHIM4");

    EXPECT_EQ(VEZ_ComboSeries_QueryItems_Response::objectWithData(ByteView(frame).first(103)), nullptr);
    fx::Frame longer = frame;
    longer.push_back(0x55);
    EXPECT_NE(VEZ_ComboSeries_QueryItems_Response::objectWithData(longer), nullptr);
}

TEST(ComboSeriesList, CountBoundsAndType) {
    const auto empty = VEZ_ComboSeries_QueryItems_Response::objectWithData(fx::comboItemsFrame(0, {}));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->items().empty());

    EXPECT_EQ(VEZ_ComboSeries_QueryItems_Response::objectWithData(fx::comboItemsFrame(1000, {})), nullptr);
    EXPECT_EQ(VEZ_ComboSeries_QueryItems_Response::objectWithData(fx::comboItemsFrame(-1, {})), nullptr);
    EXPECT_EQ(VEZ_ComboSeries_QueryItems_Response::objectWithData(fx::comboItemsFrame(999, {{"A/B", "HSI"}})),
              nullptr);

    fx::Frame foreign = fx::comboItemsFrame();
    fx::putLE(foreign, 4, int16_t{19033});
    EXPECT_EQ(VEZ_ComboSeries_QueryItems_Response::objectWithData(foreign), nullptr);

    const fx::Frame frame = fx::comboItemsFrame(0, {});
    EXPECT_EQ(VEZ_ComboSeries_QueryItems_Response::objectWithData(ByteView(frame).first(7)), nullptr);
    EXPECT_EQ(VEZ_ComboSeries_QueryItems_Response::objectWithData({}), nullptr);
}

TEST(ComboSeriesList, ListsOfTheMostSeriesAreReadLongerOnesRefused) {
    constexpr int16_t kBound = VEZ_ComboSeries_QueryItems_Response::kMaxCount;
    for (const int16_t count :
         {kBound, static_cast<int16_t>(kBound + 1), std::numeric_limits<int16_t>::max()}) {
        SCOPED_TRACE(count);
        // Every record the count promises is there.
        const std::vector<std::pair<std::string, std::string>> items(static_cast<size_t>(count),
                                                                     {"HSIF4/HSIG4", "HSI"});
        const auto list =
            VEZ_ComboSeries_QueryItems_Response::objectWithData(fx::comboItemsFrame(count, items));
        if (count <= kBound) {
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->items().size(), static_cast<size_t>(count));
            EXPECT_EQ(list->items().back()->itemCode(), "HSIF4/HSIG4");
        } else {
            EXPECT_EQ(list, nullptr);
        }
    }
}

TEST(ComboSeriesList, LastByteOfEachFieldIsTheTerminator) {
    fx::Frame record(48, 'X');
    auto item = ComboSeriesItemCode::objectWithCSITEM_CODE(record);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->itemCode(), std::string(39, 'X'));
    EXPECT_EQ(item->corrItemCode(), std::string(7, 'X'));
    EXPECT_EQ(ComboSeriesItemCode::objectWithCSITEM_CODE(ByteView(record).first(47)), nullptr);

    record[0] = 0xff;
    item = ComboSeriesItemCode::objectWithCSITEM_CODE(record);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->itemCode(), "");
    EXPECT_EQ(item->corrItemCode(), std::string(7, 'X'));
}

TEST(ComboSeriesList, SortCode) {
    struct Case {
        const char* code;
        const char* sortCode;
    };
    const Case cases[] = {
        {"ABC1/DEF2", "1ABC/2DEF"},
        {"HSIF4/HSIG4", "4HSIF/4HSIG"},
        {"AB1/CD2/EF3", "1AB/2CD"},
        {"/X", "/X"},
        {"A/", "A/"},
        {"ABC", ""},
        {"", ""},
        {"期货月/AB", "月期货/BA"},
    };
    for (const Case& c : cases) {
        ComboSeriesItemCode item;
        item.setItemCode(c.code);
        EXPECT_EQ(item.sortCode(), c.sortCode) << c.code;
        EXPECT_EQ(item.sortCode(), c.sortCode) << c.code << " again";
    }
}

TEST(ComboSeriesList, SortCodeIsKeptOnceMadeAndTriedAgainUntilThen) {
    ComboSeriesItemCode item;
    item.setItemCode("ABC");
    EXPECT_EQ(item.sortCode(), "");
    item.setItemCode("AB1/CD2");
    EXPECT_EQ(item.sortCode(), "1AB/2CD");
    item.setItemCode("XY9/ZW8");
    EXPECT_EQ(item.sortCode(), "1AB/2CD");
}

TEST(ComboSeriesList, CompareOrdersBySortCode) {
    auto make = [](const char* code) {
        ComboSeriesItemCode item;
        item.setItemCode(code);
        return item;
    };
    EXPECT_EQ(make("XYZ0/AAA1").compare(make("ABC1/DEF2")), -1);
    EXPECT_EQ(make("ABC1/DEF2").compare(make("XYZ0/AAA1")), 1);
    EXPECT_EQ(make("ABC1/DEF2").compare(make("ABC1/DEF2")), 0);
    EXPECT_EQ(make("NOSLASH").compare(make("ABC1/DEF2")), -1);
}

// --- The snapshot

TEST(ComboSeriesSnapshot, ParsesEveryField) {
    const fx::Frame frame = fx::comboSnapshotFrame();
    ASSERT_EQ(frame.size(), 86u);
    const auto reply = VEZ_ComboSeries_QueryItemSnapshot_Response::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->type(), 19033);
    EXPECT_EQ(reply->itemCode(), "HSIF4/HSIG4");
    const Item& item = *reply->getItem();
    EXPECT_EQ(item.fAsk, 20150.5f);
    EXPECT_EQ(item.fBid, 20149.0f);
    EXPECT_EQ(item.fOpen, 20000.0f);
    EXPECT_EQ(item.fHigh, 20310.25f);
    EXPECT_EQ(item.fLow, 19980.75f);
    EXPECT_EQ(item.fLast, 20150.0f);
    EXPECT_EQ(item.lAskQty, 7);
    EXPECT_EQ(item.lBidQty, 12);
    EXPECT_EQ(item.lTurnover, 345);
    EXPECT_EQ(item.lLastQty, 3);

    EXPECT_EQ(VEZ_ComboSeries_QueryItemSnapshot_Response::objectWithData(ByteView(frame).first(85)), nullptr);
    EXPECT_EQ(VEZ_ComboSeries_QueryItemSnapshot_Response::objectWithData({}), nullptr);
}

TEST(ComboSeriesSnapshot, CodeFieldAndTypeRules) {
    const auto full = VEZ_ComboSeries_QueryItemSnapshot_Response::objectWithData(
        fx::comboSnapshotFrame(std::string(40, 'Q')));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->itemCode(), std::string(39, 'Q'));

    fx::Frame damaged = fx::comboSnapshotFrame();
    damaged[6] = 0xc3;  // a lead byte followed by 'S'
    const auto undecodable = VEZ_ComboSeries_QueryItemSnapshot_Response::objectWithData(damaged);
    ASSERT_NE(undecodable, nullptr);
    EXPECT_FALSE(undecodable->itemCode().has_value());
    EXPECT_EQ(undecodable->getItem()->fLast, 20150.0f);

    // Only 19033 is routed here, so the type is not tested.
    fx::Frame otherType = fx::comboSnapshotFrame();
    fx::putLE(otherType, 4, int16_t{19034});
    otherType.push_back(1);
    const auto parsed = VEZ_ComboSeries_QueryItemSnapshot_Response::objectWithData(otherType);
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->type(), 19034);
}

std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Response> parsedSnapshot() {
    return VEZ_ComboSeries_QueryItemSnapshot_Response::objectWithData(fx::comboSnapshotFrame());
}

Item pushValues() {
    return Item{1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 101, 102, 103, 104};
}

std::shared_ptr<VEZ_VAZFrame_PushItemData> push(std::optional<std::string> code, uint8_t flags1,
                                                uint8_t flags2) {
    auto data = std::make_shared<VEZ_VAZFrame_PushItemData>();
    data->setItemCode(std::move(code));
    data->setItem(pushValues());
    VEZ_VAZFrame_PushItemData::RecFrame flags;
    flags.bytes[1] = flags1;
    flags.bytes[2] = flags2;
    data->setRecFrame(flags);
    return data;
}

TEST(ComboSeriesSnapshot, EachPresenceFlagCopiesItsOwnField) {
    struct Case {
        const char* flag;
        uint8_t flags1;
        uint8_t flags2;
        std::function<void(Item&, const Item&)> apply;
    };
    const Case cases[] = {
        {"sAsk", 0x02, 0, [](Item& i, const Item& v) { i.fAsk = v.fAsk; }},
        {"sBid", 0x04, 0, [](Item& i, const Item& v) { i.fBid = v.fBid; }},
        {"sAskQty", 0x08, 0, [](Item& i, const Item& v) { i.lAskQty = v.lAskQty; }},
        {"sBidQty", 0x10, 0, [](Item& i, const Item& v) { i.lBidQty = v.lBidQty; }},
        {"sOpen", 0x20, 0, [](Item& i, const Item& v) { i.fOpen = v.fOpen; }},
        {"sHigh", 0x40, 0, [](Item& i, const Item& v) { i.fHigh = v.fHigh; }},
        {"sLow", 0x80, 0, [](Item& i, const Item& v) { i.fLow = v.fLow; }},
        {"sLast", 0, 0x01, [](Item& i, const Item& v) { i.fLast = v.fLast; }},
        {"sLastQty", 0, 0x02, [](Item& i, const Item& v) { i.lLastQty = v.lLastQty; }},
        {"sTurnover", 0, 0x04, [](Item& i, const Item& v) { i.lTurnover = v.lTurnover; }},
        {"sNewCombo only", 0x01, 0, [](Item&, const Item&) {}},
        {"reserved bits only", 0, 0xf8, [](Item&, const Item&) {}},
    };
    for (const Case& c : cases) {
        auto snapshot = parsedSnapshot();
        ASSERT_NE(snapshot, nullptr);
        Item expected = *snapshot->getItem();
        c.apply(expected, pushValues());
        snapshot->setItemWithVAZFrame_PushItemData(push("HSIF4/HSIG4", c.flags1, c.flags2).get());
        EXPECT_EQ(*snapshot->getItem(), expected) << c.flag;
    }
}

TEST(ComboSeriesSnapshot, LastAndLastQuantityPushChangesOnlyThose) {
    auto snapshot = parsedSnapshot();
    Item expected = *snapshot->getItem();
    expected.fLast = 6.5f;
    expected.lLastQty = 104;
    snapshot->setItemWithVAZFrame_PushItemData(push("HSIF4/HSIG4", 0, 0x03).get());
    EXPECT_EQ(*snapshot->getItem(), expected);

    snapshot->setItemWithVAZFrame_PushItemData(push("HSIF4/HSIG4", 0xfe, 0x07).get());
    EXPECT_EQ(*snapshot->getItem(), pushValues());
}

TEST(ComboSeriesSnapshot, PushesOfOtherCodesChangeNothing) {
    auto snapshot = parsedSnapshot();
    const Item before = *snapshot->getItem();
    snapshot->setItemWithVAZFrame_PushItemData(push("MHIH4/MHIM4", 0xfe, 0x07).get());
    snapshot->setItemWithVAZFrame_PushItemData(push(std::nullopt, 0xfe, 0x07).get());
    snapshot->setItemWithVAZFrame_PushItemData(nullptr);
    EXPECT_EQ(*snapshot->getItem(), before);

    VEZ_ComboSeries_QueryItemSnapshot_Response uncoded;
    uncoded.setItemWithVAZFrame_PushItemData(push(std::nullopt, 0xfe, 0x07).get());
    uncoded.setItemWithVAZFrame_PushItemData(push("", 0xfe, 0x07).get());
    EXPECT_EQ(*uncoded.getItem(), Item{});
}

TEST(ComboSeriesSnapshot, FillsFromTheQuoteReport) {
    ItemReport report;
    BidAskLadder ladder;
    ladder.bid[0] = 20149.0f;
    ladder.BidQunlity[0] = 12.9f;
    ladder.ask[0] = 20150.5f;
    ladder.AskQunlity[0] = 7.99f;
    ladder.bid[1] = 1.0f;
    report.setBid_Ask(ladder);
    report.setOpen(20000.0f);
    report.setHigh(20310.25f);
    report.setLow(19980.75f);
    report.setPrevclose(20100.0f);
    report.setShares(-5.7);
    report.setTurnover(3.0e12);

    VEZ_ComboSeries_QueryItemSnapshot_Response snapshot;
    snapshot.setItemCode("HSIF4/HSIG4");
    snapshot.setItemWithReportData(report.report());
    EXPECT_EQ(snapshot.itemCode(), "HSIF4/HSIG4");
    Item want;
    want.fAsk = 20150.5f;
    want.fBid = 20149.0f;
    want.fOpen = 20000.0f;
    want.fHigh = 20310.25f;
    want.fLow = 19980.75f;
    want.fLast = 20100.0f;  // the previous close
    want.lAskQty = 7;
    want.lBidQty = 12;
    want.lTurnover = std::numeric_limits<int32_t>::max();
    want.lLastQty = -5;
    EXPECT_EQ(*snapshot.getItem(), want);
}

// Settings and a skin of our own, so texts depend only on the simplified interface and every colour key
// has a colour of its own.
class ComboSeriesDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_dir / "resources" / "strings");
        std::ofstream(m_dir / "resources" / "strings" / "WhiteSkin.strings")
            << "\"g-red\" = \"ff0000\";\n\"g-green\" = \"00ff00\";\n\"g-appColor\" = \"0000ff\";\n";
        Bundle::setResourcesPath(m_dir / "resources");
        m_defaults = std::make_unique<UserDefaults>(m_dir / "defaults.plist");
        AppSetting::resetForTesting(m_defaults.get());
        AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
        AppSetting::defaultSetting().setSkinType(0);
        AppSetting::defaultSetting().setGreenUP(false);
    }

    void TearDown() override {
        AppSetting::resetForTesting(nullptr);
        Bundle::setResourcesPath({});
    }

    static VEZ_ComboSeries_QueryItemSnapshot_Response snapshotWith(const Item& item) {
        VEZ_ComboSeries_QueryItemSnapshot_Response snapshot;
        snapshot.setItem(item);
        return snapshot;
    }

    test::TempDir m_dir;
    test::ScopedVariable m_config{"XDG_CONFIG_HOME", (m_dir / "config").c_str()};
    test::ScopedVariable m_data{"XDG_DATA_HOME", (m_dir / "data").c_str()};
    std::unique_ptr<UserDefaults> m_defaults;
};

TEST_F(ComboSeriesDisplay, Texts) {
    Item item;
    item.fLast = 25.25f;
    item.lLastQty = 3;
    item.lTurnover = 345;
    item.fBid = 5.5f;
    item.lBidQty = 12;
    item.fAsk = 25.25f;
    item.fHigh = 103.5f;
    item.fLow = 99.5f;
    const auto snapshot = snapshotWith(item);
    EXPECT_EQ(snapshot.strNomaiol(), "25.250(           3)");
    EXPECT_EQ(snapshot.strBid(), "5.5000(          12)");
    EXPECT_EQ(snapshot.strAsk(), "25.250(           0)");
    EXPECT_EQ(snapshot.strTurnover(), "3");  // the last quantity, not lTurnover
    EXPECT_EQ(snapshot.strHigh(), "103.50");
    EXPECT_EQ(snapshot.strLow(), "99.500");
    EXPECT_EQ(snapshot.strPrevClose(), "");
    EXPECT_EQ(snapshot.strZd(), "");
    EXPECT_EQ(snapshot.strZdf(), "");

    item.lLastQty = 56800;
    EXPECT_EQ(snapshotWith(item).strNomaiol(), "25.250(5.68万)");
}

TEST_F(ComboSeriesDisplay, EmptyTexts) {
    Item item;
    item.lTurnover = 345;
    auto snapshot = snapshotWith(item);
    EXPECT_EQ(snapshot.strNomaiol(), "");
    EXPECT_EQ(snapshot.strBid(), "");
    EXPECT_EQ(snapshot.strAsk(), "");
    EXPECT_EQ(snapshot.strTurnover(), "");
    EXPECT_EQ(snapshot.strHigh(), "");
    EXPECT_EQ(snapshot.strLow(), "");

    // A quantity without a price still shows, right-aligned in 12 characters.
    item.lBidQty = 5;
    item.lAskQty = -2;
    snapshot = snapshotWith(item);
    EXPECT_EQ(snapshot.strBid(), "     0(           5)");
    EXPECT_EQ(snapshot.strAsk(), "     0(          -2)");
    // A last quantity without a last price shows nothing beside the price.
    item.lLastQty = 9;
    EXPECT_EQ(snapshotWith(item).strNomaiol(), "");
}

TEST_F(ComboSeriesDisplay, ColoursFollowTheSignOfEachValue) {
    const ThemeColor rise = ThemeColor::fromNumber(0xff0000);
    const ThemeColor fall = ThemeColor::fromNumber(0x00ff00);
    const ThemeColor neutral = ThemeColor::fromNumber(0x0000ff);
    Item item;
    item.fBid = 1.0f;
    item.fAsk = -1.0f;
    item.fHigh = 0.0f;
    item.fLow = -0.5f;
    item.fLast = 20150.0f;
    const auto snapshot = snapshotWith(item);
    EXPECT_EQ(snapshot.BidColor(), rise);
    EXPECT_EQ(snapshot.AskColor(), fall);
    EXPECT_EQ(snapshot.highColor(), neutral);
    EXPECT_EQ(snapshot.lowColor(), fall);
    EXPECT_EQ(snapshot.zdfColor(), rise);

    AppSetting::defaultSetting().setGreenUP(true);
    EXPECT_EQ(snapshot.BidColor(), fall);
    EXPECT_EQ(snapshot.zdfColor(), fall);
}

}  // namespace
}  // namespace kq
