#include "platform/Crypto.h"
#include "platform/Log.h"
#include "support/LogFileLines.h"
#include "support/TestSupport.h"
#include "trade/messages/ReqLogin.h"
#include "trade/messages/ReqQueryHolding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// What a request leaves in the log file the terminal writes, read from where the file stood before it.
class TradeRequestLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first start of the process wins: the folder outlives every test of the binary.
        static TempDir logFolder;
        Log::start("kq_trade_messages_tests", logFolder.path().string());
    }
};

// The info log names the request, its number, its length and its session by a digest; the document, with
// the account, the password, the one-time code and the session token, is not in it.
TEST_F(TradeRequestLogTest, AnInfoLogOfARequestHoldsNoSecretAndNoAccount) {
    auto login = std::make_shared<ReqLogin>();
    login->setMsgnum(41);
    login->setUser_id("D0078125");
    login->setPassword("Pw&Sentinel<73>");
    login->setOtpcode("Otp-55129");
    login->setIsoptcode(true);
    auto holdings = std::make_shared<ReqQueryHolding>();
    holdings->setMsgnum(7);
    holdings->setUser_id("D0078125");
    holdings->setPassword("Pw&Sentinel<73>");
    holdings->setSession("SESSION-SENTINEL-90417");
    holdings->setIsReqData(true);
    struct Case {
        const char* name;
        std::shared_ptr<BaseReq> request;
        std::string root;
        std::string session;  // as the log names it
    };
    const std::vector<Case> cases = {
        {"a login", login, "login", "-"},
        {"a request in a session", holdings, "holding_stock",
         Crypto::sha256Hex(asBytes("SESSION-SENTINEL-90417")).substr(0, BaseReq::kSessionDigestLength)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LogMark start = logMarkNow();
        const Bytes frame = c.request->toData();
        const size_t length = frame.size() - BaseReq::kInnerHeadSize;
        std::vector<std::string> requestLines;
        for (const std::string& line : logLinesSince(start)) {
            for (const std::string secret : {"Sentinel", "D0078125", "Otp-55129", "SESSION-", "<password"}) {
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
            }
            if (line.find("交易req") != std::string::npos) {
                requestLines.push_back(line);
            }
        }
        // The whole document is logged at debug, below the file's threshold.
        ASSERT_EQ(requestLines.size(), 1u) << ::testing::PrintToString(requestLines);
        EXPECT_NE(requestLines.front().find("[info]"), std::string::npos) << requestLines.front();
        const std::string told = "交易req:" + c.root + " msgnum " + std::to_string(c.request->msgnum()) +
                                 " of " + std::to_string(length) + " bytes, session " + c.session;
        EXPECT_NE(requestLines.front().find(told), std::string::npos) << requestLines.front();
    }
}

}  // namespace
}  // namespace kq::test
