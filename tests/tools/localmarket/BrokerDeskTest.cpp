/*
 * Runs a real local market on a temporary data folder for each test and checks the broker from
 * outside, over its XML link and over HTTP. The fixture owns the market and can restart it on the
 * same data; a client object stands for one terminal session, pairs replies with requests by
 * msgnum and keeps the pushes that arrive in between. Tests typically log in, send requests, wait
 * for pushes, then check that pushes, lists and cash agree. The market trades on its own
 * meanwhile, so expected costs come from the fills' own prices, not from fixed ones.
 */
#include "localmarket/BrokerDesk.h"

#include "../peers/TradeWire.h"
#include "LocalMarketApi.h"
#include "localmarket/AccountDesk.h"
#include "localmarket/BrokerFundsDesk.h"
#include "localmarket/BrokerMoney.h"
#include "localmarket/IpoDesk.h"
#include "localmarket/IpoNewIssues.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MarketHours.h"
#include "peers/TradeXml.h"
#include "platform/HttpClient.h"
#include "support/TestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace kq {
namespace {

using localmarket::AccountDesk;
using localmarket::BrokerBook;
using localmarket::BrokerDesk;
using localmarket::BrokerMoney;
using localmarket::LocalMarket;
using localmarket::LocalMarketSettings;
using localmarket::SecurityUniverse;
using peers::TradeXml;
using peers::TradeXmlElement;
using namespace std::chrono_literals;

// Upper bound for a wait on fills, which come when the market trades and not when the order is
// sent. A wait ends as soon as its condition holds, so a larger value costs time only when the
// fill stays away.
constexpr auto kFillWait = 30s;

// A terminal's session with the local broker, its documents written by hand from the message tables.
class BrokerClient {
public:
    // Gives null when the link cannot be opened. Each client gets its own link, an empty session
    // and its own msgnum sequence, so two clients can stand for two terminals on the same account.
    static std::unique_ptr<BrokerClient> open(const BrokerDesk& desk) {
        auto link = test::tradewire::Link::open(desk.port(), desk.modulusHex());
        if (!link) return nullptr;
        auto client = std::make_unique<BrokerClient>();
        client->m_link = std::move(*link);
        return client;
    }

    // Sends a request whose children are given as text; the root carries the next msgnum and the session.
    std::optional<TradeXmlElement> call(const std::string& root, const std::string& children,
                                        std::chrono::milliseconds timeout = 10s) {
        // The number is used up even when the request fails or times out. An answer that arrives
        // after its call gave up therefore carries an older number, and the next call skips it
        // instead of taking it for its own.
        const int msgnum = m_msgnum++;
        const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + " msgnum=\"" +
                                     std::to_string(msgnum) + "\">" + children + "<session>" + m_session +
                                     "</session></" + root + ">\n";
        // A request that cannot be sent ends at once with no reply instead of waiting out the
        // timeout.
        if (!m_link.request(document)) return std::nullopt;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            // Short reads keep the deadline checked. A document with another msgnum is dropped
            // here unless next() has kept it as a push, so pushes that came during a call are
            // still there for a later waitForPushes().
            auto reply = next(200ms);
            if (!reply) continue;
            if (reply->attribute("msgnum") == std::to_string(msgnum)) return reply;
        }
        return std::nullopt;
    }

    // The session element that call() adds is empty at a client's first login, since only a reply
    // fills it. `extra` carries the second-factor fields; its default sends an empty code, which a
    // two-factor account answers by asking for one.
    std::optional<TradeXmlElement> login(const std::string& account, const std::string& password,
                                         const std::string& extra = "<extra opt_code=\"\"/>",
                                         const std::string& language = "CHS") {
        auto reply = call("login", "<user_id>" + account + "</user_id><password>" + password +
                                       "</password><language>" + language +
                                       "</language><terminal_type>MAC</terminal_type>"
                                       "<encoding>utf8</encoding>" +
                                       extra);
        // The session is taken from a refused reply too. Account and password are stored whether
        // or not the login succeeded, so accountChildren() sends the credentials tried last, and
        // after a password change the client must log in again before its calls carry the new
        // password.
        if (reply) m_session = reply->childText("session");
        m_account = account;
        m_password = password;
        return reply;
    }

    // The children that many requests here open with; tests append further elements after them.
    // Needs a login() first, as account and password are empty until then.
    std::string accountChildren() const {
        return "<password>" + m_password + "</password><ae></ae><user_id>" + m_account + "</user_id>";
    }

    // The price goes as text so that an order can be sent without one: "--" and an empty string
    // both occur below. The default trade type is the one the limit orders here use. The fields of
    // the extra element go out empty, so an order with a trigger price has to be written out
    // through call().
    std::optional<TradeXmlElement> placeOrder(const std::string& market, const std::string& code,
                                              const std::string& side, const std::string& price,
                                              int64_t quantity, const std::string& tradeType = "2") {
        return call("place_order", "<password>" + m_password + "</password><ae></ae><user_id>" + m_account +
                                       "</user_id><stock_code>" + code + "</stock_code><market_code>" +
                                       market + "</market_code><order_price>" + price +
                                       "</order_price><order_qty>" + std::to_string(quantity) +
                                       "</order_qty><order_side>" + side + "</order_side><trade_type>" +
                                       tradeType +
                                       "</trade_type><ccy_code></ccy_code>"
                                       "<extra option_price=\"\" trade_conditon=\"\" bcan=\"\"/>");
    }

    // The next document of the link; pushes are also kept for pushes().
    std::optional<TradeXmlElement> next(std::chrono::milliseconds timeout) {
        // Both a read that times out and a document that does not parse give nothing, so callers
        // just read on. A push is copied into m_pushes before it is returned and so survives a
        // caller that drops the return value, as waitForPushes() does.
        auto inner = m_link.next(timeout);
        if (!inner) return std::nullopt;
        auto document = TradeXml::parse(inner->document);
        if (document && inner->type == 51002) m_pushes.push_back(*document);
        return document;
    }
    // Reads pushes until `done` holds for the kept ones or the time runs out.
    bool waitForPushes(const std::function<bool(const std::vector<TradeXmlElement>&)>& done,
                       std::chrono::milliseconds timeout) {
        // The condition is tested before the first read, so pushes kept during earlier calls count
        // at once. `done` may be handed an empty list: a condition that looks at p.back() is valid
        // only once a push is known to be there, which the tests ensure with another wait before
        // it. The last read may run a little past the deadline.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done(m_pushes)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            next(200ms);
        }
        return true;
    }
    // A reference to the live list, which grows during a call() or a wait and is not emptied by
    // this class. Counts therefore cover the client's whole life, and a reference to one element
    // must be used up before the next read, as growth can move the elements.
    std::vector<TradeXmlElement>& pushes() { return m_pushes; }
    // The connection below the documents, for checking that the broker has closed it.
    test::tradewire::Client& wire() { return *m_link.client; }

private:
    test::tradewire::Link m_link;
    int m_msgnum = 120;
    std::string m_session;
    std::string m_account;
    std::string m_password;
    std::vector<TradeXmlElement> m_pushes;
};

size_t countRoot(const std::vector<TradeXmlElement>& documents, const std::string& root) {
    return static_cast<size_t>(std::count_if(documents.begin(), documents.end(),
                                             [&](const TradeXmlElement& d) { return d.name == root; }));
}

// The result points into `document`, which must outlive it. The first matching row wins; a
// document without records or without such a row gives null. A row that lacks the attribute does
// not match even an empty value, because an absent optional differs from any string.
const TradeXmlElement* rowWith(const TradeXmlElement& document, const std::string& name, const std::string& value) {
    const auto* records = document.child("records");
    if (!records) return nullptr;
    for (const auto& row : records->children) {
        if (row.attribute(name) == value) return &row;
    }
    return nullptr;
}

// gtest builds a new fixture for each test, so orders, fills and changed passwords do not reach
// the next test. Within one test they add up, which matters where a loop uses the same account in
// several passes.
class BrokerDeskTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }

    // The local market (again) on the test's data folder.
    void restart() {
        // The desk belongs to the market, so its pointer is cleared first. The old market is then
        // destroyed explicitly, because the assignment below would otherwise build the new one
        // while the old still lived on the same folder. Links, offers and references taken from
        // the former desk are void after this.
        m_desk = nullptr;
        m_market.reset();
        std::string error;
        auto settings = LocalMarketSettings::fromCommandLine({"--data-dir", m_dir.path().string()}, &error);
        ASSERT_TRUE(settings) << error;
        m_market = std::make_unique<LocalMarket>(std::move(*settings));
        // A fatal assertion leaves only restart(). When SetUp() made the call, gtest then skips
        // the test body.
        ASSERT_TRUE(m_market->start(&error)) << error;
        m_desk = m_market->broker();
        ASSERT_TRUE(m_desk);
    }

    // Uses EXPECT because gtest's fatal assertions cannot leave a function that returns a value. A
    // refused login is reported but the client still comes back; only a failed link gives null. A
    // further login to the same account ends the earlier session, which some tests use on purpose.
    std::unique_ptr<BrokerClient> loggedIn(const std::string& account = "80000001") {
        auto client = BrokerClient::open(*m_desk);
        EXPECT_TRUE(client);
        if (!client) return nullptr;
        const auto reply = client->login(account, "888888");
        EXPECT_TRUE(reply && reply->childText("result") == "1");
        return client;
    }

    // A Hong Kong security that no account holds at the start, with its lot and last price.
    struct Pick {
        // Position among all the securities of the universe, which is what the book's lastPrice()
        // is asked with, not the position in the Hong Kong list.
        size_t index = 0;
        std::string code{};
        int64_t lot = 1;
        // The price at the moment of picking. The market moves on, so it serves as a base for
        // limits and quantities and not as the price of a later fill.
        int64_t last = 0;
    };
    // The nth such security whose lot costs at most `maxLotValue` (money units).
    Pick hongKongSecurity(size_t nth, int64_t maxLotValue = INT64_MAX) const {
        const auto& universe = m_desk->book().universe();
        const auto list = universe.ofExchange(SecurityUniverse::Exchange::HongKong);
        // The first ten securities of the list are passed over. `nth` counts only those that also
        // meet the lot limit: with nth = 1 the first match lowers it to 0 and the second one is
        // returned.
        for (size_t i = 10; i < list.size(); ++i) {
            // The list holds pointers into the universe's contiguous array, so subtracting the
            // start of that array gives the index.
            const size_t index = static_cast<size_t>(list[i] - universe.securities().data());
            const int64_t last = m_desk->book().lastPrice(index);
            // Amounts carry four decimals. A price of 123400 with a lot of 200 costs 24680000,
            // that is 2468, and passes a limit of 5000'0000; a price of 300000 with the same lot
            // costs 60000000 and is skipped.
            if (last * list[i]->lot > maxLotValue) continue;
            if (nth-- == 0) return {index, list[i]->bareCode(), list[i]->lot, last};
        }
        ADD_FAILURE() << "no such security";
        return {};
    }

    HttpClient::Response get(const std::string& path) const {
        return HttpClient::perform(test::localMarketRequest(*m_market, path));
    }
    // The data of an API answer to a posted body, which must be a success.
    nlohmann::json post(std::string_view path, const nlohmann::json& body) const {
        auto request = test::localMarketRequest(*m_market, path);
        request.method = HttpClient::Method::Post;
        request.setJsonBody(body.dump());
        const auto response = HttpClient::perform(request);
        // Parsed without exceptions: a body that is not JSON becomes a discarded value, which is
        // no object. The check then reports the path and the request, and the caller gets a null
        // value instead of a throw.
        const auto parsed =
            nlohmann::json::parse(std::string(response.body.begin(), response.body.end()), nullptr, false);
        EXPECT_TRUE(parsed.is_object() && parsed.value("result", 0) == 1) << path << " " << body.dump();
        return parsed.is_object() ? parsed["data"] : nlohmann::json();
    }

    // Declared before the market and therefore destroyed after it, since members go in reverse
    // order: the market still has its folder while it shuts down.
    test::TempDir m_dir;
    std::unique_ptr<LocalMarket> m_market;
    BrokerDesk* m_desk = nullptr;
};

// The operator's document is one for every language: its public notices, which the notice bar shows, come in
// the language the request accepts.
TEST_F(BrokerDeskTest, TheAppDocumentsPublicNoticesFollowTheAcceptedLanguage) {
    for (const char* accepted : {"en", "zh-Hans"}) {
        SCOPED_TRACE(accepted);
        auto request = test::localMarketRequest(*m_market, "/qel_mac/KTH/AppCast/uat/appcast.json");
        request.setHeader("Accept-Language", accepted);
        const auto reply = HttpClient::perform(request);
        ASSERT_EQ(reply.status, 200);
        const auto config = nlohmann::json::parse(std::string(reply.body.begin(), reply.body.end()));
        const auto& notices = config["data"]["PublicNotice"];
        // The exact count also keeps the loop below from passing over an empty list.
        ASSERT_EQ(notices.size(), 2u);
        for (const auto& notice : notices) {
            const std::string title = notice["title"].get<std::string>();
            // The English titles are plain ASCII; the Chinese ones are not.
            const bool ascii =
                std::all_of(title.begin(), title.end(), [](char c) { return (c & 0x80) == 0; });
            // Checked in both directions: an English title may have no byte above 0x7F, a Chinese
            // one must have at least one. The std::string makes this a comparison of texts and not
            // of pointers.
            EXPECT_EQ(ascii, std::string(accepted) == "en") << title;
        }
    }
}

TEST_F(BrokerDeskTest, TheApiServesTheConfigurationDocumentsNamingTheServer) {
    const auto trade = get("/qel_mac/KQLM/AppCast/uat/appcast.json");
    ASSERT_EQ(trade.status, 200);
    const auto document = nlohmann::json::parse(std::string(trade.body.begin(), trade.body.end()));
    EXPECT_EQ(document["m_result"], 1);
    EXPECT_EQ(document["data"]["Env"], 1);
    ASSERT_EQ(document["data"]["CMS_Servers"].size(), 1u);
    EXPECT_EQ(document["data"]["CMS_Servers"][0]["ServerIP"], "127.0.0.1");
    EXPECT_EQ(document["data"]["CMS_Servers"][0]["ServerPort"], m_desk->port());

    const auto app = get("/qel_mac/KTH/AppCast/uat/appcast.json");
    ASSERT_EQ(app.status, 200);
    const auto config = nlohmann::json::parse(std::string(app.body.begin(), app.body.end()));
    EXPECT_EQ(config["data"]["SupportBroker"][0]["org"], "KQLM");
    EXPECT_EQ(config["data"]["SupportBroker"][0]["centerCode"], "KQL001");
    EXPECT_EQ(config["data"]["SupportBroker"][0]["cn_name"], "本地演示券商");
    // The same broker as the token broker JWX: supported too, on the same trade server.
    const size_t demoOrgs = m_desk->settings().ipoOrgs.size();
    // Two brokers checked by name come first, then one entry for each demo organisation in the
    // order of the settings. Organisation i therefore stands at index 2 + i, and three of them
    // would make five entries.
    ASSERT_EQ(config["data"]["SupportBroker"].size(), 2u + demoOrgs);
    EXPECT_EQ(config["data"]["SupportBroker"][1]["org"], "JWX");
    EXPECT_EQ(config["data"]["SupportBroker"][1]["centerCode"], "KQT007");
    // The demo organisations of the IPO apply forms follow, each asking for its own form.
    for (size_t i = 0; i < demoOrgs; ++i) {
        const std::string org = m_desk->settings().ipoOrgs[i].org;
        EXPECT_EQ(config["data"]["SupportBroker"][2 + i]["org"], org);
        const auto own = get("/qel_mac/" + org + "/AppCast/uat/appcast.json");
        ASSERT_EQ(own.status, 200) << org;
        const auto ownDocument = nlohmann::json::parse(std::string(own.body.begin(), own.body.end()));
        // The server lists are compared whole, so address, port and number of entries must all
        // match the main document's.
        EXPECT_EQ(ownDocument["data"]["CMS_Servers"], document["data"]["CMS_Servers"]) << org;
        EXPECT_EQ(ownDocument["data"]["EIPOInfo"]["IPOApplyViewType"], 1) << org;
    }
    EXPECT_EQ(document["data"]["EIPOInfo"]["IPOApplyViewType"], 0);
    const auto token = get("/qel_mac/JWX/AppCast/uat/appcast.json");
    ASSERT_EQ(token.status, 200);
    const auto tokenDocument = nlohmann::json::parse(std::string(token.body.begin(), token.body.end()));
    EXPECT_EQ(tokenDocument["data"]["CMS_Servers"], document["data"]["CMS_Servers"]);
    // Another environment's document is not there.
    EXPECT_EQ(get("/qel_mac/KQLM/AppCast/prod/appcast.json").status, 404);

    const auto ready = m_market->readyText();
    EXPECT_NE(ready.find("KQ_LOCALMARKET_BROKER_PORT=" + std::to_string(m_desk->port())), std::string::npos);
    EXPECT_NE(ready.find("KQ_LOCALMARKET_BROKER_MODULUS=" + m_desk->modulusHex()), std::string::npos);
    // The key file may be read and written by its owner and by nobody else. The mask keeps the
    // nine permission bits, so special mode bits do not disturb the comparison.
    EXPECT_EQ(std::filesystem::status(m_dir / "broker" / BrokerDesk::kKeyFileName).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A relay before the broker (a fault proxy) is what the terminal is told to reach; the broker itself still
// listens on its own port, which the ready text names for the relay.
TEST_F(BrokerDeskTest, TheConfigurationNamesARelaysAdvertisedPort) {
    // The settings file exists by now, as SetUp() has already started a market on this folder. One
    // value in it is replaced and the rest stays, so the second start differs in the advertised
    // port alone.
    const auto ini = m_dir / "localmarket.ini";
    std::string text = test::readFile(ini);
    const auto at = text.find("advertisedPort=0");
    ASSERT_NE(at, std::string::npos) << "the settings file names no advertised port";
    text.replace(at, std::string_view("advertisedPort=0").size(), "advertisedPort=40123");
    // The stream is a temporary that ends with the statement, which flushes and closes the file
    // before restart() reads it.
    std::ofstream(ini, std::ios::trunc) << text;
    restart();
    const auto trade = get("/qel_mac/KQLM/AppCast/uat/appcast.json");
    ASSERT_EQ(trade.status, 200);
    const auto document = nlohmann::json::parse(std::string(trade.body.begin(), trade.body.end()));
    EXPECT_EQ(document["data"]["CMS_Servers"][0]["ServerPort"], 40123);
    EXPECT_NE(m_desk->port(), 40123);
    EXPECT_NE(m_market->readyText().find("KQ_LOCALMARKET_BROKER_PORT=" + std::to_string(m_desk->port())),
              std::string::npos);
}

// A trade account bound to the passport user brings the packages with their expiry written as the terminal
// reads it in the language it asks in: the year first in simplified Chinese, the day first otherwise.
TEST_F(BrokerDeskTest, ABindingWritesThePackagesExpiryInTheAskedLanguage) {
    // The date is one integer in the form yyyymmdd. Dividing by 10000 leaves the year, dividing by
    // 100 and taking the remainder by 100 gives the month, and the remainder by 100 the day. The
    // expected texts pad these to fixed widths, so month 3 is written 03.
    const int32_t date = AccountDesk::expiryDate();
    const struct {
        const char* lang;
        std::string expiry;
    } cases[] = {
        {"chs", fmt::format("{:04}-{:02}-{:02} 23:59:59", date / 10000, date / 100 % 100, date % 100)},
        {"cht", fmt::format("{:02}-{:02}-{:04} 23:59:59", date % 100, date / 100 % 100, date / 10000)},
        {"en", fmt::format("{:02}-{:02}-{:04} 23:59:59", date % 100, date / 100 % 100, date / 10000)},
    };
    // The same account is bound in every pass, so binding it again must succeed too and bring the
    // packages anew.
    for (const auto& c : cases) {
        auto request = test::localMarketRequest(*m_market, BrokerDesk::kBindPath);
        request.method = HttpClient::Method::Post;
        request.query = {{"lang", c.lang}};
        const std::string org = m_desk->settings().org;
        request.setJsonBody(
            nlohmann::json{{"org", org}, {"tradeNumber", org + ".80000001"}, {"operate", 1}}.dump());
        const auto reply = HttpClient::perform(request);
        ASSERT_EQ(reply.status, 200) << c.lang;
        const auto document = nlohmann::json::parse(std::string(reply.body.begin(), reply.body.end()));
        ASSERT_EQ(document["result"], 1) << document.dump();
        // Without the count, an answer with no packages would pass the loop below unnoticed.
        ASSERT_EQ(document["data"]["pkg"].size(), std::size(AccountDesk::kPackages));
        for (const auto& package : document["data"]["pkg"]) {
            EXPECT_EQ(package["date"], c.expiry) << c.lang;
        }
    }
}

TEST_F(BrokerDeskTest, TheApiControlCallsSwitchFaultsAndKickOff) {
    auto client = loggedIn();
    EXPECT_EQ(get(std::string(BrokerDesk::kFaultPath) + "?set=thunder").status, 200);
    // The fault names one request, cash. The today_order call after it must still be answered,
    // which shows that the link and the session work and that the missing cash reply comes from
    // the fault.
    EXPECT_EQ(get(std::string(BrokerDesk::kFaultPath) + "?set=silence:cash:-1").status, 200);
    ASSERT_TRUE(client->call("today_order", client->accountChildren()));
    // A short timeout, because no reply is the expected result and the default would be waited out
    // in full.
    EXPECT_FALSE(client->call("cash", client->accountChildren(), 500ms));
    get(std::string(BrokerDesk::kFaultPath) + "?clear=1");
    // The same link and session answer again once the faults are cleared. A late answer to the
    // silenced request would carry the older msgnum and could not be mistaken for this one.
    EXPECT_TRUE(client->call("cash", client->accountChildren()));
    get(std::string(BrokerDesk::kKickOffPath));
    // Kicking off has two effects, checked in the order the terminal meets them: first the notice
    // arrives as a push, then the broker closes the link.
    EXPECT_TRUE(client->waitForPushes([](const auto& p) { return countRoot(p, "kickoff") == 1; }, 30s));
    EXPECT_TRUE(client->wire().waitClosed());
}

TEST_F(BrokerDeskTest, EveryLoginRouteLeadsToALogin) {
    const std::string otp = m_desk->settings().otpCode;
    // The old password is a parameter because an account that has yet to set its trade password
    // sends an empty one. The new password is the same for every account that goes through here.
    const auto change = [](BrokerClient& client, const std::string& account, const std::string& old) {
        return client.call("change_password", "<user_id>" + account + "</user_id><password>" + old +
                                                  "</password><new_password>999999</new_password><ae></ae>"
                                                  "<extra reset_type=\"\"/>");
    };
    {
        auto client = BrokerClient::open(*m_desk);
        // Both logins go over one link: a refused password neither closes the connection nor
        // blocks the account for the next try.
        EXPECT_EQ(client->login("80000001", "wrong")->childText("result"), "-1");
        EXPECT_EQ(client->login("80000001", "888888")->childText("result"), "1");
    }
    {
        SCOPED_TRACE("two-factor code");
        auto client = BrokerClient::open(*m_desk);
        EXPECT_EQ(client->login("80000002", "888888")->childText("result"), "VARO_110_00004");
        // A refused code keeps the two-factor panel open for another try.
        EXPECT_EQ(client->login("80000002", "888888", "<extra opt_code=\"1\"/>")->childText("result"),
                  "VARO_110_00005");
        // The code travels in a full login with account and password, not in a request of its own.
        EXPECT_EQ(client->login("80000002", "888888", "<extra opt_code=\"" + otp + "\"/>")->childText("result"), "1");
    }
    {
        SCOPED_TRACE("two-factor code sent");
        auto client = BrokerClient::open(*m_desk);
        const auto first = client->login("80000003", "888888");
        EXPECT_EQ(first->childText("result"), "VARO_110_00009");
        ASSERT_TRUE(first->child("device_2fa"));
        EXPECT_EQ(first->child("device_2fa")->children.size(), 2u);
        // The code has to be requested before it can be used: this reply gives a serial number,
        // and the next login sends it back together with the code.
        const auto sent = client->call("verifycode", "<user_id>80000003</user_id><password>888888</password>"
                                                     "<extra device_code=\"\" device_name=\"MAC\" areaCode=\"\" "
                                                     "phoneNumber=\"\" verify_type=\"\" verifycode_adderss=\"\" "
                                                     "send_way=\"S\"/>");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->childText("result"), "1");
        const std::string serial = sent->childText("sms_serialno");
        EXPECT_FALSE(serial.empty());
        const auto done = client->login("80000003", "888888",
                                        "<extra opt_code=\"" + otp + "\" sms_serialno=\"" + serial +
                                            "\" send_way=\"S\" verifycode_adderss=\"\"/>");
        EXPECT_EQ(done->childText("result"), "1");
    }
    {
        SCOPED_TRACE("security token");
        auto client = BrokerClient::open(*m_desk);
        EXPECT_EQ(client->login("80000007", "888888")->childText("result"), "VARO_110_00006");
        // Held still, so that the token's step cannot turn between reading it and sending it.
        const auto frozen = m_desk->now();
        // The lambda copies `frozen`, since the desk keeps the clock after this block has ended.
        // Nothing sets the clock back, so the password routes below run at the same fixed time.
        m_desk->setClock([frozen] { return frozen; });
        const std::string token = m_desk->tokenCodeAt(frozen);
        EXPECT_EQ(
            client->login("80000007", "888888", "<extra opt_code=\"" + token + "\"/>")->childText("result"),
            "1");
    }
    // The login's password after the step: the changed one where login and trade share one password, the
    // first one where the step set a trade password of its own.
    struct PasswordRoute {
        // `code` is the result that the first login must give, and `old` is what the change sends
        // as the current password, empty for the account without a trade password.
        const char* account;
        const char* code;
        const char* old;
        const char* login;
    };
    for (const auto& route : {PasswordRoute{"80000004", "VARO_000_00001", "888888", "999999"},
                              PasswordRoute{"80000005", "VARO_000_00007", "", "888888"},
                              PasswordRoute{"80000006", "2", "888888", "999999"}}) {
        SCOPED_TRACE(route.account);
        auto client = BrokerClient::open(*m_desk);
        const auto first = client->login(route.account, "888888");
        EXPECT_EQ(first->childText("result"), route.code);
        if (std::string(route.code) == "2") {
            EXPECT_FALSE(first->childText("pwd_expiry_date").empty());
        }
        // Nothing but the password step is open before it, unless the password only expires soon: that
        // login holds, as the terminal goes on over it when the user keeps the password for now.
        const bool expiring = std::string(route.code) == "2";
        EXPECT_EQ(client->call("cash", client->accountChildren())->childText("result"), expiring ? "1" : "0");
        EXPECT_EQ(change(*client, route.account, route.old)->childText("result"), "1");
        // The client needs this login as well as the broker: it stores the password that
        // accountChildren() sends, so the cash call after it goes out with the one now in force.
        EXPECT_EQ(client->login(route.account, route.login)->childText("result"), "1");
        EXPECT_EQ(client->call("cash", client->accountChildren())->childText("result"), "1");
    }
}

// An account that sets its trade password at the password step keeps its login password: the login and what
// the terminal sends on with it (the password typed at the login) still hold, and the trade-password prompt
// takes the new trade password alone.
TEST_F(BrokerDeskTest, ASetTradePasswordStandsApartFromTheLoginPassword) {
    auto client = BrokerClient::open(*m_desk);
    ASSERT_EQ(client->login("80000005", "888888")->childText("result"), "VARO_000_00007");
    const auto set = client->call("change_password",
                                  "<user_id>80000005</user_id><password></password>"
                                  "<new_password>135790</new_password><ae></ae>"
                                  "<extra reset_type=\"\"/>");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->childText("result"), "1");
    // Sends a password of the caller's choice, where accountChildren() would send the stored one.
    const auto prompt = [&](const std::string& password) {
        return client
            ->call("query_ex", "<password>" + password +
                                   "</password><ae></ae><user_id>80000005</user_id>"
                                   "<type>get_encrpt_channel</type>")
            ->childText("result");
    };
    EXPECT_EQ(prompt("135790"), "1");
    EXPECT_EQ(prompt("888888"), "0");

    auto again = BrokerClient::open(*m_desk);
    // If the trade password opened the account, setting it would have replaced the login password
    // too.
    EXPECT_EQ(again->login("80000005", "135790")->childText("result"), "-1");
    ASSERT_EQ(again->login("80000005", "888888")->childText("result"), "1");
    // A money move with the password of the login, as the terminal sends it, is taken past the password.
    for (const char* move : {"cash_out", "bank_transfer"}) {
        // These requests name no amount and no bank, so another refusal may follow. What counts is
        // its reason: a message other than the wrong-password one shows that the password check
        // was passed.
        const auto reply = again->call(move, again->accountChildren());
        ASSERT_TRUE(reply) << move;
        EXPECT_NE(reply->childText("err_msg"), "交易密码错误") << move;
    }
    // The counter-check: a password that is neither the login's nor the trade one does bring this
    // message, which gives its absence above a meaning.
    EXPECT_EQ(again->call("cash_out", "<password>123456</password><ae></ae><user_id>80000005</user_id>")
                  ->childText("err_msg"),
              "交易密码错误");
}

TEST_F(BrokerDeskTest, ALimitBuyAboveTheMarketFillsAndEachFillIsPushed) {
    auto client = loggedIn();
    const Pick pick = hongKongSecurity(0);
    const int64_t quantity = 30 * pick.lot;
    // Five percent above the last price, cut to a multiple of 10 so that it fits three decimals.
    // For example 51230 * 105 / 100 is 53791, which becomes 53790, or 5.379.
    const int64_t limit = pick.last * 105 / 100 / 10 * 10;
    const auto cashBefore = client->call("cash", client->accountChildren());
    ASSERT_TRUE(cashBefore);
    // Read before the order, so that the cost can be checked as a difference without assuming a
    // starting balance.
    const std::string balanceBefore = rowWith(*cashBefore, "ccy_code", "HKD")->attribute("balance").value();

    const auto placed = client->placeOrder("HKG", pick.code, "1", BrokerMoney::format(limit), quantity);
    ASSERT_TRUE(placed);
    ASSERT_EQ(placed->childText("result"), "1") << placed->childText("err_msg");
    // Status 3 goes with the complete fill. A part fill pushes the order as well, with another
    // status, so this wait lasts until the whole quantity is done.
    const auto filled = [](const std::vector<TradeXmlElement>& pushes) {
        return std::any_of(pushes.begin(), pushes.end(), [](const TradeXmlElement& d) {
            return d.name == "today_order_notify" && d.childText("order_status") == "3";
        });
    };
    ASSERT_TRUE(client->waitForPushes(filled, kFillWait));
    // The pushes that follow the last fill arrive right behind it.
    client->waitForPushes([](const auto& p) { return p.back().name == "cash_notify"; }, 30s);

    // `lastOrder` below points into this live list. The push checks therefore all come before the
    // next call(), which could add pushes and move the elements.
    auto& pushes = client->pushes();
    const size_t fills = countRoot(pushes, "today_trade_notify");
    ASSERT_GE(fills, 1u);
    // One of each per fill, besides the order's own acceptance (order, holdings, cash).
    EXPECT_EQ(countRoot(pushes, "today_order_notify"), fills + 1);
    EXPECT_EQ(countRoot(pushes, "holding_stock_response"), fills + 1);
    EXPECT_EQ(countRoot(pushes, "cash_notify"), fills + 1);
    // A limit above the market buys at the price the market trades at, below the limit: the market does
    // not move by a twentieth meanwhile.
    int64_t filledQuantity = 0;
    int64_t paid = 0;
    for (const auto& push : pushes) {
        if (push.name != "today_trade_notify") continue;
        const int64_t shares = std::stoll(push.childText("filled_qty"));
        const auto price = BrokerMoney::parse(push.childText("filled_price"));
        ASSERT_TRUE(price) << push.childText("filled_price");
        EXPECT_LT(*price, limit);
        filledQuantity += shares;
        // Summed fill by fill, because the market may trade at another price each time.
        paid += *price * shares;
    }
    EXPECT_EQ(filledQuantity, quantity);
    const auto& lastOrder = *std::find_if(pushes.rbegin(), pushes.rend(),
                                          [](const auto& d) { return d.name == "today_order_notify"; });
    EXPECT_EQ(lastOrder.childText("filled_qty"), std::to_string(quantity));
    EXPECT_EQ(lastOrder.childText("order_status_name"), "已成交");

    const auto holdings = client->call("holding_stock", client->accountChildren());
    const auto* row = rowWith(*holdings, "stock_code", pick.code);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->attribute("qty"), std::to_string(quantity));
    EXPECT_EQ(row->attribute("ccy"), "HKD");
    const auto cashAfter = client->call("cash", client->accountChildren());
    const std::string balanceAfter = rowWith(*cashAfter, "ccy_code", "HKD")->attribute("balance").value();
    // The balance falls by exactly price times shares over all fills, so no fee is taken from it.
    // Together with the frozen amount of zero below, this shows that what the limit held beyond
    // the real cost is released.
    EXPECT_EQ(*BrokerMoney::parse(balanceBefore) - *BrokerMoney::parse(balanceAfter), paid);
    EXPECT_EQ(rowWith(*cashAfter, "ccy_code", "HKD")->attribute("frozen_bal"), "0.00");

    const auto trades = client->call("today_trade", client->accountChildren());
    EXPECT_EQ(trades->child("records")->children.size(), fills);
    const auto orders = client->call("today_order", client->accountChildren());
    ASSERT_EQ(orders->child("records")->children.size(), 1u);
    const std::string orderId = orders->child("records")->children[0].attribute("order_id").value();
    // Narrowed to one order by `oredr_id`, which is how the request spells it. The account has a
    // single order, so the count equals the unfiltered one. The query after it, with an id that
    // fits no order, has to come back empty and so shows that the filter is applied.
    const auto oneOrder = client->call("today_trade", client->accountChildren() + "<extra oredr_id=\"" + orderId +
                                                          "\" market_code=\"HKG\"/>");
    EXPECT_EQ(oneOrder->child("records")->children.size(), fills);
    const auto none = client->call("today_trade", client->accountChildren() + "<extra oredr_id=\"1\" market_code=\"\"/>");
    EXPECT_TRUE(none->child("records")->children.empty());
    const auto [today, now] = BrokerBook::chinaNow();
    // Today stands at both ends, so the range must include its end date.
    const std::string range = "<begin_date>" + today + "</begin_date><end_date>" + today + "</end_date>";
    EXPECT_EQ(client->call("history_order", client->accountChildren() + range)->child("records")->children.size(), 1u);
    EXPECT_EQ(client->call("history_trade", client->accountChildren() + range + "<extra oredr_id=\"" + orderId +
                                                "\" entrust_day=\"\" market_code=\"HKG\"/>")
                  ->child("records")->children.size(),
              fills);
    // A range long past has to be empty, which shows that the dates are applied and that the
    // matches above do not come from an unfiltered list.
    const std::string past = "<begin_date>2001/01/01</begin_date><end_date>2001/01/31</end_date>";
    EXPECT_TRUE(client->call("history_order", client->accountChildren() + past)->child("records")->children.empty());
}

// Orders without a price: a market order fills in full at the last price as it is placed; an auction order
// waits for the next trade and fills at its price, the cash it held at the last price released.
TEST_F(BrokerDeskTest, MarketAndAuctionOrdersGoWithoutAPrice) {
    auto client = loggedIn();
    // Reads the balance and the frozen amount from one reply, so that the two belong to the same
    // moment even if the market fills an order between two calls.
    const auto hkd = [&] {
        const auto cash = client->call("cash", client->accountChildren());
        const auto* row = rowWith(*cash, "ccy_code", "HKD");
        return std::pair{*BrokerMoney::parse(row->attribute("balance").value()),
                         *BrokerMoney::parse(row->attribute("frozen_bal").value())};
    };
    // With a lot capped at 5000, the starting million covers this order and the auction order
    // after it.
    const Pick market = hongKongSecurity(0, 5000'0000);
    // An estimate for this trade type takes an empty price and must still name a trade value above
    // zero, which is checked further down.
    const auto fee =
        client->call("order_reference", client->accountChildren() + "<stock_code>" + market.code +
                                            "</stock_code><market_code>HKG</market_code><order_price>"
                                            "</order_price><order_qty>" +
                                            std::to_string(market.lot) +
                                            "</order_qty><order_side>1</order_side><trade_type>6"
                                            "</trade_type>");
    ASSERT_EQ(fee->childText("result"), "1") << fee->childText("err_msg");
    const auto placed = client->placeOrder("HKG", market.code, "1", "--", market.lot, "6");
    ASSERT_EQ(placed->childText("result"), "1") << placed->childText("err_msg");
    const auto orders = client->call("today_order", client->accountChildren());
    // The account has no other order yet, so the first row is this one. No push is waited for: the
    // order has to be filled by the time its placing is answered.
    const auto& filled = orders->child("records")->children.at(0);
    EXPECT_EQ(filled.attribute("order_status"), "3");
    EXPECT_EQ(filled.attribute("trade_type"), "6");
    const int64_t price = *BrokerMoney::parse(filled.attribute("filled_price").value());
    EXPECT_GT(price, 0);
    EXPECT_GT(*BrokerMoney::parse(fee->childText("trade_value")), 0);
    const auto [balance, frozen] = hkd();
    // At a price of 123400 and a lot of 200 the cost is 24680000, so 10000000000 becomes
    // 9975320000, that is 997532 left of a million. Nothing stays frozen, as no part of the order
    // waits.
    EXPECT_EQ(balance, 1000000'0000 - price * market.lot);
    EXPECT_EQ(frozen, 0);

    const Pick auction = hongKongSecurity(1, 5000'0000);
    ASSERT_EQ(client->placeOrder("HKG", auction.code, "1", "--", auction.lot, "3")->childText("result"), "1");
    // The market may trade the security before the cash is read: the cash is held while the order, read after
    // it, still waits (an order that waited then waited before).
    const int64_t frozenWhileWaiting = hkd().second;
    const auto waitingOrders = client->call("today_order", client->accountChildren());
    const auto& rows = waitingOrders->child("records")->children;
    // The list also holds the market order placed earlier, so the row is looked up by its trade
    // type.
    const auto auctionRow = std::find_if(rows.begin(), rows.end(), [](const TradeXmlElement& row) {
        return row.attribute("trade_type") == "3";
    });
    ASSERT_NE(auctionRow, rows.end());
    if (auctionRow->attribute("order_status") != "3") {
        EXPECT_GT(frozenWhileWaiting, 0);
    }
    // The trade type must be tested along with the status, because the filled market order's own
    // push may already be in the list.
    const auto traded = [](const std::vector<TradeXmlElement>& pushes) {
        return std::any_of(pushes.begin(), pushes.end(), [](const TradeXmlElement& d) {
            return d.name == "today_order_notify" && d.childText("trade_type") == "3" &&
                   d.childText("order_status") == "3";
        });
    };
    ASSERT_TRUE(client->waitForPushes(traded, kFillWait));
    // The fill, holdings and cash follow the order's push.
    client->waitForPushes([](const auto& p) { return p.back().name == "cash_notify"; }, 30s);
    int64_t paid = 0;
    for (const auto& push : client->pushes()) {
        // Trades of the market order are left out: `balance` was read after that order had been
        // paid, so the difference below covers the auction order alone.
        if (push.name != "today_trade_notify" || push.childText("trade_type") != "3") continue;
        paid +=
            *BrokerMoney::parse(push.childText("filled_price")) * std::stoll(push.childText("filled_qty"));
    }
    const auto [after, held] = hkd();
    EXPECT_EQ(held, 0);
    EXPECT_EQ(balance - after, paid);
}

TEST_F(BrokerDeskTest, QueriesAnswerFromTheBook) {
    auto client = loggedIn();
    const auto holdings = client->call("holding_stock", client->accountChildren());
    // The demo account starts with five positions and no sell order waiting, which is why the
    // sellable quantity equals the held one.
    ASSERT_EQ(holdings->child("records")->children.size(), 5u);
    const auto& held = holdings->child("records")->children[0];
    EXPECT_EQ(held.attribute("market_code"), "HKG");
    EXPECT_FALSE(held.attribute("stock_namegb").value_or("").empty());
    EXPECT_EQ(held.attribute("qty_sellable"), held.attribute("qty"));

    const Pick pick = hongKongSecurity(0);
    const std::string price = BrokerMoney::format(pick.last);
    const auto most = client->call("max_buy", "<ae></ae><ccy_code>HKD</ccy_code><market_code>HKG</market_code>"
                                              "<stock_code>" + pick.code + "</stock_code><avail_bal></avail_bal>"
                                              "<price>" + price + "</price><trade_type>2</trade_type>"
                                              "<user_id>80000001</user_id><extra entrustAmount=\"\"/>");
    // Whole lots only: the cash is divided by the price of one lot and rounded down. With a price
    // of 51230 and a lot of 500, one lot costs 25615000, 390 of them fit into 10000000000, and the
    // answer is 195000 shares.
    EXPECT_EQ(most->childText("max_buy"), std::to_string(1000000'0000 / (pick.last * pick.lot) * pick.lot));
    // The picked security is not among the holdings, so there is nothing to sell.
    EXPECT_EQ(most->childText("saleEnableAmount"), "0");
    const auto fee = client->call("order_reference", client->accountChildren() +
                                                         "<stock_code>" + pick.code + "</stock_code><market_code>HKG"
                                                         "</market_code><order_price>" + price +
                                                         "</order_price><order_qty>" + std::to_string(pick.lot) +
                                                         "</order_qty><order_side>1</order_side>");
    EXPECT_EQ(fee->childText("result"), "1");
    // The trade value is price times quantity alone, with no fee in it.
    EXPECT_EQ(fee->childText("trade_value"), BrokerMoney::format(pick.last * pick.lot));
    EXPECT_EQ(fee->childText("ccy_code"), "HKD");

    const auto currencies = client->call("currency", client->accountChildren());
    ASSERT_EQ(currencies->child("records")->children.size(), 3u);
    EXPECT_EQ(rowWith(*currencies, "ccy_code", "USD")->attribute("balance"), "200000.00");
    const auto rates = client->call("query_dd", client->accountChildren());
    ASSERT_TRUE(rates->child("exrate"));
    EXPECT_EQ(rates->child("exrate")->children.size(), 3u);
    const auto cash = client->call("cash", client->accountChildren());
    EXPECT_EQ(cash->childText("currency_qty"), "3");
    // The base currency leads, whose figures the account column shows first.
    EXPECT_EQ(cash->child("records")->children.at(0).attribute("ccy_code"), "HKD");
    EXPECT_EQ(rowWith(*cash, "ccy_code", "CNY")->attribute("avail_bal"), "500000.00");
    // A request without the session's token is refused.
    const auto stranger = client->call("cash", client->accountChildren() + "<session>forged</session>");
    EXPECT_EQ(stranger->childText("result"), "0");
}

// The lists write a Hong Kong order's prices with the three decimals the terminal shows its prices in, so
// that its price reads like its stop-loss price beside it ("5.130" and "5.110", never "5.13" and "5.110").
// The order's push carries its stop price as its row does.
TEST_F(BrokerDeskTest, HongKongOrderRowsAndPushesWritePricesWithThreeDecimals) {
    auto client = loggedIn();
    const Pick pick = hongKongSecurity(0);
    // Far below the market, on the grid of every band: the orders wait.
    const int64_t low = pick.last / 2 / 1000 * 1000;
    ASSERT_GT(low, 0);
    const std::string price = BrokerMoney::format(low);
    const std::string stop = BrokerMoney::format(low + 1000);
    ASSERT_EQ(client->placeOrder("HKG", pick.code, "1", price, pick.lot)->childText("result"), "1");
    // Written out through call(), because this order needs a trigger in `option_price`, a field
    // that placeOrder() sends empty.
    const auto stopLoss = client->call(
        "place_order",
        client->accountChildren() + "<stock_code>" + pick.code +
            "</stock_code><market_code>HKG</market_code><order_price>" + price + "</order_price><order_qty>" +
            std::to_string(pick.lot) +
            "</order_qty><order_side>1</order_side><trade_type>4</trade_type><ccy_code></ccy_code>"
            "<extra option_price=\"" +
            stop + "\" trade_conditon=\"\" bcan=\"\"/>");
    ASSERT_EQ(stopLoss->childText("result"), "1") << stopLoss->childText("msg");
    // Counts the characters behind the point: in "5.130" the point is at 1 and the length is 5, so
    // 5 - 1 - 1 = 3. A text without a point fails.
    const auto threeDecimals = [](const std::string& text) {
        const auto point = text.find('.');
        return point != std::string::npos && text.size() - point - 1 == 3;
    };
    const auto orders = client->call("today_order", client->accountChildren());
    ASSERT_EQ(orders->child("records")->children.size(), 2u);
    bool sawStop = false;
    for (const auto& row : orders->child("records")->children) {
        const std::string written = row.attribute("order_price").value_or("");
        EXPECT_TRUE(threeDecimals(written)) << written;
        // The value is checked besides the form: added zeros may not change the price, and a text
        // that does not parse fails here too.
        EXPECT_EQ(BrokerMoney::parse(written), low);
        const std::string stopWritten = row.attribute("stop_price").value_or("");
        // A trade of the market may trigger the stop-loss order meanwhile: a limit order from then on, it
        // keeps its trigger.
        if (!stopWritten.empty()) {
            EXPECT_TRUE(threeDecimals(stopWritten)) << stopWritten;
            EXPECT_EQ(BrokerMoney::parse(stopWritten), low + 1000);
            sawStop = true;
        }
    }
    // The plain limit order has no stop price and is skipped in the loop, so without this flag the
    // test would pass even if no row carried one.
    EXPECT_TRUE(sawStop);
    const std::string stopId = stopLoss->childText("order_id");
    ASSERT_FALSE(stopId.empty());
    const auto isStopPush = [&stopId](const TradeXmlElement& d) {
        return d.name == "today_order_notify" && d.childText("order_id") == stopId;
    };
    ASSERT_TRUE(client->waitForPushes(
        [&](const auto& pushes) { return std::any_of(pushes.begin(), pushes.end(), isStopPush); }, 10s));
    // Every kept push of the order is checked and not just the first, since the trigger must stay
    // in it when the order changes state.
    for (const auto& push : client->pushes()) {
        if (!isStopPush(push)) continue;
        const std::string pushed = push.childText("stop_price");
        EXPECT_TRUE(threeDecimals(pushed)) << pushed;
        EXPECT_EQ(BrokerMoney::parse(pushed), low + 1000);
    }
}

// The login names the terminal's language: its refusals, the user's name and the notice that a later login
// ended the session come in English for a login in English, as before for one in Chinese.
TEST_F(BrokerDeskTest, ALoginIsAnsweredInItsLanguage) {
    const struct {
        const char* language;
        const char* wrongPassword;
        const char* twoFactor;
        const char* userName;
        const char* kickedOff;
        const char* feeRefused;
    } cases[] = {
        {"CHS", "交易账户或密码错误", "请输入双重认证验证码", "演示用户",
         "您的交易账户已在另一处登录，本次连接已断开", "无法估算费用：证券、价格或数量无效"},
        {"ENG", "Wrong trading account or password", "Enter the two-factor code", "Demo User",
         "Your trading account has logged in elsewhere; this connection has ended",
         "Cannot estimate the fees: the security, price or quantity is not valid"},
    };
    const std::string noCode = "<extra opt_code=\"\"/>";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        auto client = BrokerClient::open(*m_desk);
        ASSERT_TRUE(client);
        EXPECT_EQ(client->login("80000001", "wrong", noCode, c.language)->childText("err_msg"),
                  c.wrongPassword);
        EXPECT_EQ(client->login("80000002", "888888", noCode, c.language)->childText("err_msg"), c.twoFactor);
        // The two refused logins before this one used the same link, one of them with another
        // account. The session and its language are those of this accepted login.
        const auto accepted = client->login("80000001", "888888", noCode, c.language);
        ASSERT_EQ(accepted->childText("result"), "1");
        EXPECT_EQ(accepted->childText("user_name"), c.userName);
        // A security the broker does not list has no estimate, refused in the session's language.
        const auto fee = client->call("order_reference", client->accountChildren() +
                                                             "<market_code>HKG</market_code>"
                                                             "<stock_code>99998</stock_code>"
                                                             "<order_price>1.000</order_price>"
                                                             "<order_qty>1000</order_qty>");
        ASSERT_TRUE(fee);
        EXPECT_EQ(fee->childText("result"), "0");
        EXPECT_EQ(fee->childText("err_msg"), c.feeRefused);
        // loggedIn() logs in in Chinese in both passes. In the English pass the notice must
        // therefore follow the language of the session that is ended and not of the one that ends
        // it.
        auto later = loggedIn();
        ASSERT_TRUE(client->waitForPushes([](const auto& p) { return countRoot(p, "kickoff") == 1; }, 30s));
        const auto kick = std::find_if(client->pushes().begin(), client->pushes().end(),
                                       [](const TradeXmlElement& d) { return d.name == "kickoff"; });
        EXPECT_EQ(kick->childText("err_msg"), c.kickedOff);
    }
}

// The bank accounts and the transfer records name the banks in the login's language: the terminal shows the
// "big5" name in traditional Chinese and in English alike, so an English session's is the English name.
TEST_F(BrokerDeskTest, BankNamesComeInTheLoginsLanguage) {
    const struct {
        const char* language;
        const char* big5Name;
        const char* recordName;
        const char* noticeName;  // of the deposit notice's banks, which have no "big5" name
    } cases[] = {
        {"CHS", "港島銀行", "港岛银行", "中国银行(香港)"},
        {"CHT", "港島銀行", "港岛银行", "中国银行(香港)"},
        {"ENG", "Island Bank", "Island Bank", "Bank of China (Hong Kong)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        auto client = BrokerClient::open(*m_desk);
        ASSERT_TRUE(client);
        ASSERT_EQ(
            client->login("80000001", "888888", "<extra opt_code=\"\"/>", c.language)->childText("result"),
            "1");
        const auto banks = client->call("query_bank_account", client->accountChildren());
        ASSERT_TRUE(banks);
        const auto* island = rowWith(*banks, "bank_id", "901");
        ASSERT_TRUE(island);
        // Of the three name fields this one depends on the login's language; the two checked after
        // it keep the same text in every pass.
        EXPECT_EQ(island->attribute("bank_namebig5"), c.big5Name);
        EXPECT_EQ(island->attribute("bank_name"), "Island Bank");
        EXPECT_EQ(island->attribute("bank_namegb"), "港岛银行");
        // Makes a transfer, so that there is a record to list. The bank account number is taken
        // from the list just read.
        const auto moved =
            client->call("bank_transfer", client->accountChildren() + "<bank_id>901</bank_id><bank_user_id>" +
                                              island->attribute("bank_user_id").value_or("") +
                                              "</bank_user_id><ccy_code>HKD</ccy_code><amount>100.00</amount>"
                                              "<transfer_type>2</transfer_type><bank_type>2</bank_type>");
        ASSERT_TRUE(moved);
        ASSERT_EQ(moved->childText("result"), "1") << moved->childText("err_msg");
        // Empty dates set no limits, and the transfer made a moment ago has to be in the answer.
        const auto records =
            client->call("query_his_transfer",
                         client->accountChildren() + "<begin_date></begin_date><end_date></end_date>");
        ASSERT_TRUE(records);
        // Each pass leaves a transfer with the same bank on the same account, so from the second
        // pass on the row found may stem from a session in another language. The name must be in
        // the reader's language either way.
        const auto* row = rowWith(*records, "bank_id", "901");
        ASSERT_TRUE(row);
        EXPECT_EQ(row->attribute("bank_name"), c.recordName);
        // The same request with a type in `extra` is answered with another list, the banks of the
        // deposit notice.
        const auto notice =
            client->call("query_bank_account", client->accountChildren() + "<extra type=\"Deposit\"/>");
        ASSERT_TRUE(notice);
        const auto* paying = rowWith(*notice, "bank_id", "012");
        ASSERT_TRUE(paying);
        EXPECT_EQ(paying->attribute("bank_name"), c.noticeName);
        EXPECT_EQ(paying->attribute("bank_namegb"), "中国银行(香港)");
    }
}

TEST_F(BrokerDeskTest, OrdersThatFailTheChecksAreRefusedWithAReason) {
    auto client = loggedIn();
    const Pick pick = hongKongSecurity(1);
    const std::string price = BrokerMoney::format(pick.last);
    struct Case {
        const char* side;
        int64_t quantity;
        const char* reason;
    };
    // One lot more than the cash can pay. With a price of 51230 and a lot of 500, 10000000000 /
    // 51230 is 195198, which holds 390 lots, so 391 lots or 195500 shares are ordered at a cost of
    // 10015465000. This price is sent as the limit, so market moves do not change the outcome.
    const int64_t unaffordable = (1000000'0000 / pick.last / pick.lot + 1) * pick.lot;
    // Each case breaks one rule: too little cash, a quantity that is no multiple of the lot, which
    // needs a lot above 1, and a sale of a security the account does not hold.
    for (const auto& entry : {Case{"1", unaffordable, "可用资金不足"}, Case{"1", pick.lot + 1, "整数倍"},
                              Case{"2", pick.lot, "可卖数量不足"}}) {
        SCOPED_TRACE(entry.reason);
        const auto reply = client->placeOrder("HKG", pick.code, entry.side, price, entry.quantity);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->childText("result"), "0");
        EXPECT_NE(reply->childText("err_msg").find(entry.reason), std::string::npos) << reply->childText("err_msg");
    }
    const auto orders = client->call("today_order", client->accountChildren());
    // Refused orders stay in the day's list, marked by their status. The two refusals below come
    // after this count and do not bear on it.
    ASSERT_EQ(orders->child("records")->children.size(), 3u);
    for (const auto& row : orders->child("records")->children) EXPECT_EQ(row.attribute("order_status"), "-1");
    for (const auto& [code, reason] : {std::pair{"99999", "找不到证券"}, std::pair{"00001", "价格无效"}}) {
        // The unknown code goes with a valid price and the known code with an invalid one, so each
        // refusal has one cause. `code` is a char pointer, and the std::string makes the
        // comparison one of text.
        const auto reply = client->placeOrder("HKG", code, "1", code == std::string("00001") ? "-1" : price, pick.lot);
        EXPECT_NE(reply->childText("err_msg").find(reason), std::string::npos) << reply->childText("err_msg");
    }
    // The session still works after five refused orders.
    EXPECT_EQ(client->call("cash", client->accountChildren())->childText("result"), "1");
}

TEST_F(BrokerDeskTest, ACancelOfAPartlyFilledOrderKeepsTheFilledPart) {
    auto client = loggedIn();
    // Cheap enough for a hundred lots, so that it takes many trades to fill.
    const Pick pick = hongKongSecurity(0, 5000'0000);
    const int64_t quantity = 100 * pick.lot;
    // A tenth above the market, so that the price can move while the order fills: 51230 gives
    // 56353, cut to 56350.
    const int64_t limit = pick.last * 110 / 100 / 10 * 10;
    ASSERT_EQ(client->placeOrder("HKG", pick.code, "1", BrokerMoney::format(limit), quantity)->childText("result"), "1");
    const auto partial = [](const std::vector<TradeXmlElement>& pushes) {
        return std::any_of(pushes.begin(), pushes.end(), [](const TradeXmlElement& d) {
            return d.name == "today_order_notify" && d.childText("order_status") == "2";
        });
    };
    ASSERT_TRUE(client->waitForPushes(partial, kFillWait));
    const auto orders = client->call("today_order", client->accountChildren());
    const std::string orderId = orders->child("records")->children.at(0).attribute("order_id").value();
    const auto cancelled = client->call("cancel_order", "<ae></ae><user_id>80000001</user_id><password>888888"
                                                        "</password><order_id>" + orderId +
                                                            "</order_id><stock_code>" + pick.code +
                                                            "</stock_code><market_code>HKG</market_code>");
    ASSERT_TRUE(cancelled);
    ASSERT_EQ(cancelled->childText("result"), "1") << cancelled->childText("err_msg");

    // The market may fill more between the awaited push and the cancel, so the filled quantity is
    // read from the order once it is final and not taken from the push.
    const auto after = client->call("today_order", client->accountChildren());
    const auto& row = after->child("records")->children.at(0);
    EXPECT_EQ(row.attribute("order_status"), "4");
    const int64_t kept = std::stoll(row.attribute("filled_qty").value());
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, quantity);
    const auto holdings = client->call("holding_stock", client->accountChildren());
    EXPECT_EQ(rowWith(*holdings, "stock_code", pick.code)->attribute("qty"), std::to_string(kept));
    const auto cash = client->call("cash", client->accountChildren());
    const auto* hkd = rowWith(*cash, "ccy_code", "HKD");
    EXPECT_EQ(hkd->attribute("frozen_bal"), "0.00");
    // Each fill paid the price the market traded at.
    int64_t paid = 0;
    // Taken from the list, because a push for the latest fill may still be unread on the link.
    const auto fills = client->call("today_trade", client->accountChildren());
    ASSERT_TRUE(fills);
    for (const auto& fill : fills->child("records")->children) {
        paid += std::stoll(fill.attribute("filled_qty").value()) *
                *BrokerMoney::parse(fill.attribute("filled_price").value());
    }
    // With nothing frozen any more, the balance lacks only what the fills cost: the cash held for
    // the cancelled rest is available again.
    EXPECT_EQ(*BrokerMoney::parse(hkd->attribute("balance").value()), 1000000'0000 - paid);
    // A second cancel is refused: the order is final.
    const auto again = client->call("cancel_order", "<ae></ae><user_id>80000001</user_id><password>888888"
                                                    "</password><order_id>" + orderId + "</order_id>");
    EXPECT_EQ(again->childText("result"), "0");
}

TEST_F(BrokerDeskTest, ASecondLoginKicksTheFirstOffAndFindsTheSameBook) {
    auto first = loggedIn();
    const Pick pick = hongKongSecurity(3);
    // Far below the market: it stays queued.
    const int64_t low = std::max<int64_t>(pick.last / 2 / 10 * 10, 10);
    ASSERT_EQ(first->placeOrder("HKG", pick.code, "1", BrokerMoney::format(low), pick.lot)->childText("result"), "1");
    // Turns three replies into one text, so that the book seen by different sessions can be
    // compared as a whole: orders, holdings and cash.
    const auto snapshot = [](BrokerClient& client) {
        std::string text;
        for (const char* root : {"today_order", "holding_stock", "cash"}) {
            auto reply = client.call(root, client.accountChildren());
            if (!reply) return std::string("no reply");
            // The market values (and the margin, half of them) move with the market; the book's own figures
            // do not.
            for (auto& row : reply->child("records")->children) {
                row.attributes.erase(std::remove_if(row.attributes.begin(), row.attributes.end(),
                                                    [](const auto& a) {
                                                        // Leaving out the first letter matches "market" and
                                                        // "Market" alike. This also removes market_code from
                                                        // the rows, so the comparison does not cover it.
                                                        return a.first.find("arket") != std::string::npos ||
                                                               a.first == "margin_value" ||
                                                               a.first == "asset" || a.first == "equity" ||
                                                               a.first == "totalHoldingBalance";
                                                    }),
                                     row.attributes.end());
            }
            // The root's attributes include the msgnum, which differs from call to call and would
            // make equal books look different.
            reply->attributes.clear();
            text += TradeXml::serialize(*reply);
        }
        return text;
    };
    const std::string before = snapshot(*first);

    // The first session is still open here, so this login must end it: the first client gets the
    // notice and then loses its link, while the waiting order stays in the book.
    auto second = loggedIn();
    EXPECT_TRUE(first->waitForPushes([](const auto& p) { return countRoot(p, "kickoff") == 1; }, 30s));
    EXPECT_TRUE(first->wire().waitClosed());
    EXPECT_EQ(snapshot(*second), before);
    // Dropped without a logout; the next session must find the book unchanged after that as well.
    second.reset();

    auto third = loggedIn();
    EXPECT_EQ(snapshot(*third), before);
    const auto logout = third->call("logout", "<user_id>80000001</user_id><password>888888</password>");
    EXPECT_EQ(logout->childText("result"), "1");
    // The link is still open after the logout, but its session is over, so a query on it is
    // refused.
    EXPECT_EQ(third->call("cash", third->accountChildren())->childText("result"), "0");
}

// Lets a test demand Chinese as well as rule it out. The character 中 starts with 0xE4 and counts;
// an accented Latin letter starts with 0xC3 and does not. Continuation bytes lie between 0x80 and
// 0xBF, outside the range, so looking at every byte gives no false match.
bool hasChinese(const std::string& text) {
    // Every CJK ideograph and full-width sign of UTF-8 starts with a lead byte of 0xE3 to 0xEF.
    return std::any_of(text.begin(), text.end(), [](char c) {
        // char may be signed, and 0xE4 would then be negative and fail the range test.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xE3 && byte <= 0xEF;
    });
}

// The broker refuses in the language the session logged in with: orders, changes, cancellations and IPO
// applications alike, in Chinese or wholly in English.
TEST_F(BrokerDeskTest, RefusalsComeInTheSessionsLanguage) {
    const auto& offers = m_desk->funds().offers();
    const auto closed = std::find_if(offers.begin(), offers.end(), [](const auto& offer) {
        return offer.kind == localmarket::BrokerFundsDesk::OfferKind::PastCutOff;
    });
    ASSERT_NE(closed, offers.end());
    const struct {
        const char* language;
        const char* filled;
        const char* wrongPassword;
        const char* noCash;
        const char* closedOffer;
    } cases[] = {
        {"CHS", "订单已成交，不能撤单", "交易密码错误", "可用资金不足", "已过网上认购截止时间"},
        {"ENG", "The order is filled and cannot be cancelled", "Wrong trading password", "Not enough cash",
         "The online applications of this offer have closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        auto client = BrokerClient::open(*m_desk);
        ASSERT_TRUE(client);
        ASSERT_EQ(
            client->login("80000001", "888888", "<extra opt_code=\"\"/>", c.language)->childText("result"),
            "1");
        const bool english = std::string(c.language) == "ENG";
        // Checks result, reason and language together. The last comparison works both ways: a
        // Chinese refusal must contain Chinese, an English one must be free of it, including any
        // text around the expected phrase.
        const auto refusal = [&](const std::optional<TradeXmlElement>& reply, const char* expected) {
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->childText("result"), "0");
            const std::string text = reply->childText("err_msg");
            EXPECT_NE(text.find(expected), std::string::npos) << text;
            EXPECT_EQ(hasChinese(text), !english) << text;
        };
        // A market order fills at once: its cancellation comes too late.
        const Pick pick = hongKongSecurity(english ? 5 : 4, 5000'0000);
        const auto placed = client->placeOrder("HKG", pick.code, "1", "", pick.lot, BrokerBook::kMarketType);
        ASSERT_TRUE(placed);
        ASSERT_EQ(placed->childText("result"), "1") << placed->childText("err_msg");
        refusal(client->call("cancel_order", client->accountChildren() + "<order_id>" +
                                                 placed->childText("order_id") + "</order_id>"),
                c.filled);
        // The order is still filled, yet the answer must name the password: the password is
        // checked before the state of the order.
        refusal(client->call("cancel_order",
                             "<ae></ae><user_id>80000001</user_id><password>wrong</password>"
                             "<order_id>" +
                                 placed->childText("order_id") + "</order_id>"),
                c.wrongPassword);
        // Based on the starting million. The market orders have lowered the cash since, so the
        // quantity is all the more out of reach.
        const int64_t unaffordable = (1000000'0000 / pick.last / pick.lot + 1) * pick.lot;
        refusal(client->placeOrder("HKG", pick.code, "1", BrokerMoney::format(pick.last), unaffordable),
                c.noCash);
        // The quantity is one the offer itself lists, which leaves the passed cut-off as the
        // reason to refuse.
        refusal(client->call("ipo_apply", client->accountChildren() + "<symbol>" + closed->stockCode +
                                              "</symbol><market>HKG</market><order_qty>" +
                                              std::to_string(closed->tiers.front().first) +
                                              "</order_qty><loan_type>0</loan_type>"),
                c.closedOffer);
    }
}

// An IPO application and the cash it holds outlive the broker: after a restart the application is listed,
// still waiting for approval, the cash is still its own, and withdrawing it frees that cash.
TEST_F(BrokerDeskTest, IpoApplicationsAndTheirCashSurviveARestart) {
    const auto& offers = m_desk->funds().offers();
    const auto open = std::find_if(offers.begin(), offers.end(), [](const auto& offer) {
        return offer.kind == localmarket::BrokerFundsDesk::OfferKind::CashOnly;
    });
    ASSERT_NE(open, offers.end());
    // Copied: the offers go with the broker when it stops.
    const std::string code = open->stockCode;
    const auto tiers = open->tiers;
    // The application starts with the second tier and is then changed to the third, so the
    // restarted broker must bring back the changed quantity and not the one first sent.
    const auto [quantity, amount] = tiers.at(1);
    std::string orderId, held;
    {
        // The inner block ends this client's link before the broker stops.
        auto client = loggedIn();
        const auto applied =
            client->call("ipo_apply", client->accountChildren() + "<symbol>" + code +
                                          "</symbol><market>HKG</market><order_qty>" +
                                          std::to_string(quantity) + "</order_qty><loan_type>0</loan_type>");
        ASSERT_TRUE(applied);
        ASSERT_EQ(applied->childText("result"), "1") << applied->childText("err_msg");
        orderId = applied->childText("order_id");
        // A change keeps it waiting for approval, as an application, not an order, waits.
        const auto changed = client->call(
            "ipo_update", client->accountChildren() + "<order_id>" + orderId + "</order_id><order_qty>" +
                              std::to_string(tiers.at(2).first) + "</order_qty>");
        ASSERT_TRUE(changed);
        ASSERT_EQ(changed->childText("result"), "1") << changed->childText("err_msg");
        const auto cash = client->call("cash", client->accountChildren());
        // Read after the change, so it is the cash held for the larger quantity. It is kept as
        // text and compared as it stands with the restarted broker's answer.
        held = rowWith(*cash, "ccy_code", "HKD")->attribute("ipo").value_or("");
        EXPECT_NE(held, "0.00");
    }
    EXPECT_GT(amount, 0);
    restart();

    auto client = loggedIn();
    // Asked twice, because reading the list must not move the application on to another status.
    for (int query = 0; query < 2; ++query) {
        const auto listed = client->call(
            "ipo_query", client->accountChildren() + "<begin_date></begin_date><end_date></end_date>");
        ASSERT_TRUE(listed);
        const auto* row = rowWith(*listed, "order_id", orderId);
        ASSERT_TRUE(row) << "query " << query;
        EXPECT_EQ(row->attribute("status"), "5") << "query " << query;
        EXPECT_EQ(row->attribute("order_qty"), std::to_string(tiers.at(2).first));
    }
    const auto cash = client->call("cash", client->accountChildren());
    const auto* hkd = rowWith(*cash, "ccy_code", "HKD");
    // No order waits on this account, so all of its frozen cash belongs to the application and the
    // two figures are equal.
    EXPECT_EQ(hkd->attribute("ipo"), held);
    EXPECT_EQ(hkd->attribute("frozen_bal"), held);
    const auto withdrawn =
        client->call("ipo_cancel", client->accountChildren() + "<order_id>" + orderId + "</order_id>");
    ASSERT_TRUE(withdrawn);
    ASSERT_EQ(withdrawn->childText("result"), "1") << withdrawn->childText("err_msg");
    const auto after = client->call("cash", client->accountChildren());
    EXPECT_EQ(rowWith(*after, "ccy_code", "HKD")->attribute("frozen_bal"), "0.00");
    EXPECT_EQ(rowWith(*after, "ccy_code", "HKD")->attribute("ipo"), "0.00");
}

// A login's reply names the login before it, also when the broker ran again in between, and in the
// session's language alike.
TEST_F(BrokerDeskTest, TheLastLoginOutlivesARestart) {
    std::string seed, before;
    {
        auto client = BrokerClient::open(*m_desk);
        ASSERT_TRUE(client);
        const auto first = client->login("80000001", "888888", "<extra opt_code=\"\"/>", "CHS");
        ASSERT_TRUE(first && first->childText("result") == "1");
        // No login of this test came before, so this reply names a time that was there from the
        // start, while the next reply names this login. Their difference, asserted below, lets the
        // checks after the restart tell a remembered login from the starting value.
        seed = first->childText("last_login_time");
        const auto second = client->login("80000001", "888888", "<extra opt_code=\"\"/>", "ENG");
        ASSERT_TRUE(second && second->childText("result") == "1");
        before = second->childText("last_login_time");
    }
    ASSERT_NE(before, seed);
    restart();
    for (const char* language : {"ENG", "CHS"}) {
        SCOPED_TRACE(language);
        auto client = BrokerClient::open(*m_desk);
        ASSERT_TRUE(client);
        const auto again = client->login("80000001", "888888", "<extra opt_code=\"\"/>", language);
        ASSERT_TRUE(again && again->childText("result") == "1");
        const std::string last = again->childText("last_login_time");
        EXPECT_NE(last, seed);
        // The first pass sees the second login made before the restart, the second pass sees the
        // first one's. Neither moment is known exactly, so the date must be the same and the time
        // no earlier than `before`.
        EXPECT_EQ(last.substr(0, 10), before.substr(0, 10));
        // Comparing as text needs one layout for both languages with the larger units first, which
        // the equal date part above supports.
        EXPECT_GE(last, before);
    }
}

// The IPO centre and the broker tell every Hong Kong issue alike: the broker offers the centre's issues at
// the prices the centre gives them, charges a lot the centre's entry fee, runs each one on the centre's
// calendar, and offers for application only the ones the centre has open for application.
TEST_F(BrokerDeskTest, TheIpoCentreAndTheBrokerTellEachIssueAlike) {
    const auto home = post(localmarket::IpoDesk::kHomePath, {{"market", "mkt_hk"}});
    std::map<std::string, std::pair<bool, nlohmann::json>> centre;  // open for application, row
    // The centre puts one letter before the code that the broker uses, so E01234 there is 01234
    // here. Dropping it gives both sides the same key, and the brief request further down puts the
    // letter back.
    for (const auto& row : home["applystocks"])
        centre[row["code"].get<std::string>().substr(1)] = {true, row};
    for (const auto& row : home["listingstocks"])
        centre[row["code"].get<std::string>().substr(1)] = {false, row};
    // A code in both lists would overwrite its first entry and leave the map too small, so the sum
    // also shows that no issue is open and waiting to list at once.
    ASSERT_EQ(centre.size(), localmarket::IpoDesk::kApplyCount + localmarket::IpoDesk::kListingCount);

    auto client = loggedIn();
    const auto list = client->call("ipolist", client->accountChildren());
    ASSERT_TRUE(list && list->child("records"));
    // The time comes from the broker's own reply, in the same layout as the cut-off it is compared
    // with.
    const std::string now = list->child("records")->children.at(0).attribute("current_time").value_or("");
    // Cuts a time to its first ten characters and writes slashes as dashes, so "yyyy/mm/dd hh:mm"
    // becomes "yyyy-mm-dd" and the two sources can be compared. A shorter text keeps its length.
    const auto dateOf = [](std::string text) {
        text.resize(std::min<size_t>(text.size(), 10));
        std::replace(text.begin(), text.end(), '/', '-');
        return text;
    };
    size_t compared = 0;
    for (const auto& offer : list->child("records")->children) {
        const std::string code = offer.attribute("stock_code").value_or("");
        SCOPED_TRACE(code);
        const auto found = centre.find(code);
        ASSERT_NE(found, centre.end()) << "on offer at the broker, not in the IPO centre";
        const auto& [open, row] = found->second;
        const double price = std::stod(offer.attribute("offer_price").value_or("0"));
        // An open issue gives its ceiling price as a number, one waiting to list gives its price
        // as text; both must equal the broker's offer price.
        const double listed =
            open ? row["ipoprice"]["ceiling"].get<double>() : std::stod(row["ipopricing"].get<std::string>());
        EXPECT_DOUBLE_EQ(listed, price);
        const auto detail = client->call("ipolist_detail", client->accountChildren() + "<stock_code>" + code +
                                                               "</stock_code><market_code>HKG</market_code>");
        ASSERT_TRUE(detail);
        const auto& tiers = *detail->child("records")->children.at(0).child("apply_init_info");
        // The first tier is an application for one lot, and its amount must be the minimum capital
        // the centre states.
        EXPECT_EQ(tiers.children.at(0).attribute("apply_qty"), offer.attribute("lot_size"));
        EXPECT_DOUBLE_EQ(std::stod(tiers.children.at(0).attribute("apply_amount").value_or("0")),
                         row["minimumcapital"].get<double>());
        const auto brief = post(localmarket::IpoDesk::kBriefPath, {{"code", "E" + code}})["issuanceinfo"];
        // A brief may come without an application period; the remaining dates are compared in that
        // case too.
        if (brief["ipodate"].is_object()) {
            EXPECT_EQ(dateOf(brief["ipodate"]["start"]), dateOf(offer.attribute("start_time").value_or("")));
            EXPECT_EQ(dateOf(brief["ipodate"]["end"]), dateOf(offer.attribute("stop_time").value_or("")));
        }
        EXPECT_EQ(dateOf(brief["listeddate"]), dateOf(offer.attribute("trade_date").value_or("")));
        // The two sides name this day differently: the broker's payment date is the centre's
        // result date.
        EXPECT_EQ(dateOf(brief["resultdate"]), dateOf(offer.attribute("payment_date").value_or("")));
        EXPECT_EQ(dateOf(row["resultdate"]), dateOf(offer.attribute("payment_date").value_or("")));
        if (open) {
            EXPECT_EQ(dateOf(row["purchasedate"]), dateOf(offer.attribute("start_time").value_or("")));
        } else {
            EXPECT_EQ(dateOf(row["listeddate"]), dateOf(offer.attribute("trade_date").value_or("")));
        }
        // Open in the centre is before its cut-off at the broker; waiting to list is after it.
        const std::string cutOff = offer.attribute("internet_cutofftime").value_or("");
        // Text order is time order here only as long as both values share one fixed layout with
        // the larger units first. The exact moment of the cut-off still counts as open.
        EXPECT_EQ(now <= cutOff, open) << now << " against " << cutOff;
        ++compared;
    }
    // Every offer but the one past its cut-off, which waits to list.
    EXPECT_EQ(compared, m_desk->funds().offers().size() - 1);
}

// The A shares open for subscription, to be issued and waiting to list trade nowhere before their listing
// day; their days run about the market's today; each brief tells its own company.
TEST_F(BrokerDeskTest, AnAShareInSubscriptionDoesNotTradeBeforeItsListingDay) {
    const auto home = post(localmarket::IpoDesk::kHomePath, {{"market", "mkt_hs"}});
    const auto& universe = m_desk->book().universe();
    // Written in the same dashed form as the first ten characters of the rows' dates. Such dates
    // run from year to day in fixed widths, so comparing them as text gives their order in time.
    const std::string today = localmarket::IpoNewIssues::dashed(
        localmarket::MarketHours().today(SecurityUniverse::Exchange::HongKong));
    const auto day = [](const nlohmann::json& text) { return text.get<std::string>().substr(0, 10); };
    std::set<std::string> industries, businesses;
    for (const char* key :
         {"applystocks", "listedtodaystocks", "upcomingissuestocks", "listingstocks", "listedstocks"}) {
        SCOPED_TRACE(key);
        const std::string list = key;
        ASSERT_TRUE(home[key].is_array());
        for (const auto& row : home[key]) {
            const std::string code = row["code"];
            SCOPED_TRACE(code);
            const bool trades = list == "listedtodaystocks" || list == "listedstocks";
            // Checked in both directions: an issue that is not yet listed may not be among the
            // broker's securities, and a listed one may not be absent from them.
            EXPECT_EQ(universe.find(code) != nullptr, trades) << "a quote before its listing day";
            const std::string purchase = day(row["purchasedate"]);
            if (list == "applystocks") {
                EXPECT_EQ(purchase, today);
            }
            if (list == "listedtodaystocks") {
                EXPECT_EQ(day(row["listdate"]), today);
            }
            if (list == "upcomingissuestocks") {
                EXPECT_GT(purchase, today);
            }
            if (list == "listingstocks") {
                // Subscription is over and the listing still ahead, both strictly, so neither day
                // may be today.
                EXPECT_LT(purchase, today);
                EXPECT_GT(day(row["listdate"]), today);
            }
            if (list == "listedstocks") {
                EXPECT_LT(day(row["listdate"]), today);
            }
            const auto brief = post(localmarket::IpoDesk::kBriefPath, {{"code", code}});
            ASSERT_TRUE(brief["institutioninfo"].is_array()) << "a brief without its company";
            // The entries are read by position below, the industry at 1 and the business at 2, so
            // their number has to be exact.
            ASSERT_EQ(brief["institutioninfo"].size(), 3u);
            for (const auto& entry : brief["institutioninfo"])
                EXPECT_FALSE(entry["value"].get<std::string>().empty());
            industries.insert(brief["institutioninfo"][1]["value"].get<std::string>());
            businesses.insert(brief["institutioninfo"][2]["value"].get<std::string>());
        }
    }
    // Several issues may share an industry or a business, so the sets can be smaller than the
    // number of briefs. More than five different values still rule out one text used for all.
    EXPECT_GT(industries.size(), 5u);
    EXPECT_GT(businesses.size(), 5u);
    // An English list names the issues the security master does not know yet in English.
    auto request = test::localMarketRequest(*m_market, localmarket::IpoDesk::kHomePath);
    // Built by hand, because post() sets no query and the language is asked for there.
    request.method = HttpClient::Method::Post;
    request.query = {{"lang", "en"}};
    request.setJsonBody(nlohmann::json{{"market", "mkt_hs"}}.dump());
    const auto response = HttpClient::perform(request);
    const auto english = nlohmann::json::parse(std::string(response.body.begin(), response.body.end()));
    size_t issues = 0;
    for (const auto& row : english["data"]["applystocks"]) {
        EXPECT_FALSE(hasChinese(row["name"].get<std::string>())) << row["name"];
        ++issues;
    }
    // The count shows that the loop has seen the whole list, as an empty one would pass the name
    // checks.
    EXPECT_EQ(issues, localmarket::IpoListsDesk::kAShareCounts[0]);
}

// The broker's contact lines in each language alternate label and value with the telephone first, as the
// terminal reads them: the second item is the telephone number itself.
TEST_F(BrokerDeskTest, ContactLinesPairLabelsWithValuesTelephoneFirst) {
    // Read with at(), which throws when a key is absent and so fails the test.
    const auto config = m_desk->tradeConfig();
    const auto& info = config.at("data").at("CompanyInfo");
    const std::string phone = info.at("phone").get<std::string>();
    for (const char* key : {"extra", "extra_cht", "extra_en"}) {
        const auto lines = info.at(key).get<std::vector<std::string>>();
        // Fatal, because the next lines read the second item.
        ASSERT_GE(lines.size(), 2u) << key;
        EXPECT_EQ(lines.size() % 2, 0u) << key;
        EXPECT_EQ(lines[1], phone) << key;
        // Goes in steps of two: an even index holds a label and the item after it that label's
        // value.
        for (size_t i = 0; i < lines.size(); i += 2) {
            EXPECT_FALSE(lines[i].empty()) << key << " " << i;
            EXPECT_FALSE(lines[i + 1].empty()) << key << " " << i;
        }
    }
}

}  // namespace
}  // namespace kq
