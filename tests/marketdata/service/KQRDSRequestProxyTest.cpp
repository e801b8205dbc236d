/*
 * Drives the request proxy against a scripted server on this machine and checks both sides: what
 * goes over the wire, and what the proxy returns. The fixture joins a fresh proxy, a recording
 * data service and the scripted peer before a test starts. Blocking calls run on a background
 * queue while the main thread pumps the main queue, since replies are delivered there. The
 * shortcut tests at the end need no connection: the recording service keeps the requests that
 * would be sent, and fake makers tag them so that they can be told apart. Much of the state is
 * process-wide (user, settings, message makers, shared proxy), so set-up installs it and tear-down
 * takes it back.
 */
#include <gtest/gtest.h>

#include "RecordingDelegate.h"
#include "TestDataService.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQQuoteRequestFactory.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/RDSUAP_VerifyAccountRequest.h"
#include "marketdata/transport/RDSUAP_VerifyAccountResponse.h"
#include "marketdata/transport/VEZAccountInfoRequest.h"
#include "marketdata/transport/VEZAccountInfoResponse.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "net/KQCommunicator.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "peers/SilentListener.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

using peers::FrameBuilder;
using peers::MarketDataPeer;
using peers::SilentListener;
using test::pumpMainUntil;
using test::TestDataService;
using test::toHex;
using test::waitUntil;
using namespace std::chrono_literals;

// Upper limit for waits on the peer's side, well above the proxy's default connect wait of 3.0, so
// that a slow machine does not fail a test.
constexpr auto kProxyWait = 10s;

// The shortest reply of each log-in and account type that parses: its record, all zero.
Bytes shortestReply(int16_t type) {
    // The sizes differ by type because a shorter body would not parse. In this file the default
    // branch serves 30010, whose record takes 98 bytes.
    switch (type) {
    case 10002:
        return FrameBuilder(type).i32(0).build();
    case 11083:
        return FrameBuilder(type).i32(0).i32(0).build();
    case 30066:
        return FrameBuilder(type).bytes(Bytes(82, 0)).build();
    case 30097:
        return FrameBuilder(type).bytes(Bytes(168, 0)).build();
    case 30117:
        return FrameBuilder(type).bytes(Bytes(72, 0)).build();
    default:
        return FrameBuilder(type).bytes(Bytes(98, 0)).build();
    }
}

// The key plays no part in reaching the server. It lets a test tell which site the chain holds, as
// when "A" is replaced by "B".
std::shared_ptr<ServerHost> site(const std::string& key, const std::string& host, uint16_t port) {
    auto server = ServerHost::serverWithHost(host, port);
    server->setKey(key);
    return server;
}

// Runs `call` on a background queue while this (the main) thread runs the main queue, as a log-in does:
// the reply it waits for arrives there.
template <class Result>
Result onBackground(std::function<Result()> call) {
    // Both holders are shared with the queued block, because the pump can give up after 30 s and
    // this function return while the block is still running. Locals captured by reference would be
    // gone by then.
    auto result = std::make_shared<std::optional<Result>>();
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The result is stored before the flag is raised. The main thread reads the result after
    // seeing the flag, so swapping the two would let it read a value still being written.
    DispatchQueue::global()->async([call, result, done] {
        *result = call();
        *done = true;
    });
    EXPECT_TRUE(pumpMainUntil([&] { return done->load(); }, 30s));
    // A call that never finished yields an empty Result, which for the shared pointers used here
    // is null. A timed-out pump has already been recorded as a failure by the line above, so the
    // two kinds of null stay distinguishable in the report.
    return result->value_or(Result{});
}

// What the quote messages' makers give the shortcuts: the kind of request, its types and its code.
class MadeRequest : public VEZBaseRequest {
public:
    // The kind holds whatever number the maker was asked for: the data type for items, the index
    // type for index data, and a fixed 1 or 0 for the light page and the item properties. Tests
    // get back to it with a dynamic_cast from the base request.
    MadeRequest(int16_t type, int16_t responseType, int32_t kind, std::string code)
        : m_kind(kind), m_code(std::move(code)) {
        setType(type);
        setResponseType(responseType);
    }
    int32_t kind() const { return m_kind; }
    const std::string& code() const { return m_code; }

private:
    int32_t m_kind;
    std::string m_code;
};

// Item requests all share type 10006, so the reply type is what identifies them in the expected
// lists. Data type 11, for example, gives 11037 and shows up as "10006/11037". A data type without
// an entry gives -1, which matches no expected list.
int16_t itemsReplyType(int32_t dataType) {
    switch (dataType) {
    case 8:
        return 11024;
    case 9:
        return 11025;
    case 11:
        return 11037;
    case 17:
        return 11047;
    case 18:
        return 11048;
    case 19:
        return 11049;
    case 20:
        return 11060;
    case 26:
        return 10095;
    case 30:
        return 11074;
    default:
        return -1;
    }
}

// Each maker returns a request with its own pair of types, so the order and choice of the proxy's
// calls can be read from the numbers alone. Index type 1 gives 13004/13005 and other index types
// give 13001/13002.
KQQuoteRequestFactory testFactory() {
    KQQuoteRequestFactory factory;
    factory.itemsData = [](int32_t dataType, const std::string& code) {
        return std::make_shared<MadeRequest>(10006, itemsReplyType(dataType), dataType, code);
    };
    factory.lightPageSnapShot = [](const std::string& code) {
        return std::make_shared<MadeRequest>(18001, 18002, 1, code);
    };
    factory.indexDataEx = [](int32_t indexType, const std::string& code) {
        return std::make_shared<MadeRequest>(indexType == 1 ? 13004 : 13001, indexType == 1 ? 13005 : 13002,
                                             indexType, code);
    };
    factory.itemProps = [](const std::string& code) {
        return std::make_shared<MadeRequest>(11032, 11033, 0, code);
    };
    return factory;
}

// Members are destroyed in reverse order of declaration, so the settings object goes before the
// temporary folder that holds its file. Keep the folder declared first; set-up also needs it to
// build the path.
class KQRDSRequestProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed for the whole process, not for one proxy, so the shortcuts tests may replace
        // it and tear-down has to clear it.
        KQQuoteRequestFactory::install(testFactory());
        // Server names read the interface language from the settings: keep them out of the user's folder.
        m_defaults = std::make_unique<UserDefaults>(m_dir / "kqterminal.plist");
        AppSetting::resetForTesting(m_defaults.get());
        AppUser::resetForTesting();
        // Any test that needs the machine to count as offline sets 0 over this. With status 0 a
        // host outside this machine is refused.
        AppUser::defaultUser().setStatus(2);
        std::string error;
        // A fatal failure here makes GoogleTest skip the test body, but tear-down still runs, so
        // tear-down must cope with a set-up that stopped at this point.
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_proxy->setDataManager(m_service);
        // The static shortcuts are called on the class, without a proxy argument, and their tests
        // read the outcome from this service. The shared instance therefore gets the same service
        // as the test's own proxy.
        KQRDSRequestProxy::shareProxy()->setDataManager(m_service);
    }

    void TearDown() override {
        KQQuoteRequestFactory::install({});
        // The shared proxy outlives the test, while the service belongs to the fixture, so the
        // link between them is cut here.
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        // There is no communicator in tests that never connected, hence the check. The link is
        // closed before the service lets go of the chain, and the wait below then sees the peer's
        // connections fall to zero.
        if (const auto comm = m_service->communicator()) comm->disConnectServer();
        m_service->setCommunicator(nullptr);
        // Clean-ups the link's end brings run before the next test.
        m_peer.waitForOpenConnectionsAtMost(0, std::chrono::seconds(30));
        // Blocks still queued on the main queue may touch the user or the settings, so they run
        // before both are reset. The settings were given a raw pointer to the fixture's object and
        // must drop it before that object is destroyed.
        test::drainMainQueue();
        AppUser::resetForTesting();
        AppSetting::resetForTesting(nullptr);
    }

    // Leaves the link up at both ends: the proxy has reported success and the peer has counted the
    // connection. Calling it twice without a disconnect between would fail, as connecting over a
    // live link is refused with code 58.
    void connect() {
        Error error;
        ASSERT_TRUE(m_proxy->connectToHost(site("A", m_peer.host(), m_peer.port()), &error))
            << error.domain << " " << error.code << " " << error.description;
        ASSERT_TRUE(m_peer.waitForConnections(1, kProxyWait));
    }

    // Null when the service has no communicator yet or holds one of another class, so tests check
    // it before using the chain.
    std::shared_ptr<KQSmartCommunicator> smart() const {
        return std::dynamic_pointer_cast<KQSmartCommunicator>(m_service->communicator());
    }

    // The proxy is captured as a shared pointer, which keeps it alive for as long as the queued
    // call runs. The request lives on the background thread's stack, which is enough because the
    // call blocks until it has an answer or gives up.
    std::shared_ptr<VEZLoginResponse> loginInBackground() {
        return onBackground<std::shared_ptr<VEZLoginResponse>>([proxy = m_proxy] {
            VEZLoginRequest request;
            return proxy->login(request);
        });
    }

    test::TempDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    MarketDataPeer m_peer;
    std::shared_ptr<TestDataService> m_service = std::make_shared<TestDataService>();
    std::shared_ptr<KQRDSRequestProxy> m_proxy = KQRDSRequestProxy::create();
};

// The waits are compared exactly; that works because these whole numbers have exact floating-point
// forms.
TEST_F(KQRDSRequestProxyTest, StartsWithTheDefaultWaits) {
    EXPECT_EQ(m_proxy->connectTimeOut(), 3.0);
    EXPECT_EQ(m_proxy->loginTimeOut(), 6.0);
    EXPECT_EQ(m_proxy->verifyAccountTimeOut(), 6.0);
    EXPECT_EQ(m_proxy->accountInfoTimeOut(), 12.0);
    EXPECT_EQ(KQRDSRequestProxy::shareProxy(), KQRDSRequestProxy::shareProxy());
}

// The chain is a smart communicator wrapped around a socket communicator, with the service as
// delegate. A second connect must swap the site inside that chain and not build a new one, which
// is why the service's count of communicators set stays at 1.
TEST_F(KQRDSRequestProxyTest, ConnectBuildsTheChainOnceAndReusesIt) {
    connect();
    const auto chain = smart();
    ASSERT_TRUE(chain);
    const auto socket = std::dynamic_pointer_cast<KQCommunicator>(chain->comm());
    ASSERT_TRUE(socket);
    EXPECT_EQ(socket->queueName(), "smartTolmar");
    EXPECT_EQ(chain->delegate(), std::static_pointer_cast<KQCommunicationDelegate>(m_service));
    EXPECT_EQ(chain->offLine(), 1);
    ASSERT_TRUE(pumpMainUntil([&] { return m_service->count("connect") == 1; }));

    MarketDataPeer other;
    std::string error;
    ASSERT_TRUE(other.start(&error)) << error;
    // The old link has to be down first, since a connect over a live link is refused. The notice
    // of the disconnect arrives through the main queue, so the test pumps for it before connecting
    // to "B".
    m_proxy->disconnectServer();
    ASSERT_TRUE(pumpMainUntil([&] { return m_service->count("disconnect") == 1; }));
    EXPECT_TRUE(m_proxy->connectToHost(site("B", other.host(), other.port())));
    EXPECT_EQ(smart(), chain);
    EXPECT_EQ(m_service->communicatorsSet(), 1u);
    EXPECT_EQ(chain->serverHost()->key(), "B");
    EXPECT_TRUE(other.waitForConnections(1, kProxyWait));
}

TEST_F(KQRDSRequestProxyTest, WithoutNetworkNothingIsBuiltButThisMachineIsReached) {
    AppUser::defaultUser().setStatus(0);
    Error error;
    // A documentation address: never contacted, the attempt is refused before a socket is made.
    EXPECT_FALSE(m_proxy->connectToHost(site("A", "192.0.2.1", m_peer.port()), &error));
    // Matched by meaning: the system's own number for it.
    EXPECT_EQ(error.code, ENETUNREACH);
    EXPECT_EQ(error.description, "Network is unreachable");
    // The missing communicator shows that the refusal comes before the chain is built, not from a
    // failed attempt by it.
    EXPECT_FALSE(m_service->communicator());
    // A server on this machine (the local market) needs no network.
    EXPECT_TRUE(m_proxy->connectToHost(site("B", m_peer.host(), m_peer.port()), &error));
    EXPECT_TRUE(m_peer.waitForConnections(1, kProxyWait));
}

// Two failures share the domain and differ in code: 60 when the silent listener lets the wait run
// out, 58 when the link is already up. Callers can tell them apart by code alone.
TEST_F(KQRDSRequestProxyTest, ConnectFailuresComeBackAsTheCommunicatorsErrors) {
    m_proxy->setConnectTimeOut(0.5);
    SilentListener silent;
    std::string startError;
    ASSERT_TRUE(silent.start(&startError)) << startError;
    Error error;
    EXPECT_FALSE(m_proxy->connectToHost(site("S", silent.host(), silent.port()), &error));
    EXPECT_EQ(error.domain, "myDomain");
    EXPECT_EQ(error.code, 60);

    // The connection that is meant to succeed gets the full wait: a loaded machine may outlast the short one.
    m_proxy->setConnectTimeOut(KQRDSRequestProxy::kDefaultConnectTimeOut);
    connect();
    EXPECT_FALSE(m_proxy->connectToHost(site("A", m_peer.host(), m_peer.port()), &error));
    EXPECT_EQ(error.domain, "myDomain");
    EXPECT_EQ(error.code, 58);
}

TEST_F(KQRDSRequestProxyTest, BlockingLogInReturnsTheParsedReply) {
    m_peer.reply(11017, FrameBuilder(10002).i32(0).build());
    connect();
    const auto reply = loginInBackground();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 10002);
    ASSERT_EQ(m_peer.frames(11017).size(), 1u);
    const Bytes wire = m_peer.frames(11017)[0].wire;
    ASSERT_EQ(wire.size(), 96u);
    // The frame starts with its length and type, both little-endian: 60000000 is 96, the size of
    // the whole frame including these four bytes, and 092b is 0x2b09, which is 11017.
    EXPECT_EQ(toHex(Bytes(wire.begin(), wire.begin() + 6)), "60000000092b");
    // One subscription was made and none is left, so the call subscribed for its reply and
    // unsubscribed before returning.
    EXPECT_EQ(m_service->subscriberCount(), 0u);
    EXPECT_EQ(m_service->subscriptions(), 1u);
}

// The peer answers each request with foreign reply types first and the accepted ones after them. A
// call that took the first frame to arrive would return the wrong type and fail.
TEST_F(KQRDSRequestProxyTest, EachCallTakesOnlyItsOwnReplyTypes) {
    struct Case {
        const char* what;
        int16_t requestType;
        std::function<std::shared_ptr<VEZBaseResponse>(KQRDSRequestProxy&)> call;
        std::vector<int16_t> accepted;  // the reply sent last comes first
    };
    const Case cases[] = {
        {"log-in", 11017, [](KQRDSRequestProxy& p) { return p.login(VEZLoginRequest()); }, {10002}},
        {"service log-in",
         11082,
         [](KQRDSRequestProxy& p) {
             VEZLoginRequest request;
             request.setLoginType(8);
             return p.login(request);
         },
         {11083}},
        {"verification",
         30065,
         [](KQRDSRequestProxy& p) { return p.requestUAP_VerifyAccount(RDSUAP_VerifyAccountRequest()); },
         {30066}},
        {"account",
         30009,
         [](KQRDSRequestProxy& p) { return p.requestAccountInfo(VEZAccountInfoRequest()); },
         {30010, 30117}},
        {"account, extended reply",
         30096,
         [](KQRDSRequestProxy& p) {
             VEZAccountInfoRequest request;
             request.setAccountType(3);
             return p.requestAccountInfo(request);
         },
         {30117, 30097}},
    };
    // Every reply type some blocking call waits for; those of other calls come first.
    const std::vector<int16_t> replyTypes = {10002, 11083, 30010, 30061, 30097, 30117, 30066};
    // One link serves all rows. The request types differ from row to row, so the check for exactly
    // one frame of a type holds although the peer keeps earlier frames.
    connect();
    for (const auto& c : cases) {
        MarketDataPeer::Reaction reaction;
        for (const int16_t type : replyTypes) {
            if (std::find(c.accepted.begin(), c.accepted.end(), type) == c.accepted.end()) {
                reaction.replies.push_back(FrameBuilder(type).i32(1).build());
            }
        }
        // Accepted replies go out in list order, so the first of them is the expected answer. For
        // the plain account call the peer sends 10002, 11083, 30061, 30097, 30066, then 30010 and
        // 30117, and the call must return 30010. The 30097 before it belongs to the extended call
        // and must be passed over.
        for (const int16_t type : c.accepted)
            reaction.replies.push_back(shortestReply(type));
        m_peer.on(c.requestType, reaction);
        const auto reply = onBackground<std::shared_ptr<VEZBaseResponse>>(
            [proxy = m_proxy, call = c.call] { return call(*proxy); });
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply->type(), c.accepted.front()) << c.what;
        EXPECT_EQ(m_peer.frames(c.requestType).size(), 1u) << c.what;
    }
}

// The peer has no script for 11017, so it stays silent. The request still goes out once, and the
// subscription is removed on this path too.
TEST_F(KQRDSRequestProxyTest, SilenceReturnsNothingAtTheTimeOut) {
    m_proxy->setLoginTimeOut(0.2);
    connect();
    EXPECT_FALSE(loginInBackground());
    EXPECT_EQ(m_peer.frames(11017).size(), 1u);
    EXPECT_EQ(m_service->subscriberCount(), 0u);
}

TEST_F(KQRDSRequestProxyTest, ALateReplyOfAnEarlierCallIsIgnored) {
    m_proxy->setLoginTimeOut(0.2);
    // The first log-in gives up after 0.2, which leaves its reply outstanding for the account call
    // that follows. That call has its own, longer wait, untouched by the log-in setting.
    connect();
    EXPECT_FALSE(loginInBackground());

    // The log-in's reply comes while the account call waits, its own reply after it.
    MarketDataPeer::Reaction reaction;
    reaction.replies = {FrameBuilder(10002).i32(0).build(), shortestReply(30010)};
    m_peer.on(30009, reaction);
    const auto account = onBackground<std::shared_ptr<VEZAccountInfoResponse>>(
        [proxy = m_proxy] { return proxy->requestAccountInfo(VEZAccountInfoRequest()); });
    ASSERT_TRUE(account);
    EXPECT_EQ(account->type(), 30010);

    // A second copy of a reply, after its call was answered, answers no later call. The answered log-in
    // gets the full wait, so that a loaded machine's slow reply is not taken for silence.
    m_peer.clearScript();
    // Two scripted replies to a single request: the first answers the log-in, the second arrives
    // with nobody waiting.
    m_peer.reply(11017, FrameBuilder(10002).i32(0).build());
    m_peer.reply(11017, FrameBuilder(10002).i32(0).build());
    // Read before the log-in so that both copies are counted from a known start. Waiting for two
    // more deliveries proves that the spare copy has come in before the next log-in begins;
    // otherwise it could still be on its way.
    const size_t delivered = m_service->delivered();
    m_proxy->setLoginTimeOut(KQRDSRequestProxy::kDefaultLoginTimeOut);
    ASSERT_TRUE(loginInBackground());
    ASSERT_TRUE(pumpMainUntil([&] { return m_service->delivered() == delivered + 2; }));
    // With the script cleared the peer says nothing more, so an answer to the last log-in could
    // only be the spare copy kept from before.
    m_peer.clearScript();
    m_proxy->setLoginTimeOut(0.2);
    EXPECT_FALSE(loginInBackground());
}

TEST_F(KQRDSRequestProxyTest, NothingIsSentWhileTheLinkIsDown) {
    // No chain yet.
    EXPECT_FALSE(loginInBackground());
    connect();
    m_proxy->disconnectServer();
    ASSERT_TRUE(pumpMainUntil([&] { return m_service->count("disconnect") == 1; }));
    EXPECT_FALSE(loginInBackground());
    // Zero subscriptions over both attempts show that the link is checked before the call
    // subscribes or sends.
    EXPECT_EQ(m_service->subscriptions(), 0u);
    EXPECT_TRUE(m_peer.frames().empty());
}

// The reply would be delivered on the main queue, which a blocked main thread cannot run, so
// waiting there could only end in a time-out. A reply is scripted so that the null result cannot
// be put down to a silent peer.
TEST_F(KQRDSRequestProxyTest, ABlockingCallOnTheMainThreadIsRefusedAtOnce) {
    m_peer.reply(11017, FrameBuilder(10002).i32(0).build());
    connect();
    EXPECT_FALSE(m_proxy->login(VEZLoginRequest()));
    EXPECT_EQ(m_service->subscriptions(), 0u);
    EXPECT_TRUE(m_peer.frames().empty());
}

TEST_F(KQRDSRequestProxyTest, ControlsReachTheChain) {
    // Without a chain they do nothing.
    m_proxy->ping();
    m_proxy->simulateDisConnectServer();
    m_proxy->reconnectServerAnyWay();
    m_proxy->disconnectServer();
    m_proxy->resetServer();

    connect();
    m_proxy->ping();
    ASSERT_TRUE(m_peer.waitForFrames(kFrameTypePing, 1, kProxyWait));
    // Ten bytes in all: the length 0a000000 is 10, the type 1c27 is 0x271c or 10012, and four zero
    // bytes follow.
    EXPECT_EQ(toHex(m_peer.frames(kFrameTypePing)[0].wire), "0a0000001c2700000000");

    // After a simulated drop the chain reconnects on its own to the same peer, which therefore
    // counts a second connection.
    m_proxy->simulateDisConnectServer();
    ASSERT_TRUE(pumpMainUntil([&] { return m_service->count("didReconnect") == 1; }));
    EXPECT_TRUE(m_peer.waitForConnections(2, kProxyWait));

    MarketDataPeer other;
    std::string error;
    ASSERT_TRUE(other.start(&error)) << error;
    m_proxy->changeServer(site("B", other.host(), other.port()));
    ASSERT_TRUE(pumpMainUntil([&] { return m_service->count("didReconnect") == 2; }));
    EXPECT_TRUE(other.waitForConnections(1, kProxyWait));

    m_proxy->disconnectServer();
    // The count is running: the simulated drop and the change of server ended a link each before
    // this one, which makes three.
    ASSERT_TRUE(pumpMainUntil([&] { return m_service->count("disconnect") == 3; }));
    // A disconnect that was asked for does not start a reconnect, unlike the simulated drop. It
    // takes the explicit call below to bring the link back.
    EXPECT_FALSE(smart()->isReconnecting());
    m_proxy->reconnectServerAnyWay();
    ASSERT_TRUE(pumpMainUntil([&] { return m_service->count("didReconnect") == 3; }));
}

// --- shortcuts

// A fake cached quote report: the proxy only passes it on.
std::shared_ptr<ItemReport> reportToken() {
    // The returned pointer shares ownership of the int but is typed as a report. No report exists
    // behind it, so it may be compared and passed on but never dereferenced.
    auto owner = std::make_shared<int>(0);
    return std::shared_ptr<ItemReport>(owner, reinterpret_cast<ItemReport*>(owner.get()));
}

// "type" or "type/reply" of every request sent, in order.
std::vector<std::string> sentTypes(const TestDataService& service) {
    std::vector<std::string> out;
    for (const auto& sent : service.sent()) {
        const auto& request = *sent.request;
        // Both numbers are written for each request, so an items request for data type 9 reads
        // "10006/11025".
        out.push_back(std::to_string(request.type()) + "/" + std::to_string(request.responseType()));
    }
    return out;
}

// Kind 2 asks for the full report. The expected lists are compared in order, so a change in the
// order of sending fails here as well as a missing or extra request.
TEST_F(KQRDSRequestProxyTest, FullReportSendsWhatTheSecurityNeeds) {
    struct Case {
        const char* code;
        std::optional<std::string> securityType;
        bool finance;
        std::vector<std::string> sent;
    };
    // Each list contains 11047, 11025 and 11037, with 11037 last; an unknown security type gets
    // just these. The two E00700 rows differ in the finance flag alone: having it drops 11032 and
    // 11024. EHSI and A000001 are both of type "I", yet 13004 is sent for the first only. B688001
    // gets 10095 and B600000 does not.
    const Case cases[] = {
        {"EHSI", "I", false, {"13001/13002", "13004/13005", "10006/11047", "10006/11025", "10006/11037"}},
        {"E00700",
         "A",
         false,
         {"11032/11033", "10006/11024", "10006/11047", "10006/11025", "10006/11048", "10006/11074",
          "10006/11049", "10006/11060", "10006/11037"}},
        {"E00700",
         "A",
         true,
         {"10006/11047", "10006/11025", "10006/11048", "10006/11074", "10006/11049", "10006/11060",
          "10006/11037"}},
        {"B688001", "A", true, {"10006/11047", "10006/11025", "10006/10095", "10006/11037"}},
        {"B600000", "A", true, {"10006/11047", "10006/11025", "10006/11037"}},
        {"E12345", std::nullopt, true, {"10006/11047", "10006/11025", "10006/11037"}},
        {"A000001", "I", true, {"13001/13002", "10006/11047", "10006/11025", "10006/11037"}},
    };
    // The service records the sender as a weak reference, so the test has to hold this object for
    // lock() to find it.
    auto sender = std::make_shared<int>(7);
    for (const auto& c : cases) {
        m_service->clearSent();
        // E00700 appears in two rows with different finance flags, so what one row sets up must
        // not reach the next.
        m_service->securityTypes.clear();
        m_service->finance.clear();
        if (c.securityType) m_service->securityTypes[c.code] = *c.securityType;
        if (c.finance) m_service->finance.insert(c.code);
        const auto report = reportToken();
        m_service->reports[c.code] = report;

        EXPECT_EQ(KQRDSRequestProxy::requestItemReportWithStockCode(c.code, sender, 2), report) << c.code;
        EXPECT_EQ(sentTypes(*m_service), c.sent) << c.code;
        for (const auto& sent : m_service->sent()) {
            EXPECT_EQ(sent.stockCode, c.code);
            EXPECT_EQ(sent.sender.lock(), sender);
        }
    }
    // These are the requests of the last row, A000001: the index request came first and data type
    // 11 came last.
    const auto sent = m_service->sent();
    ASSERT_FALSE(sent.empty());
    const auto& items = dynamic_cast<const MadeRequest&>(*sent.back().request);
    EXPECT_EQ(items.kind(), 11);
    EXPECT_EQ(items.code(), "A000001");
    EXPECT_EQ(dynamic_cast<const MadeRequest&>(*sent.front().request).code(), "A000001");
}

TEST_F(KQRDSRequestProxyTest, ShortcutsSendNothingWithoutTheQuoteMessages) {
    // Replaces the fixture's makers with an empty factory. The cached report is still returned for
    // kinds 0, 1 and 2; just the sending is left out.
    KQQuoteRequestFactory::install({});
    auto sender = std::make_shared<int>(7);
    const auto report = reportToken();
    m_service->reports["E00700"] = report;
    m_service->securityTypes["E00700"] = "A";
    for (const int kind : {0, 1, 2}) {
        EXPECT_EQ(KQRDSRequestProxy::requestItemReportWithStockCode("E00700", sender, kind), report) << kind;
    }
    EXPECT_TRUE(m_service->sent().empty());
}

// Kind 0 sends a single light page request and kind 1 a single items request with reply 11037. An
// unknown kind or an empty code returns null and sends nothing, even though a report for E00700 is
// cached.
TEST_F(KQRDSRequestProxyTest, LightAndIndexReportsAndRefusedArguments) {
    auto sender = std::make_shared<int>(7);
    const auto report = reportToken();
    m_service->reports["E00700"] = report;

    EXPECT_EQ(KQRDSRequestProxy::requestItemReportWithStockCode("E00700", sender, 0), report);
    ASSERT_EQ(m_service->sent().size(), 1u);
    const auto& page = dynamic_cast<const MadeRequest&>(*m_service->sent()[0].request);
    EXPECT_EQ(page.type(), 18001);
    EXPECT_EQ(page.code(), "E00700");

    m_service->clearSent();
    EXPECT_EQ(KQRDSRequestProxy::requestItemReportWithStockCode("E00700", sender, 1), report);
    EXPECT_EQ(sentTypes(*m_service), std::vector<std::string>{"10006/11037"});

    m_service->clearSent();
    EXPECT_FALSE(KQRDSRequestProxy::requestItemReportWithStockCode("E00700", sender, 3));
    EXPECT_FALSE(KQRDSRequestProxy::requestItemReportWithStockCode("", sender, 2));
    EXPECT_FALSE(KQRDSRequestProxy::requestItemReportDataWithStockCode("", sender));
    EXPECT_TRUE(m_service->sent().empty());
}

TEST_F(KQRDSRequestProxyTest, TradingStatusIsAskedForOnlyWithoutLimitPrices) {
    auto sender = std::make_shared<int>(7);
    // No report is cached yet, so the result is null, but the request still goes out.
    EXPECT_FALSE(KQRDSRequestProxy::request_ZQXX_WithStockCode("E00700", sender));
    EXPECT_EQ(sentTypes(*m_service), std::vector<std::string>{"10006/11047"});

    m_service->clearSent();
    m_service->limitPrices.insert("E00700");
    const auto report = reportToken();
    m_service->reports["E00700"] = report;
    EXPECT_EQ(KQRDSRequestProxy::request_ZQXX_WithStockCode("E00700", sender), report);
    EXPECT_TRUE(m_service->sent().empty());

    EXPECT_FALSE(KQRDSRequestProxy::request_ZQXX_WithStockCode("", sender));
    // This code has no limit prices, so a live sender would have led to a request. The empty
    // sender alone is what stops it.
    EXPECT_FALSE(KQRDSRequestProxy::request_ZQXX_WithStockCode("E00005", std::weak_ptr<void>()));
    EXPECT_TRUE(m_service->sent().empty());
}

}  // namespace
}  // namespace kq
