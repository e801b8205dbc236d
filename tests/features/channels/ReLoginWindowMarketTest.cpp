// What screens ask for while the market-data link is back but not yet logged in again, against the local
// market on loopback: the server serves nothing on a connection before its log-in, so each request must
// reach it after that log-in.

#include "localmarket/MarketDataServer.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "support/LoggedInLocalMarket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using Channel = RDSREQUEST_ITEM_CHANNELRequest;
using ItemsData = RDSREQUESTITEMSDATAHEADRequest;
using ConnectionId = localmarket::MarketDataServer::ConnectionId;

// Where the request was made, between the reconnect and the log-in on the new connection.
enum class Moment {
    // Reconnected, the loss not yet handled on the main queue (a busy main thread).
    BeforeTheLossIsHandled,
    // The loss handled and the re-login asked for, its answer not yet in.
    WhileTheReLoginRuns,
};

struct WindowCase {
    const char* name;
    Moment moment;
};

const std::vector<WindowCase>& windowCases() {
    static const std::vector<WindowCase> cases = {
        {"LossNotYetHandled", Moment::BeforeTheLossIsHandled},
        {"ReLoginUnderWay", Moment::WhileTheReLoginRuns},
    };
    return cases;
}

class ReLoginWindow : public LoggedInLocalMarket<::testing::TestWithParam<size_t>> {
protected:
    void SetUp() override {
        logIn({"E00700", "E00005"}, "window");
        // The re-login is the test's to answer: it only notes that it was asked for.
        KQConnectionLifeHooks hooks;
        hooks.reLogin = [this](bool) { m_reLoginAsked = true; };
        m_manager->setConnectionLifeHooks(hooks);
    }
    // Waits on the link's own threads alone: what they queue for the main queue stays queued.
    static bool withoutTheMainQueue(const std::function<bool()>& predicate) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(1ms);  // between looks at the state, not a wait for it
        }
        return true;
    }
    ConnectionId newConnection(ConnectionId old) const {
        const auto open = m_server->peer().openConnections();
        return open.size() == 1 && open.front() != old ? open.front() : 0;
    }
    void logInOn(ConnectionId connection) {
        VEZLoginRequest login;
        login.setUserName("demo");
        login.setUserPassword("demo1234");
        ASSERT_TRUE(m_manager->sendRequestData(login.toData(), login.type()));
        ASSERT_TRUE(pump([&] { return m_server->isLoggedIn(connection); }));
        m_manager->reopenChannels();  // what the log-in object does once the log-in is answered
    }
    // The frames of `type` the server read on `connection`, each marked with whether it came after the
    // connection's log-in.
    std::vector<bool> afterLogIn(ConnectionId connection, int16_t type) const {
        std::vector<bool> out;
        bool loggedIn = false;
        for (const auto& frame : m_server->peer().frames()) {
            if (frame.connection != connection) continue;
            if (frame.type == VEZLoginRequest().type()) loggedIn = true;
            if (frame.type == type) out.push_back(loggedIn);
        }
        return out;
    }
    // The codes of the channel requests the server read on `connection`, in order of code, each with "+"
    // when it came after the connection's log-in and "-" when before.
    std::vector<std::string> channelsAfterLogIn(ConnectionId connection) const {
        std::vector<std::string> out;
        bool loggedIn = false;
        for (const auto& frame : m_server->peer().frames()) {
            if (frame.connection != connection) continue;
            if (frame.type == VEZLoginRequest().type()) loggedIn = true;
            if (frame.type == Channel::kTypeItemChannel) {
                out.push_back(std::string(reinterpret_cast<const char*>(frame.body.data())) +
                              (loggedIn ? "+" : "-"));
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    bool m_reLoginAsked = false;
};

TEST_P(ReLoginWindow, RequestsReachTheServerAfterTheLogIn) {
    const Moment moment = windowCases().at(GetParam()).moment;
    const ConnectionId first = m_server->peer().openConnections().front();
    const auto holding = std::make_shared<int>(1);
    m_manager->sendRequest(std::make_shared<Channel>("E00700", Channel::kActionOpen, QuoteChannel::kLevel5),
                           "E00700", holding);
    ASSERT_TRUE(pump([&] { return !channelsAfterLogIn(first).empty(); }));

    m_server->peer().dropAllConnections();
    ConnectionId second = 0;
    ASSERT_TRUE(
        withoutTheMainQueue([&] { return m_smart->isConnected() && (second = newConnection(first)) != 0; }));
    if (moment == Moment::WhileTheReLoginRuns) {
        ASSERT_TRUE(pump([&] { return m_reLoginAsked; }));
        ASSERT_TRUE(m_manager->groupManager()->isHoldingChannels());
    }
    const auto asking = std::make_shared<int>(2);
    auto night = std::make_shared<ItemsData>(ItemsData::ITEMSDATATYPE_NIGHTTRADEDATA);
    night->itemcodes().push_back("E00005");
    m_manager->sendRequest(night, "E00005", asking);
    m_manager->sendRequest(std::make_shared<Channel>("E00005", Channel::kActionOpen, QuoteChannel::kLevel5),
                           "E00005", asking);
    ASSERT_TRUE(pump([&] { return m_reLoginAsked; }));
    logInOn(second);

    // A request after everything: once the server has read it, it has read what was queued before.
    auto later = std::make_shared<ItemsData>(ItemsData::ITEMSDATATYPE_NIGHTTRADEDATA);
    later->itemcodes().push_back("E00700");
    m_manager->sendRequest(later, std::weak_ptr<void>());
    ASSERT_TRUE(pump([&] { return afterLogIn(second, ItemsData::kType).size() >= 2; }));
    EXPECT_EQ(afterLogIn(second, ItemsData::kType), (std::vector<bool>{true, true}))
        << "the request made before the log-in went out before it, or not at all";
    EXPECT_EQ(channelsAfterLogIn(second), (std::vector<std::string>{"E00005+", "E00700+"}))
        << "each channel goes out once, after the log-in";
}

INSTANTIATE_TEST_SUITE_P(At, ReLoginWindow, ::testing::Range<size_t>(0, windowCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(windowCases().at(info.param).name);
                         });

}  // namespace
}  // namespace kq::test
