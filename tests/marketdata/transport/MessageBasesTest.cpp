/*
 * Checks the request and response bases without a connection, using hand-written hex frames and
 * tables of reply types. The frames carry a four-byte length and then a two-byte little-endian
 * type. Type mapping is tested from two sides: through the request's operation key and through the
 * response's static functions. Two tests write static state, the default session ID and the
 * standard parser tables, so what they set can outlive the call.
 */
#include <gtest/gtest.h>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "support/TestSupport.h"

#include <spdlog/fmt/fmt.h>

#include <memory>

namespace {

using kq::VEZBaseRequest;
using kq::VEZBaseResponse;
using kq::VEZResponseClass;
using kq::test::fromHex;

TEST(VEZBaseRequest, StartsWithTheDefaults) {
    const VEZBaseRequest request;
    EXPECT_EQ(request.type(), -1);
    EXPECT_EQ(request.responseType(), -1);
    EXPECT_EQ(request.sessionID(), "7052");
    EXPECT_EQ(request.lang(), 1);
    EXPECT_EQ(request.timeOut(), 3.0);
    EXPECT_TRUE(request.cancleOperation());
    EXPECT_FALSE(request.isSleep());
    EXPECT_EQ(request.sleepSeconds(), 0.5);
    EXPECT_TRUE(request.title().empty());
    EXPECT_TRUE(request.selStr().empty());
    EXPECT_TRUE(request.sender().expired());
    EXPECT_TRUE(request.toData().empty());
}

TEST(VEZBaseRequest, TakesTheConfiguredSessionIdAtConstruction) {
    // The default is static and shared by later requests. It is put back before the checks, and
    // the first request still holds "1234", which shows that the ID is taken at construction and
    // not looked up on use.
    VEZBaseRequest::setDefaultSessionID("1234");
    const VEZBaseRequest request;
    VEZBaseRequest::setDefaultSessionID(std::string(VEZBaseRequest::kDefaultSessionID));
    EXPECT_EQ(request.sessionID(), "1234");
    EXPECT_EQ(VEZBaseRequest().sessionID(), "7052");
}

TEST(VEZBaseRequest, OperationKeyJoinsTheRightReplyTypeAndTheSender) {
    // Held for the whole loop: the request keeps a weak reference, and an expired sender would
    // drop the hash from the key.
    auto sender = std::make_shared<int>(0);
    const long hash = VEZBaseRequest::senderHash(sender.get());
    struct Case {
        int16_t responseType;
        bool withSender;
        std::string key;
    };
    // The key is the mapped reply type, plus "_" and the sender's hash if there is a sender. So
    // 10016 and 10017 share the key "10015", while 10018 maps to itself. The unset type -1 still
    // gives a key.
    const Case cases[] = {
        {10017, false, "10015"},
        {10016, false, "10015"},
        {30072, false, "30071"},
        {10018, false, "10018"},
        {-1, true, fmt::format("-1_{}", hash)},
        {10017, true, fmt::format("10015_{}", hash)},
    };
    for (const auto& c : cases) {
        VEZBaseRequest request = c.withSender ? VEZBaseRequest(sender) : VEZBaseRequest();
        request.setResponseType(c.responseType);
        EXPECT_EQ(request.operationKey(), c.key) << c.responseType;
    }
}

TEST(VEZBaseRequest, KeepsItsSenderWeakly) {
    auto sender = std::make_shared<int>(0);
    VEZBaseRequest request(sender);
    request.setResponseType(11003);
    EXPECT_NE(request.operationKey(), "11003");
    // Dropping the last owner changes the key of an existing request: the hash suffix goes and the
    // bare "11003" remains.
    sender.reset();
    EXPECT_TRUE(request.sender().expired());
    EXPECT_EQ(request.operationKey(), "11003");
}

TEST(VEZBaseResponse, BuildsFromAnyFrameWithAWholeHead) {
    // Five bytes are one short of the six-byte head, so no object is built; an empty frame gives
    // the same result.
    EXPECT_FALSE(VEZBaseResponse::objectWithData(fromHex("06000000 39")));
    EXPECT_FALSE(VEZBaseResponse::objectWithData({}));

    // The head alone is enough. Bytes 39 4a read little-endian are 0x4a39, which is 19001.
    const auto reply = VEZBaseResponse::objectWithData(fromHex("06000000 394a"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 19001);
    EXPECT_EQ(reply->result(), 0);
    EXPECT_TRUE(reply->msg().empty());
    EXPECT_FALSE(reply->isFinished());
    EXPECT_FALSE(reply->appendData(fromHex("06000000 394a")));

    // The type is signed: fe 80 reads as 0x80fe, which is -32514 as an int16_t.
    const auto negative = VEZBaseResponse::objectWithData(fromHex("08000000 fe80 0000"));
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->type(), static_cast<int16_t>(0x80fe));
}

class FakeDayBars : public VEZBaseResponse {
public:
    // The table test below expects this text as the name of the registered class.
    static constexpr std::string_view kClassName = "FakeDayBars";
    static std::shared_ptr<FakeDayBars> objectWithData(kq::ByteView frame) {
        return VEZBaseResponse::objectWithData<FakeDayBars>(frame);
    }
};

TEST(VEZBaseResponse, ASubclassGetsAnInstanceOfItself) {
    const auto reply = FakeDayBars::objectWithData(fromHex("06000000 fb2a"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 11003);
}

// The one-argument form folds 10016 and 10017 into 10015 and 30072 into 30071; other types,
// negative ones included, come back unchanged.
TEST(VEZBaseResponse, MapsSplitTypesToTheirReply) {
    const std::pair<int16_t, int16_t> cases[] = {
        {10016, 10015}, {10017, 10015}, {30072, 30071}, {10015, 10015},
        {30071, 30071}, {10018, 10018}, {-5, -5},
    };
    for (const auto& [type, right] : cases) {
        EXPECT_EQ(VEZBaseResponse::responseType2RightType(type), right) << type;
    }
}

TEST(VEZBaseResponse, LegacyPackagedTableNamesTheRegisteredJoiningClass) {
    // The message classes register themselves at start-up; here a fake takes the day bars only.
    kq::KQProtocolParser::Tables registered;
    // Only 11003 gets a class, so the other packaged types below must report package as true with
    // an empty class name.
    registered.session[11003] = VEZResponseClass::of<FakeDayBars>();
    kq::KQProtocolParser::Tables::registerStandard(registered);

    const std::pair<int16_t, int16_t> cases[] = {
        {10009, 10009}, {11003, 11003}, {11001, 11001}, {11036, 11036}, {30071, 30071}, {30072, 30071},
    };
    for (const auto& [type, right] : cases) {
        bool package = false;
        VEZResponseClass responseClass;
        EXPECT_EQ(VEZBaseResponse::responseType2RightType(type, &package, &responseClass), right);
        EXPECT_TRUE(package) << type;
        EXPECT_EQ(responseClass.name, type == 11003 ? "FakeDayBars" : "") << type;
    }

    // Both output pointers may be null; the mapping still works.
    EXPECT_EQ(VEZBaseResponse::responseType2RightType(30072, nullptr, nullptr), 30071);

    bool package = false;
    VEZResponseClass responseClass;
    EXPECT_EQ(VEZBaseResponse::responseType2RightType(10025, &package, &responseClass), 10025);
    // Unlike the one-argument form, which gives 10015, the three-argument form leaves 10017 as it
    // is and does not mark it as packaged.
    EXPECT_EQ(VEZBaseResponse::responseType2RightType(10017, &package, &responseClass), 10017);
    EXPECT_FALSE(package);
    EXPECT_TRUE(responseClass.name.empty());
}

}  // namespace

// Leading blanks and one sign are accepted, and reading stops at the first non-digit, so "00042x7"
// gives 42. Text without leading digits gives 0, and values out of range are held at the nearest
// int32 limit. The minimum is written as a subtraction because 2147483648 does not fit in an int.
TEST(VEZBaseRequest, SessionNumberIsTheLeadingIntegerHeldToInt32) {
    const std::pair<std::string_view, int32_t> cases[] = {
        {"7052", 7052},          {" \t+7052", 7052},         {"-12abc", -12},
        {"", 0},                 {"abc", 0},                 {"+", 0},
        {"2147483647", 2147483647}, {"2147483648", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"-99999999999", -2147483647 - 1}, {"00042x7", 42},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(VEZBaseRequest::sessionNumber(text), number) << text;
    }
}
