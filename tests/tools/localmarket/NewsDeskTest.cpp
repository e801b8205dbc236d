/*
 * Drives a NewsDesk through a running MarketDataServer and a loopback client, so that what is
 * checked is the bytes a terminal would receive. A test logs in, asks for the day's list (10025)
 * or opens the news channel (pushes as 10020), and compares the decoded records with the headlines
 * the desk itself reports. The desk is shared by server and test: the test calls pushNext by hand,
 * and its return value tells how many connections the push reached. Frames of one connection are
 * answered in order, so a keep-alive round trip serves as the barrier after a channel is opened or
 * closed. The language test builds its own server with three accounts, and the quiet fixture
 * silences the desk before the common setup runs.
 */
#include "localmarket/NewsDesk.h"

#include "FileExchange.h"
#include "LoopbackClient.h"
#include "Records.h"
#include "foundation/FileManager.h"
#include "localmarket/AccountLanguages.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/KQClassifyNews_TodayRequest.h"
#include "marketdata/messages/quote/KQClassifyNews_TodayResponse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/KQProtocolParserDelegate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace kq {
namespace {

namespace fs = std::filesystem;
using localmarket::DemoAccounts;
using localmarket::MarketDataServer;
using localmarket::MarketHours;
using localmarket::NewsDesk;
using test::LoopbackClient;

// Collects what the parser hands over, so a test can check both how many replies came out and what
// they hold.
class JoinedReplies : public KQProtocolParserDelegate {
public:
    void onParserPackagedResponse(const std::shared_ptr<VEZBaseResponse>& response) override {
        // A response of another type is stored as null rather than skipped. The size of the list
        // therefore counts whatever was delivered, and callers still have to test the pointer.
        replies.push_back(std::dynamic_pointer_cast<KQClassifyNews_TodayResponse>(response));
    }
    void onParserSpecialData(const Bytes&, int16_t) override {}
    std::vector<std::shared_ptr<KQClassifyNews_TodayResponse>> replies;
};

// The day's list as the terminal's parser joins its two packets; null when they make no one reply.
std::shared_ptr<KQClassifyNews_TodayResponse> joinedList(const Bytes& first, const Bytes& second) {
    // One parser must see both packets in this order, because the joining relies on what it keeps
    // between the two calls.
    KQProtocolParser parser;
    auto joined = std::make_shared<JoinedReplies>();
    parser.setDelegate(joined);
    parser.parseData(first);
    parser.parseData(second);
    // Two separate replies give null, and so does a single reply of another type, since the cast
    // has already turned it into null.
    return joined->replies.size() == 1 ? joined->replies[0] : nullptr;
}

// Action 1 opens the news channel for the connection and 0 closes it. The item code stays empty
// because the channel belongs to no security.
Bytes channelFrame(int8_t action) {
    return RDSREQUEST_ITEM_CHANNELRequest("", action, RDSREQUEST_ITEM_CHANNELRequest::kChannelNews).toData();
}

class NewsDeskTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerQuoteMessages();
        // The first push comes by itself 20 ms after a channel opens. The next is an hour off, so
        // within a test later pushes happen only through pushNext and the counts stay predictable.
        m_news->setPushTimes(std::chrono::milliseconds(20), std::chrono::hours(1));
        m_server->attachNewsDesk(m_news);
        std::string error;
        // Port 0 lets the system choose a free port, so the real number is known only after the
        // start and is read from port().
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_client = LoopbackClient::connect(m_server->port());
        ASSERT_TRUE(m_client);
        ASSERT_TRUE(m_client->send(test::Records::loginA(11017, "demo", "demo1234")));
        // Taking the log-in's answer here keeps it out of the tests' way and makes sure the
        // connection is logged in before they send anything.
        ASSERT_TRUE(m_client->take(10002));
    }

    // Members are destroyed in reverse order: the client goes first, then the server and the desk,
    // and the directory their paths lie in goes last. Keep it declared first.
    test::TempDir m_dir;
    // Points the cache directory into the temporary one before SetUp runs, so fetched files do not
    // mix with those of the user running the test.
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "client-cache").c_str()};
    std::shared_ptr<const MarketHours> m_hours = std::make_shared<const MarketHours>();
    // Built on the same hours object the test asks for today's date, so both sides agree on the
    // day.
    std::shared_ptr<NewsDesk> m_news = std::make_shared<NewsDesk>(m_hours);
    std::unique_ptr<MarketDataServer> m_server =
        std::make_unique<MarketDataServer>(DemoAccounts::parse("demo:demo1234"), m_dir / "root");
    std::shared_ptr<LoopbackClient> m_client;
};

TEST_F(NewsDeskTest, TheDaysListComesInTwoPacketsThatJoinIntoOneReply) {
    ASSERT_TRUE(m_client->send(KQClassifyNews_TodayRequest().toData()));
    const auto first = m_client->take(10025);
    const auto second = m_client->take(10025);
    ASSERT_TRUE(first && second);
    // Byte 14 tells the packets apart: zero while more is to come, nonzero in the closing one.
    EXPECT_EQ((*first)[14], 0);
    EXPECT_NE((*second)[14], 0);

    const auto list = joinedList(*first, *second);
    ASSERT_TRUE(list);

    std::vector<int32_t> expected;
    bool everyBlock = false;
    for (const auto& headline : m_news->headlines()) {
        // The list carries just the headlines with the marquee bit, in the desk's own order. The
        // comparison of ids below is therefore one of order as well as of content.
        if (headline.msgType & NewsDesk::kMarquee) expected.push_back(headline.id);
        everyBlock |= headline.msgType == 0x000F;
    }
    EXPECT_GE(m_news->headlines().size(), 15u);
    // Strictly fewer, so at least one headline was left out and the filter has really been
    // exercised.
    EXPECT_LT(expected.size(), m_news->headlines().size());
    EXPECT_TRUE(everyBlock);
    std::vector<int32_t> ids;
    for (const auto& record : list->msgs()) {
        ids.push_back(record->getMsg().m_ID);
        EXPECT_EQ(record->getMsg().m_dateIssue,
                  m_hours->today(localmarket::SecurityUniverse::Exchange::HongKong));
        EXPECT_TRUE(record->msgFrom() && record->msgHeadLine());
    }
    EXPECT_EQ(ids, expected);
    // Pins the fourth listed headline. A new marquee headline placed before it in the desk's data
    // shifts this index.
    EXPECT_EQ(list->msgs()[3]->msgHeadLine(), "【异动股】腾云控股(00700-HK)开盘急升4%");
}

TEST_F(NewsDeskTest, TheChannelPushesWhileOpenAndStopsWhenClosed) {
    ASSERT_TRUE(m_client->send(channelFrame(1)));
    const auto frame = m_client->take(10020);
    ASSERT_TRUE(frame);
    const auto push = KQClassifyNews_TodayResponse::objectWithData(*frame);
    ASSERT_TRUE(push);
    ASSERT_EQ(push->msgs().size(), 1u);
    EXPECT_EQ(push->msgs()[0]->msgHeadLine(), "【异动股】腾云控股(00700-HK)五分钟内急升2%");

    // One channel is open, so one delivery is counted.
    EXPECT_EQ(m_news->pushNext(), 1u);
    const auto ipo = KQClassifyNews_TodayResponse::objectWithData(m_client->take(10020).value_or(Bytes{}));
    ASSERT_TRUE(ipo && ipo->msgs().size() == 1u);
    EXPECT_TRUE(ipo->msgs()[0]->msgHeadLine()->starts_with("今日暗盘"));
    EXPECT_NE(ipo->msgs()[0]->getMsg().m_ID, push->msgs()[0]->getMsg().m_ID);

    ASSERT_TRUE(m_client->send(channelFrame(0)));
    // Frames of one connection are answered in order: once the keep-alive is back, the close is in.
    ASSERT_TRUE(m_client->send(peers::FrameBuilder(10012).i32(0).build()));
    ASSERT_TRUE(m_client->take(10013));
    EXPECT_EQ(m_news->pushNext(), 0u);
}

TEST_F(NewsDeskTest, EachHeadlineIsPushedOnceUnderTheIdItsBodyFileNames) {
    ASSERT_TRUE(m_client->send(channelFrame(1)));
    std::vector<int32_t> ids;
    std::vector<std::string> texts;
    // The reader keeps only the line's records: an internal one is a frame with none.
    const auto take = [&] {
        // A failed ASSERT leaves only this lambda, not the test. The lists then come out short and
        // the comparisons at the end report it.
        const auto frame = m_client->take(10020);
        ASSERT_TRUE(frame);
        const auto push = KQClassifyNews_TodayResponse::objectWithData(*frame);
        ASSERT_TRUE(push);
        for (const auto& record : push->msgs()) {
            ids.push_back(record->getMsg().m_ID);
            texts.push_back(record->msgHeadLine().value_or(std::string()));
        }
    };
    take();  // the first comes by itself
    const auto day = NewsDesk::pushedHeadlines(0);
    std::vector<size_t> delivered;
    // Starts at 1 because the first headline has already come unasked. With a day of 5 the loop
    // makes 9 calls: 4 deliver the rest of the day and 5 find nothing left.
    for (size_t i = 1; i < 2 * day.size(); ++i) {
        delivered.push_back(m_news->pushNext());
        // Reads a frame only when one was delivered; otherwise take would wait for something that
        // is not coming.
        if (delivered.back() == 1) take();
    }
    // For a day of 5 this is four ones, which the resize extends with zeros to nine entries: a
    // second round through the day repeats nothing.
    std::vector<size_t> once(day.size() - 1, 1);
    once.resize(2 * day.size() - 1, 0);
    EXPECT_EQ(delivered, once);
    std::vector<int32_t> dayIds;
    std::vector<std::string> dayTexts;
    for (const auto& headline : day) {
        // Headlines without the marquee bit were delivered too and counted above, but their frames
        // hold no records for the reader, so they are left out here.
        if (!(headline.msgType & NewsDesk::kMarquee)) continue;
        dayIds.push_back(headline.id);
        dayTexts.push_back(headline.headline);
    }
    EXPECT_EQ(ids, dayIds);
    EXPECT_EQ(texts, dayTexts);
}

TEST_F(NewsDeskTest, BodyFilesNameTheArticlesAndOneNamesAFile) {
    std::string error;
    // Written below the directory the server was given as its root, which is why the client can
    // fetch them by name afterwards.
    ASSERT_TRUE(m_news->writeBodyFiles(m_dir / "root", "https://127.0.0.1:1234", &error)) << error;
    const auto& headlines = m_news->headlines();
    const auto hostile =
        std::find_if(headlines.begin(), headlines.end(), [](const auto& h) { return h.hostileBody; });
    ASSERT_NE(hostile, headlines.end());
    // The braces copy both headlines: an ordinary one and one flagged hostileBody, so both
    // branches below are reached.
    for (const auto& headline : {headlines.front(), *hostile}) {
        // The requested name uses backslashes, while the local path further down is built from the
        // platform's own separators.
        const std::string name = "Data\\news\\context\\" + std::to_string(headline.date) + "\\" +
                                 std::to_string(headline.id) + ".txt";
        const auto reply = test::fetchFile(*m_client, name);
        ASSERT_TRUE(reply) << name;
        const fs::path local = fs::path(FileManager::dataPath()) / "news" / "context" /
                               std::to_string(headline.date) / (std::to_string(headline.id) + ".txt");
        // Reads the copy in the client's data directory, not the reply, so where the fetch stored
        // the file is checked along with its content. Binary mode keeps the bytes as they are, and
        // the exact comparison would notice even a trailing newline.
        std::ifstream in(local, std::ios::binary);
        const std::string content(std::istreambuf_iterator<char>(in), {});
        if (headline.hostileBody) {
            EXPECT_EQ(content, "file:///etc/passwd");
        } else {
            EXPECT_EQ(content,
                      "https://127.0.0.1:1234/web/news/article.html?id=" + std::to_string(headline.id));
        }
    }
}

// The watch column's tag a headline starts with ("【异动股】", "【权益变动】"), or nothing.
std::string tagOf(const std::string& headline) {
    // The comparison is on UTF-8 bytes, and the result's size is a byte count that callers may cut
    // off: "【异动股】" is five characters and 15 bytes.
    for (const std::string_view tag : {"【异动股】", "【权益变动】"}) {
        if (headline.starts_with(tag)) return std::string(tag);
    }
    return {};
}

// The list and the pushes come in the language of the account the connection logged in with, as its
// terminal's log-in to the API named it, or as the API's latest request did; a bracketed code names its
// security as the market names it.
TEST(NewsDeskLanguageTest, TheListAndThePushesSpeakTheAccountsLanguage) {
    registerQuoteMessages();
    const auto universe =
        localmarket::SecurityUniverse::generate(localmarket::LocalMarketSettings::kDefaultSeed);
    test::TempDir dir;
    // The order of the two calls matters. "kept" has no entry and takes the language set last,
    // which is English here; swapping the calls would turn its expected language to Chinese.
    auto languages = std::make_shared<localmarket::AccountLanguages>();
    languages->setEnglish("demo", false);
    languages->setEnglish("second", true);
    auto news = std::make_shared<NewsDesk>(std::make_shared<const MarketHours>());
    news->setPushTimes(std::chrono::milliseconds(20), std::chrono::hours(1));
    MarketDataServer server(DemoAccounts::parse("demo:demo1234,second:pw2,kept:pw3"), dir / "root");
    server.attachNewsDesk(news);
    server.setAccountLanguages(languages);
    std::string error;
    ASSERT_TRUE(server.start(0, &error)) << error;
    // The watch columns' tags stay Chinese in every language: the terminal's watch alert looks for them.
    const auto hasChinese = [](std::string text) {
        // Looks for a byte with the high bit set, which in UTF-8 means any character outside
        // ASCII. The tag has to go first, or an English headline under a tag would count as
        // Chinese.
        text.erase(0, tagOf(text).size());
        return std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
    };
    // The name before a "(code-market)" bracket is the market's own for that code.
    const auto namesItsSecurity = [&](const std::string& headline, bool english) {
        // "腾云控股(00700-HK)" yields the number "00700" and the market "HK", hence the code "E00700".
        // A headline without a bracket names no security and passes.
        const size_t open = headline.find('(');
        if (open == std::string::npos) return true;
        const size_t dash = headline.find('-', open);
        const std::string bare = headline.substr(open + 1, dash - open - 1);
        const std::string market = headline.substr(dash + 1, headline.find(')', dash) - dash - 1);
        const std::string code = (market == "HK"   ? "E"
                                  : market == "US" ? "N"
                                  : market == "SH" ? "B"
                                                   : "A") +
                                 bare;
        const auto* security = universe.find(code);
        if (!security) return false;
        const std::string& name = english ? security->nameEn : security->nameHans;
        // English text has a space between name and bracket, so the name ends one byte earlier
        // than in Chinese.
        const size_t ends = english ? open - 1 : open;
        // The size checks come first so that the subtraction in compare cannot fall below zero
        // when the name is longer than the text before the bracket.
        return headline.size() >= name.size() && ends >= name.size() &&
               headline.compare(ends - name.size(), name.size(), name) == 0;
    };
    // "kept" came back on a kept log-in the API did not see: it speaks the API's latest language.
    for (const auto& [account, password, english] :
         {std::tuple{"demo", "demo1234", false}, std::tuple{"second", "pw2", true},
          std::tuple{"kept", "pw3", true}}) {
        SCOPED_TRACE(account);
        const auto client = LoopbackClient::connect(server.port());
        ASSERT_TRUE(client);
        ASSERT_TRUE(client->send(test::Records::loginA(11017, account, password)));
        ASSERT_TRUE(client->take(10002));
        ASSERT_TRUE(client->send(KQClassifyNews_TodayRequest().toData()));
        const auto first = client->take(10025);
        const auto second = client->take(10025);
        ASSERT_TRUE(first && second);
        const auto list = joinedList(*first, *second);
        ASSERT_TRUE(list);
        ASSERT_FALSE(list->msgs().empty());
        size_t watched = 0;
        for (const auto& record : list->msgs()) {
            const std::string headline = record->msgHeadLine().value_or("");
            if (!tagOf(headline).empty()) ++watched;
            EXPECT_EQ(hasChinese(headline), !english) << headline;
            EXPECT_EQ(hasChinese(record->msgFrom().value_or("")), !english);
            EXPECT_TRUE(namesItsSecurity(headline, english)) << headline;
        }
        EXPECT_EQ(watched, 5u);  // four movers and one change of interest, in either language
        ASSERT_TRUE(client->send(channelFrame(1)));
        // Arrives without a call to pushNext, as the opened channel's own first push.
        const auto frame = client->take(10020);
        ASSERT_TRUE(frame);
        const auto push = KQClassifyNews_TodayResponse::objectWithData(*frame);
        ASSERT_TRUE(push && push->msgs().size() == 1u);
        const std::string pushed = push->msgs()[0]->msgHeadLine().value_or("");
        EXPECT_EQ(hasChinese(pushed), !english) << pushed;
        EXPECT_TRUE(namesItsSecurity(pushed, english)) << pushed;
        // Every push of the day names its securities as the market does, under its column's tag.
        const auto chinesePushes = NewsDesk::pushedHeadlines(0, false);
        const auto pushes = NewsDesk::pushedHeadlines(0, english);
        ASSERT_EQ(pushes.size(), chinesePushes.size());
        // Both languages are compared index by index, so a push must keep its place and its tag
        // whatever the language.
        for (size_t i = 0; i < pushes.size(); ++i) {
            const std::string& headline = pushes[i].headline;
            EXPECT_TRUE(namesItsSecurity(headline, english)) << headline;
            EXPECT_EQ(tagOf(headline), tagOf(chinesePushes[i].headline)) << headline;
        }
        ASSERT_TRUE(client->send(channelFrame(0)));
        // Confirms that this account's channel is closed before the next account logs in.
        ASSERT_TRUE(client->send(peers::FrameBuilder(10012).i32(0).build()));
        ASSERT_TRUE(client->take(10013));
    }
}

class QuietNewsDeskTest : public NewsDeskTest {
protected:
    void SetUp() override {
        // Must precede the common setup, which starts the server: the desk is then quiet from the
        // first connection on.
        m_news->holdQuiet(true);
        NewsDeskTest::SetUp();
    }
};

TEST_F(QuietNewsDeskTest, AQuietDayListsNothingAndPushesNothing) {
    ASSERT_TRUE(m_client->send(KQClassifyNews_TodayRequest().toData()));
    // An empty day comes as a single packet, and the parser must still make a complete reply of it
    // without waiting for a second.
    const auto reply = m_client->take(10025);
    ASSERT_TRUE(reply);
    KQProtocolParser parser;
    auto joined = std::make_shared<JoinedReplies>();
    parser.setDelegate(joined);
    parser.parseData(*reply);
    ASSERT_EQ(joined->replies.size(), 1u);
    ASSERT_TRUE(joined->replies[0]);
    EXPECT_TRUE(joined->replies[0]->msgs().empty());

    ASSERT_TRUE(m_client->send(channelFrame(1)));
    // Once the keep-alive is back the channel is open: a headline now would be pushed to it.
    ASSERT_TRUE(m_client->send(peers::FrameBuilder(10012).i32(0).build()));
    ASSERT_TRUE(m_client->take(10013));
    // The channel is open, so the zero comes from the lack of headlines and not from the lack of a
    // listener.
    EXPECT_EQ(m_news->pushNext(), 0u);
}

}  // namespace
}  // namespace kq
