#include <gtest/gtest.h>

#include "marketdata/messages/history/RDSUAP_DownloadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZUploadCustomBlkResponse.h"
#include "fixtures/MoneyFlowFixtures.h"
#include "fixtures/RecordingParserDelegate.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "support/TestSupport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using kq::Bytes;
using kq::ByteView;
using kq::KQProtocolParser;
using kq::RDSUAP_DownloadCustomBlkResponse;
using kq::VEZBaseResponse;
using kq::VEZDownloadCustomBlkResponse;
using kq::VEZResponseClass;
using kq::VEZUploadCustomBlkResponse;
using kq::test::RecordingParserDelegate;
using kq::test::moneyflow::cat;
using kq::test::moneyflow::Frame;
using kq::test::moneyflow::kDownloadBegin1;
using kq::test::moneyflow::kDownloadBegin2;
using kq::test::moneyflow::kDownloadGroupMyStock;
using kq::test::moneyflow::kDownloadGroupNoCodes;
using kq::test::moneyflow::kDownloadGroupTrailingComma;
using kq::test::moneyflow::kFundsField;
using kq::test::moneyflow::kPassportField;
using kq::test::moneyflow::kUapReply;
using kq::test::moneyflow::kUploadReply;
using kq::test::moneyflow::prefix;
using kq::test::moneyflow::zeros;

using Codes = std::vector<std::string>;

KQProtocolParser::Tables customBlkTables() {
    KQProtocolParser::Tables tables;
    tables.packaged[30071] = VEZResponseClass::of<VEZDownloadCustomBlkResponse>();
    tables.packaged[30072] = VEZResponseClass::of<VEZDownloadCustomBlkResponse>();
    tables.direct[30076] = VEZResponseClass::of<VEZUploadCustomBlkResponse>();
    return tables;
}

TEST(CustomBlkReplyTest, UploadReplyEchoesThePassport) {
    const auto reply = VEZUploadCustomBlkResponse::objectWithData(kUploadReply);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 30076);
    EXPECT_EQ(reply->usePassport(), "P123456");
    EXPECT_EQ(reply->description(), "");
}

TEST(CustomBlkReplyTest, UploadReplyCases) {
    struct Case {
        const char* name;
        Frame frame;
        bool parsed;
        std::optional<std::string> passport;
    };
    const Frame longPassport =
        cat({"28000000", "7c75", "00000000", "4142434445464748494a4b4c4d4e" + zeros(16)});
    const Case cases[] = {
        {"empty", {}, false, std::nullopt},
        {"foreign type", cat({"28000000", "7775", "00000000", kPassportField}), false, std::nullopt},
        // A short reply reads as if zero-filled to 40 bytes.
        {"20 bytes", prefix(longPassport, 20), true, "ABCDEFGHIJ"},
        {"head only", prefix(longPassport, 6), true, ""},
        {"full field", cat({"28000000", "7c75", "00000000", std::string(60, '7')}), true,
         std::string(30, 'w')},
        {"not UTF-8", cat({"28000000", "7c75", "00000000", "fffe" + zeros(28)}), true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = VEZUploadCustomBlkResponse::objectWithData(c.frame);
        ASSERT_EQ(reply != nullptr, c.parsed);
        if (reply) {
            EXPECT_EQ(reply->usePassport(), c.passport);
        }
    }
}

TEST(CustomBlkReplyTest, AccountReplyCases) {
    struct Case {
        const char* name;
        Frame frame;
        bool parsed;
        std::optional<Codes> codes;
    };
    const Case cases[] = {
        {"three codes", kUapReply, true, Codes{"E00700", "B600519", "A000001"}},
        {"count 0", cat({"2a000000", "6f75", "00000000", kPassportField, "0000"}), true, std::nullopt},
        // The count says 3 and the text would start right at the last byte, which is never text.
        {"count without text", cat({"2b000000", "6f75", "00000000", kPassportField, "0300", "41"}), true,
         std::nullopt},
        {"negative count", cat({"2d000000", "6f75", "00000000", kPassportField, "ffff", "414100"}), true,
         std::nullopt},
        {"text ends at a zero",
         cat({"30000000", "6f75", "00000000", kPassportField, "0100", "4142004344", "00"}), true,
         Codes{"AB"}},
        {"empty", {}, false, std::nullopt},
        {"foreign type", cat({"2a000000", "6e75", "00000000", kPassportField, "0000"}), false, std::nullopt},
        {"no count field", prefix(kUapReply, 41), false, std::nullopt},
        {"shorter than its length", prefix(kUapReply, kUapReply.size() - 1), false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = RDSUAP_DownloadCustomBlkResponse::objectWithData(c.frame);
        ASSERT_EQ(reply != nullptr, c.parsed);
        if (reply) {
            EXPECT_EQ(reply->type(), 30063);
            EXPECT_EQ(reply->portfoliosArr(), c.codes);
        }
    }
}

TEST(CustomBlkReplyTest, DownloadHasNoSingleFrameParse) {
    EXPECT_FALSE(VEZDownloadCustomBlkResponse::objectWithData(kDownloadBegin2));
    EXPECT_FALSE(VEZDownloadCustomBlkResponse::objectWithData(kDownloadGroupMyStock));
    EXPECT_EQ(VEZDownloadCustomBlkResponse().description(), "");
}

TEST(CustomBlkReplyTest, DownloadFinishesWithTheLastAnnouncedGroup) {
    VEZDownloadCustomBlkResponse reply;
    ASSERT_TRUE(reply.appendData(kDownloadBegin2));
    EXPECT_EQ(reply.maxNumGroups(), 2);
    EXPECT_EQ(reply.groupsCount(), 0);
    ASSERT_TRUE(reply.appendData(kDownloadGroupMyStock));
    EXPECT_FALSE(reply.isFinished());
    ASSERT_TRUE(reply.appendData(kDownloadGroupNoCodes));
    EXPECT_TRUE(reply.isFinished());
    EXPECT_EQ(reply.groupsCount(), 2);

    ASSERT_EQ(reply.zxgArray().size(), 2u);
    EXPECT_EQ(reply.zxgArray()[0]->groupName(), "MyStock");
    EXPECT_EQ(reply.zxgArray()[0]->zxgArray(), (Codes{"E00700", "B600519"}));
    // Code count 0: a name and no code list.
    EXPECT_EQ(reply.zxgArray()[1]->groupName(), "Funds");
    EXPECT_FALSE(reply.zxgArray()[1]->zxgArray());
}

TEST(CustomBlkReplyTest, DownloadSplitsAtEverySeparator) {
    VEZDownloadCustomBlkResponse reply;
    ASSERT_TRUE(reply.appendData(kDownloadBegin1));
    ASSERT_TRUE(reply.appendData(kDownloadGroupTrailingComma));
    EXPECT_TRUE(reply.isFinished());
    ASSERT_EQ(reply.zxgArray().size(), 1u);
    EXPECT_EQ(reply.zxgArray()[0]->groupName(), "HK");
    EXPECT_EQ(reply.zxgArray()[0]->zxgArray(), (Codes{"E00001", "E00002", ""}));
}

TEST(CustomBlkReplyTest, DownloadGroupTextsThatAreNotUtf8AreLeftAbsent) {
    const Frame badName =
        cat({"6e000000", "7875", "00000000", kPassportField, "0000", "fffe" + zeros(62), "0100", "4130"});
    const Frame badCodes =
        cat({"6e000000", "7875", "00000000", kPassportField, "0000", kFundsField, "0100", "c328"});
    VEZDownloadCustomBlkResponse reply;
    ASSERT_TRUE(reply.appendData(kDownloadBegin2));
    ASSERT_TRUE(reply.appendData(badName));
    ASSERT_TRUE(reply.appendData(badCodes));
    EXPECT_TRUE(reply.isFinished());
    ASSERT_EQ(reply.zxgArray().size(), 2u);
    EXPECT_FALSE(reply.zxgArray()[0]->groupName());
    EXPECT_EQ(reply.zxgArray()[0]->zxgArray(), (Codes{"A0"}));
    EXPECT_EQ(reply.zxgArray()[1]->groupName(), "Funds");
    EXPECT_FALSE(reply.zxgArray()[1]->zxgArray());
}

TEST(CustomBlkReplyTest, SecondBeginRestartsTheCountAndKeepsTheGroups) {
    VEZDownloadCustomBlkResponse reply;
    ASSERT_TRUE(reply.appendData(kDownloadBegin2));
    ASSERT_TRUE(reply.appendData(kDownloadGroupMyStock));
    ASSERT_TRUE(reply.appendData(kDownloadBegin1));
    EXPECT_EQ(reply.maxNumGroups(), 1);
    EXPECT_EQ(reply.groupsCount(), 0);
    EXPECT_EQ(reply.zxgArray().size(), 1u);
    ASSERT_TRUE(reply.appendData(kDownloadGroupNoCodes));
    EXPECT_TRUE(reply.isFinished());
    EXPECT_EQ(reply.zxgArray().size(), 2u);
}

TEST(CustomBlkReplyTest, BeginAnnouncingNoGroupsNeverFinishes) {
    VEZDownloadCustomBlkResponse reply;
    ASSERT_TRUE(reply.appendData(cat({"2a000000", "7775", "00000000", kPassportField, "0000"})));
    EXPECT_FALSE(reply.isFinished());
    ASSERT_TRUE(reply.appendData(kDownloadGroupMyStock));
    EXPECT_FALSE(reply.isFinished());
}

TEST(CustomBlkReplyTest, DownloadRefusesBrokenPackets) {
    Frame claimsMore = kDownloadGroupMyStock;
    claimsMore.resize(150, 0);
    claimsMore[0] = 200;  // length field 200, 150 bytes arrived
    Frame foreign = kDownloadBegin2;
    foreign[4] = 0x7c;  // 30076
    const struct {
        const char* name;
        Frame frame;
    } cases[] = {
        {"group shorter than its length field", claimsMore},
        {"begin shorter than its length field", prefix(kDownloadBegin2, 41)},
        {"begin without its count", cat({"29000000", "7775", "00000000", kPassportField, "02"})},
        {"group without its count",
         cat({"6b000000", "7875", "00000000", kPassportField, "0000", kFundsField, "00"})},
        {"foreign type", foreign},
        {"head cut short", prefix(kDownloadBegin2, 5)},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VEZDownloadCustomBlkResponse reply;
        EXPECT_FALSE(reply.appendData(c.frame));
    }
}

TEST(CustomBlkReplyTest, ParserJoinsTheDownloadAndDeliversItOnce) {
    auto delegate = std::make_shared<RecordingParserDelegate>();
    KQProtocolParser parser(customBlkTables());
    parser.setDelegate(delegate);

    for (const Frame* packet : {&kDownloadBegin2, &kDownloadGroupMyStock, &kDownloadGroupNoCodes}) {
        Bytes raw;
        EXPECT_FALSE(parser.parseData(*packet, &raw));
        EXPECT_TRUE(raw.empty());
    }
    const auto replies = delegate->replies();
    ASSERT_EQ(replies.size(), 1u);
    const auto download = std::dynamic_pointer_cast<VEZDownloadCustomBlkResponse>(replies[0]);
    ASSERT_TRUE(download);
    EXPECT_TRUE(download->isFinished());
    EXPECT_EQ(download->type(), 30071);
    ASSERT_EQ(download->zxgArray().size(), 2u);
    EXPECT_EQ(download->zxgArray()[0]->groupName(), "MyStock");
    EXPECT_EQ(download->zxgArray()[1]->groupName(), "Funds");
    EXPECT_TRUE(parser.classDic().empty());
}

TEST(CustomBlkReplyTest, ParserDropsTheDownloadOnARefusedPacket) {
    auto delegate = std::make_shared<RecordingParserDelegate>();
    KQProtocolParser parser(customBlkTables());
    parser.setDelegate(delegate);

    parser.parseData(kDownloadBegin2);
    parser.parseData(kDownloadGroupMyStock);
    EXPECT_EQ(parser.classDic().size(), 1u);
    parser.parseData(prefix(kDownloadGroupNoCodes, 107));
    EXPECT_TRUE(parser.classDic().empty());

    // The next download starts from nothing: the dropped group does not come back.
    parser.parseData(kDownloadBegin2);
    parser.parseData(kDownloadGroupTrailingComma);
    parser.parseData(kDownloadGroupNoCodes);
    const auto replies = delegate->replies();
    ASSERT_EQ(replies.size(), 1u);
    const auto download = std::dynamic_pointer_cast<VEZDownloadCustomBlkResponse>(replies[0]);
    ASSERT_TRUE(download);
    ASSERT_EQ(download->zxgArray().size(), 2u);
    EXPECT_EQ(download->zxgArray()[0]->groupName(), "HK");
}

TEST(CustomBlkReplyTest, ParserStartsADownloadAtAGroupPacketAsType30071) {
    auto delegate = std::make_shared<RecordingParserDelegate>();
    KQProtocolParser parser(customBlkTables());
    parser.setDelegate(delegate);
    parser.parseData(kDownloadGroupMyStock);
    const auto partial = parser.classDic();
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_EQ(partial.begin()->second->type(), 30071);
    EXPECT_TRUE(delegate->replies().empty());
}

TEST(CustomBlkReplyTest, ParserRoutesTheUploadReply) {
    KQProtocolParser parser(customBlkTables());
    const auto reply = std::dynamic_pointer_cast<VEZUploadCustomBlkResponse>(parser.parseData(kUploadReply));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->usePassport(), "P123456");
}

}  // namespace
