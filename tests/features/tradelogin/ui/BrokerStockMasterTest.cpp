/*
 * Drives the broker login form's security-master step against a loopback server and checks what it
 * asks for, what it keeps on disk and which rows end up loaded. A test first picks its server,
 * serveFromLocalMarket or serveFromPeer, which also points the process-wide configuration at it.
 * It then prepares the stored counter and the kept master file, and opens a form with
 * openFormAndWaitForTheMaster. The form loads into m_master, which lives as long as the test, so
 * rows of an earlier form can still be there when a later one is checked. TearDown puts the
 * process-wide settings back.
 */
#include "ScreenTest.h"

#include "features/login/core/KQAppAccount.h"
#include "features/tradelogin/ui/BrokerLoginView.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/KQAppConfigReader.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/BrokerStockMasterDesk.h"
#include "localmarket/LocalMarket.h"
#include "marketdata/reference/StockMasterFile.h"
#include "peers/HttpTestServer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "platform/TextCodec.h"
#include "platform/UserDefaults.h"
#include "support/LocalMarketStart.h"
#include "support/RecordingAlerts.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <optional>

namespace kq::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using localmarket::BrokerStockMasterDesk;
using peers::HttpTestServer;

// The longest a wait may take; pumping ends as soon as its condition holds.
constexpr auto kDeadline = 20s;
const std::string kOrg(BrokerStockMasterDesk::kOrg);

// Text that cannot be encoded gives an empty string, not an error, so a case built on it would
// serve or write an empty file.
std::string big5(std::string_view text) {
    const auto bytes = TextCodec::encode(text, TextEncoding::Big5HKSCS);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The broker login form of the broker with a master of its own, over the files of a loopback server: the
// local market's, or a peer that serves what a case needs.
class BrokerStockMasterTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AlertPresenter::setShared(m_alerts);
        AppUser::resetForTesting();
        AppUser::defaultUser().setOrg(kOrg);
        // Both serve functions replace the process-wide CA file, so the one in force is kept here
        // for TearDown.
        m_previousCa = HttpClient::caFile();
        m_store = std::make_unique<KQAppAccount>((m_dir / "AccountInfo.db").string());
    }

    // A test starts one kind of server or none, hence the null checks. Addresses, CA file and
    // alerts are process-wide and would otherwise reach the next test.
    void TearDown() override {
        KQAppConfigReader::setAddressesOfRun({}, {});
        KQAppConfigReader::setConfigServerHostOfRun({});
        HttpClient::setCaFile(m_previousCa);
        if (m_market) m_market->stop();
        if (m_peer) m_peer->stop();
        AlertPresenter::setShared(nullptr);
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // A failed ASSERT leaves this function only, not the test that called it.
    void serveFromLocalMarket() {
        std::string error;
        m_market = startLocalMarket(m_dir / "lm", &error);
        ASSERT_TRUE(m_market) << error;
        HttpClient::setCaFile(m_market->caCertFile().string());
        const std::string base = m_market->apiBaseUrl();
        KQAppConfigReader::setConfigServerHostOfRun(base.substr(base.find("://") + 3));
        // The first map gives the trade-mode file by broker, the second the security master.
        KQAppConfigReader::setAddressesOfRun({{kOrg, base + BrokerStockMasterDesk::tradeModePath()}},
                                             {{kOrg, base + BrokerStockMasterDesk::stockMasterPath()}});
    }

    // The peer's trade-mode file and master; nothing: that file is not found.
    void serveFromPeer(const std::optional<std::string>& tradeMode,
                       const std::optional<std::string>& master) {
        const auto* authority = peers::TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        // A new peer takes the place of the one from an earlier call, so masterRequests counts
        // from zero after each call.
        m_peer = std::make_unique<HttpTestServer>(*authority);
        ASSERT_TRUE(m_peer->start());
        HttpClient::setCaFile(authority->caCertFile().string());
        const auto route = [this](const std::string& path, const std::optional<std::string>& body) {
            // A missing body is answered with 404 and the text "gone"; a body that is there, even
            // an empty one, goes out with 200.
            m_peer->route("GET", path, HttpTestServer::Reply{body ? 200 : 404, {}, body.value_or("gone")});
        };
        route("/zvq/TradeMode.ini", tradeMode);
        route("/zvq/master.csv", master);
        // The port is read after start(), once the server is listening.
        KQAppConfigReader::setConfigServerHostOfRun("127.0.0.1:" + std::to_string(m_peer->port()));
        KQAppConfigReader::setAddressesOfRun({{kOrg, m_peer->url("/zvq/TradeMode.ini")}},
                                             {{kOrg, m_peer->url("/zvq/master.csv")}});
    }

    // Needs serveFromPeer first, since m_peer is used without a null check. Each comparison adds 0
    // or 1.
    size_t masterRequests() const {
        size_t count = 0;
        for (const auto& request : m_peer->requests())
            count += request.path == "/zvq/master.csv";
        return count;
    }

    // A form that has run its security-master step once.
    std::unique_ptr<BrokerLoginView> openFormAndWaitForTheMaster() {
        auto form = std::make_unique<BrokerLoginView>(m_store.get(), m_master, AppUser::defaultUser(),
                                                      AppSetting::defaultSetting());
        bool ended = false;
        form->setStockMasterAction([&ended] { ended = true; });
        // ASSERT cannot be used in a function that returns a value, so a time-out is recorded as a
        // failure and the form is still returned.
        EXPECT_TRUE(pumpEventsUntil([&] { return ended; }, kDeadline));
        // The action holds a reference to the local flag while the form outlives this function;
        // left in place, a later call would write to a dead variable.
        form->setStockMasterAction({});
        return form;
    }

    static fs::path folder() { return fs::path(FileManager::binPath()) / kOrg; }
    static fs::path masterFile() { return folder() / "stock_master.csv"; }
    // Tells a counter that was never stored from one that is 0: without the key the result is
    // nullopt.
    static std::optional<int64_t> counter() {
        UserDefaults& defaults = AppSetting::userDefaults();
        if (!defaults.objectForKey(BrokerLoginView::kStockMasterTimesKey)) return std::nullopt;
        return defaults.integerForKey(BrokerLoginView::kStockMasterTimesKey);
    }
    void setCounter(std::optional<int64_t> value) {
        UserDefaults& defaults = AppSetting::userDefaults();
        if (value) {
            defaults.setInteger(*value, BrokerLoginView::kStockMasterTimesKey);
        } else {
            defaults.removeObjectForKey(BrokerLoginView::kStockMasterTimesKey);
        }
    }
    // The row compares as a pointer, null when the list has no such code in the Australian market.
    StockMasterFile::Row australian(std::string_view code) const {
        return m_master->StockOfCode(code, StockMasterFile::kMarketAustralia);
    }

    std::shared_ptr<RecordingAlerts> m_alerts = std::make_shared<RecordingAlerts>();
    std::unique_ptr<localmarket::LocalMarket> m_market;
    std::unique_ptr<HttpTestServer> m_peer;
    std::unique_ptr<KQAppAccount> m_store;
    // The list the form loads: the test's own.
    std::shared_ptr<StockMasterFile> m_master = std::make_shared<StockMasterFile>();
    std::string m_previousCa;
};

TEST_F(BrokerStockMasterTest, LocalMarketMasterIsDownloadedKeptAndLoaded) {
    serveFromLocalMarket();
    const auto form = openFormAndWaitForTheMaster();
    EXPECT_EQ(readFile(folder() / "TradeMode.ini"),
              BrokerStockMasterDesk::tradeModeText(m_market->broker()->port()));
    EXPECT_EQ(readFile(masterFile()), BrokerStockMasterDesk::stockMasterBytes());
    EXPECT_EQ(counter(), BrokerStockMasterDesk::kStockMasterTimes);
    // The counter is on disk at once, not only in memory.
    EXPECT_EQ(UserDefaults(m_dir / "defaults.plist").integerForKey(BrokerLoginView::kStockMasterTimesKey),
              BrokerStockMasterDesk::kStockMasterTimes);
    const auto mining = australian("SBM");
    ASSERT_TRUE(mining);
    EXPECT_EQ(mining->name, "南岸礦業");
    EXPECT_EQ(mining->eng_name, "SOUTH BANK MINING");
    EXPECT_EQ(mining->ccy, "AUD");
    // The same file holds rows of more than one market, so a code is looked up together with its
    // market.
    const auto shipping = m_master->StockOfCode("K71", StockMasterFile::kMarketSingapore);
    ASSERT_TRUE(shipping);
    EXPECT_EQ(shipping->lot_size, "100");
    EXPECT_EQ(shipping->big5_name, "星港航運");
}

TEST_F(BrokerStockMasterTest, CounterAndFileDecideLoadOrFetch) {
    serveFromLocalMarket();
    const int64_t current = BrokerStockMasterDesk::kStockMasterTimes;
    struct Case {
        const char* name;
        std::optional<int64_t> counter;
        bool fileThere;
        bool fetched;
    };
    // The kept file is used just when it exists and the counter equals the served one. A counter
    // one lower, no counter, or a file that is gone each lead to a download.
    const Case cases[] = {
        {"no counter", std::nullopt, true, true},
        {"counter of the file, file there", current, true, false},
        {"older counter", current - 1, true, true},
        {"counter of the file, file gone", current, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Codes run from OLD1 to OLD4. m_master is shared by the four cases, so a repeated code
        // could be found as a leftover of an earlier one.
        SCOPED_TRACE(c.name);
        // A master of the user's own, told apart by a code of its case.
        const std::string code = "OLD" + std::to_string(++n);
        const std::string earlier = big5("header\r\n" + code + ",AU,舊名\r\n");
        // The previous case left a master behind; without this the "file gone" case would find it.
        fs::remove(masterFile());
        if (c.fileThere) writeFile(masterFile(), earlier);
        setCounter(c.counter);
        openFormAndWaitForTheMaster();
        // A download replaces the user's file byte for byte; otherwise the file stays untouched.
        EXPECT_EQ(readFile(masterFile()), c.fetched ? BrokerStockMasterDesk::stockMasterBytes() : earlier);
        EXPECT_EQ(counter(), current);
        EXPECT_EQ(australian(code) != nullptr, !c.fetched);
        // The file kept in the second case has no CRB row, so this row does not tell whether a
        // download took place.
        EXPECT_TRUE(australian("CRB"));
    }
}

TEST_F(BrokerStockMasterTest, FailedDownloadKeepsTheCounterAndAsksAgain) {
    serveFromPeer("[STOCK_MASTER]\ntimes=7\n", std::nullopt);
    const std::string earlier = big5("header\r\nKEEP,AU,舊名\r\n");
    writeFile(masterFile(), earlier);
    // 6 differs from the served 7, so the form asks for the master, which the peer answers with
    // 404.
    setCounter(6);
    openFormAndWaitForTheMaster();
    EXPECT_EQ(masterRequests(), 1u);
    // The older master still serves, but is not taken for the file's.
    EXPECT_EQ(counter(), 6);
    EXPECT_EQ(readFile(masterFile()), earlier);
    EXPECT_TRUE(australian("KEEP"));
    openFormAndWaitForTheMaster();
    // The counter stayed at 6, still not 7, so the second form asks once more; the same peer has
    // counted both requests.
    EXPECT_EQ(masterRequests(), 2u);
}

TEST_F(BrokerStockMasterTest, HostileOrMissingFilesLoadNothingWrong) {
    struct Case {
        const char* name;
        std::optional<std::string> tradeMode;
        std::optional<std::string> master;
        size_t masterRequests;
        std::optional<int64_t> counter;
        const char* loadedCode;  // a row that must be there afterwards, or nothing
        const char* absentCode;  // a row that must not
    };
    const std::string longField(10000, 'Q');
    // Three short fields and forty of 10000 characters make one row of 43 fields and some 400,000
    // bytes.
    std::string wide = "WIDE,AU,寬行";
    for (int i = 0; i < 40; ++i)
        wide += "," + longField;
    // The counter follows the download, not the rows: the master that is not Big5-HKSCS stores 4
    // although its row is not loaded. Without a usable trade-mode file there is no request and no
    // counter.
    const Case cases[] = {
        {"no trade-mode file: no master asked for", std::nullopt, big5("h\r\nNOTM,AU,x\r\n"), 0, std::nullopt,
         nullptr, "NOTM"},
        {"trade-mode file that does not parse: none either", std::string("\x01\xff[[[\n=\n", 7),
         big5("h\r\nJUNK,AU,x\r\n"), 0, std::nullopt, nullptr, "JUNK"},
        {"counter beyond 32 bits is cut", std::string("[STOCK_MASTER]\ntimes=9e99\n"),
         big5("h\r\nHUGE,AU,x\r\n"), 1, INT32_MAX, "HUGE", nullptr},
        {"master not Big5-HKSCS", std::string("[STOCK_MASTER]\ntimes=4\n"),
         std::string("h\r\nBADB,AU,\xff\xfe\xff\r\n"), 1, 4, nullptr, "BADB"},
        {"forty long columns keep sixteen", std::string("[STOCK_MASTER]\ntimes=5\n"),
         big5("h\r\n" + wide + "\r\n"), 1, 5, "WIDE", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file and counter of the case before would otherwise decide between load and fetch in
        // this one.
        fs::remove_all(folder());
        setCounter(std::nullopt);
        if (m_peer) m_peer->stop();
        serveFromPeer(c.tradeMode, c.master);
        openFormAndWaitForTheMaster();
        EXPECT_EQ(masterRequests(), c.masterRequests);
        EXPECT_EQ(counter(), c.counter);
        if (c.loadedCode) {
            EXPECT_TRUE(australian(c.loadedCode));
        }
        if (c.absentCode) {
            EXPECT_FALSE(australian(c.absentCode));
        }
    }
    // WIDE was loaded by the last case and is still in m_master. This field is among the columns
    // kept, with all its 10000 characters.
    const auto wideRow = australian("WIDE");
    ASSERT_TRUE(wideRow);
    EXPECT_EQ(wideRow->warrant_expiry_date, longField);
}

}  // namespace
}  // namespace kq::test
