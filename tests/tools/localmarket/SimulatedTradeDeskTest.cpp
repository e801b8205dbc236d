/*
 * Drives the simulated-trading desk over its own network link with XML documents built by hand.
 * The client numbers each request, waits for the reply with that number and sets aside the pushes
 * that arrive meanwhile; a successful login gives it the token that its later requests carry. The
 * fixture runs a whole local market on a temporary folder and can start it again on the same data,
 * which is how the tests tell stored state from state in memory. One test uses the market's HTTP
 * API instead, to check which simulated id a log-in hands out.
 */
#include "localmarket/SimulatedTradeDesk.h"

#include "../peers/TradeWire.h"
#include "LocalMarketApi.h"
#include "localmarket/BrokerBook.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/BrokerMoney.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "peers/HttpApiPeer.h"
#include "peers/TradeXml.h"
#include "platform/HttpClient.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace kq {
namespace {

using localmarket::BrokerMoney;
using localmarket::LocalMarket;
using localmarket::LocalMarketSettings;
using localmarket::SimulatedTradeDesk;
using peers::TradeXml;
using peers::TradeXmlElement;
using namespace std::chrono_literals;

// A terminal's session with the simulated-trading server, its documents written by hand.
class SimulatedClient {
public:
    explicit SimulatedClient(test::tradewire::Link link) : m_link(std::move(link)) {}

    // Sends one document and waits up to about ten seconds for the reply with the same msgnum: the
    // first call sends 120, the next 121. Documents that don't parse or carry another number are
    // dropped. The result is empty when sending fails or the time runs out, so callers check it
    // before reading a result code.
    std::optional<TradeXmlElement> call(const std::string& root, const std::string& children) {
        const int msgnum = m_msgnum++;
        const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + " msgnum=\"" +
                                     std::to_string(msgnum) + "\">" + children + "<session>" + m_session +
                                     "</session></" + root + ">\n";
        if (!m_link.request(document)) return std::nullopt;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            // Waiting in short slices lets the loop look at the deadline again when nothing
            // arrives.
            const auto inner = m_link.next(200ms);
            if (!inner) continue;
            auto parsed = TradeXml::parse(inner->document);
            if (!parsed) continue;
            // Pushes are recognised by their type before the numbers are compared, so they are
            // never taken for the reply. The link is read only inside call(), so a push that comes
            // after its order's reply is collected by a later call.
            if (inner->type == 51002) {
                pushes.push_back(*parsed);
                continue;
            }
            if (parsed->attribute("msgnum") == std::to_string(msgnum)) return parsed;
        }
        return std::nullopt;
    }

    // The token is replaced only when the result is "1". A refused login leaves the earlier one in
    // place, which is empty on a new client, and a second login on the same client sends the old
    // token along with the request.
    std::optional<TradeXmlElement> login(const std::string& id, const std::string& type,
                                         const std::string& password, const std::string& language = "CHS") {
        // The id type travels in the extra element, and only for a session (5).
        const std::string extra = type == "0" ? "<extra/>" : "<extra useridtype=\"" + type + "\"/>";
        auto reply =
            call("login", "<user_id>" + id + "</user_id><password>" + password + "</password><language>" +
                              language + "</language><terminal_type>MAC</terminal_type>" + extra);
        if (reply && reply->childText("result") == "1") m_session = reply->childText("session");
        return reply;
    }

    // Side "1" buys and "2" sells. The user id is a fixed "u" whatever account is logged in, so an
    // order reaches its account through the session token that call() adds.
    std::optional<TradeXmlElement> order(const std::string& code, const std::string& side,
                                         const std::string& price, int64_t quantity) {
        return call("place_order", "<user_id>u</user_id><stock_code>" + code +
                                       "</stock_code><market_code>HKG</market_code><order_price>" + price +
                                       "</order_price><order_qty>" + std::to_string(quantity) +
                                       "</order_qty><order_side>" + side +
                                       "</order_side><trade_type>2</trade_type>");
    }

    void forgetSession() { m_session = "stale"; }
    // Collected over the client's whole life and never cleared, in order of arrival.
    std::vector<TradeXmlElement> pushes;

private:
    test::tradewire::Link m_link;
    int m_msgnum = 120;
    std::string m_session;
};

// Returns a pointer into the given document, or null when the list is missing or has no rows. The
// document must outlive the pointer, so callers keep the reply in a named variable and don't pass
// a temporary.
const TradeXmlElement* firstRow(const TradeXmlElement& document, const char* list = "records") {
    const auto* rows = document.child(list);
    return rows && !rows->children.empty() ? &rows->children.front() : nullptr;
}

class SimulatedTradeDeskTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }

    // The local market (again) on the test's data folder.
    void restart() {
        // The old market is destroyed before the new one is built, so two never run on the same
        // data folder at once. A plain assignment would build the new one first. The desk pointer
        // is cleared beforehand because it was obtained from the market about to go.
        m_desk = nullptr;
        m_market.reset();
        std::string error;
        auto settings = LocalMarketSettings::fromCommandLine({"--data-dir", m_dir.path().string()}, &error);
        ASSERT_TRUE(settings) << error;
        m_market = std::make_unique<LocalMarket>(std::move(*settings));
        ASSERT_TRUE(m_market->start(&error)) << error;
        m_desk = m_market->simulated();
        ASSERT_TRUE(m_desk);
    }

    // On the broker's key: the terminal knows one key for every trade server.
    std::unique_ptr<SimulatedClient> open() {
        auto link = test::tradewire::Link::open(m_desk->port(), m_market->broker()->modulusHex());
        if (!link) return nullptr;
        return std::make_unique<SimulatedClient>(std::move(*link));
    }

    test::TempDir m_dir;
    std::unique_ptr<LocalMarket> m_market;
    // Not owned: it comes from the current m_market and is fetched anew by each restart(), as is
    // the port read through it.
    SimulatedTradeDesk* m_desk = nullptr;
};

TEST_F(SimulatedTradeDeskTest, AnyIdOpensAnAccountWithThePasswordOnly) {
    auto client = open();
    ASSERT_TRUE(client);
    // Refused: a wrong password, no id, an id type the terminal never sends, blanks in the id.
    const std::vector<std::array<std::string, 3>> refused = {{"session-1", "5", "wrong"},
                                                             {"", "5", m_desk->password()},
                                                             {"session-1", "3", m_desk->password()},
                                                             {"a b", "0", m_desk->password()}};
    for (const auto& [id, type, password] : refused) {
        SCOPED_TRACE(id + "/" + type);
        const auto reply = client->login(id, type, password);
        ASSERT_TRUE(reply);
        // A refused login answers "-1", while a request without a valid session answers "0"
        // further down. The two codes must stay distinct.
        EXPECT_EQ(reply->childText("result"), "-1");
        EXPECT_TRUE(reply->childText("session").empty());
    }
    // Nothing is answered before a login.
    const auto early = client->call("cash", "<user_id>session-1</user_id>");
    ASSERT_TRUE(early);
    // None of the four refused logins stored a token, so this request still carries an empty
    // session.
    EXPECT_EQ(early->childText("result"), "0");

    const auto reply = client->login("session-1", "5", m_desk->password());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->childText("result"), "1");
    const auto cash = client->call("cash", "<user_id>session-1</user_id>");
    ASSERT_TRUE(cash);
    const auto* row = firstRow(*cash);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->attribute("ccy_code"), SimulatedTradeDesk::kCurrency);
    // The opening positions were bought out of the starting cash at their previous close, at which they are
    // valued: the account is worth its starting cash, and its total profit is its positions' profit.
    EXPECT_EQ(row->attribute("asset"), BrokerMoney::format(SimulatedTradeDesk::kStartingCash));
    const auto held = BrokerMoney::parse(row->attribute("market_value").value_or(""));
    ASSERT_TRUE(held);
    EXPECT_GT(*held, 0);
    // For example, with a starting cash of 1,000,000 and positions worth 300,000, the available
    // balance is 700,000 and the asset figure stays 1,000,000.
    EXPECT_EQ(row->attribute("avail_balance"),
              BrokerMoney::format(SimulatedTradeDesk::kStartingCash - *held));
    const auto holdings = client->call("holding_stock", "<user_id>session-1</user_id>");
    ASSERT_TRUE(holdings && holdings->child("records"));
    EXPECT_EQ(holdings->child("records")->children.size(), 2u);
    // Requests of another session's token are refused.
    client->forgetSession();
    const auto stale = client->call("cash", "<user_id>session-1</user_id>");
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->childText("result"), "0");
}

TEST_F(SimulatedTradeDeskTest, RatesConvertOrdersFillAtOnceAndPush) {
    auto client = open();
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->login("sim-7", "0", m_desk->password()));
    const auto rates = client->call("query_dd", "<user_id>sim-7</user_id>");
    ASSERT_TRUE(rates && rates->child("exrate"));
    std::map<std::string, std::string> perUnit;
    for (const auto& row : rates->child("exrate")->children) {
        // Keys read "base>foreign". Looking up a pair the reply lacks yields an empty string, so
        // the comparisons below fail with a readable message.
        perUnit[row.attribute("base_ccy").value_or("") + ">" + row.attribute("fore_ccy").value_or("")] =
            row.attribute("value").value_or("");
    }
    EXPECT_EQ(perUnit["HKD>CNY"], "0.9213");
    EXPECT_EQ(perUnit["CNY>CNY"], "1.0000");
    // The inverse of the first rate, rounded to six decimals: 1 / 0.9213 = 1.0854228, shown as
    // 1.085423.
    EXPECT_EQ(perUnit["CNY>HKD"], "1.085423");

    // The account panel shows the holdings' value, summed in Hong Kong dollars, divided by the renminbi's
    // rate in Hong Kong dollars: the figure the cash reply gives for them.
    const auto holdings = client->call("holding_stock", "<user_id>sim-7</user_id>");
    ASSERT_TRUE(holdings && holdings->child("records"));
    double heldHkd = 0;
    for (const auto& held : holdings->child("records")->children) {
        EXPECT_EQ(held.attribute("ccy"), "HKD");
        // The cost price can serve as the value here because the opening positions are valued at
        // the price they were bought at. The sum is therefore taken before the test places an
        // order.
        heldHkd += std::stod(held.attribute("qty").value_or("0")) *
                   std::stod(held.attribute("cost_price").value_or("0"));
    }
    const auto opening = client->call("cash", "<user_id>sim-7</user_id>");
    ASSERT_TRUE(opening && firstRow(*opening));
    // The tolerance absorbs the rounding of the inverse rate. Holdings of 100,000 Hong Kong
    // dollars give 92,129.98 when divided by 1.085423 but 92,130.00 when multiplied by 0.9213.
    EXPECT_NEAR(heldHkd / std::stod(perUnit["CNY>HKD"]),
                std::stod(firstRow(*opening)->attribute("market_value").value_or("0")), 0.05);

    // The held security of the opening positions: buy one more lot of it, then sell more than is held.
    const auto* held = firstRow(*holdings);
    ASSERT_TRUE(held);
    const std::string code = held->attribute("stock_code").value_or("");
    const int64_t quantity = std::stoll(held->attribute("qty").value_or("0"));
    // Half of the opening holding is taken as one lot. With 1000 shares held the lot is 500, and
    // the purchase below brings the holding to 1500.
    const int64_t lot = quantity / 2;
    const auto bought = client->order(code, "1", "10.00", lot);
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->childText("result"), "1");
    const auto cash = client->call("cash", "<user_id>sim-7</user_id>");
    ASSERT_TRUE(cash && firstRow(*cash));
    // Ten Hong Kong dollars a share, in renminbi.
    const auto spent = static_cast<int64_t>(10.0 * 10000 * static_cast<double>(lot) * 0.9213);
    const auto before = BrokerMoney::parse(firstRow(*opening)->attribute("avail_balance").value_or(""));
    ASSERT_TRUE(before);
    EXPECT_EQ(firstRow(*cash)->attribute("avail_balance"), BrokerMoney::format(*before - spent));
    const auto orders = client->call("today_order", "<user_id>sim-7</user_id>");
    ASSERT_TRUE(orders && firstRow(*orders));
    // This is the account's only order so far, so the first row is the one just placed, and it
    // already has its final status in the first listing after the purchase.
    EXPECT_EQ(firstRow(*orders)->attribute("order_status"), "3");
    // Checked after the cash and order queries, which also gather a push that arrived behind the
    // order's own reply.
    EXPECT_TRUE(std::any_of(client->pushes.begin(), client->pushes.end(),
                            [](const TradeXmlElement& push) { return push.name == "today_order_notify"; }));

    // With 1000 shares at the start and a lot of 500, this asks for 2000 while 1500 are held.
    const auto oversold = client->order(code, "2", "10.00", quantity + 2 * lot);
    ASSERT_TRUE(oversold);
    EXPECT_EQ(oversold->childText("result"), "0");
    const auto odd = client->order(code, "1", "10.00", lot + 1);
    ASSERT_TRUE(odd);
    // One share more than a lot is refused as an odd quantity, for example 501 with a lot of 500.
    // If the lot were a single share, two shares would be two whole lots and the order would be
    // accepted.
    EXPECT_EQ(odd->childText("result"), lot == 1 ? "1" : "0");
}

// Every base log-in of a user binds the same simulated-trading id, the user's own: the terminal's simulated
// account, and its trades, are the same after a log-in again or a restart.
TEST_F(SimulatedTradeDeskTest, EachLogInBindsTheUsersOwnSimulatedTradingId) {
    std::set<std::string> ids;
    // The first language comes round again, so the id may depend neither on the language nor on
    // how many log-ins came before. Equal ids collapse in the set, which must end up with one
    // entry.
    for (const char* lang : {"chs", "en", "chs"}) {
        HttpClient::Request request = test::localMarketRequest(
            *m_market, std::string(peers::HttpApiPeer::kBaseLoginPath) + "?lang=" + lang);
        request.method = HttpClient::Method::Post;
        request.setJsonBody(nlohmann::json{{"userName", "demo"}, {"password", "demo1234"}}.dump());
        const auto reply = HttpClient::perform(request);
        ASSERT_TRUE(reply.isSuccess()) << reply.error.description;
        const auto data = nlohmann::json::parse(reply.text(), nullptr, false)["data"];
        const auto pointer = nlohmann::json::json_pointer("/passport/_3rd_bind/simulatetrade/uid");
        // The whole path is tested before it is indexed, since the document is const and indexing
        // it by a missing key is not allowed.
        ASSERT_TRUE(data.contains(pointer) && data[pointer].is_string()) << reply.text();
        ids.insert(data[pointer].get<std::string>());
    }
    EXPECT_EQ(ids, std::set<std::string>{"demo"});
}

// A login's reply names the login before it, never itself; the account's orders, cash and last login
// outlive a restart of the local market; refusals come in the session's language.
TEST_F(SimulatedTradeDeskTest, AnAccountsTradesAndLastLoginOutliveARestart) {
    // Each language gets an account of its own, so the second pass starts with no earlier login or
    // trade.
    const struct {
        const char* language;
        const char* id;
        const char* oversold;
    } cases[] = {{"CHS", "sim-chs", "可卖数量不足"}, {"ENG", "sim-eng", "Not enough shares to sell"}};
    const std::string today = localmarket::BrokerBook::chinaNow().first;
    std::map<std::string, std::string> lastLogins, cashOf, orderOf;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        auto client = open();
        ASSERT_TRUE(client);
        const auto first = client->login(c.id, "0", m_desk->password(), c.language);
        ASSERT_TRUE(first && first->childText("result") == "1");
        // No login precedes this one, so the time it names must not be of today.
        EXPECT_FALSE(first->childText("last_login_time").starts_with(today))
            << first->childText("last_login_time");
        const auto holdings = client->call("holding_stock", std::string("<user_id>") + c.id + "</user_id>");
        ASSERT_TRUE(holdings && firstRow(*holdings));
        const std::string code = firstRow(*holdings)->attribute("stock_code").value_or("");
        const int64_t held = std::stoll(firstRow(*holdings)->attribute("qty").value_or("0"));
        const auto bought = client->order(code, "1", "10.00", held / 2);
        ASSERT_TRUE(bought && bought->childText("result") == "1");
        // After the purchase the account holds one and a half times the opening quantity, 1500 for
        // 1000, so selling four times that quantity is always too much.
        const auto oversold = client->order(code, "2", "10.00", held * 4);
        ASSERT_TRUE(oversold);
        EXPECT_EQ(oversold->childText("err_msg"), c.oversold);
        const auto second = client->login(c.id, "0", m_desk->password(), c.language);
        ASSERT_TRUE(second && second->childText("result") == "1");
        EXPECT_TRUE(second->childText("last_login_time").starts_with(today))
            << second->childText("last_login_time");
        lastLogins[c.id] = second->childText("last_login_time");
        const auto cash = client->call("cash", std::string("<user_id>") + c.id + "</user_id>");
        ASSERT_TRUE(cash && firstRow(*cash));
        // Read after the purchase, so the comparison after the restart covers the trade's effect
        // and not just the opening balance.
        cashOf[c.id] = firstRow(*cash)->attribute("avail_balance").value_or("");
        const auto orders = client->call("today_order", std::string("<user_id>") + c.id + "</user_id>");
        ASSERT_TRUE(orders && firstRow(*orders));
        orderOf[c.id] = firstRow(*orders)->attribute("order_id").value_or("");
    }
    restart();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        auto client = open();
        ASSERT_TRUE(client);
        const auto again = client->login(c.id, "0", m_desk->password(), c.language);
        ASSERT_TRUE(again && again->childText("result") == "1");
        // This login names the second one, while the stored time is that of the first. The later
        // time can't sort before the earlier, but the two may be equal when the logins follow each
        // other closely.
        EXPECT_GE(again->childText("last_login_time"), lastLogins[c.id]);
        EXPECT_TRUE(again->childText("last_login_time").starts_with(today));
        const auto cash = client->call("cash", std::string("<user_id>") + c.id + "</user_id>");
        ASSERT_TRUE(cash && firstRow(*cash));
        EXPECT_EQ(firstRow(*cash)->attribute("avail_balance"), cashOf[c.id]);
        const auto orders = client->call("today_order", std::string("<user_id>") + c.id + "</user_id>");
        ASSERT_TRUE(orders && firstRow(*orders));
        // The same order id shows that the order itself was kept, not that a similar one was made
        // again.
        EXPECT_EQ(firstRow(*orders)->attribute("order_id"), orderOf[c.id]);
    }
}

}  // namespace
}  // namespace kq
