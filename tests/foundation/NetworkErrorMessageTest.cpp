/*
 * Checks how a network error becomes a text for the user. In Chinese, known codes pick a fixed
 * text whose simplified form is also the key into the string table of the interface language;
 * unknown codes, and English, fall back on the error's own description. The language is either
 * passed in or taken from Bundle, whose settings are shared by the whole process. The fixture
 * therefore points Bundle at a small table of its own and clears the settings afterwards.
 */
#include "foundation/NetworkErrorMessage.h"

#include "platform/Bundle.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kq {
namespace {

// A resources folder of our own, so the texts do not depend on the shipped tables.
class NetworkErrorMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto hant = m_dir.path() / "strings" / "zh-Hant";
        std::filesystem::create_directories(hant);
        // The table holds two texts only, so another known code can show what happens when an
        // entry is missing. The stream is a temporary that closes at the end of the statement, so
        // the file is complete before Bundle is pointed at it.
        std::ofstream(hant / "Localizable.strings") << "\"连接服务器超时\" = \"連接伺服器逾時\";\n"
                                                    << "\"连接被拒绝\" = \"連接被拒絕\";\n";
        Bundle::setResourcesPath(m_dir.path());
        Bundle::setPreferredLanguage("zh-Hans");
    }
    void TearDown() override {
        // Undone here, while the temporary directory still exists, so later tests do not inherit a
        // path that is about to go.
        Bundle::setPreferredLanguage("");
        Bundle::setResourcesPath({});
    }

    test::TempDir m_dir;
};

constexpr std::uint64_t kSimplified = NetworkErrorMessage::kLanguageSimplifiedChinese;
constexpr std::uint64_t kEnglish = NetworkErrorMessage::kLanguageEnglish;

TEST_F(NetworkErrorMessageTest, CodesPickTheirTextsWhateverTheDomain) {
    struct Case {
        long long code;
        const char* text;
    };
    // The named codes take their values from the platform's errno header, where the numbers differ
    // between systems. Plain 3 and ETIMEDOUT lead to the same text.
    const std::vector<Case> cases = {
        {0, "无法连接服务器"},
        {3, "连接服务器超时"},
        {ETIMEDOUT, "连接服务器超时"},
        {8, "DNS解析失败"},
        {ENETDOWN, "网络中断了"},
        {ENETUNREACH, "您的设备没有接入互联网"},
        {ECONNRESET, "无法连接到服务器.与服务器连接被关闭.请稍候再试."},
        {EISCONN, "Socket已经连接，在连接前请先断掉之前的连接"},
        {ENOTCONN, "Socket未连接"},
        {ECONNREFUSED, "连接被拒绝"},
        {EHOSTDOWN, "服务器已关闭"},
        {EHOSTUNREACH, "无法连接到网络,请检查连接再重试登录."},
    };
    for (const auto& c : cases) {
        // Each code is tried under three domains, one of them empty, and must give the same text.
        // The error's own "system text" must not appear.
        for (const char* domain : {"system", "asio.socket", ""}) {
            const Error error{domain, c.code, "system text"};
            EXPECT_EQ(NetworkErrorMessage::localNetworkErrorMsg(error, kSimplified), c.text)
                << domain << " " << c.code;
        }
    }
}

TEST_F(NetworkErrorMessageTest, OtherCodesAndEnglishGiveTheErrorsOwnDescription) {
    const Error timedOut{"system", ETIMEDOUT, "Connection timed out"};
    // A code that has a Chinese text still gives its own description when English is asked for.
    EXPECT_EQ(NetworkErrorMessage::localNetworkErrorMsg(timedOut, kEnglish), "Connection timed out");
    const Error noFile{"system", ENOENT, "No such file or directory"};
    EXPECT_EQ(NetworkErrorMessage::localNetworkErrorMsg(noFile, kSimplified), "No such file or directory");
    EXPECT_EQ(NetworkErrorMessage::localNetworkErrorMsg(noFile, kEnglish), "No such file or directory");
}

TEST_F(NetworkErrorMessageTest, TextIsLookedUpInTheInterfaceLanguagesTable) {
    Bundle::setPreferredLanguage("zh-Hant");
    // From here on no language is passed, so the Bundle setting decides both the wording and the
    // table.
    EXPECT_EQ(NetworkErrorMessage::currentLanguage(), NetworkErrorMessage::kLanguageTraditionalChinese);
    EXPECT_EQ(NetworkErrorMessage::localNetworkErrorMsg(Error{"system", ETIMEDOUT, "Connection timed out"}),
              "連接伺服器逾時");
    // A text the table lacks is shown as its key.
    EXPECT_EQ(NetworkErrorMessage::localNetworkErrorMsg(Error{"system", ENOTCONN, "x"}), "Socket未连接");

    Bundle::setPreferredLanguage("en");
    EXPECT_EQ(NetworkErrorMessage::currentLanguage(), kEnglish);
    EXPECT_EQ(NetworkErrorMessage::localNetworkErrorMsg(Error{"system", ETIMEDOUT, "Connection timed out"}),
              "Connection timed out");
}

TEST_F(NetworkErrorMessageTest, CommunicatorErrorsKeepTheirBsdNumbers) {
    // Our communicators number their own time-out 60 and dropped link 54 in "myDomain".
    EXPECT_EQ(NetworkErrorMessage::localNetworkErrorMsg(Error{"myDomain", 60, "连接超时"}, kSimplified),
              "连接服务器超时");
    EXPECT_EQ(NetworkErrorMessage::localNetworkErrorMsg(Error{"myDomain", 54, "中断"}, kSimplified),
              "无法连接到服务器.与服务器连接被关闭.请稍候再试.");
    // A code without a text of its own falls back on the description in this domain as well.
    EXPECT_EQ(NetworkErrorMessage::localNetworkErrorMsg(Error{"myDomain", -3, "服务器为空"}, kSimplified),
              "服务器为空");
}

TEST_F(NetworkErrorMessageTest, AlwaysGivesAText) {
    // With no description to fall back on, the text has to carry the code, so the user still has
    // something to report.
    const Error bare{"", 12345, ""};
    const std::string text = NetworkErrorMessage::localNetworkErrorMsg(bare, kSimplified);
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.find("12345"), std::string::npos);
    // Even a default-constructed error must produce some text, in English too.
    EXPECT_FALSE(NetworkErrorMessage::localNetworkErrorMsg(Error{}, kEnglish).empty());
}

}  // namespace
}  // namespace kq
