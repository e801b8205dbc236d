// The local broker as a process of its own, killed with SIGKILL while an order is out and started again on
// the same data folder: its book comes back from the file it writes before it answers, and the terminal's
// unknown intent is reconciled against it after the next trade login.
#include "TradeLinkFixture.h"

#include "peers/TradeFaultProxy.h"
#include "support/TestSupport.h"
#include "trade/link/TradeOrderLedger.h"
#include "trade/messages/ReqPlaceOrder.h"

#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace kq::test {
namespace {

namespace fs = std::filesystem;
using peers::TradeFaultProxy;
using IntentState = TradeOrderIntent::State;

// One run of the local market on `data`; SIGKILL ends it as a crash would.
class BrokerProcess {
public:
    explicit BrokerProcess(const fs::path& data) : m_ready(data.string() + ".ready") {
        fs::remove(m_ready);
        const fs::path binary = buildRoot() / KQ_LOCALMARKET_BINARY;
        const std::string dataDir = data.string(), ready = m_ready.string();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that dies
            ::execl(binary.c_str(), binary.c_str(), "--data-dir", dataDir.c_str(), "--ready-file",
                    ready.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~BrokerProcess() { kill(SIGTERM); }
    BrokerProcess(const BrokerProcess&) = delete;
    BrokerProcess& operator=(const BrokerProcess&) = delete;

    // The ready file's values; empty when the process ended first or hung. An instrumented local market on a
    // loaded machine takes well over a minute to write its data root.
    std::map<std::string, std::string> waitUntilReady() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (std::chrono::steady_clock::now() < end && ::waitpid(m_pid, nullptr, WNOHANG) == 0) {
            std::error_code error;
            if (fs::file_size(m_ready, error) > 0 && !error) {
                std::map<std::string, std::string> values;
                std::ifstream in(m_ready);
                for (std::string line; std::getline(in, line);) {
                    if (const auto equals = line.find('='); equals != std::string::npos) {
                        values[line.substr(0, equals)] = line.substr(equals + 1);
                    }
                }
                return values;
            }
            // A process's start has no event to wait on here.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return {};
    }

    void kill(int signal) {
        if (m_pid <= 0) return;
        ::kill(m_pid, signal);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    fs::path m_ready;
    pid_t m_pid = -1;
};

struct RestartRow {
    const char* name;
    TradeFaultProxy::Fault fault;
    bool written;  // whether the broker took the order before it died
};

class BrokerRestart : public TradeLinkTest, public ::testing::WithParamInterface<RestartRow> {
protected:
    void SetUp() override {
        TradeLinkTest::SetUp();
        TradeProxy::Timing timing = TradeProxy::defaultTiming();
        timing.replyTimeOut = 5;
        TradeProxy::setDefaultTiming(timing);
    }

    void TearDown() override {
        registry().disconnectAllTradeServers();
        if (m_relay) m_relay->stop();
        m_broker.reset();
        TradeLinkTest::TearDown();
    }

    bool roundTrip(TradeProxy& proxy) override {
        return answered(proxy, ownPassword(m_ready.at("KQ_LOCALMARKET_BROKER_ACCOUNT"), kPassword));
    }

    // Starts the broker on the data folder and logs in through a fresh relay.
    void startAndLogIn() {
        m_broker = std::make_unique<BrokerProcess>(m_data);
        m_ready = m_broker->waitUntilReady();
        ASSERT_FALSE(m_ready.empty()) << "the local market did not start";
        KQSecurityContext::Settings keys;
        keys.modulusHex = m_ready.at("KQ_LOCALMARKET_BROKER_MODULUS");
        keys.exponentHex = m_ready.at("KQ_LOCALMARKET_BROKER_EXPONENT");
        KQSecurityContext::setDefaultSettings(keys);
        if (m_relay) m_relay->stop();
        m_relay = std::make_unique<TradeFaultProxy>(
            "127.0.0.1", static_cast<uint16_t>(std::stoi(m_ready.at("KQ_LOCALMARKET_BROKER_PORT"))));
        std::string error;
        ASSERT_TRUE(m_relay->start(&error)) << error;
        const std::string org = m_ready.at("KQ_LOCALMARKET_BROKER_ORG");
        ASSERT_TRUE(runUntil([&] { return !session(org); }));
        const auto host = ServerHost::serverWithHost(m_relay->host(), m_relay->port());
        std::string message;
        ASSERT_TRUE(registry().creatTradeProxyForOrg(org, *host, &message)) << message;
        m_proxy = session(org);
        ASSERT_TRUE(m_proxy);
        auto login = demoLogin();
        login->setUser_id(m_ready.at("KQ_LOCALMARKET_BROKER_ACCOUNT"));
        login->setPassword(kPassword);
        ASSERT_TRUE(m_proxy->tradeLogins(login));
        m_proxy->setIsLogining(true);
    }

    // The book file's records, read as the broker reads them: a later record of an order or account
    // replaces the earlier one.
    std::pair<std::map<std::string, nlohmann::json>, std::map<std::string, nlohmann::json>> book() const {
        std::map<std::string, nlohmann::json> accounts, orders;
        std::ifstream in(m_data / "broker" / "broker_book.json");
        for (std::string line; std::getline(in, line);) {
            const auto record = nlohmann::json::parse(line);
            if (record.contains("account")) accounts[record["account"]["id"]] = record["account"];
            if (record.contains("order")) orders[record["order"]["orderId"]] = record["order"];
        }
        return {accounts, orders};
    }

    // The orders of the book file at `price`.
    size_t ordersAt(const std::string& price) const {
        size_t count = 0;
        for (const auto& [id, order] : book().second) {
            if (order.at("price").get<int64_t>() == std::stoll(price) * 10000) ++count;
        }
        return count;
    }

    static constexpr const char* kPassword = "888888";
    // A sell far above the market: it stays queued.
    static constexpr const char* kPrice = "9999";
    TempDir m_dir;
    const fs::path m_data = m_dir.path() / "localmarket";
    std::unique_ptr<BrokerProcess> m_broker;
    std::map<std::string, std::string> m_ready;
    std::unique_ptr<TradeFaultProxy> m_relay;
    std::shared_ptr<TradeProxy> m_proxy;
};

TEST_P(BrokerRestart, Reconciled) {
    const RestartRow row = GetParam();
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const std::string org = m_ready.at("KQ_LOCALMARKET_BROKER_ORG");
    const std::string account = m_ready.at("KQ_LOCALMARKET_BROKER_ACCOUNT");

    // A position the broker seeded, sold whole.
    std::string code, quantity;
    const auto accounts = book().first;
    for (const auto& held : accounts.at(account).at("positions")) {
        if (held.at("marketCode") == "HKG") {
            code = held.at("stockCode").get<std::string>();
            quantity = std::to_string(held.at("quantity").get<int64_t>());
            break;
        }
    }
    ASSERT_FALSE(code.empty());
    auto order = std::make_shared<ReqPlaceOrder>();
    order->setUser_id(account);
    order->setPassword(std::string(kPassword));
    order->setMarket_code("HKG");
    order->setStock_code(code);
    order->setOrder_side("2");
    order->setTrade_type("2");
    order->setOrder_price(std::string(kPrice));
    order->setOrder_qty(quantity);

    m_relay->arm(row.fault);
    bool done = false;
    m_proxy->tradequeryPlaceOrder(order, [&](auto) { done = true; });
    const int32_t msgnum = order->msgnum();
    if (row.written) {
        // The broker answered, so its file holds the order; the relay holds the answer back.
        ASSERT_TRUE(runUntil([&] { return m_relay->heldCount() == 1; }, std::chrono::seconds(10)));
        EXPECT_EQ(ordersAt(kPrice), 1u);
    }
    m_broker->kill(SIGKILL);
    m_relay->stop();
    ASSERT_TRUE(runUntil([&] { return done; }, std::chrono::seconds(10)));
    ASSERT_TRUE(m_ledger->find(org, msgnum));
    EXPECT_EQ(m_ledger->find(org, msgnum)->state, IntentState::Unknown);
    int told = 0;
    m_ledger->whenSettled(org, msgnum, [&](const TradeOrderIntent&) { ++told; });

    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    // The broker started again names a login before ours that is none of ours: someone else may have
    // ordered since our link ended, so the order it took is one like ours, told as such and still holding
    // the same order back. What it never took is not found.
    ASSERT_TRUE(runUntil(
        [&] {
            const auto now = m_ledger->find(org, msgnum);
            return now && (row.written ? !now->lookalikeId.empty() : now->state == IntentState::Refused);
        },
        std::chrono::seconds(10)));
    settle(*m_proxy);
    const auto ended = *m_ledger->find(org, msgnum);
    EXPECT_EQ(ended.state, row.written ? IntentState::Unknown : IntentState::Refused);
    EXPECT_TRUE(ended.orderId.empty());
    EXPECT_EQ(m_ledger->holdsIdentical(org, account, code, "2", kPrice, quantity), row.written);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(ordersAt(kPrice), row.written ? 1u : 0u);
}

const RestartRow kRestartRows[] = {
    {"AnsweredThenKilled", TradeFaultProxy::Fault::HoldReply, true},
    {"KilledBeforeTheOrder", TradeFaultProxy::Fault::CutBeforeBroker, false},
};

INSTANTIATE_TEST_SUITE_P(Kill, BrokerRestart, ::testing::ValuesIn(kRestartRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kq::test
