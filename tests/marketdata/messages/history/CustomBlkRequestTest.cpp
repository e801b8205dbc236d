#include <gtest/gtest.h>

#include "marketdata/messages/history/CustomBlk.h"
#include "marketdata/messages/history/RDSUAP_DownloadCustomBlkRequest.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkRequest.h"
#include "marketdata/messages/history/VEZUploadCustomBlkRequest.h"
#include "fixtures/MoneyFlowFixtures.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using kq::Bytes;
using kq::CustomBlk;
using kq::RDSUAP_DownloadCustomBlkRequest;
using kq::VEZDownloadCustomBlkRequest;
using kq::VEZUploadCustomBlkRequest;
using kq::test::fromHex;
using kq::test::toHex;
using kq::test::moneyflow::cat;
using kq::test::moneyflow::kMyStockField;
using kq::test::moneyflow::kPassportField;
using kq::test::moneyflow::zeros;

int32_t int32At(const Bytes& bytes, size_t offset) {
    return static_cast<int32_t>(uint32_t{bytes.at(offset)} | uint32_t{bytes.at(offset + 1)} << 8 |
                                uint32_t{bytes.at(offset + 2)} << 16 | uint32_t{bytes.at(offset + 3)} << 24);
}

std::string textAt(const Bytes& bytes, size_t offset, size_t size) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

std::shared_ptr<CustomBlk> group(std::string name, std::vector<std::string> codes) {
    return std::make_shared<CustomBlk>(std::move(name), std::move(codes));
}

// Puts the process-wide salt back whatever a test set.
class SaltGuard {
public:
    SaltGuard() : m_saved(RDSUAP_DownloadCustomBlkRequest::passwordSalt()) {}
    ~SaltGuard() { RDSUAP_DownloadCustomBlkRequest::setPasswordSalt(m_saved); }

private:
    std::string m_saved;
};

TEST(CustomBlkRequestTest, TypesAndReplyTypes) {
    VEZDownloadCustomBlkRequest download;
    EXPECT_EQ(download.type(), 30070);
    EXPECT_EQ(download.responseType(), 30071);

    VEZUploadCustomBlkRequest upload;
    EXPECT_EQ(upload.type(), 30075);
    EXPECT_EQ(upload.responseType(), 30076);
    EXPECT_EQ(upload.timeOut(), -1.0);
    EXPECT_EQ(VEZUploadCustomBlkRequest::uploadBeginTag(), 30073);
    EXPECT_EQ(VEZUploadCustomBlkRequest::uploadDataTag(), 30074);

    RDSUAP_DownloadCustomBlkRequest account;
    EXPECT_EQ(account.type(), 30062);
    EXPECT_EQ(account.responseType(), 30063);
}

TEST(CustomBlkRequestTest, DownloadRequestIsTheFortyByteHead) {
    VEZDownloadCustomBlkRequest request;
    request.setSessionID("7052");
    request.setUserPassport("P123456");
    EXPECT_EQ(toHex(request.toData()), toHex(cat({"28000000", "7675", "8c1b0000", kPassportField})));
}

TEST(CustomBlkRequestTest, UploadFramesForOneGroup) {
    VEZUploadCustomBlkRequest request;
    request.setSessionID("7052");
    request.setUserPassport("P123456");
    request.setZxgGroups({group("MyStock", {"E00700", "B600519"})});

    EXPECT_EQ(toHex(request.uploadBegin()), toHex(cat({"28000000", "7975", "8c1b0000", kPassportField})));
    const auto data = request.uploadData();
    ASSERT_EQ(data.size(), 1u);
    // 106 + 14: count 2 at 104, then the codes joined with "," and no terminator.
    EXPECT_EQ(toHex(data[0]), toHex(cat({"78000000", "7a75", "8c1b0000", kPassportField, kMyStockField,
                                         "0200", "4530303730302c42363030353139"})));
    const Bytes end = cat({"28000000", "7b75", "8c1b0000", kPassportField});
    EXPECT_EQ(toHex(request.toData()), toHex(end));
    EXPECT_EQ(toHex(request.uploadEnd()), toHex(end));
}

TEST(CustomBlkRequestTest, UploadWithoutGroupsIsBeginAndEndOnly) {
    VEZUploadCustomBlkRequest request;
    EXPECT_EQ(request.uploadBegin().size(), 40u);
    EXPECT_TRUE(request.uploadData().empty());
    EXPECT_EQ(request.toData().size(), 40u);
}

TEST(CustomBlkRequestTest, GroupsWithoutNameOrCodeListAreLeftOut) {
    auto noCodes = std::make_shared<CustomBlk>();
    noCodes->setGroupName("NoList");
    auto noName = std::make_shared<CustomBlk>();
    noName->setZxgArray(std::vector<std::string>{"E00001"});

    VEZUploadCustomBlkRequest request;
    request.setZxgGroups(
        {noCodes, group("", {"E00001"}), noName, nullptr, group("Empty", {}), group("Two", {"A"})});
    const auto data = request.uploadData();
    ASSERT_EQ(data.size(), 2u);
    // An empty code list is still a group: 106 bytes, count 0, no text.
    EXPECT_EQ(data[0].size(), 106u);
    EXPECT_EQ(int32At(data[0], 0), 106);
    EXPECT_EQ(textAt(data[0], 40, 6), std::string("Empty\0", 6));
    EXPECT_EQ(toHex(Bytes(data[0].begin() + 104, data[0].end())), "0000");
    EXPECT_EQ(textAt(data[1], 40, 3), std::string("Two", 3));
    EXPECT_EQ(data[1].size(), 107u);
}

TEST(CustomBlkRequestTest, UploadDataIsRebuiltFromTheGroupsOnEveryCall) {
    VEZUploadCustomBlkRequest request;
    request.setZxgGroups({group("A", {"E1"})});
    EXPECT_EQ(request.uploadData().size(), 1u);
    request.setZxgGroups({group("A", {"E1"}), group("B", {"E2"})});
    EXPECT_EQ(request.uploadData().size(), 2u);
}

TEST(CustomBlkRequestTest, LongTextsAreCutToTheirFields) {
    VEZUploadCustomBlkRequest request;
    request.setUserPassport(std::string(35, 'p'));
    request.setZxgGroups({group(std::string(70, 'g'), {"E1"})});
    const auto data = request.uploadData();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(textAt(data[0], 10, 30), std::string(30, 'p'));
    EXPECT_EQ(textAt(data[0], 40, 64), std::string(64, 'g'));
    EXPECT_EQ(data[0][104], 1);
    EXPECT_EQ(textAt(data[0], 106, 2), "E1");

    VEZDownloadCustomBlkRequest shortPassport;
    shortPassport.setUserPassport("abc");
    const Bytes frame = shortPassport.toData();
    EXPECT_EQ(toHex(Bytes(frame.begin() + 10, frame.end())), "616263" + zeros(27));
}

TEST(CustomBlkRequestTest, CodeCountKeepsItsLowSixteenBits) {
    VEZUploadCustomBlkRequest request;
    request.setZxgGroups({group("Big", std::vector<std::string>(65537, "A"))});
    const auto data = request.uploadData();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0][104], 1);
    EXPECT_EQ(data[0][105], 0);
    EXPECT_EQ(data[0].size(), 106u + 65537u * 2u - 1u);
    EXPECT_EQ(int32At(data[0], 0), static_cast<int32_t>(data[0].size()));
}

TEST(CustomBlkRequestTest, SessionTextIsSentAsItsDecimalNumber) {
    struct Case {
        std::string sessionID;
        int32_t sent;
    };
    const Case cases[] = {
        {"7052", 7052},
        {"", 0},
        {"abc", 0},
        {"  42", 42},
        {"+5", 5},
        {"-17", -17},
        {"12ab", 12},
        {"99999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999", std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sessionID);
        VEZDownloadCustomBlkRequest download;
        download.setSessionID(c.sessionID);
        EXPECT_EQ(int32At(download.toData(), 6), c.sent);

        VEZUploadCustomBlkRequest upload;
        upload.setSessionID(c.sessionID);
        upload.setZxgGroups({group("G", {"E1"})});
        EXPECT_EQ(int32At(upload.uploadBegin(), 6), c.sent);
        EXPECT_EQ(int32At(upload.uploadData().at(0), 6), c.sent);
        EXPECT_EQ(int32At(upload.toData(), 6), c.sent);
    }
}

TEST(CustomBlkRequestTest, AccountDownloadSendsTheSaltedDigestAndNoSession) {
    SaltGuard guard;
    RDSUAP_DownloadCustomBlkRequest request;
    request.setSessionID("7052");
    request.setUserPassport("P123456");
    request.setUserPassword("secret");
    // MD5("secret39857462"), computed outside the client.
    EXPECT_EQ(toHex(request.toData()),
              toHex(cat({"48000000", "6e75", "00000000", kPassportField,
                         "3038366666373335343864643937663339633561396265346264353361326464"})));
}

TEST(CustomBlkRequestTest, AccountDownloadTakesTheSaltFromTheSetting) {
    SaltGuard guard;
    EXPECT_EQ(RDSUAP_DownloadCustomBlkRequest::passwordSalt(), "39857462");
    RDSUAP_DownloadCustomBlkRequest::setPasswordSalt("salt-0001");
    RDSUAP_DownloadCustomBlkRequest request;
    request.setUserPassword("secret");
    const Bytes frame = request.toData();
    ASSERT_EQ(frame.size(), 72u);
    // MD5("secretsalt-0001"), computed outside the client.
    EXPECT_EQ(textAt(frame, 40, 32), "3ae653a8a4763fe9141d254cfc37bd74");
}

TEST(CustomBlkRequestTest, AccountDownloadWithoutPasswordSendsAZeroDigest) {
    RDSUAP_DownloadCustomBlkRequest request;
    request.setSessionID("123");
    const Bytes frame = request.toData();
    ASSERT_EQ(frame.size(), 72u);
    EXPECT_EQ(int32At(frame, 6), 0);
    EXPECT_EQ(toHex(Bytes(frame.begin() + 40, frame.end())), zeros(32));
}

}  // namespace
