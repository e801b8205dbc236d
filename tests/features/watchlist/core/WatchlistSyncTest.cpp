/*
 * Runs the watchlist store against an in-process market-data peer over a real link and checks both
 * what goes over the wire and what the store keeps. A test changes the local list or the desk's
 * groups, starts an upload or download, then pumps the main queue until the completion arrives.
 * Replies cross the link in real time, while the store's time-outs and delays move only when
 * advance() moves the manual clock. Tests of time-outs therefore wait for the request to reach the
 * peer before moving that clock. The parameterized cases cover which list wins when the local and
 * the server copies differ.
 */
#include "WatchlistTestSupport.h"

#include "foundation/ServerHost.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "peers/CustomBlockDesk.h"
#include "peers/MarketDataPeer.h"
#include "platform/DispatchQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace kq::test::watchlist {
namespace {

using namespace std::chrono_literals;
using peers::CustomBlockDesk;
using peers::MarketDataPeer;
using Store = JZVFavorContractService;

// Real time, unlike the store's manual clock. It is only an upper bound for a slow machine, since
// the waits that use it return as soon as their condition holds.
constexpr auto kWait = 30s;

// Runs the main queue in slices of 1 ms until the predicate holds. The deadline is read after a
// slice, so the predicate gets at least one chance even with a zero timeout. Completions arrive
// through this queue, so sleeping instead of pumping would never see them. False means the time
// ran out.
bool pumpUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout = kWait) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!MainQueue::shared().runUntil(predicate, 1ms)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
    }
    return true;
}

// The store over its port, a real data manager and link to the market-data peer;
// the store's time-outs run on the fixture's manual clock, the link's on its own,
// and the manager's send queue paces its writes on the system clock, as in the
// terminal.
class WatchlistSyncTest : public ::testing::Test {
protected:
    // Runs once for each suite, so a full run registers the messages for WatchlistSyncTest and
    // again for DownloadTest, which inherits this.
    static void SetUpTestSuite() {
        registerQuoteMessages();
        registerHistoryMessages();
    }

    // The desk is attached to the peer before the link connects, so its replies are in place when
    // the first request comes in. The store is made last, over a manager that already has a
    // connected link.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_desk.serve(m_peer);
        m_manager = KQRDSDataManager::create(nullptr, m_center);
        m_socket = std::make_shared<KQCommunicator>("smartZaziv");
        m_smart = KQSmartCommunicator::smartWithCommunicator(m_socket, m_linkClock);
        m_smart->setServerHost(ServerHost::serverWithHost(m_peer.host(), m_peer.port()));
        m_manager->setCommunicator(m_smart);
        Error connectError;
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &connectError)) << connectError.description;
        // The client can see the connection as up before the peer has taken it in, so the peer's
        // side is awaited as well.
        ASSERT_TRUE(m_peer.waitForConnections(1, kWait));
        m_store = m_fixture.make(m_manager);
    }

    void TearDown() override {
        // The store goes first because it works through the manager, and the link is closed before
        // the manager lets go of it. The final drain runs work still queued while the fixture's
        // members are alive.
        m_store.reset();
        m_smart->disConnectServer();
        m_manager->setCommunicator(nullptr);
        m_manager.reset();
        m_smart.reset();
        StoreFixture::drain();
    }

    // Moves the store's clock on and runs what falls due on the main queue.
    void advance(std::chrono::milliseconds by) {
        m_fixture.clock->advance(by);
        StoreFixture::drain();
    }

    // Declared first and so destroyed last: the store's environment holds plain pointers to this
    // fixture's user and notification centre, and its alert callback captures the fixture.
    StoreFixture m_fixture;
    MarketDataPeer m_peer;
    CustomBlockDesk m_desk;
    // No test moves this clock, so advance() can cross the store's time-outs without setting off
    // one of the link's.
    std::shared_ptr<ManualClock> m_linkClock = std::make_shared<ManualClock>();
    // Separate from the centre in m_fixture, so what the manager posts here does not mix with the
    // store's notifications collected in m_fixture.notes.
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQCommunicator> m_socket;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::shared_ptr<Store> m_store;
};

std::string hex(const Bytes& bytes) {
    return toHex(bytes);
}

TEST_F(WatchlistSyncTest, UploadFramesAreByteExactAndInOrder) {
    // Later codes of the array end up in front, so the stored order is the reverse of the one
    // passed in.
    ASSERT_TRUE(m_store->addContractArrayToFavor({"NAAPL", "E00700"}));  // E00700, NAAPL
    std::optional<bool> done;
    m_store->updatePortfolioWithCompletion([&](bool success) { done = success; });
    ASSERT_TRUE(pumpUntil([&] { return done.has_value(); }));
    EXPECT_TRUE(*done);

    // The peer records whatever the link sends. The filter relies on the three upload types being
    // consecutive: 30073 for begin, 30074 for group and 30075 for end.
    const auto frames = m_peer.frames();
    std::vector<MarketDataPeer::Frame> upload;
    for (const auto& frame : frames) {
        if (frame.type >= CustomBlockDesk::kUploadBegin && frame.type <= CustomBlockDesk::kUploadEnd) {
            upload.push_back(frame);
        }
    }
    ASSERT_EQ(upload.size(), 3u);
    EXPECT_EQ(upload[0].type, CustomBlockDesk::kUploadBegin);
    EXPECT_EQ(upload[1].type, CustomBlockDesk::kUploadGroup);
    EXPECT_EQ(upload[2].type, CustomBlockDesk::kUploadEnd);
    ASSERT_EQ(upload[0].wire.size(), 40u);
    // The session is chosen by the sender, so it is read back from bytes 6 to 9, low byte first,
    // and then expected in the other two frames as well. The same byte order makes the length 40
    // read 28 00 00 00 and the type 30073 read 79 75.
    const int32_t session = static_cast<int32_t>(upload[0].wire[6] | upload[0].wire[7] << 8 |
                                                 upload[0].wire[8] << 16 | upload[0].wire[9] << 24);
    // 40-byte head: length 40, type 30073 (0x7599), session, "VAZ.u100" in 30
    // bytes.
    EXPECT_EQ(hex(Bytes(upload[0].wire.begin(), upload[0].wire.begin() + 6)), "280000007975");
    EXPECT_EQ(hex(upload[0].wire), hex(CustomBlockDesk::head(30073, 40, session, "VAZ.u100")));
    const std::string codes = "E00700,NAAPL";
    // The codes travel as comma-separated text with nothing after the last one: "E00700,NAAPL" is
    // 12 bytes, so the whole frame is 118.
    ASSERT_EQ(upload[1].wire.size(), 106u + codes.size());
    EXPECT_EQ(hex(upload[1].wire),
              hex(CustomBlockDesk::groupFrame(30074, session, "VAZ.u100", {"MyStock", {"E00700", "NAAPL"}})));
    EXPECT_EQ(hex(upload[2].wire), hex(CustomBlockDesk::head(30075, 40, session, "VAZ.u100")));
    EXPECT_EQ(m_desk.groups("VAZ.u100"), (CustomBlockDesk::Groups{{"MyStock", {"E00700", "NAAPL"}}}));
}

TEST_F(WatchlistSyncTest, TheDownloadsPacketsAreParsedInTheirOrder) {
    // Parsed side by side, a group packet could overtake the begin packet and the reply never complete: a
    // reply of many packets completes, whole.
    CustomBlockDesk::Groups groups;
    for (int i = 0; i < 40; ++i) {
        groups.push_back({"Other" + std::to_string(i), {"E00005"}});
    }
    // The wanted group comes last, after 40 others, so a reply cut short or finished too early
    // would lack it. The local list is empty, so the server's copy is taken over.
    groups.push_back({"MyStock", {"E00700", "NAAPL"}});
    m_desk.setGroups("VAZ.u100", groups);
    int calls = 0;
    std::optional<std::string> message;
    m_store->downloadPortfolioWithCompletion([&](bool, std::optional<std::string> text) {
        ++calls;
        message = text;
    });
    ASSERT_TRUE(pumpUntil([&] { return calls == 1; }));
    EXPECT_FALSE(message.has_value());
    EXPECT_EQ(m_store->contractsCode(), (Codes{"E00700", "NAAPL"}));
}

TEST_F(WatchlistSyncTest, TheDownloadRequestIsTheHeadAlone) {
    std::optional<bool> refresh;
    m_store->downloadPortfolioWithCompletion(
        [&](bool changed, std::optional<std::string>) { refresh = changed; });
    // Waiting for the completion ensures that the request has reached the peer before its frames
    // are counted.
    ASSERT_TRUE(pumpUntil([&] { return refresh.has_value(); }));
    const auto requests = m_peer.frames(CustomBlockDesk::kDownload);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests[0].wire.size(), 40u);
    EXPECT_EQ(CustomBlockDesk::passportOf(requests[0].wire), "VAZ.u100");
}

// One row of the table below, filled by position, so the order of the fields matters. An empty
// optional for the server would leave the desk untouched, while an empty Groups means a server
// that holds no group. The refresh flag tells whether the local list changed, the result flag
// whether the server's answer was adopted. They differ in "noGroupOnAnEmptyList", where the list
// is filled with defaults: refresh is true and result is false.
struct DownloadCase {
    const char* name;
    Codes local;
    std::optional<CustomBlockDesk::Groups> server;
    Codes after;
    bool refresh;
    bool result;
    // Whether the local list went up before the server's copy changed; otherwise it holds unsent changes.
    bool uploaded = true;
    bool userAsked = false;
};

class DownloadTest : public WatchlistSyncTest, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadTest, ServerWinsUnlessOlderOrEmpty) {
    const DownloadCase& c = GetParam();
    if (!c.local.empty()) {
        // Added in reverse because later codes go in front: passing NAAPL, E00700 leaves the list
        // as E00700, NAAPL, the order the case names.
        ASSERT_TRUE(m_store->addContractArrayToFavor(Codes(c.local.rbegin(), c.local.rend())));
        if (c.uploaded) {
            std::optional<bool> done;
            m_store->updatePortfolioWithCompletion([&](bool success) { done = success; });
            ASSERT_TRUE(pumpUntil([&] { return done.has_value(); }));
            ASSERT_TRUE(*done);
            EXPECT_EQ(m_store->unsentChanges(), 0u);
        }
    }
    // Set after the upload, which would otherwise overwrite the server's copy prepared for the
    // case.
    if (c.server) m_desk.setGroups("VAZ.u100", *c.server);
    // Drops notifications from the add and the upload, so the count below sees just the
    // download's.
    m_fixture.notes.clear();
    int calls = 0;
    bool refresh = false;
    // Starts with a value, so finding it empty later proves that the completion ran and passed no
    // text.
    std::optional<std::string> message = std::string("unset");
    m_store->downloadPortfolioWithCompletion(
        [&](bool changed, std::optional<std::string> text) {
            ++calls;
            refresh = changed;
            message = text;
        },
        c.userAsked);
    ASSERT_TRUE(pumpUntil([&] { return calls == 1; }));
    EXPECT_EQ(refresh, c.refresh);
    // A local list kept over the server's goes up with the next upload.
    if (!c.local.empty() && c.after == c.local && !c.result) {
        // The "equal" case comes through here too. The store's clock has not moved since the
        // upload, so the flag's delayed clearing, 3 s after a reply, has not happened yet.
        EXPECT_TRUE(m_fixture.user.needupdatePortfolio());
    }
    EXPECT_FALSE(message.has_value());
    EXPECT_EQ(m_store->contractsCode(), c.after);
    ASSERT_EQ(m_fixture.count(kDownloadPortfolioNotification), 1u);
    EXPECT_EQ(m_fixture.notes.back().userInfo.at("refresh"), c.refresh);
    EXPECT_EQ(m_fixture.notes.back().userInfo.at("result"), c.result);
    // Goes past the six-second time-out. Had the reply left it pending, the completion would run a
    // second time.
    advance(10s);
    EXPECT_EQ(calls, 1);
}

// Serves both as a server list that counts as a default and as the list the store falls back to.
// The order matters, since lists are compared element by element.
const Codes kOperatorDefaults = {"E00001",  "E00700",  "E00388", "E08017",
                                 "A000001", "B600519", "NAAPL",  "NBABA"};

// The case name becomes the last part of the test's name, so names must be unique and made of
// letters, digits or underscores. Trailing fields left out keep their defaults: uploaded is true
// and userAsked is false.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadTest,
    ::testing::Values(
        DownloadCase{"equal",
                     {"E00700", "NAAPL"},
                     CustomBlockDesk::Groups{{"MyStock", {"E00700", "NAAPL"}}},
                     {"E00700", "NAAPL"},
                     false,
                     false},
        DownloadCase{"otherOrder",
                     {"E00700", "NAAPL"},
                     CustomBlockDesk::Groups{{"MyStock", {"NAAPL", "E00700"}}},
                     {"NAAPL", "E00700"},
                     true,
                     true},
        DownloadCase{"taiwanDropped",
                     {},
                     CustomBlockDesk::Groups{{"Other", {"E00005"}}, {"MyStock", {"W2330", "E00700"}}},
                     {"E00700"},
                     true,
                     true},
        // An empty or default list is what a server that lost its data answers: the user's
        // own list stays unless the user asks for the server's.
        DownloadCase{
            "noGroup", {"E00700"}, CustomBlockDesk::Groups{{"Other", {"E00005"}}}, {"E00700"}, false, false},
        DownloadCase{
            "emptyGroup", {"E00700"}, CustomBlockDesk::Groups{{"MyStock", {}}}, {"E00700"}, false, false},
        DownloadCase{"defaultGroup",
                     {"E00700", "E00005"},
                     CustomBlockDesk::Groups{{"MyStock", kOperatorDefaults}},
                     {"E00700", "E00005"},
                     false,
                     false},
        DownloadCase{"emptyGroupAskedFor",
                     {"E00700"},
                     CustomBlockDesk::Groups{{"MyStock", {}}},
                     kOperatorDefaults,
                     true,
                     true,
                     true,
                     true},
        DownloadCase{"noGroupOnAnEmptyList", {}, CustomBlockDesk::Groups{}, kOperatorDefaults, true, false},
        // Changes not uploaded yet make the server's copy the older one.
        DownloadCase{"unsentChangesKept",
                     {"E00700", "NAAPL"},
                     CustomBlockDesk::Groups{{"MyStock", {"E00005"}}},
                     {"E00700", "NAAPL"},
                     false,
                     false,
                     false},
        DownloadCase{"unsentChangesAskedFor",
                     {"E00700", "NAAPL"},
                     CustomBlockDesk::Groups{{"MyStock", {"E00005"}}},
                     {"E00005"},
                     true,
                     true,
                     false,
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WatchlistSyncTest, AnAddJustBeforeAKillSurvivesTheNextLoginsDownload) {
    // The dying store runs in a fresh process (the death test re-runs this binary), which finds the folder
    // by the number of its parent, the test's process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const test::DeathTestFolder shared;
    const bool inherited = shared.inDeathTest();
    const std::filesystem::path& folder = shared.path();
    auto environment = m_fixture.environment(m_manager);
    environment.folder = folder;

    // The list as last uploaded: on the server and on disk alike (made once, by the parent).
    std::optional<bool> uploaded;
    // The child process runs this body again from the top until it reaches the death test. Without
    // this check it would add and upload E00700 once more over the folder it shares with the
    // parent.
    if (!inherited) {
        auto before = Store::create(environment);
        ASSERT_TRUE(before->addContractToFavor("E00700"));
        before->updatePortfolioWithCompletion([&](bool success) { uploaded = success; });
        ASSERT_TRUE(pumpUntil([&] { return uploaded.has_value(); }));
        ASSERT_TRUE(*uploaded);
        // The child reads this folder from another process, so the file has to be complete before
        // the child starts.
        before->waitForWrites();
        before.reset();
        ASSERT_EQ(m_desk.groups("VAZ.u100"), (CustomBlockDesk::Groups{{"MyStock", {"E00700"}}}));
    }

    // The statement runs only in the child; the parent waits and checks the signal. SIGKILL cannot
    // be caught, so no destructor or exit handler gets to save anything, and only what is already
    // on disk carries over.
    EXPECT_EXIT(
        {
            auto dying = Store::create(environment);
            dying->addContractToFavor("E00005");
            // On disk before the kill, however loaded the machine: what is asserted is the next start's.
            dying->waitForWrites();
            raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    // The next start reads the add and knows it never went up; the log-in's download keeps it.
    auto after = Store::create(environment);
    EXPECT_EQ(after->contractsCode(), (Codes{"E00005", "E00700"}));
    EXPECT_EQ(after->unsentChanges(), 1u);
    std::optional<bool> refresh;
    after->downloadPortfolioWithCompletion(
        [&](bool changed, std::optional<std::string>) { refresh = changed; });
    ASSERT_TRUE(pumpUntil([&] { return refresh.has_value(); }));
    // The server still holds E00700 alone. The one unsent change marks that copy as the older, so
    // the different list is not taken over.
    EXPECT_FALSE(*refresh);
    EXPECT_EQ(after->contractsCode(), (Codes{"E00005", "E00700"}));
    // Still set from the first upload in the parent; without the reset the wait below would end at
    // once.
    uploaded.reset();
    after->updatePortfolioWithCompletion([&](bool success) { uploaded = success; });
    ASSERT_TRUE(pumpUntil([&] { return uploaded.has_value(); }));
    EXPECT_EQ(m_desk.groups("VAZ.u100"), (CustomBlockDesk::Groups{{"MyStock", {"E00005", "E00700"}}}));
    EXPECT_EQ(after->unsentChanges(), 0u);
    after->waitForWrites();
}

TEST_F(WatchlistSyncTest, ADownloadWithoutAReplyEndsAfterSixSeconds) {
    m_peer.clearScript();  // the server stays silent
    ASSERT_TRUE(m_store->addContractToFavor("E00700"));
    int calls = 0;
    std::optional<std::string> message;
    m_store->downloadPortfolioWithCompletion([&](bool changed, std::optional<std::string> text) {
        ++calls;
        EXPECT_FALSE(changed);
        message = text;
    });
    // The request leaves in real time. Moving the clock before it reaches the peer would test a
    // download that was never sent.
    ASSERT_TRUE(m_peer.waitForFrames(CustomBlockDesk::kDownload, 1, kWait));
    // The limit is checked from both sides: nothing has happened at 5999 ms, and one more
    // millisecond makes it 6000 and ends the download.
    advance(5999ms);
    EXPECT_EQ(calls, 0);
    advance(1ms);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(message, "下载自选股超时");
    EXPECT_EQ(m_store->contractsCode(), Codes{"E00700"});
}

TEST_F(WatchlistSyncTest, AnUploadWithoutAReplyFailsAndLeavesTheListStale) {
    m_peer.clearScript();
    ASSERT_TRUE(m_store->addContractToFavor("E00700"));
    std::optional<bool> done;
    m_store->updatePortfolioWithCompletion([&](bool success) { done = success; });
    // The end frame is the last of the three, so the whole upload is out before the clock moves.
    ASSERT_TRUE(m_peer.waitForFrames(CustomBlockDesk::kUploadEnd, 1, kWait));
    // Cleared by hand so that finding the flag set afterwards can only come from the failed
    // upload, not from the earlier add.
    m_fixture.user.setNeedupdatePortfolio(false);
    advance(6s);
    ASSERT_TRUE(done.has_value());
    EXPECT_FALSE(*done);
    EXPECT_TRUE(m_fixture.user.needupdatePortfolio());
}

TEST_F(WatchlistSyncTest, TwoOverlappingSyncsEachCompleteOnceWithTheirOwnReply) {
    m_desk.setGroups("VAZ.u100", {{"MyStock", {"E00005"}}});
    ASSERT_TRUE(m_store->addContractToFavor("E00700"));
    int uploads = 0;
    int downloads = 0;
    bool uploadSucceeded = false;
    bool downloadRefreshed = false;
    m_store->updatePortfolioWithCompletion([&](bool success) {
        ++uploads;
        uploadSucceeded = success;
    });
    m_store->downloadPortfolioWithCompletion([&](bool changed, std::optional<std::string>) {
        ++downloads;
        downloadRefreshed = changed;
    });
    // Both syncs are started before the queue is pumped, so they are under way together. The 10 s
    // that follow pass both time-outs, and a count of 2 would show a sync completed twice.
    ASSERT_TRUE(pumpUntil([&] { return uploads == 1 && downloads == 1; }));
    advance(10s);
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(downloads, 1);
    EXPECT_TRUE(uploadSucceeded);
    // Which of the two the server saw first decides whether the download found a
    // different list.
    (void)downloadRefreshed;
}

TEST_F(WatchlistSyncTest, AChangeMadeDuringAnUploadSurvivesTheStaleFlagClear) {
    ASSERT_TRUE(m_store->addContractToFavor("E00700"));
    std::optional<bool> done;
    m_store->updatePortfolioWithCompletion([&](bool success) { done = success; });
    ASSERT_TRUE(pumpUntil([&] { return done.has_value(); }));
    ASSERT_TRUE(*done);
    ASSERT_TRUE(m_store->addContractToFavor("NAAPL"));  // not in the copy the server got
    // The first reply has its clearing of the flag due at 3 s, but NAAPL was added in the
    // meantime, so the flag must stay set or that code would not be uploaded.
    advance(3s);
    EXPECT_TRUE(m_fixture.user.needupdatePortfolio());

    // Without a change in between, the flag clears 3 s after the reply.
    done.reset();
    m_store->updatePortfolioWithCompletion([&](bool success) { done = success; });
    ASSERT_TRUE(pumpUntil([&] { return done.has_value(); }));
    advance(2999ms);
    EXPECT_TRUE(m_fixture.user.needupdatePortfolio());
    advance(1ms);
    EXPECT_FALSE(m_fixture.user.needupdatePortfolio());
}

TEST_F(WatchlistSyncTest, ABrokerAccountNeverTalksToTheServer) {
    m_fixture.user.setUAPID(std::string("BRK.8888"));
    m_fixture.user.setOrg(std::string("BRK"));
    m_fixture.user.setAccount(std::string("8888"));
    ASSERT_TRUE(m_store->shouldSynchronizePortfolio());
    ASSERT_TRUE(m_store->addContractToFavor("E00700"));
    std::optional<bool> uploaded;
    m_store->updatePortfolioWithCompletion([&](bool success) { uploaded = success; });
    // Checked without pumping the queue: for a broker account the completion has already run, with
    // success, when the call returns.
    ASSERT_TRUE(uploaded.has_value());
    EXPECT_TRUE(*uploaded);
    EXPECT_FALSE(m_fixture.user.needupdatePortfolio());

    std::optional<std::string> message;
    m_store->downloadPortfolioWithCompletion([&](bool changed, std::optional<std::string> text) {
        EXPECT_FALSE(changed);
        message = text;
    });
    // The download answers after a fixed second on the store's clock, silent at 999 ms and done at
    // 1000 ms, with a text saying that nothing changed.
    advance(999ms);
    EXPECT_FALSE(message.has_value());
    advance(1ms);
    EXPECT_EQ(message, "自选股未发生变动");
    // The peer recorded neither a download request nor the start of an upload, so both answers
    // above were made locally.
    EXPECT_TRUE(m_peer.frames(CustomBlockDesk::kDownload).empty());
    EXPECT_TRUE(m_peer.frames(CustomBlockDesk::kUploadBegin).empty());
}

}  // namespace
}  // namespace kq::test::watchlist
