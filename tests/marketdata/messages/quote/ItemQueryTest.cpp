#include <gtest/gtest.h>

#include "fixtures/HexText.h"
#include "fixtures/ItemQueryFixtures.h"
#include "marketdata/messages/quote/VEZGroupDataRequest.h"
#include "marketdata/messages/quote/VEZGroupDataResponse.h"
#include "marketdata/messages/quote/VEZItemBaseInfoRequest.h"
#include "marketdata/messages/quote/VEZItemBaseInfoResponse.h"
#include "marketdata/messages/quote/VEZMobileItemBaseInfo.h"
#include "marketdata/messages/quote/VEZMobileItemExtData.h"
#include "marketdata/messages/quote/VEZMobleItemFinanceDY.h"
#include "marketdata/messages/quote/VEZMobleStockSnapShot.h"
#include "marketdata/messages/quote/VEZQueryItemDataRequest.h"
#include "marketdata/messages/quote/VEZQueryItemDataResponse.h"
#include "marketdata/messages/quote/VEZSearchItemBaseInfoResponse.h"
#include "marketdata/messages/quote/VEZSearchItemRequest.h"
#include "marketdata/messages/quote/VEZSearchItemResponse.h"
#include "peers/FrameBuilder.h"
#include "support/TestSupport.h"

#include <string>
#include <vector>

namespace kq {
namespace {

namespace query = test::itemquery;
using test::hex;
using test::fromHex;
using test::toHex;

Bytes shortBy(const Bytes& frame, size_t bytes) {
    return Bytes(frame.begin(), frame.end() - static_cast<std::ptrdiff_t>(bytes));
}

TEST(GroupData, RequestsPackTheirElevenBytes) {
    VEZGroupDataRequest plain;
    EXPECT_EQ(plain.responseType(), 10004);
    EXPECT_EQ(toHex(plain.toData()), hex("0b000000 1327 00 00000000"));

    VEZGroupDataRequest snapShot;
    snapShot.setGroupCode("EQ");
    snapShot.setRequestType(1);
    EXPECT_EQ(snapShot.type(), 10003);
    EXPECT_EQ(snapShot.responseType(), 10000);
    EXPECT_EQ(toHex(snapShot.toData()), hex("0b000000 1327 45 02000000"));

    snapShot.setRequestType(5);
    EXPECT_EQ(snapShot.responseType(), 10000);
    EXPECT_EQ(snapShot.dataType(), 2);
}

TEST(GroupData, PlainAndSnapShotReadings) {
    const auto plain = VEZGroupDataResponse::objectWithData(query::kGroupPlain);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->groupCode(), "E");
    EXPECT_EQ(plain->date(), 20240102);
    EXPECT_FALSE(VEZGroupDataResponse::objectWithData(shortBy(query::kGroupPlain, 1)));
    EXPECT_FALSE(VEZGroupDataResponse::objectWithData(query::kGroupPlain, true));

    const auto group = VEZGroupDataResponse::objectWithData(query::kGroupSnapShot2, true);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->snapShots().size(), 2u);
    EXPECT_EQ(group->snapShots()[1]->itemCode(), "E00005");
    EXPECT_FLOAT_EQ(group->snapShots()[0]->nominal(), 10.0f);
    EXPECT_FALSE(VEZGroupDataResponse::objectWithData(shortBy(query::kGroupSnapShot2, 1), true));
    EXPECT_FALSE(VEZGroupDataResponse::objectWithData(query::kGroupSnapShot2));

    const auto empty = VEZGroupDataResponse::objectWithData(query::kGroupSnapShot0, true);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->snapShots().empty());
}

TEST(ItemSearch, RequestKeepsItsFixedSessionAndPacksNothing) {
    VEZSearchItemRequest request;
    EXPECT_EQ(request.type(), 15069);
    EXPECT_EQ(request.responseType(), 15070);
    EXPECT_EQ(request.sessionID(), "90817263");
    EXPECT_EQ(request.lang(), 1);
    EXPECT_TRUE(request.toData().empty());
    request.setSearchType(2);
    EXPECT_EQ(request.type(), 15037);
    EXPECT_EQ(request.responseType(), 15038);
    request.setSearchType(7);
    EXPECT_EQ(request.type(), 15037);
    EXPECT_EQ(request.responseType(), 15038);
    request.setSearchType(1);
    EXPECT_EQ(request.type(), 15004);
    EXPECT_EQ(request.responseType(), 15005);
}

TEST(ItemSearch, TicksAndPreviousClose) {
    const auto reply = VEZSearchItemResponse::objectWithData(query::kSearchTicks2);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->responseState(), 0);
    EXPECT_EQ(reply->ticks().size(), 2u);
    EXPECT_FLOAT_EQ(reply->prvClose(), 10.0f);
    EXPECT_FALSE(VEZSearchItemResponse::objectWithData(shortBy(query::kSearchTicks2, 1)));

    const auto none = VEZSearchItemResponse::objectWithData(query::kSearchTicks0);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->ticks().empty());
    EXPECT_FLOAT_EQ(none->prvClose(), 2.0f);

    Bytes negative = query::kSearchTicks0;
    negative[50] = 0xff;
    negative[51] = 0xff;
    const auto negativeCount = VEZSearchItemResponse::objectWithData(negative);
    ASSERT_TRUE(negativeCount);
    EXPECT_TRUE(negativeCount->ticks().empty());
}

TEST(ItemSearch, BaseInformationInBothForms) {
    const auto plain = VEZSearchItemBaseInfoResponse::objectWithData(query::kSearchBaseInfo3);
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->itemBaseInfo().size(), 3u);
    EXPECT_EQ(plain->itemBaseInfo()[0]->itemCode(), "E00700");
    EXPECT_EQ(plain->itemBaseInfo()[0]->itemName(), "TENCENT");
    EXPECT_EQ(plain->itemBaseInfo()[0]->precision(), 3);
    EXPECT_EQ(plain->itemBaseInfo()[1]->precision(), 200);
    EXPECT_EQ(plain->itemBaseInfo()[2]->itemType(), 3);
    EXPECT_EQ(query::kSearchBaseInfo3.size(), 193u);
    EXPECT_FALSE(VEZSearchItemBaseInfoResponse::objectWithData(shortBy(query::kSearchBaseInfo3, 1)));

    const auto ext = VEZSearchItemBaseInfoResponse::objectWithData(query::kSearchBaseInfoExt1, true);
    ASSERT_TRUE(ext);
    EXPECT_EQ(ext->responseState(), 0);
    ASSERT_EQ(ext->itemBaseInfo().size(), 1u);
    EXPECT_FALSE(VEZSearchItemBaseInfoResponse::objectWithData(shortBy(query::kSearchBaseInfoExt1, 1), true));
    EXPECT_FALSE(VEZSearchItemBaseInfoResponse::objectWithData(query::kSearchBaseInfoExt1));
    EXPECT_FALSE(VEZSearchItemBaseInfoResponse::objectWithData(query::kSearchBaseInfo3, true));
}

TEST(ItemSearch, BaseInformationRecordsKeepWholeCharacters) {
    const auto shortRecord = VEZMobileItemBaseInfo::objectWithData(fromHex("45303037303031323334"));
    EXPECT_EQ(shortRecord->itemCode(), "E007001234");
    EXPECT_EQ(shortRecord->itemName(), "");
    EXPECT_EQ(shortRecord->precision(), 0);

    // A full name field: ten three-byte characters and two bytes of an eleventh, cut by the server.
    std::string name;
    for (int i = 0; i < 10; ++i) {
        name += "\xe8\x85\xbe";
    }
    Bytes record = fromHex("4530303730300000000000");
    record.insert(record.end(), name.begin(), name.end());
    record.push_back(0xe8);
    record.push_back(0xae);
    record.push_back(2);
    record.push_back(1);
    const auto cut = VEZMobileItemBaseInfo::objectWithData(record);
    EXPECT_EQ(cut->itemName(), name);
    EXPECT_EQ(cut->precision(), 2);
}

TEST(ItemBaseInfo, RequestPacksNineteenBytes) {
    VEZItemBaseInfoRequest request;
    request.setItemCode("E00700");
    EXPECT_EQ(request.responseType(), 31014);
    EXPECT_EQ(toHex(request.toData()), hex("13000000 2579 453030373030 0000000000 0100"));
    request.setItemCode("E0070012345678");
    EXPECT_EQ(toHex(request.toData()), hex("13000000 2579 4530303730303132333435 0100"));
}

TEST(ItemBaseInfo, ReplyReadsTextsMarkAndProperties) {
    const auto reply = VEZItemBaseInfoResponse::objectWithData(query::kItemBaseInfo);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->typeText(), "STOCK");
    EXPECT_EQ(reply->name(), "\xe8\x85\xbe\xe8\xae\xaf");
    EXPECT_EQ(reply->mark(), 1);
    const std::vector<PropsObject> expected = {{"lot", "100"}, {"cur", "HKD"}};
    EXPECT_EQ(reply->props(), expected);
    EXPECT_TRUE(reply->msg().empty());
    EXPECT_FALSE(VEZItemBaseInfoResponse::objectWithData(shortBy(query::kItemBaseInfo, 1)));

    const auto unknown = VEZItemBaseInfoResponse::objectWithData(query::kItemBaseInfoUnknown);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->msg(), "无此证券代码");
    EXPECT_FALSE(unknown->typeText());
    EXPECT_TRUE(unknown->props().empty());

    // 27 bytes and no unknown-code state: nothing.
    Bytes bare = query::kItemBaseInfoUnknown;
    bare[19] = 0;
    bare[20] = 0;
    bare[21] = 0;
    bare[22] = 0;
    EXPECT_FALSE(VEZItemBaseInfoResponse::objectWithData(bare));
}

TEST(ItemBaseInfo, CountsAndLengthsBeyondTheFrameGiveNothing) {
    struct Case {
        const char* name;
        size_t offset;
        Bytes bytes;
    };
    const Case cases[] = {
        {"body length", 23, {0xff, 0xff, 0xff, 0x7f}},
        {"property count", 27 + 6 + 7 + 1, {0xff, 0xff, 0xff, 0x7f}},
        {"property count one too many", 27 + 6 + 7 + 1, {3, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes frame = query::kItemBaseInfo;
        std::copy(c.bytes.begin(), c.bytes.end(), frame.begin() + static_cast<std::ptrdiff_t>(c.offset));
        EXPECT_FALSE(VEZItemBaseInfoResponse::objectWithData(frame));
    }
}

TEST(ItemBaseInfo, TextsAreKeptToTheirBoundAndCutToWholeCharacters) {
    const auto replyNaming = [](const std::string& name) {
        peers::FrameBuilder body(0);
        body.fixedText("STOCK", 6).fixedText(name, name.size() + 1).u8(1).i32(0);
        peers::FrameBuilder frame(VEZItemBaseInfoResponse::kReplyType);
        frame.bytes(Bytes(VEZItemBaseInfoResponse::kStateOffset - peers::FrameBuilder::kHeadSize, 0))
            .i32(0)
            .i32(static_cast<int32_t>(body.body().size()))
            .bytes(body.body());
        return VEZItemBaseInfoResponse::objectWithData(frame.build());
    };
    constexpr size_t kBound = VEZItemBaseInfoResponse::kMaxTextSize;
    std::string acrossTheBound;
    while (acrossTheBound.size() <= kBound)
        acrossTheBound += "\xe8\x85\xbe";  // 腾: 43 of them, 129 bytes
    const struct {
        const char* name;
        std::string sent;
        std::string kept;
    } cases[] = {
        {"at the bound", std::string(kBound, 'n'), std::string(kBound, 'n')},
        {"one past", std::string(kBound + 1, 'n'), std::string(kBound, 'n')},
        {"far past", std::string(70000, 'n'), std::string(kBound, 'n')},
        {"a character across it", acrossTheBound, acrossTheBound.substr(0, 126)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = replyNaming(c.sent);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->typeText(), "STOCK");
        EXPECT_EQ(reply->name(), c.kept);
        EXPECT_EQ(reply->mark(), 1);
    }
}

TEST(ItemData, RequestPacksFiftyFourBytes) {
    VEZQueryItemDataRequest request;
    request.setItemCode("E00700");
    request.setSessionID("12345678");
    EXPECT_EQ(request.responseType(), -1);
    request.setDataType(3);
    EXPECT_EQ(request.responseType(), 15064);
    request.setDataType(7);
    EXPECT_EQ(request.responseType(), 15064);
    request.setDataType(4);
    EXPECT_EQ(request.responseType(), 15071);
    EXPECT_EQ(toHex(request.toData()),
              hex("36000000 9e3a 313030 000000000000000000000000000000000000000000000000000000000000"
                  "453030373030 0000000000 0400 0100"));
    request.setDataType(0);
    EXPECT_EQ(request.responseType(), 15007);
}

TEST(ItemData, EachReplyTypeBuildsItsRecord) {
    const auto index = VEZQueryItemDataResponse::objectWithData(query::kItemDataIndex);
    ASSERT_TRUE(index && index->stockSnapShot());
    EXPECT_EQ(index->stockSnapShot()->riseCount(), 7);
    EXPECT_FLOAT_EQ(index->stockSnapShot()->liangBi(), 1.5f);
    EXPECT_FALSE(index->stockSnapShot()->buyPrice());

    const auto five = VEZQueryItemDataResponse::objectWithData(query::kItemDataFive);
    ASSERT_TRUE(five && five->stockSnapShot());
    EXPECT_EQ(five->stockSnapShot()->buyPrice()->size(), 5u);
    EXPECT_EQ(five->stockSnapShot()->itemType(), "EQTY");
    EXPECT_EQ(five->stockSnapShot()->lotSize(), 0);

    const auto ten = VEZQueryItemDataResponse::objectWithData(query::kItemDataTen);
    ASSERT_TRUE(ten && ten->stockSnapShot());
    const auto& snapShot = *ten->stockSnapShot();
    EXPECT_EQ(snapShot.itemCode(), "E00700");
    EXPECT_EQ(snapShot.itemName(), "TENCENT");
    EXPECT_EQ(snapShot.precision(), 3);
    EXPECT_FLOAT_EQ(snapShot.nominal(), 10.0f);
    EXPECT_EQ(snapShot.sellVolume(), std::vector<float>(10, 4.0f));
    EXPECT_EQ(snapShot.sellBrokersSize(), std::vector<int16_t>(10, 2));
    EXPECT_EQ(snapShot.neipan(), 11);
    EXPECT_EQ(snapShot.waipan(), 12);
    EXPECT_EQ(snapShot.tickCount(), 13);
    EXPECT_EQ(snapShot.lotSize(), 100);

    const auto finance = VEZQueryItemDataResponse::objectWithData(query::kItemDataFinance);
    ASSERT_TRUE(finance && finance->financeDY());
    EXPECT_EQ(finance->responseState(), 0);
    EXPECT_EQ(finance->financeDY()->currencyCode(), "HKD");
    EXPECT_EQ(finance->financeDY()->fin_reportType(), 200);
    EXPECT_FLOAT_EQ(finance->financeDY()->fin_BSHARES(), 8.0f);
    EXPECT_FALSE(finance->stockSnapShot());

    const auto ext = VEZQueryItemDataResponse::objectWithData(query::kItemDataExt);
    ASSERT_TRUE(ext && ext->extData());
    EXPECT_EQ(ext->extData()->corrStockCode(), "E00700");
    EXPECT_EQ(ext->extData()->expriyDate(), 20251231);
    EXPECT_FLOAT_EQ(ext->extData()->perWarrantsOutMarket(), 5.0f);

    const Bytes* replies[] = {&query::kItemDataIndex, &query::kItemDataFive, &query::kItemDataTen,
                              &query::kItemDataFinance, &query::kItemDataExt};
    for (const Bytes* frame : replies) {
        EXPECT_FALSE(VEZQueryItemDataResponse::objectWithData(shortBy(*frame, 1))) << frame->size();
    }
    Bytes foreign = query::kItemDataFinance;
    foreign[4] = 0x10;
    EXPECT_FALSE(VEZQueryItemDataResponse::objectWithData(foreign));

    const auto failed = VEZQueryItemDataResponse::objectWithData(query::kItemDataFailed);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->responseState(), -1);
    EXPECT_FALSE(failed->financeDY());
}

TEST(ItemData, ShortRecordsReadAsZeros) {
    Bytes data(100, 0);
    data[80] = 0x00;
    data[81] = 0x00;
    data[82] = 0x80;
    data[83] = 0x3f;
    const auto snapShot = VEZMobleStockSnapShot::objectWithData(data, false, false);
    ASSERT_TRUE(snapShot->buyPrice());
    EXPECT_EQ(snapShot->buyPrice(), (std::vector<float>{1.0f, 0, 0, 0, 0}));
    EXPECT_EQ(snapShot->buyVolume(), std::vector<float>(5, 0.0f));
    EXPECT_EQ(snapShot->lotSize(), 0);
    const auto both = VEZMobleStockSnapShot::objectWithData(data, true, true);
    EXPECT_FALSE(both->buyPrice());

    Bytes finance(30, 0);
    finance[25] = 200;
    const auto record = VEZMobleItemFinanceDY::objectWithData(finance);
    EXPECT_EQ(record->fin_reportType(), 200);
    EXPECT_FLOAT_EQ(record->fin_EPS1(), 0.0f);
    EXPECT_EQ(VEZMobileItemExtData::objectWithData({})->lotSize(), 0);
}

}  // namespace
}  // namespace kq
