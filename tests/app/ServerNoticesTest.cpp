/*
 * Runs the shell against a loopback HTTPS peer and checks what notices, daily statistics and
 * trade-account binding ask of the server and do with its replies. The fixture puts the peer's
 * certificate authority and host into process-wide settings and takes them out afterwards; a test
 * that launches and then expects requests must call pointAtPeer() again. Replies arrive
 * asynchronously, so tests script the peer, trigger a call, then spin until the bar, the peer's
 * log or a counter shows the result. The binding tests add a queue of scripted replies and actions
 * that record questions, prompts and reconnects.
 */
#include "ShellTest.h"

#include "app/ClassOperations.h"
#include "app/ConfigLogic.h"
#include "app/MainViewController.h"
#include "app/core/KQDailyStatistics.h"
#include "app/core/KQTradeAccountBinding.h"
#include "features/notices/ui/KQAppNoticeViewController.h"
#include "features/notices/ui/KQPollingView.h"
#include "foundation/AppSetting.h"
#include "foundation/KQAppConfig.h"
#include "foundation/KQBrokerInfo.h"
#include "foundation/VEZServicePackage.h"
#include "http/BrokerBindLogic.h"
#include "http/ResponseServersDomain.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/Bundle.h"
#include "platform/Crypto.h"
#include "platform/HttpClient.h"
#include "platform/ManualClock.h"
#include "support/QueuedWork.h"
#include "trade/brokers/TraderTools.h"
#include "ui/ModalLoop.h"
#include "ui/OwnerTimers.h"
#include "ui/WebPage.h"

#include <QScopeGuard>
#include <QTimer>

namespace kq::test {
namespace {

using peers::HttpApiPeer;
using peers::TestCertificateAuthority;

// The shell against the operator's API on loopback: the main API, the cloud API and the statistics page are
// all the one peer.
class ServerNoticesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        const TestCertificateAuthority* authority = TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        // Kept for TearDown(): the CA file is one setting for the whole process, and a test run
        // later would otherwise go on trusting this peer's authority.
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<HttpApiPeer>(*authority);
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
        pointAtPeer();
        // The notice bar is a shared instance, so entries left by an earlier test would show up in
        // barTexts().
        shell::KQAppNoticeViewController::shareInstance().removeAll();
    }
    void TearDown() override {
        shell::KQAppNoticeViewController::shareInstance().removeAll();
        m_peer.reset();
        HttpClient::setCaFile(m_previousCaFile);
        ResponseServersDomain::setHosts({});
        ConfigLogic::setCloudApiHosts({}, {});
        KQDailyStatistics::setHosts({}, {});
        ShellTest::TearDown();
    }
    // After a launch too: the launch applies the build's own (empty) hosts.
    void pointAtPeer() {
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = m_peer->host();
        ResponseServersDomain::setHosts(hosts);
        ResponseServersDomain::setTestEnvironment(false);
        // Names under .invalid never resolve, so a request that picked the test-environment host
        // would fail instead of reaching the peer.
        ConfigLogic::setCloudApiHosts(m_peer->host(), "test.invalid");
        KQDailyStatistics::setHosts(m_peer->host(), "test.invalid");
    }
    static std::vector<std::string> barTexts() {
        std::vector<std::string> texts;
        for (const auto& model :
             shell::KQAppNoticeViewController::shareInstance().pollingView()->modelArray()) {
            texts.push_back(model->stringValue.value_or(""));
        }
        return texts;
    }
    // The delegate hands its links to the desktop's browser through m_opened.
    void recordOpenedLinks(AppDelegate& delegate) {
        delegate.setUrlOpener([this](const std::string& url) {
            m_opened.push_back(url);
            return true;
        });
    }

    std::unique_ptr<HttpApiPeer> m_peer;
    std::string m_previousCaFile;
    std::vector<std::string> m_opened;
};

// --- Broker notifications, launched brokers and public notices

TEST_F(ServerNoticesTest, BrokerNotificationsFetchedForPublicEditionShowInBar) {
    // Pins today to 20260131 and serves four records. Record 7 ends at 2026-01-31 00:00:00 and is
    // still shown, so its last day counts as a whole day. Record 8 ended in 2025 and 9 names
    // Android alone. Record 10 fits today and this device, yet the expected bar holds record 7
    // only.
    AppDelegate& delegate = launch();
    pointAtPeer();
    delegate.setToday([] { return 20260131; });
    m_peer->reply("GET", "/News/Notice/brokerNotifications", HttpApiPeer::json(R"({"result":1,"msg":"","data":[
        {"id":7,"title":"交易时间调整","brokerOrg":"KTH","device":"Android,IOS,PC,WEB,MAC",
         "validateDateStart":"2026-01-01 00:00:00","validateDateEnd":"2026-01-31 00:00:00","state":true,
         "content":"a\\r\\nb"},
        {"id":"8","title":"已过期","brokerOrg":"KTH","device":"MAC","validateDateStart":"2025-01-01 00:00:00",
         "validateDateEnd":"2025-12-31 00:00:00","state":true,"content":"x"},
        {"id":"9","title":"仅安卓","brokerOrg":"KTH","device":"Android","validateDateStart":"2026-01-01 00:00:00",
         "validateDateEnd":"2026-12-31 00:00:00","state":true,"content":"x"},
        {"id":"10","title":"不可见","brokerOrg":"KTH","device":"MAC","validateDateStart":"2026-01-01 00:00:00",
         "validateDateEnd":"2026-12-31 00:00:00","state":true,"content":"x"}]})"));
    delegate.jianCeNotice();
    ASSERT_TRUE(spinUntil([] { return !barTexts().empty(); }));
    // The main screen's daily notices may ask too when the launch's day differs from the last one's.
    const auto requests = m_peer->requests("/News/Notice/brokerNotifications");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].queryValue("device"), "MAC");
    EXPECT_EQ(requests[0].queryValue("org"), "org_kth_mob");
    EXPECT_EQ(requests[0].queryValue("lang"), "chs");
    EXPECT_EQ(barTexts(), std::vector<std::string>{"交易时间调整"});
    const auto model =
        shell::KQAppNoticeViewController::shareInstance().pollingView()->modelOfIdentifier("7");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->type, KQPollingModel::kTypeNotice);
    // The served JSON escapes its backslashes, so the content holds a backslash and a letter, not
    // a real line break, and is kept that way.
    EXPECT_EQ(model->contentString.value_or(""), "a\\r\\nb");
}

// The request names the interface's language, in which the server writes its notices.
TEST_F(ServerNoticesTest, BrokerNotificationsAreAskedForInTheInterfacesLanguage) {
    AppDelegate& delegate = launch();
    pointAtPeer();
    m_peer->reply("GET", "/News/Notice/brokerNotifications",
                  HttpApiPeer::json(R"({"result":1,"msg":"","data":[]})"));
    const std::pair<uint64_t, const char*> cases[] = {{AppSetting::kLangEnglish, "en"},
                                                      {AppSetting::kLangTraditionalChinese, "cht"},
                                                      {AppSetting::kLangSimplifiedChinese, "chs"}};
    for (const auto& [lang, asked] : cases) {
        SCOPED_TRACE(asked);
        AppSetting::defaultSetting().setLang(lang);
        // The peer's log runs on through the cases, so each one waits for it to grow past its own
        // starting size and then reads the newest entry.
        const size_t before = m_peer->requests("/News/Notice/brokerNotifications").size();
        delegate.jianCeNotice();
        ASSERT_TRUE(
            spinUntil([&] { return m_peer->requests("/News/Notice/brokerNotifications").size() > before; }));
        EXPECT_EQ(m_peer->requests("/News/Notice/brokerNotifications").back().queryValue("lang"), asked);
    }
}

TEST_F(ServerNoticesTest, AFailedBrokerNotificationRequestLeavesTheBarAlone) {
    // Nothing is meant to appear, so there is no bar text to wait for: the test waits for the
    // request to arrive, then for the queued work to drain, and looks at the bar only then.
    // Looking earlier would pass even if the error reply did add an entry.
    AppDelegate& delegate = launch();
    pointAtPeer();
    m_peer->reply("GET", "/News/Notice/brokerNotifications", HttpApiPeer::result(-1, "错误"));
    delegate.jianCeNotice();
    ASSERT_TRUE(spinUntil([&] { return !m_peer->requests("/News/Notice/brokerNotifications").empty(); }));
    // The reply is read on a pool and handed to the main queue: both done, the bar has had it.
    ASSERT_TRUE(test::finishQueuedWork());
    EXPECT_TRUE(barTexts().empty());
}

TEST_F(ServerNoticesTest, ABrokersEditionFetchesItsOwnOrganisationsNotices) {
    writeConfiguration(R"(<key>公版</key><false/><key>org</key><string>JQW</string>)");
    AppDelegate& delegate = launch();
    pointAtPeer();
    AppUser::defaultUser().setOrg("JQW");
    m_peer->reply("GET", "/News/Notice/brokerNotifications", HttpApiPeer::json(R"({"result":1,"msg":"","data":[]})"));
    delegate.jianCeNotice();
    // The main screen's own daily notices may ask too when the launch's day differs from the last one's:
    // every request names the edition's organisation.
    ASSERT_TRUE(spinUntil([&] { return !m_peer->requests("/News/Notice/brokerNotifications").empty(); }));
    for (const auto& request : m_peer->requests("/News/Notice/brokerNotifications")) {
        // The code is lower-cased inside a fixed frame: JQW is asked for as org_jqw_mob, just as
        // KTH is as org_kth_mob.
        EXPECT_EQ(request.queryValue("org"), "org_jqw_mob");
    }
}

TEST_F(ServerNoticesTest, LaunchedBrokersAndPublicNoticesComeFromServedConfig) {
    // The notices come from the user's configuration object and not from a request, so the bar can
    // be read straight after the two calls. On 20260131 ABC, which expires on 20260201, is shown.
    // It has no announcement of its own and no broker details are set, so the text names it by its
    // code.
    AppDelegate& delegate = launch();
    delegate.setToday([] { return 20260131; });
    auto config = KQAppConfig::create();
    std::vector<KQRecentOnline> brokers(2);
    brokers[0].setOrg("ABC");
    brokers[0].setPublicDate("20260101");
    brokers[0].setExpireDate("20260201");
    brokers[1].setOrg("XYZ");
    brokers[1].setAdver("XYZ 证券今日上线");
    brokers[1].setPublicDate("20260101");
    brokers[1].setExpireDate("20260131");  // its expiry day: not shown
    config->setRecentOnline(brokers);
    std::vector<KQPublicNotice> notices(3);
    notices[0].setNoticeid("p1");
    notices[0].setTitle("春节休市安排");
    notices[0].setContent("正文");
    notices[1].setNoticeid("p2");  // no title: it and everything after it stay out
    notices[2].setNoticeid("p3");
    notices[2].setTitle("不可见");
    // All three get the same valid dates, which leaves the missing title of p2 as the only reason
    // for p2 and p3 to stay out.
    for (auto& notice : notices) {
        notice.setPublicDate("20260101");
        notice.setExpireDate("20260301");
    }
    config->setPublicNotice(notices);
    AppUser::defaultUser().setAppConfig(config);
    delegate.jianCeBrokerOnline();
    delegate.jianCePublicNotice();
    EXPECT_EQ(barTexts(), (std::vector<std::string>{"最新上线交易券商：【ABC】", "春节休市安排"}));
}

// A launched broker without its own announcement is named as the trade screens name it: in English its
// English name, not the configuration's Chinese one.
TEST_F(ServerNoticesTest, ALaunchedBrokerIsNamedInTheInterfaceLanguage) {
    // The name lookup, the language and the bundle's language outlive the test, so the guard
    // resets them however the test is left.
    const auto restore = qScopeGuard([] {
        TraderTools::setEnglishBrokerNames(nullptr);
        AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
        Bundle::setPreferredLanguage("");
    });
    TraderTools::setEnglishBrokerNames([](std::string_view centerCode) -> std::optional<std::string> {
        if (centerCode == "CE001") return "ABC Securities";
        return std::nullopt;
    });
    AppDelegate& delegate = launch();
    delegate.setToday([] { return 20260131; });
    auto config = KQAppConfig::create();
    KQBrokerInfo broker;
    broker.setOrg("ABC");
    broker.setCenterCode("CE001");
    broker.setCn_name("甲乙证券");
    broker.setCht_name("甲乙證券");
    config->setBrokerInfo({broker});
    // The launched record below carries only the organisation code. The centre code CE001, by
    // which the English name is looked up, is on the broker's details, filed here under the same
    // code ABC.
    config->setBrokerInfoMap({{"ABC", broker}});
    std::vector<KQRecentOnline> launched(1);
    launched[0].setOrg("ABC");
    launched[0].setPublicDate("20260101");
    launched[0].setExpireDate("20260201");
    config->setRecentOnline(launched);
    AppUser::defaultUser().setAppConfig(config);
    const struct {
        uint64_t lang;
        const char* bundleLanguage;
        const char* text;
    } cases[] = {
        {AppSetting::kLangSimplifiedChinese, "", "最新上线交易券商：【甲乙证券】"},
        {AppSetting::kLangEnglish, "en", "New broker online: 【ABC Securities】"},
    };
    for (const auto& c : cases) {
        AppSetting::defaultSetting().setLang(c.lang);
        Bundle::setPreferredLanguage(c.bundleLanguage);
        shell::KQAppNoticeViewController::shareInstance().removeAll();
        delegate.jianCeBrokerOnline();
        EXPECT_EQ(barTexts(), std::vector<std::string>{c.text}) << c.bundleLanguage;
    }
}

TEST_F(ServerNoticesTest, APublicNoticeOpensItsLinkOrNothing) {
    AppDelegate& delegate = launch();
    recordOpenedLinks(delegate);
    KQPublicNotice linked;
    linked.setTitle("公告");
    linked.setUrl("https://example.invalid/notice");
    linked.setOutsideAppOpen(true);
    delegate.p_handlePublicNotice(linked);
    KQPublicNotice empty;
    empty.setTitle("空");
    delegate.p_handlePublicNotice(empty);
    EXPECT_EQ(m_opened, std::vector<std::string>{"https://example.invalid/notice"});
}

// A page that shows a plain widget and loads nothing.
class RecordingNoticePage : public WebPage {
public:
    void setClient(WebPageClient*) override {}
    QWidget* view() override { return &m_view; }
    void addScriptMessageHandler(const std::string&) override {}
    bool loadUrl(const std::string&) override { return true; }

private:
    // Owned by the page, so the pointer from view() is good only as long as the page lives.
    QWidget m_view;
};

TEST_F(ServerNoticesTest, ANoticeForTheBrowserSkipsThePagesShownInPlace) {
    AppDelegate& delegate = launch();
    recordOpenedLinks(delegate);
    int pagesMade = 0;
    WebPage::setFactory([&pagesMade] {
        ++pagesMade;
        return std::make_unique<RecordingNoticePage>();
    });
    // Declared after pagesMade, so it is destroyed first: the factory holds a reference to the
    // counter and must be gone before it.
    const auto restore = qScopeGuard([] { WebPage::setFactory(nullptr); });
    // Each page window runs modally, waiting for a user: it is ended at once.
    QTimer closer;
    // Handling the second notice does not return until its window's loop stops, so the stop has to
    // come from a timer running inside that loop. It repeats every 10 ms, and a tick with no modal
    // loop running does nothing.
    closer.callOnTimeout([] {
        if (ModalLoop::isRunning()) ModalLoop::stopModal();
    });
    closer.start(10);
    for (const bool outside : {true, false}) {
        KQPublicNotice notice;
        notice.setNoticeid(outside ? "outside" : "inside");
        notice.setTitle("公告");
        notice.setUrl("https://example.invalid/" + notice.noticeid());
        notice.setOutsideAppOpen(outside);
        delegate.p_handlePublicNotice(notice);
    }
    // The operator's flag sends the first to the browser; the second shows in place.
    EXPECT_EQ(m_opened, std::vector<std::string>{"https://example.invalid/outside"});
    EXPECT_EQ(pagesMade, 1);
}

// A notice push as the market-data link hands it over: int32 length and int16 type little-endian, then the
// NUL-padded device list (64 bytes) and organisation codes (16 bytes).
std::vector<uint8_t> newNoticeFrame(const std::string& device, const std::string& orgs) {
    // 86 is 6 bytes of header, 64 of devices and 16 of organisations, so the organisations start
    // at 70. The zero fill supplies the padding and the upper bytes of the length. device must fit
    // in 64 bytes and orgs in 16, since the copies check neither.
    std::vector<uint8_t> frame(86, 0);
    frame[0] = 86;
    // 11096 is 0x2B58, so byte 4 is 0x58 and byte 5 is 0x2B.
    frame[4] = static_cast<uint8_t>(11096 & 0xFF);
    frame[5] = static_cast<uint8_t>(11096 >> 8);
    std::copy(device.begin(), device.end(), frame.begin() + 6);
    std::copy(orgs.begin(), orgs.end(), frame.begin() + 70);
    return frame;
}

TEST_F(ServerNoticesTest, NewNoticePushRefetchesBrokerNotificationsAfterDelay) {
    launch();
    // The main screen asks for its daily notices as its view loads: before the peer is in place (the launch
    // left no hosts), so that the requests counted below are the pushes' alone, however late that one lands.
    MainViewController& main = MainViewController::shareInstance();
    main.view();
    pointAtPeer();
    AppUser::defaultUser().setOrg("KTH");
    m_peer->reply("GET", "/News/Notice/brokerNotifications", HttpApiPeer::json(R"({"result":1,"msg":"","data":[]})"));
    auto clock = std::make_shared<ManualClock>();
    // Set before any push, so that the timer a push starts runs on this clock and moves only when
    // the test advances it.
    OwnerTimers::setClock(clock);
    main.setPushDelay([] { return 37; });
    // A push counts only if its device list has MAC and its organisations include the user's KTH.
    // The first case fails on the device, the last on the organisation, and the middle one passes
    // both and gives one fetch.
    const struct {
        const char* device;
        const char* orgs;
        size_t requests;
    } cases[] = {{"PC", "KTH", 0}, {"PC,MAC", "ABC,KTH", 1}, {"MAC", "ABC", 0}};
    for (const auto& c : cases) {
        Notification push;
        push.userInfo = {{"info", nlohmann::json::binary(newNoticeFrame(c.device, c.orgs))}};
        main.newNoticeComing(push);
        // With a delay of 37 seconds nothing may be fetched at 36; the one second added further
        // down brings the fetch due.
        clock->advance(std::chrono::seconds(36));
        // A fetch set going would be on a pool or the main queue by now.
        ASSERT_TRUE(test::finishQueuedWork());
        EXPECT_EQ(m_peer->requests("/News/Notice/brokerNotifications").size(), 0u) << c.device;
        clock->advance(std::chrono::seconds(1));
        if (c.requests > 0) {
            EXPECT_TRUE(spinUntil([&] { return m_peer->requests("/News/Notice/brokerNotifications").size() == c.requests; }))
                << c.device;
        } else {
            ASSERT_TRUE(test::finishQueuedWork());
            EXPECT_EQ(m_peer->requests("/News/Notice/brokerNotifications").size(), 0u) << c.device;
        }
        m_peer->clearLog();
    }
    // The main controller is a shared instance and the clock is process-wide, so both settings are
    // cleared for the tests that follow.
    main.setPushDelay(nullptr);
    OwnerTimers::setClock(nullptr);
}

// --- Daily statistics page

TEST_F(ServerNoticesTest, TheStatisticsPageIsRequestedOnceADayWithEscapedValues) {
    m_peer->reply("GET", "/Statistics.aspx", HttpApiPeer::html("<html></html>"));
    AppUser& user = AppUser::defaultUser();
    user.setUAPID("u 1");
    user.setLedrinox(true);
    KQDailyStatistics statistics;
    // tongJiRiHuo answers whether a day is due and remembers the one it approved. A repeat of
    // 20260131 is refused, and so is the earlier 20260130, as after a clock set back; 20260201 is
    // later and due again. Only a due day sends a request, so the peer ends with two.
    const struct {
        int32_t today;
        bool due;
    } days[] = {{20260131, true}, {20260131, false}, {20260130, false}, {20260201, true}};
    size_t expected = 0;
    for (const auto& day : days) {
        ASSERT_EQ(statistics.tongJiRiHuo(day.today), day.due) << day.today;
        if (!day.due) continue;
        auto query = KQDailyStatistics::queryOf(user, AppSetting::kLangEnglish, "3.2.10");
        query.un = "张三 & co=1";
        KQDailyStatistics::report(KQDailyStatistics::address(query, false));
        ++expected;
        ASSERT_TRUE(spinUntil([&] { return m_peer->requests("/Statistics.aspx").size() == expected; }));
    }
    const auto request = m_peer->requests("/Statistics.aspx").back();
    EXPECT_EQ(request.queryValue("uid"), "u 1");
    EXPECT_EQ(request.queryValue("un"), "张三 & co=1");
    EXPECT_EQ(request.queryValue("org"), "KTH");
    EXPECT_EQ(request.queryValue("lang"), "en");
    EXPECT_EQ(request.queryValue("version"), "3.2.10");
    EXPECT_EQ(request.queryValue("source"), "MAC");
    // Six is uid, un, org, lang, version and source: an unescaped & in the name would have added a
    // seventh.
    EXPECT_EQ(request.query.size(), 6u);
}

TEST_F(ServerNoticesTest, TheStatisticsAddressByEnvironmentAndLanguage) {
    KQDailyStatistics::setHosts("stats.example", "stats-test.example");
    AppUser& user = AppUser::defaultUser();
    user.setLedrinox(false);
    user.setOrg("JQW");
    const auto traditional = KQDailyStatistics::queryOf(user, AppSetting::kLangTraditionalChinese, "1.0");
    EXPECT_EQ(traditional.org, "JQW");
    EXPECT_EQ(traditional.lang, "cht");
    EXPECT_EQ(KQDailyStatistics::queryOf(user, AppSetting::kLangSimplifiedChinese, "1.0").lang, "chs");
    // The flag picks the environment, and with it the scheme and port as well as the host: plain
    // http on 8098 for the test one, https without a port for the live one.
    EXPECT_TRUE(KQDailyStatistics::address(traditional, true).starts_with("http://stats-test.example:8098/Statistics.aspx?uid="));
    EXPECT_TRUE(KQDailyStatistics::address(traditional, false).starts_with("https://stats.example/Statistics.aspx?uid="));
    // The hosts are read when the address is made, so the same query now gives an empty address.
    KQDailyStatistics::setHosts({}, {});
    EXPECT_EQ(KQDailyStatistics::address(traditional, false), "");
}

// --- Trade-account binding

class TradeAccountBindingTest : public ServerNoticesTest {
protected:
    void SetUp() override {
        ServerNoticesTest::SetUp();
        prepareUser();
        // Scripted replies are handed out in order, one for each POST, and a plain success once
        // they run out. The handler holds this, so the peer has to go before the fixture does; the
        // inherited TearDown() drops it.
        m_peer->reply("POST", std::string(RequestBindBroker::kPath), [this](const HttpApiPeer::Request&) {
            const std::lock_guard lock(m_mutex);
            const std::string reply = m_replies.empty() ? R"({"result":1,"msg":""})" : m_replies.front();
            if (!m_replies.empty()) m_replies.erase(m_replies.begin());
            return HttpApiPeer::json(reply);
        });
    }
    // A public-edition passport user with a mobile number, logged in to broker ABC's account T001.
    static void prepareUser() {
        // Also called again between cases, so it has to set every field that a case changes.
        AppUser& user = AppUser::defaultUser();
        user.setLedrinox(true);
        user.setUAPID("900001");
        user.setAccount("passport");
        user.setMobilePhone("13800000000");
        user.setCurrTradeOrg("ABC");
        user.setCurrTradeaccount("T001");
    }
    KQTradeAccountBinding::Actions actions() {
        KQTradeAccountBinding::Actions a;
        // Counts the exchanges started and those whose reply the binding has handled, so that a test waits
        // for the replies themselves. The count is shared: a reply may come back after the test ends.
        a.send = [this, handled = m_handled](const RequestBindBroker& request,
                                             std::function<void(KQTradeAccountBinding::Reply)> done) {
            ++m_sent;
            // done runs before the count rises, so once a test sees the count the binding has
            // already acted on the reply, including starting a follow-up exchange.
            auto counted = [handled, done](KQTradeAccountBinding::Reply reply) {
                done(reply);
                ++*handled;
            };
            // The same wrapper serves success and failure; otherwise a refused exchange would
            // never be counted and settle() would wait in vain.
            BrokerBindLogic::requestBindBrokerWithRequest(request, counted, counted);
        };
        a.ask = [this](const std::string& text, const std::string&, const std::string&, const std::string&) {
            // Gives the user's answer without a dialog: m_answer true agrees to move the account,
            // false cancels.
            m_questions.push_back(text);
            return m_answer;
        };
        a.showSuccess = [this](const std::string& text) { m_prompts.push_back("ok:" + text); };
        a.showError = [this](const std::string& text) { m_prompts.push_back("error:" + text); };
        a.reconnectMarketData = [this] { ++m_reconnects; };
        return a;
    }
    void script(std::vector<std::string> replies) {
        const std::lock_guard lock(m_mutex);
        m_replies = std::move(replies);
    }
    size_t posts() const { return m_peer->requests(RequestBindBroker::kPath).size(); }
    // Waits until `count` exchanges have come back and been handled, and none more was started.
    void settle(size_t count) {
        // count runs from the start of the test, not from the last settle(). A follow-up is sent
        // while its trigger is being handled, so an exchange too many already shows in m_sent
        // here. A failed wait leaves only this method, and the test goes on.
        ASSERT_TRUE(spinUntil([&] { return *m_handled == count; }));
        EXPECT_EQ(m_sent, count);
        EXPECT_EQ(posts(), count);
    }

    std::mutex m_mutex;
    std::vector<std::string> m_replies;  // guarded by m_mutex
    std::vector<std::string> m_questions;
    std::vector<std::string> m_prompts;
    bool m_answer = false;
    int m_reconnects = 0;
    size_t m_sent = 0;
    std::shared_ptr<size_t> m_handled = std::make_shared<size_t>(0);
};

TEST_F(TradeAccountBindingTest, EachTradeAccountIsBoundOncePerRun) {
    // The key is listed as soon as the exchange starts, so the second call is refused even before
    // the reply is in.
    KQTradeAccountBinding binding(actions());
    AppUser& user = AppUser::defaultUser();
    EXPECT_TRUE(binding.relationUAPIDAndTradeAccount(user));
    EXPECT_FALSE(binding.relationUAPIDAndTradeAccount(user));
    settle(1);
    const auto body = nlohmann::json::parse(m_peer->requests(RequestBindBroker::kPath)[0].body);
    EXPECT_EQ(body.value("type", ""), "trade");
    EXPECT_EQ(body.value("market", ""), "E");
    EXPECT_EQ(body.value("org", ""), "ABC");
    EXPECT_EQ(body.value("tradeNumber", ""), "ABC.T001");
    EXPECT_EQ(body.value("operate", 0), 1);
    // The token is the MD5 of the organisation in lower case, a dot and the account as it stands,
    // while tradeNumber keeps the organisation's capitals.
    const std::string digestOf = "abc.T001";
    EXPECT_EQ(body.value("token", ""), Crypto::md5Hex(ByteView(reinterpret_cast<const uint8_t*>(digestOf.data()),
                                                                 digestOf.size())));
    // Another account of the same broker is its own binding.
    user.setCurrTradeaccount("T002");
    EXPECT_TRUE(binding.relationUAPIDAndTradeAccount(user));
    settle(2);
    EXPECT_EQ(binding.bindBrokerArray(), (std::vector<std::string>{"ABC.T001", "ABC.T002"}));
}

TEST_F(TradeAccountBindingTest, AccountsThatAreNotBound) {
    const struct {
        const char* name;
        std::function<void(AppUser&)> change;
    } cases[] = {
        {"a broker's edition", [](AppUser& u) { u.setLedrinox(false); }},
        {"the trade account is the passport account", [](AppUser& u) { u.setCurrTradeaccount("passport"); }},
        {"no passport user", [](AppUser& u) { u.setUAPID(std::nullopt); }},
        {"no trading organisation", [](AppUser& u) { u.setCurrTradeOrg(""); }},
        {"no trade account", [](AppUser& u) { u.setCurrTradeaccount(std::nullopt); }},
    };
    for (const auto& c : cases) {
        // Undoes the previous case's change, so that each case breaks just one condition.
        prepareUser();
        KQTradeAccountBinding binding(actions());
        c.change(AppUser::defaultUser());
        EXPECT_FALSE(binding.relationUAPIDAndTradeAccount(AppUser::defaultUser())) << c.name;
        EXPECT_TRUE(binding.bindBrokerArray().empty()) << c.name;
    }
    EXPECT_EQ(m_sent, 0u);
}

TEST_F(TradeAccountBindingTest, ARefusalNamingAnotherUserAsksAndCancelKeepsTheKey) {
    script({R"({"result":-2,"msg":"已绑定","data":{"uid":"900777"}})"});
    KQTradeAccountBinding binding(actions());
    binding.relationUAPIDAndTradeAccount(AppUser::defaultUser());
    // One exchange and no more: m_answer is false, so the question is cancelled and no move is
    // sent.
    settle(1);
    ASSERT_EQ(m_questions.size(), 1u);
    // 900777 has three sevens and the user's own 900001 has none, so six means that the other
    // user's number was put in twice.
    EXPECT_EQ(std::count(m_questions[0].begin(), m_questions[0].end(), '7'), 6);  // both placeholders filled
    EXPECT_EQ(binding.bindBrokerArray(), std::vector<std::string>{"ABC.T001"});
    EXPECT_TRUE(m_prompts.empty());
}

TEST_F(TradeAccountBindingTest, ARefusalWithoutAnotherUserIsSilent) {
    script({R"({"result":-2,"msg":"失败","data":{}})"});
    KQTradeAccountBinding binding(actions());
    binding.relationUAPIDAndTradeAccount(AppUser::defaultUser());
    settle(1);
    EXPECT_TRUE(m_questions.empty());
    // The refusal kept the key, so the same account is not tried again in this run.
    EXPECT_FALSE(binding.relationUAPIDAndTradeAccount(AppUser::defaultUser()));
}

TEST_F(TradeAccountBindingTest, AMoveThatSucceedsIsAppliedAsABinding) {
    m_answer = true;
    // Real-time rights steer the reply to the package list; with delayed ones the same package
    // leads to a reconnect, as NewHongKongRightsReconnectNotTouchingPackages shows.
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
    AppUser::defaultUser().setUSBMP(false);
    // The -2 naming 900777 raises the question, m_answer agrees, and the second reply answers the
    // move, which is sent with operate 2 in place of 1.
    script({R"({"result":-2,"msg":"","data":{"uid":"900777"}})",
            R"({"result":1,"msg":"","data":{"pkg":[{"id":30000,"date":"2027-01-31 00:00:00"}]}})"});
    KQTradeAccountBinding binding(actions());
    binding.relationUAPIDAndTradeAccount(AppUser::defaultUser());
    settle(2);
    const auto second = nlohmann::json::parse(m_peer->requests(RequestBindBroker::kPath)[1].body);
    EXPECT_EQ(second.value("operate", 0), 2);
    EXPECT_EQ(m_prompts, std::vector<std::string>{"ok:重新绑定成功"});
    // Real-time HK quotes already: the packages are appended, the link stays.
    EXPECT_EQ(m_reconnects, 0);
    const auto packages = AppUser::defaultUser().servicePackages();
    ASSERT_TRUE(packages.has_value());
    ASSERT_EQ(packages->size(), 1u);
    EXPECT_EQ(packages->front()->packID(), 30000);
}

// The market-data login granted the packages the broker's binding grants again: each is listed once, the
// one the user held staying, and a package new to the user joins after them.
TEST_F(TradeAccountBindingTest, APackageTheUserHoldsIsListedOnce) {
    AppUser& user = AppUser::defaultUser();
    user.setHkAuthority(AppUser::kHkAuthorityRealTime);
    user.setUSBMP(false);
    const auto held = std::make_shared<VEZServicePackage>(30000, 20271231, 365);
    user.setServicePackages(AppUser::ServicePackages{held});
    script({R"({"result":1,"msg":"","data":{"pkg":[{"id":30000,"date":"2027-01-31 00:00:00"},)"
            R"({"id":30500,"date":"2027-01-31 00:00:00"}]}})"});
    KQTradeAccountBinding binding(actions());
    binding.relationUAPIDAndTradeAccount(user);
    settle(1);
    ASSERT_TRUE(spinUntil([&] { return user.servicePackages() && user.servicePackages()->size() > 1; }));
    const auto packages = *user.servicePackages();
    ASSERT_EQ(packages.size(), 2u);
    // Compares pointers: the very object the user held must stay, built with 20271231, although
    // the reply brings 2027-01-31 for the same id.
    EXPECT_EQ(packages[0], held);
    EXPECT_EQ(packages[1]->packID(), 30500);
}

TEST_F(TradeAccountBindingTest, AFailedMoveReportsAndLetsTheNextLogInTryAgain) {
    m_answer = true;
    script({R"({"result":-2,"msg":"","data":{"uid":"900777"}})", R"({"result":-9,"msg":"账号已被占用"})"});
    KQTradeAccountBinding binding(actions());
    binding.relationUAPIDAndTradeAccount(AppUser::defaultUser());
    settle(2);
    EXPECT_EQ(m_prompts, std::vector<std::string>{"error:账号已被占用"});
    // A failed move gives the key up, unlike a cancelled one, so the next call starts a new
    // exchange. The two scripted replies are used by then and the third exchange gets the default
    // success.
    EXPECT_TRUE(binding.bindBrokerArray().empty());
    EXPECT_TRUE(binding.relationUAPIDAndTradeAccount(AppUser::defaultUser()));
    settle(3);
}

TEST_F(TradeAccountBindingTest, NewHongKongRightsReconnectNotTouchingPackages) {
    AppUser& user = AppUser::defaultUser();
    user.setHkAuthority(AppUser::kHkAuthorityDelayed);
    script({R"({"result":1,"msg":"","data":{"pkg":[{"id":30000,"date":"2027-01-31 00:00:00"}]}})"});
    KQTradeAccountBinding binding(actions());
    binding.relationUAPIDAndTradeAccount(user);
    settle(1);
    // The reply is handled on the main queue some time after the server saw the question.
    EXPECT_TRUE(spinUntil([&] { return m_reconnects == 1; }));
    EXPECT_EQ(m_reconnects, 1);
    EXPECT_FALSE(user.servicePackages().has_value() && !user.servicePackages()->empty());
}

TEST_F(TradeAccountBindingTest, RelationSettingRepliesByResult) {
    // 1 keeps the key and reconnects, 2 and -4 keep it without reconnecting, 0 and -1 give it up
    // so that the account can be tried again.
    const struct {
        int32_t result;
        bool keyKept;
        int reconnects;
    } cases[] = {{1, true, 1}, {2, true, 0}, {-4, true, 0}, {0, false, 0}, {-1, false, 0}};
    size_t exchanges = 0;
    for (const auto& c : cases) {
        m_reconnects = 0;
        AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityDelayed);
        KQTradeAccountBinding binding(actions());
        // The exchange's own reply is a refusal that names nobody, which asks nothing and does not
        // reconnect. It is handled on the main queue, and nothing is spun before the expectations,
        // so they see the effect of relationSettingReply alone.
        script({R"({"result":-2,"msg":""})"});
        binding.relationUAPIDAndTradeAccount(AppUser::defaultUser());
        binding.relationSettingReply(c.result, AppUser::defaultUser());
        EXPECT_EQ(!binding.bindBrokerArray().empty(), c.keyKept) << c.result;
        EXPECT_EQ(m_reconnects, c.reconnects) << c.result;
        // The case's own exchange comes back before the next case scripts the server.
        settle(++exchanges);
    }
}

}  // namespace
}  // namespace kq::test
