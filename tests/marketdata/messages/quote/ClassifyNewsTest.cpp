#include <gtest/gtest.h>

#include "fixtures/ClassifyNewsFixtures.h"
#include "marketdata/messages/quote/KQClassifyNews_TodayRequest.h"
#include "marketdata/messages/quote/KQClassifyNews_TodayResponse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/KQProtocolParserDelegate.h"
#include "support/TestSupport.h"

#include <memory>
#include <vector>

namespace kq {
namespace {

using test::news::joined;
using test::news::packet;
using test::news::push;
using test::news::Record;

std::vector<int32_t> idsOf(const KQClassifyNews_TodayResponse& reply) {
    std::vector<int32_t> ids;
    for (const auto& record : reply.msgs())
        ids.push_back(record->getMsg().m_ID);
    return ids;
}

Record withType(int32_t id, uint16_t msgType) {
    Record record;
    record.id = id;
    record.msgType = msgType;
    return record;
}

TEST(ClassifyNewsRequest, FrameIsTheTenBytesOfTheTable) {
    KQClassifyNews_TodayRequest request;
    EXPECT_EQ(request.type(), 10023);
    EXPECT_EQ(request.responseType(), 10025);
    EXPECT_EQ(test::toHex(request.toData()), "0a0000002727ffffffff");
    EXPECT_EQ(request.toData(), request.toData());
}

TEST(ClassifyNewsRecord, HeadFieldsAndTextsAreRead) {
    Record spec;
    spec.id = 4711;
    spec.from = test::fromHex("CCDAD1B6");  // 腾讯
    const Bytes bytes = spec.bytes();
    size_t offset = 0;
    const auto record = KQMSG::objectWithData(bytes, &offset);
    ASSERT_TRUE(record);
    EXPECT_EQ(offset, bytes.size());
    const KQMSGHead head = record->getMsg();
    EXPECT_EQ(head.m_actType, 3);
    EXPECT_EQ(head.m_ID, 4711);
    EXPECT_EQ(head.m_dateIssue, 20261219);
    EXPECT_EQ(head.m_timeIssue, 930);
    EXPECT_EQ(head.m_userRank, 7);
    EXPECT_EQ(head.m_msgType, 0x0008);
    EXPECT_EQ(record->msgFrom(), "腾讯");
    EXPECT_EQ(record->msgTopic(), "IPO");
    EXPECT_EQ(record->msgHeadLine(), "Listing today");
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 15, record->msg().begin()));
}

TEST(ClassifyNewsRecord, TextRules) {
    struct Case {
        const char* name;
        Bytes from;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"empty count", {}, std::string()},
        {"zero byte in the middle", test::fromHex("41420043"), std::string("AB")},
        {"zero byte first", test::fromHex("0041"), std::string()},
        {"invalid GB 18030", test::fromHex("41FF"), std::nullopt},
    };
    for (const Case& c : cases) {
        Record spec;
        spec.from = c.from;
        const Bytes bytes = spec.bytes();
        size_t offset = 0;
        const auto record = KQMSG::objectWithData(bytes, &offset);
        ASSERT_TRUE(record) << c.name;
        EXPECT_EQ(record->msgFrom(), c.expected) << c.name;
        EXPECT_EQ(record->msgHeadLine(), "Listing today") << c.name;
        EXPECT_EQ(offset, bytes.size()) << c.name;
    }
}

TEST(ClassifyNewsRecord, OptionalBlocksAreSkippedInTheirOrder) {
    struct Case {
        uint16_t msgType;
        int32_t valueCount;
    };
    const Case cases[] = {{0x000F, 2}, {0x0009, 0}, {0x000A, 0}, {0x000C, 0}, {0x000D, 3}};
    for (const Case& c : cases) {
        Record spec = withType(9, c.msgType);
        spec.valueCount = c.valueCount;
        const Bytes bytes = joined({spec, withType(10, 0x0008)});
        size_t offset = 0;
        const auto first = KQMSG::objectWithData(bytes, &offset);
        ASSERT_TRUE(first) << c.msgType;
        EXPECT_EQ(offset, spec.bytes().size()) << c.msgType;
        const auto second = KQMSG::objectWithData(bytes, &offset);
        ASSERT_TRUE(second) << c.msgType;
        EXPECT_EQ(second->getMsg().m_ID, 10);
        EXPECT_EQ(offset, bytes.size());
    }
}

TEST(ClassifyNewsRecord, WithoutTheMarqueeBitIsSkippedPastItsBytes) {
    const Bytes bytes = withType(5, 0x0007).bytes();
    size_t offset = 0;
    KQMSG::Outcome outcome;
    EXPECT_FALSE(KQMSG::objectWithData(bytes, &offset, &outcome));
    EXPECT_EQ(outcome, KQMSG::Outcome::Skipped);
    EXPECT_EQ(offset, bytes.size());
}

TEST(ClassifyNewsRecord, MalformedLeavesTheOffset) {
    Record negativeValues = withType(1, 0x0009);
    negativeValues.valueCount = -1;
    Bytes negativeText = Record().bytes();
    const size_t textCountAt = 15 + 2 + 4 + 2 + 3 + 2 + 13;
    for (size_t i = 0; i < 4; ++i)
        negativeText[textCountAt + i] = 0xFF;
    Bytes overCounted = Record().bytes();
    overCounted[15] = 0xFF;  // the source's count
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"fourteen bytes", Bytes(14, 0)},
        {"text count negative", negativeText},
        {"value count negative", negativeValues.bytes()},
        {"count past the end", overCounted},
        {"cut in the last int32",
         [] {
             Bytes b = Record().bytes();
             b.pop_back();
             return b;
         }()},
    };
    for (const Case& c : cases) {
        size_t offset = 0;
        KQMSG::Outcome outcome;
        EXPECT_FALSE(KQMSG::objectWithData(c.bytes, &offset, &outcome)) << c.name;
        EXPECT_EQ(outcome, KQMSG::Outcome::Malformed) << c.name;
        EXPECT_EQ(offset, 0u) << c.name;
    }
}

TEST(ClassifyNewsReply, PacketRules) {
    KQClassifyNews_TodayResponse empty;
    EXPECT_TRUE(empty.appendData(packet(0, 1, {})));
    EXPECT_TRUE(empty.isFinished());
    EXPECT_TRUE(empty.msgs().empty());

    KQClassifyNews_TodayResponse three;
    EXPECT_TRUE(three.appendData(packet(3, 0, joined({withType(1, 8), withType(2, 1), withType(3, 0x0F)}))));
    EXPECT_FALSE(three.isFinished());
    EXPECT_EQ(idsOf(three), (std::vector<int32_t>{1, 3}));

    KQClassifyNews_TodayResponse negative;
    EXPECT_TRUE(negative.appendData(packet(-4, 1, withType(1, 8).bytes())));
    EXPECT_TRUE(negative.msgs().empty());

    KQClassifyNews_TodayResponse refused;
    EXPECT_FALSE(refused.appendData(Bytes(14, 0)));
    EXPECT_FALSE(refused.appendData(test::news::Wire().i32(-1).i32(0).u8(1).frame(10024)));
}

TEST(ClassifyNewsReply, MalformedRecordDropsTheRestOfItsPacket) {
    Bytes records = joined({withType(1, 8), withType(2, 8), withType(3, 8)});
    const size_t second = withType(1, 8).bytes().size();
    records[second + 15] = 0xFF;  // the second record's source runs past the packet
    KQClassifyNews_TodayResponse reply;
    EXPECT_TRUE(reply.appendData(packet(3, 0, records)));
    EXPECT_EQ(idsOf(reply), (std::vector<int32_t>{1}));
    // An over-count keeps what is there.
    EXPECT_TRUE(reply.appendData(packet(100000, 1, withType(4, 8).bytes())));
    EXPECT_EQ(idsOf(reply), (std::vector<int32_t>{1, 4}));
}

TEST(ClassifyNewsPush, FrameRules) {
    const Bytes record = withType(7, 8).bytes();
    const auto reply = KQClassifyNews_TodayResponse::objectWithData(push(record));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 10020);
    EXPECT_EQ(idsOf(*reply), (std::vector<int32_t>{7}));

    const auto skipped = KQClassifyNews_TodayResponse::objectWithData(push(withType(8, 1).bytes()));
    ASSERT_TRUE(skipped);
    EXPECT_TRUE(skipped->msgs().empty());

    const int32_t size = static_cast<int32_t>(record.size() + 6);
    EXPECT_FALSE(KQClassifyNews_TodayResponse::objectWithData(push(record, size + 1)));
    EXPECT_FALSE(KQClassifyNews_TodayResponse::objectWithData(push(record, 0x7FFFFFFF)));
    EXPECT_FALSE(KQClassifyNews_TodayResponse::objectWithData(push(record, size, 10025)));
    EXPECT_FALSE(KQClassifyNews_TodayResponse::objectWithData(Bytes(5, 0)));
}

class JoinRecorder : public KQProtocolParserDelegate {
public:
    void onParserPackagedResponse(const std::shared_ptr<VEZBaseResponse>& response) override {
        replies.push_back(std::dynamic_pointer_cast<KQClassifyNews_TodayResponse>(response));
    }
    void onParserSpecialData(const Bytes&, int16_t) override {}
    std::vector<std::shared_ptr<KQClassifyNews_TodayResponse>> replies;
};

TEST(ClassifyNewsParser, PacketsJoinIntoOneReplyAndAShortOneDiscardsIt) {
    registerQuoteMessages();
    KQProtocolParser parser;
    auto recorder = std::make_shared<JoinRecorder>();
    parser.setDelegate(recorder);
    EXPECT_FALSE(parser.parseData(packet(2, 0, joined({withType(1, 8), withType(2, 8)}))));
    EXPECT_FALSE(parser.parseData(packet(1, 1, withType(3, 8).bytes())));
    ASSERT_EQ(recorder->replies.size(), 1u);
    ASSERT_TRUE(recorder->replies[0]);
    EXPECT_EQ(recorder->replies[0]->type(), 10025);
    EXPECT_EQ(idsOf(*recorder->replies[0]), (std::vector<int32_t>{1, 2, 3}));

    // A third packet starts anew; a 14-byte one throws the partial reply away.
    parser.parseData(packet(1, 0, withType(4, 8).bytes()));
    parser.parseData(test::news::Wire().bytes(Bytes(8, 0)).frame(10025));
    parser.parseData(packet(1, 1, withType(5, 8).bytes()));
    ASSERT_EQ(recorder->replies.size(), 2u);
    EXPECT_EQ(idsOf(*recorder->replies[1]), (std::vector<int32_t>{5}));

    const auto pushed = parser.parseData(push(withType(6, 8).bytes()));
    ASSERT_TRUE(std::dynamic_pointer_cast<KQClassifyNews_TodayResponse>(pushed));
}

}  // namespace
}  // namespace kq
