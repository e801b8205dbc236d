/*
 * Runs a whole LocalMarket inside the test process and talks to it as a terminal would: over HTTPS
 * with the market's own authority, over plain HTTP for a picture, and over a loopback market-data
 * connection. Most tests parse settings for a temporary folder, move them into a LocalMarket,
 * start it and then compare its replies with the simulation, the files it wrote or replies from
 * its other pages. The folder holds the settings file, the ready file and the market's data, so a
 * second start within one test continues from what the first left there. Settings and command-line
 * parsing are also tested alone, without starting a market.
 */
#include "localmarket/LocalMarket.h"

#include "FileExchange.h"
#include "LocalMarketApi.h"
#include "LoopbackClient.h"
#include "Records.h"
#include "foundation/FileManager.h"
#include "foundation/INIParser.h"
#include "foundation/SecurityUtil.h"
#include "localmarket/AccountServicesDesk.h"
#include "localmarket/AccountSettingsDesk.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/IpoDesk.h"
#include "localmarket/IpoFinanceDesk.h"
#include "localmarket/LocalApiServer.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MaintenanceWindow.h"
#include "localmarket/PlateDesk.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/reference/ReferenceFile.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "peers/HttpApiPeer.h"
#include "platform/AtomicFile.h"
#include "platform/HttpClient.h"
#include "platform/MarketClock.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace kq {
namespace {

namespace fs = std::filesystem;
using localmarket::AccountServicesDesk;
using localmarket::LocalApiServer;
using localmarket::LocalMarket;
using localmarket::LocalMarketSettings;
using localmarket::MaintenanceWindow;
using localmarket::MarketHours;

// Reads the ready file's KEY=value lines. The split is at the first equals sign, so a value may
// hold more of them; a line without one is skipped, and a repeated key keeps its last value.
// Callers look keys up with at(), which throws for a key that is not there.
std::map<std::string, std::string> readyValues(const std::string& text) {
    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

// Holds what the market tests share: a temporary folder, settings made for it, and the requests
// that several tests repeat.
class LocalMarketTest : public ::testing::Test {
protected:
    // Parses a command line that keeps the data and the ready file in the test's folder, with the
    // extra options after those two. A refused command line is recorded as a failure and returned
    // as an empty optional, so callers assert on the result before using it. Calling it again in
    // one test reads the settings file that the first call left.
    std::optional<LocalMarketSettings> settings(std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments{"--data-dir", m_dir.path().string(), "--ready-file",
                                           (m_dir / "ready").string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::string error;
        auto result = LocalMarketSettings::fromCommandLine(arguments, &error);
        EXPECT_TRUE(result) << error;
        return result;
    }

    // Posts a JSON body to the market's HTTPS API, trusting the market's own authority. The
    // response comes back unchecked, because some callers expect a refusal and look inside the
    // body for it.
    HttpClient::Response postJson(const LocalMarket& market, std::string_view path,
                                  const nlohmann::json& body) {
        HttpClient::Request request;
        request.method = HttpClient::Method::Post;
        request.url = market.apiBaseUrl() + std::string(path);
        request.setJsonBody(body.dump());
        request.caFile = market.caCertFile().string();
        request.timeoutSeconds = 10;
        return HttpClient::perform(request);
    }

    // The first Hong Kong listing open for application, as the IPO home lists it; empty for none.
    std::string applyingHongKongCode(const LocalMarket& market) {
        const auto home = postJson(market, localmarket::IpoDesk::kHomePath, {{"market", "mkt_hk"}});
        EXPECT_TRUE(home.isSuccess()) << home.error.description;
        // With exceptions turned off, text that is no JSON gives a discarded value. That is no
        // object, so it takes the same failure branch as a reply without a listing.
        const auto reply = nlohmann::json::parse(home.text(), nullptr, false);
        const auto pointer = nlohmann::json::json_pointer("/data/applystocks/0/code");
        // The pointer is tested with contains() before it is used as an index, since indexing a
        // const value at a path that does not exist throws.
        if (!reply.is_object() || !reply.contains(pointer) || !reply[pointer].is_string()) {
            ADD_FAILURE() << "no listing open for application: " << home.text();
            return {};
        }
        return reply[pointer].get<std::string>();
    }

    // A market-data connection logged in as the demo account; null when it cannot be.
    static std::shared_ptr<test::LoopbackClient> demoOnMarketData(const LocalMarket& market) {
        auto client = test::LoopbackClient::connect(market.marketDataPort());
        // The three steps depend on each other in this order: connected, log-in sent, log-in reply
        // of type 10002 received. Waiting for the reply here means that callers send their
        // requests on a connection already logged in.
        if (!client || !client->send(test::Records::loginA(11017, "demo", "demo1234")) ||
            !client->take(10002))
            return nullptr;
        return client;
    }

    // Removed settings or market files would change what a second start sees, so the folder
    // belongs to the fixture and outlives the markets that tests create as locals.
    test::TempDir m_dir;
};

TEST_F(LocalMarketTest, WritesItsSettingsFileAndTakesTheCommandLineOverIt) {
    const auto first = settings();
    ASSERT_TRUE(first);
    EXPECT_TRUE(fs::exists(m_dir / "localmarket.ini"));
    ASSERT_EQ(first->accounts.accounts().size(), 1u);
    EXPECT_EQ(first->accounts.accounts()[0].name, "demo");
    EXPECT_EQ(first->seed, LocalMarketSettings::kDefaultSeed);
    EXPECT_EQ(first->clock, MarketHours::Mode::Session);
    // Same folder as before, so localmarket.ini now exists with the defaults checked above. Each
    // option given here has to win over the value in that file.
    const auto second =
        settings({"--accounts", "ann:pw1,bob:pw2", "--seed", "5", "--rate", "0.5", "--clock", "real"});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->accounts.accounts().size(), 2u);
    EXPECT_EQ(second->seed, 5u);
    EXPECT_EQ(second->rate, 0.5);
    EXPECT_EQ(second->clock, MarketHours::Mode::Real);
    // Without --parent the optional stays empty; the next call shows it filled.
    EXPECT_FALSE(second->parentProcess);
    const auto started = settings({"--parent", "4321"});
    ASSERT_TRUE(started);
    EXPECT_EQ(started->parentProcess, 4321);
    std::string error;
    // One bad value for each kind of check: a port that is no number, a negative rate, an account
    // without a password part, an unknown clock, an unknown option, a parent of 1 or of letters,
    // and an option at the end with no value after it. Parent 4321 was accepted above, so it is
    // the value 1 itself that is refused.
    for (const auto& bad : {std::vector<std::string>{"--port", "x"},
                            {"--rate", "-1"},
                            {"--accounts", "nocolon"},
                            {"--clock", "local"},
                            {"--unknown", "1"},
                            {"--parent", "1"},
                            {"--parent", "me"},
                            {"--seed"}}) {
        std::vector<std::string> arguments{"--data-dir", m_dir.path().string()};
        arguments.insert(arguments.end(), bad.begin(), bad.end());
        EXPECT_FALSE(LocalMarketSettings::fromCommandLine(arguments, &error)) << bad[0];
    }
}

// --help and --version are asked wherever an option may stand, and only there: an option's value is a value.
TEST(LocalMarketCommandLine, AsksForTheHelpOrTheVersionWhereAnOptionStands) {
    using Ask = LocalMarketSettings::Ask;
    // The rows differ in where the question stands. After --parent, "-v" is that option's value,
    // so the market runs; after --unknown, "--help" still counts as an option, because an unknown
    // name takes no value with it.
    const std::vector<std::pair<std::vector<std::string>, Ask>> cases = {
        {{}, Ask::Run},
        {{"--help"}, Ask::Help},
        {{"-h"}, Ask::Help},
        {{"--version"}, Ask::Version},
        {{"-v"}, Ask::Version},
        {{"--seed", "3", "--clock", "real", "--version"}, Ask::Version},
        {{"--parent", "-v"}, Ask::Run},
        {{"--unknown", "--help"}, Ask::Help},
        {{"--ready-file", "--help"}, Ask::Run},
        {{"--data-dir", "/x", "--port", "0"}, Ask::Run},
    };
    for (const auto& [arguments, ask] : cases) {
        EXPECT_EQ(LocalMarketSettings::askOf(arguments), ask) << ::testing::PrintToString(arguments);
    }
    // The help names every option the settings take, and the files.
    const std::string help = LocalMarketSettings::help();
    // The list is kept by hand: an option added to the settings is checked only once its name is
    // added here.
    for (const char* option :
         {"--data-dir", "--port", "--api-port", "--accounts", "--seed", "--rate", "--clock", "--ready-file",
          "--auction-cycle", "--market-data", "--reply-delay", "--maintenance", "--prices", "--parent",
          "--help", "-v, --version", "localmarket.ini"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

// The maintenance window comes from [server] maintenance= or from --maintenance, which wins for the run (its
// empty value announces none); a value not of the form stops the start, saying what is wrong with it.
TEST_F(LocalMarketTest, ReadsTheMaintenanceWindowFromTheFileAndTheOption) {
    // The form is start|end|description. Only the first two bars separate parts, so a description
    // may contain bars of its own, as one of the cases below has.
    const std::string upgrade = "2027-01-09 22:00|2027-01-10 06:00|Trading system upgrade";
    const MaintenanceWindow upgradeWindow{"2027-01-09 22:00", "2027-01-10 06:00", "Trading system upgrade"};
    // The option is an optional string because leaving it out and giving it an empty value mean
    // different things: left out, the file's window stands; empty, the file's window is dropped
    // for the run.
    const struct {
        const char* name;
        std::string inFile;                 // the value of maintenance=
        std::optional<std::string> option;  // of --maintenance
        std::optional<MaintenanceWindow> window;
        const char* refusal;  // what the error holds; empty: accepted
    } cases[] = {
        {"unset", "", std::nullopt, std::nullopt, ""},
        {"in the file", upgrade, std::nullopt, upgradeWindow, ""},
        // "系统升级" in GB 18030, as every value of the file is read.
        {"a Chinese description", "2027-01-09 22:00|2027-01-10 06:00|\xCF\xB5\xCD\xB3\xC9\xFD\xBC\xB6",
         std::nullopt, MaintenanceWindow{"2027-01-09 22:00", "2027-01-10 06:00", "系统升级"}, ""},
        {"spaced parts, a bar in the description", "2027-01-09 22:00 | 2027-01-10 06:00 | Upgrade | phase 1",
         std::nullopt, MaintenanceWindow{"2027-01-09 22:00", "2027-01-10 06:00", "Upgrade | phase 1"}, ""},
        {"the option alone", "", upgrade, upgradeWindow, ""},
        {"the option over the file", upgrade, "2027-02-28 23:30|2027-03-01 01:00|Network work",
         MaintenanceWindow{"2027-02-28 23:30", "2027-03-01 01:00", "Network work"}, ""},
        {"the option's empty value", upgrade, "", std::nullopt, ""},
        {"two parts", "2027-01-09 22:00|2027-01-10 06:00", std::nullopt, std::nullopt,
         "localmarket.ini: bad maintenance: not three parts"},
        {"days without times", "2027-01-09|2027-01-10|x", std::nullopt, std::nullopt,
         "bad maintenance: the start \"2027-01-09\" is no time"},
        {"no such day", "2027-02-29 10:00|2027-03-01 10:00|x", std::nullopt, std::nullopt,
         "bad maintenance: the start \"2027-02-29 10:00\" is no time"},
        {"unpadded", "2027-1-9 22:00|2027-01-10 06:00|x", std::nullopt, std::nullopt, "is no time"},
        {"no such hour", "2027-01-09 22:00|2027-01-09 24:00|x", std::nullopt, std::nullopt,
         "bad maintenance: the end \"2027-01-09 24:00\" is no time"},
        {"the end first", "2027-01-10 06:00|2027-01-09 22:00|x", std::nullopt, std::nullopt,
         "bad maintenance: the end is not after the start"},
        {"no description", "2027-01-09 22:00|2027-01-10 06:00|", std::nullopt, std::nullopt,
         "bad maintenance: no description (the form: start|end|description, times as yyyy-MM-dd HH:mm)"},
        {"a bad option over a good file", upgrade, "tomorrow", std::nullopt,
         "bad value for --maintenance: tomorrow: not three parts"},
        {"an option ending first", "", "2027-01-10 06:00|2027-01-10 06:00|x", std::nullopt,
         "bad value for --maintenance: 2027-01-10 06:00|2027-01-10 06:00|x: the end is not after the start"},
    };
    // Each case gets a folder of its own, numbered 0, 1, 2 and so on, so that no case reads
    // another's settings file. The test's own folder stays without one until the last part of the
    // test.
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = m_dir / std::to_string(index++);
        fs::create_directories(folder);
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before fromCommandLine reads it.
        std::ofstream(folder / LocalMarketSettings::kSettingsFileName)
            << "[server]\nmaintenance=" << c.inFile << "\n[demo]\naccounts=demo:demo1234\n";
        std::vector<std::string> arguments{"--data-dir", folder.string()};
        if (c.option) arguments.insert(arguments.end(), {"--maintenance", *c.option});
        std::string error;
        bool fileFailed = false;
        // The third argument tells the two kinds of refusal apart: it is set when the settings
        // file is at fault and stays false when an option is.
        const auto read = LocalMarketSettings::fromCommandLine(arguments, &error, &fileFailed);
        // Tests the first character: an empty refusal text means that the case is to be accepted.
        if (*c.refusal) {
            EXPECT_FALSE(read);
            // Only a part of the error is searched for, so a case may give as much of the message
            // as matters to it, from the short "is no time" to the full sentence with the form.
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
            // A bad file is a failed start; a bad option a refused command line.
            EXPECT_EQ(fileFailed, !c.option);
            continue;
        }
        ASSERT_TRUE(read) << error;
        // Compares two optionals, so a case without a window passes only when none was read.
        EXPECT_EQ(read->maintenance, c.window);
    }
    // The first run's file names the key, empty: no window.
    const auto first = settings();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->maintenance);
    INIParser ini;
    ASSERT_EQ(ini.parse((m_dir / LocalMarketSettings::kSettingsFileName).string()), INIParser::kStatusOK);
    EXPECT_EQ(ini.get("maintenance", "server"), "");
}

// The terminal's check before an update is told of the window set, with the notice's title in the language it
// asks in, over GET and POST alike; with none set, the answer is the empty one it always was.
TEST_F(LocalMarketTest, TheUpgradeCheckAnnouncesTheMaintenanceWindowSet) {
    // The run without a window comes first. The second market starts in the same folder, so the
    // window it announces comes from its command line and not from the file left there.
    for (const bool announced : {false, true}) {
        SCOPED_TRACE(announced);
        std::vector<std::string> extra;
        if (announced) extra = {"--maintenance", "2027-01-09 22:00|2027-01-10 06:00|交易系统升级"};
        auto parsed = settings(extra);
        ASSERT_TRUE(parsed);
        // The settings are moved into the market, so parsed is not read after this line.
        LocalMarket market(std::move(*parsed));
        std::string error;
        ASSERT_TRUE(market.start(&error)) << error;
        for (const auto method : {HttpClient::Method::Get, HttpClient::Method::Post}) {
            for (const bool english : {false, true}) {
                SCOPED_TRACE(testing::Message() << (method == HttpClient::Method::Get ? "GET " : "POST ")
                                                << (english ? "en" : "chs"));
                auto request = test::localMarketRequest(market, LocalApiServer::kCheckUpgradePath);
                request.method = method;
                // The language travels in the query for both methods; the POST body is an empty
                // object and names none.
                request.query = {{"lang", english ? "en" : "chs"}, {"uid", "demo"}, {"version", "6.0"}};
                if (method == HttpClient::Method::Post) request.setJsonBody("{}");
                const auto reply = HttpClient::perform(request);
                ASSERT_TRUE(reply.isSuccess()) << reply.error.description;
                if (!announced) {
                    // Compared as text and not as parsed JSON, so the order of the keys and the
                    // lack of spaces count as well.
                    EXPECT_EQ(reply.text(), R"({"result":1,"msg":"","data":{}})");
                    continue;
                }
                const auto body = nlohmann::json::parse(reply.text(), nullptr, false);
                // The defaults in value() make an absent field a failed comparison rather than an
                // exception. The announcement uses a result code of its own, unlike the 1 of the
                // empty answer.
                EXPECT_EQ(body.value("result", 0), -50101);
                EXPECT_EQ(body.value("msg", ""), english ? "System maintenance" : "系统维护通知");
                // Only the title follows the language asked for. The description is the operator's
                // text and comes back as it was given, in Chinese for an English request too.
                EXPECT_EQ(body["data"], (nlohmann::json{{"start", "2027-01-09 22:00"},
                                                        {"end", "2027-01-10 06:00"},
                                                        {"description", "交易系统升级"}}));
            }
        }
        // Stopped before the next pass starts another market in the same folder.
        market.stop();
    }
}

// The users' group panel fetches the group account's head picture in plain HTTP from the data host.
TEST_F(LocalMarketTest, ServesTheUsersGroupPictureInPlainHttp) {
    auto parsed = settings();
    ASSERT_TRUE(parsed);
    LocalMarket market(std::move(*parsed));
    std::string error;
    ASSERT_TRUE(market.start(&error)) << error;
    // start() has returned, so the ready file must exist by now; its addresses are the ones a
    // client outside the process would use.
    const auto ready = AtomicFile::readAll(m_dir / "ready");
    ASSERT_TRUE(ready);
    const auto values = readyValues(std::string(asText(*ready)));
    const std::string plain = values.at("KQ_LOCALMARKET_PLAIN_API_URL");
    ASSERT_TRUE(plain.starts_with("http://127.0.0.1:")) << plain;
    // No authority file is set, as the address is plain HTTP. The same request serves the group's
    // picture and the unknown user's.
    const auto picture = [&](const std::string& uid) {
        HttpClient::Request request;
        request.url = plain + std::string(localmarket::AccountSettingsDesk::kHeadImagePath) + "?uid=" + uid +
                      "&lang=cht";
        request.timeoutSeconds = 10;
        return HttpClient::perform(request);
    };
    const auto group = picture(values.at("KQ_LOCALMARKET_USERS_GROUP_UID"));
    ASSERT_TRUE(group.isSuccess()) << group.error.description;
    const std::string body = group.text();
    // The sizes read below lie at bytes 18 to 25 of a BMP file, so more than 26 bytes must be
    // there before they are indexed.
    ASSERT_GT(body.size(), 26u);
    EXPECT_EQ(body.substr(0, 2), "BM");
    const auto side = [&](size_t at) {
        // Takes the two low bytes of a little-endian number, enough for sides up to 65535. Bytes
        // 0x2C and 0x01, for example, give 44 + 256 = 300. The casts to uint8_t keep a byte of
        // 0x80 or more from turning negative.
        return static_cast<int>(static_cast<uint8_t>(body[at]) | static_cast<uint8_t>(body[at + 1]) << 8);
    };
    using localmarket::AccountSettingsDesk;
    // The side is eight modules wider than kGroupModules, each module being kGroupModulePixels
    // pixels. Width and height must both equal it, so the picture is square.
    const int expected = (AccountSettingsDesk::kGroupModules + 8) * AccountSettingsDesk::kGroupModulePixels;
    EXPECT_EQ(side(18), expected);
    EXPECT_EQ(side(22), expected);
    EXPECT_EQ(picture("nobody").status, 404);
}

// Follows a terminal's first steps against one running market: the ready file, a log-in that is
// accepted and one that is refused, the authority check, the site list and the market-data port.
TEST_F(LocalMarketTest, ServesTheApiOverHttpsWithItsOwnAuthorityAndTheSiteList) {
    auto parsed = settings();
    ASSERT_TRUE(parsed);
    LocalMarket market(std::move(*parsed));
    std::string error;
    ASSERT_TRUE(market.start(&error)) << error;
    const auto ready = AtomicFile::readAll(m_dir / "ready");
    ASSERT_TRUE(ready);
    const auto values = readyValues(std::string(asText(*ready)));
    // The ready file must agree with what the object itself reports, since other processes know
    // the ports and addresses only from that file.
    EXPECT_EQ(values.at("KQ_LOCALMARKET_MD_PORT"), std::to_string(market.marketDataPort()));
    EXPECT_EQ(values.at("KQ_LOCALMARKET_API_URL"), market.apiBaseUrl());
    EXPECT_TRUE(fs::exists(values.at("KQ_LOCALMARKET_CA_FILE")));
    EXPECT_EQ(values.at("KQ_LOCALMARKET_DEMO_ACCOUNT"), "demo");
    EXPECT_EQ(values.at("KQ_LOCALMARKET_CLOCK"), "session");

    const auto accepted =
        postJson(market, "/kthapp/login/base-login", {{"userName", "demo"}, {"password", "demo1234"}});
    ASSERT_TRUE(accepted.isSuccess()) << accepted.error.description;
    const auto reply = nlohmann::json::parse(accepted.text());
    EXPECT_EQ(reply["result"], 1);
    EXPECT_EQ(reply["data"]["uid"], "demo");
    EXPECT_EQ(reply["data"]["session"].get<std::string>().size(), 32u);
    // A wrong password is no HTTP error: the request succeeds and the refusal is the result of 0
    // in the body.
    const auto refused =
        postJson(market, "/kthapp/login/base-login", {{"userName", "demo"}, {"password", "x"}});
    ASSERT_TRUE(refused.isSuccess());
    EXPECT_EQ(nlohmann::json::parse(refused.text())["result"], 0);
    // Without the authority the server is not trusted.
    HttpClient::Request untrusted;
    untrusted.url = market.apiBaseUrl() + "/kthapp/Config/cv";
    untrusted.timeoutSeconds = 10;
    // The request leaves caFile empty, so the certificate check fails and the call ends without a
    // good response. This is what shows that the other requests succeed because of the authority
    // file.
    EXPECT_FALSE(HttpClient::perform(untrusted).ok());

    HttpClient::Request site;
    site.url = market.apiBaseUrl() + "/qel_nuvexa/VUV_Internet.ini";
    site.caFile = market.caCertFile().string();
    const auto list = HttpClient::perform(site);
    ASSERT_TRUE(list.isSuccess());
    // The list served must be the file on disk byte for byte. The checks that follow parse the
    // file, and through this comparison they hold for the served copy too.
    EXPECT_EQ(list.body, AtomicFile::readAll(market.siteListFile()).value_or(Bytes{}));
    INIParser ini;
    ASSERT_EQ(ini.parse(market.siteListFile().string()), INIParser::kStatusOK);
    // getInt takes the key first and the section second. The port has to be the one the running
    // market really listens on, as it is not fixed in the test.
    EXPECT_EQ(ini.getInt("实时服务器端口", "服务器_1"), market.marketDataPort());
    EXPECT_EQ(ini.get("实时服务器IP", "服务器_1"), "127.0.0.1");
    EXPECT_EQ(ini.getInt("是否实时站", "服务器_1"), 1);
    // A delayed-quote user's site: the same server, not real-time.
    EXPECT_EQ(ini.getInt("实时服务器端口", "服务器_2"), market.marketDataPort());
    EXPECT_EQ(ini.get("实时服务器IP", "服务器_2"), "127.0.0.1");
    EXPECT_EQ(ini.getInt("是否实时站", "服务器_2"), 0);

    // The market-data side answers on its port.
    const auto client = test::LoopbackClient::connect(market.marketDataPort());
    // Connecting is all that is tested here; no log-in is sent.
    ASSERT_TRUE(client);
    market.stop();
}

// The notice is asked for by device and organisation in the query, and exactly one is expected in
// reply. The statistics page only has to answer with success.
TEST_F(LocalMarketTest, ServesTheBrokerNoticeOfTheDayAndTheStatisticsPage) {
    auto parsed = settings();
    ASSERT_TRUE(parsed);
    LocalMarket market(std::move(*parsed));
    std::string error;
    ASSERT_TRUE(market.start(&error)) << error;
    HttpClient::Request notices;
    notices.url =
        market.apiBaseUrl() + "/News/Notice/brokerNotifications?device=MAC&org=org_kth_mob&lang=chs";
    notices.caFile = market.caCertFile().string();
    notices.timeoutSeconds = 10;
    const auto reply = HttpClient::perform(notices);
    ASSERT_TRUE(reply.isSuccess()) << reply.error.description;
    const auto body = nlohmann::json::parse(reply.text());
    EXPECT_EQ(body["result"], 1);
    ASSERT_EQ(body["data"].size(), 1u);
    const auto& notice = body["data"][0];
    EXPECT_EQ(notice["brokerOrg"], "KTH");
    EXPECT_NE(notice["device"].get<std::string>().find("MAC"), std::string::npos);
    EXPECT_EQ(notice["state"], true);
    // Valid from today, China's day as the terminal reads it: the terminal shows it on the day it runs.
    const int32_t date = MarketClock::today();
    char today[32];
    // The date is one number in yyyymmdd form and is taken apart by division: 20270109 gives 2027,
    // then 202701 % 100 = 1, then 9, written as 2027-01-09 with the zeros filled in.
    std::snprintf(today, sizeof(today), "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
    // Only the first ten characters, the day, are compared; what follows them in the field is left
    // open.
    EXPECT_EQ(notice["validateDateStart"].get<std::string>().substr(0, 10), today);
    EXPECT_FALSE(notice["content"].get<std::string>().empty());

    HttpClient::Request page;
    page.url = market.apiBaseUrl() + "/Statistics.aspx?uid=demo&source=MAC";
    page.caFile = market.caCertFile().string();
    page.timeoutSeconds = 10;
    EXPECT_TRUE(HttpClient::perform(page).isSuccess());
    market.stop();
}

// The signals are computed from the day bars of the code asked for, so the test checks their
// number, order and form, not particular prices.
TEST_F(LocalMarketTest, AnswersTheTradingSignalsOfTheDayChartFromItsDayBars) {
    auto parsed = settings();
    ASSERT_TRUE(parsed);
    LocalMarket market(std::move(*parsed));
    std::string error;
    ASSERT_TRUE(market.start(&error)) << error;
    // The range is far wider than the history at both ends, so the range itself cuts off no
    // signal.
    const auto answered = postJson(market, "/kthapp/PriceService/QueryTradingSignal",
                                   {{"code", "E00700"}, {"begin", "20150101"}, {"end", "20991231"}});
    ASSERT_TRUE(answered.isSuccess()) << answered.error.description;
    const auto reply = nlohmann::json::parse(answered.text());
    ASSERT_EQ(reply["result"], 1) << reply.dump();
    const auto& list = reply["data"];
    ASSERT_TRUE(list.is_array());
    // 500 day bars: a signal on every twentieth that has five bars after it.
    ASSERT_EQ(list.size(), 24u);
    int64_t previous = 0;
    for (const auto& signal : list) {
        ASSERT_EQ(signal.size(), 4u);
        // Strictly greater, so two signals at the same time fail as well as signals out of order.
        // Starting from 0 also requires the first to be positive.
        EXPECT_GT(signal[0].get<int64_t>(), previous);
        previous = signal[0].get<int64_t>();
        EXPECT_TRUE(signal[1] == "B" || signal[1] == "S") << signal.dump();
        // The price is sent as text, so it is converted before the comparison; text that is no
        // number makes stod throw.
        EXPECT_GT(std::stod(signal[2].get<std::string>()), 0);
        EXPECT_EQ(signal[3], 20);
    }
    // A range after the history: none; no code: refused.
    const auto later = postJson(market, "/kthapp/PriceService/QueryTradingSignal",
                                {{"code", "E00700"}, {"begin", "20990101"}, {"end", "20991231"}});
    // A valid code with an empty range gets an empty list, while a request with no code at all
    // gets a result of 0.
    EXPECT_TRUE(nlohmann::json::parse(later.text())["data"].empty());
    const auto refused = postJson(market, "/kthapp/PriceService/QueryTradingSignal",
                                  {{"begin", "20150101"}, {"end", "20991231"}});
    EXPECT_EQ(nlohmann::json::parse(refused.text())["result"], 0);
}

// Compares the prices in the listed rows, for Hong Kong and for the mainland, on the home page and
// on the paged list, with the quotes of the simulation behind them.
TEST_F(LocalMarketTest, TheNewStocksListedRowsPriceEachStockAsTheMarketTradesIt) {
    // Still prices: the list and the quote are read a moment apart.
    auto parsed = settings({"--prices", "still"});
    ASSERT_TRUE(parsed);
    LocalMarket market(std::move(*parsed));
    std::string error;
    ASSERT_TRUE(market.start(&error)) << error;
    // Finds a code's quote by its position in the universe. An unknown code is recorded as a
    // failure and then answered with the first security's quote, so that the pointer difference is
    // not taken from null.
    const auto quoteOf = [&](const std::string& code) {
        const auto& universe = market.quotes()->simulation().universe();
        const auto* security = universe.find(code);
        EXPECT_TRUE(security) << code;
        return market.quotes()->simulation().quote(
            security ? static_cast<size_t>(security - universe.securities().data()) : 0);
    };
    // An empty list name means that the reply's data is itself the array of rows; otherwise the
    // rows are in the member of that name.
    struct Case {
        std::string path;
        nlohmann::json body;
        std::string list;
    };
    const Case cases[] = {
        {std::string(localmarket::IpoDesk::kHomePath), {{"market", "mkt_hk"}}, "listedstocks"},
        {std::string(localmarket::IpoListsDesk::kListedPath),
         {{"market", "mkt_hk"}, {"pageindex", "1"}, {"pagesize", "30"}},
         ""},
        {std::string(localmarket::IpoDesk::kHomePath), {{"market", "mkt_hs"}}, "listedstocks"},
        {std::string(localmarket::IpoListsDesk::kListedPath),
         {{"market", "mkt_hs"}, {"pageindex", "1"}, {"pagesize", "30"}},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto answered = postJson(market, c.path, c.body);
        ASSERT_TRUE(answered.isSuccess()) << answered.error.description;
        const auto reply = nlohmann::json::parse(answered.text());
        ASSERT_EQ(reply["result"], 1) << reply.dump();
        const auto& rows = c.list.empty() ? reply["data"] : reply["data"][c.list];
        // An empty list is refused here, because the loop over the rows would otherwise pass
        // without comparing anything.
        ASSERT_TRUE(rows.is_array() && !rows.empty()) << reply.dump();
        for (const auto& row : rows) {
            const std::string code = row["code"];
            SCOPED_TRACE(code);
            const auto quote = quoteOf(code);
            EXPECT_NEAR(std::stod(row["lastprice"].get<std::string>()), quote.last, 1e-3);
            EXPECT_NEAR(std::stod(row["prevclose"].get<std::string>()), quote.previousClose, 1e-3);
            // The change since listing is the shown price against the shown offer price.
            for (const char* offerKey : {"issueprice", "ipopricing"}) {
                if (!row.contains(offerKey) || !row[offerKey].is_string()) continue;
                const double offer = std::stod(row[offerKey].get<std::string>());
                ASSERT_GT(offer, 0);
                // The change is worked out from the two prices in the row itself. An offer price
                // of 10.00 and a last price of 12.50 give (12.5 / 10 - 1) * 100 = 25 percent.
                const double change = (std::stod(row["lastprice"].get<std::string>()) / offer - 1) * 100;
                EXPECT_NEAR(std::stod(row["cumulativechg"].get<std::string>()), change, 0.01) << offerKey;
            }
        }
    }
}

// The A share the IPO centre lists as listing today is the market's stock of its first day: no day before
// today, its issue price the reference of its quote and of its first day's limits; every issue tells a
// price-earnings ratio of its own, the brief its row's; in each language alike.
TEST_F(LocalMarketTest, TheAShareListingTodayTradesItsFirstDayFromItsIssuePrice) {
    // Prices are held still because the list, the brief and the quote are fetched one after
    // another.
    auto parsed = settings({"--prices", "still"});
    ASSERT_TRUE(parsed);
    LocalMarket market(std::move(*parsed));
    std::string error;
    ASSERT_TRUE(market.start(&error)) << error;
    // One logged-in connection serves both passes of the language loop. Each pass takes its own
    // two replies, so none is left over for the next.
    const auto client = demoOnMarketData(market);
    ASSERT_TRUE(client);
    for (const char* lang : {"chs", "en"}) {
        SCOPED_TRACE(lang);
        const std::string query = std::string("?lang=") + lang;
        const auto home =
            postJson(market, std::string(localmarket::IpoDesk::kHomePath) + query, {{"market", "mkt_hs"}});
        ASSERT_TRUE(home.isSuccess()) << home.error.description;
        const auto data = nlohmann::json::parse(home.text())["data"];
        // Exactly one, since the code and the issue price used in the rest of the pass come from
        // this row.
        ASSERT_EQ(data["listedtodaystocks"].size(), 1u) << data.dump();
        const auto& today = data["listedtodaystocks"][0];
        const std::string code = today["code"];
        const double issue = std::stod(today["issueprice"].get<std::string>());
        // Ratios go into a set and rows into a counter. Two issues with the same ratio would make
        // the set smaller than the count.
        std::set<std::string> ratios;
        size_t rows = 0;
        for (const char* list :
             {"applystocks", "listedtodaystocks", "upcomingissuestocks", "listingstocks", "listedstocks"}) {
            for (const auto& row : data[list]) {
                ratios.insert(row["pe"].get<std::string>());
                ++rows;
            }
        }
        EXPECT_EQ(ratios.size(), rows) << data.dump();
        const auto brief =
            postJson(market, std::string(localmarket::IpoDesk::kBriefPath) + query, {{"code", code}});
        ASSERT_TRUE(brief.isSuccess()) << brief.error.description;
        // The ratio is searched for together with its quotation marks, so a ratio of 12.5 is not
        // found inside a longer number such as 112.5.
        EXPECT_NE(brief.text().find("\"" + today["pe"].get<std::string>() + "\""), std::string::npos)
            << brief.text();

        // Its quote over the market-data link: the issue price is its reference, its limits a first day's.
        ASSERT_TRUE(client->send(RDSREQUESTITEMSDATAHEADRequest::make(
                                     RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_REPORTSNAPSHOT_L10, code)
                                     ->toData()));
        // Waits for the snapshot reply before the next request goes out, so each answer is matched
        // to its own question.
        const auto snapshot = client->take(11037);
        ASSERT_TRUE(snapshot);
        const auto report = RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::objectWithData(*snapshot);
        ASSERT_TRUE(report);
        EXPECT_NEAR(report->prvClose(), issue, 1e-4);
        ASSERT_TRUE(client->send(
            RDSREQUESTITEMSDATAHEADRequest::make(RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_ZQXX, code)
                ->toData()));
        const auto frame = client->take(RDSTTFRAME_DATA_ZQXXResponse::kType);
        ASSERT_TRUE(frame);
        const auto status = RDSTTFRAME_DATA_ZQXXResponse::objectWithData(*frame);
        ASSERT_TRUE(status);
        // The first day's limits are 44 percent above and 36 percent below the issue price: an
        // issue at 10.00 may trade from 6.40 to 14.40. The tolerance of 0.006 leaves room for a
        // limit rounded to the nearest cent, which is off by at most 0.005.
        EXPECT_NEAR(status->fZtjg(), issue * 1.44, 0.006);
        EXPECT_NEAR(status->fDtjg(), issue * 0.64, 0.006);
        // No day before today: the security master lists it, no day file holds a day of it.
        const auto* security = market.quotes()->simulation().universe().find(code);
        ASSERT_TRUE(security);
        EXPECT_FALSE(fs::exists(market.dataRoot() / localmarket::DataRootWriter::dayBarsPath(*security)));
        // An older stock serves as the counterpart: its day file must exist under the same root
        // and path rule. Without it, a wrong path would also make the check above pass.
        const auto* older = market.quotes()->simulation().universe().find("B600000");
        ASSERT_TRUE(older);
        EXPECT_TRUE(fs::exists(market.dataRoot() / localmarket::DataRootWriter::dayBarsPath(*older)));
    }
}

// The sector index file names the plates in the language the account's log-in to the API named: the
// market-data link that fetches it names none of its own. A terminal that comes back on its kept log-in in
// another language logs in no more: the requests of its start name its session and that language.
TEST_F(LocalMarketTest, ThePlatesAreNamedInTheLanguageOfTheAccountsLogIn) {
    // Set before the market starts and kept until the test ends, so that files placed under the
    // user's cache folder land in the test's own folder. The variable is restored when this object
    // goes out of scope.
    const test::ScopedVariable cache{"XDG_CACHE_HOME", (m_dir / "client-cache").c_str()};
    auto parsed = settings();
    ASSERT_TRUE(parsed);
    LocalMarket market(std::move(*parsed));
    std::string error;
    ASSERT_TRUE(market.start(&error)) << error;
    const auto& universe = market.quotes()->simulation().universe();
    // The same plates in both languages, straight from PlateDesk, are the names that the fetched
    // file is compared with. The flag selects English.
    const auto chinese = localmarket::PlateDesk::entries(universe, false);
    const auto english = localmarket::PlateDesk::entries(universe, true);
    ASSERT_EQ(chinese.size(), english.size());
    // The language changes at every step, so names kept from the step before would be noticed. The
    // log-ins come first because the kept log-ins need a session to name.
    const struct {
        bool logIn;  // else the start of a kept log-in
        const char* lang;
    } steps[] = {{true, "chs"}, {true, "en"}, {false, "chs"}, {false, "en"}};
    std::string session;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.logIn ? "log-in " : "kept log-in ") + step.lang);
        // Compared through string_view so that the characters are compared and not the two
        // pointers.
        const bool inEnglish = std::string_view(step.lang) == "en";
        if (step.logIn) {
            const auto login =
                postJson(market, std::string(peers::HttpApiPeer::kBaseLoginPath) + "?lang=" + step.lang,
                         {{"userName", "demo"}, {"password", "demo1234"}});
            ASSERT_TRUE(login.isSuccess()) << login.error.description;
            const auto answer = nlohmann::json::parse(login.text(), nullptr, false);
            ASSERT_TRUE(answer.is_object() && answer["data"].is_object()) << login.text();
            // Each log-in replaces the session. Both kept log-in steps therefore name the session
            // of the second log-in, the English one, and the first of them has to switch it back
            // to Chinese.
            session = answer["data"].value("session", "");
        } else {
            HttpClient::Request start;
            // Sends no account name and no password: the session in the query identifies the
            // account, and lang beside it is the language that the next file must use.
            start.url = market.apiBaseUrl() + std::string(localmarket::LocalApiServer::kConfigVersionPath) +
                        "?version=6.0&lang=" + step.lang + "&network=WIFI&session=" + session + "&org=KTH";
            start.caFile = market.caCertFile().string();
            start.timeoutSeconds = 10;
            const auto reply = HttpClient::perform(start);
            ASSERT_TRUE(reply.isSuccess()) << reply.error.description;
        }
        // Opened anew in every step, after the API request, so that the account's language is
        // already set when this connection logs in.
        const auto client = demoOnMarketData(market);
        ASSERT_TRUE(client);
        // With the terminal's own check of a whole sector-index file.
        const auto fetched = test::fetchFile(*client, "Data\\Base\\BlockIndex.def", nullptr,
                                             [](std::string_view name, ByteView content) {
                                                 return ReferenceFile::whyNotWhole(name, content);
                                             });
        ASSERT_TRUE(fetched);
        // The file must really be sent. An answer that the copy is up to date would leave the one
        // from the step before, with its names in the other language.
        ASSERT_FALSE(fetched->up2date());
        const auto bytes =
            AtomicFile::readAll(fs::path(FileManager::rootPath()) / "Data/Base/BlockIndex.def");
        ASSERT_TRUE(bytes);
        // The file is read back from where the fetch stored it, under the client's root, and
        // parsed by the terminal's own reader. The request names it with backslashes, the path on
        // disk has slashes.
        const auto rows = StockBaseInfroManager::blockIndexRows(*bytes);
        size_t plates = 0;
        for (const auto& row : rows) {
            // Only codes that start with I98 are plates; the other rows of the file are not part
            // of this check.
            if (!row->stockCode.starts_with("I98")) continue;
            const auto& entries = inEnglish ? english : chinese;
            const auto entry = std::find_if(entries.begin(), entries.end(),
                                            [&](const auto& e) { return e.code == row->stockCode; });
            ASSERT_NE(entry, entries.end()) << row->stockCode;
            EXPECT_EQ(row->stockName, entry->name);
            // In UTF-8 each byte of a Chinese character has its top bit set, so a name without
            // such a byte is plain ASCII. A Chinese name must have at least one and an English
            // name none.
            const bool ascii = std::all_of(row->stockName.begin(), row->stockName.end(),
                                           [](char c) { return (c & 0x80) == 0; });
            EXPECT_EQ(ascii, inEnglish) << row->stockName;
            ++plates;
        }
        // Counting the matched rows catches plates that the file leaves out, which the loop alone
        // would not notice.
        EXPECT_EQ(plates, chinese.size());
    }
}

// Asks for one page of five contracts and one ordinary stock and looks at the share figure of each
// row.
TEST_F(LocalMarketTest, WarrantRowsCarryTheirIssuesShareInTheMarket) {
    // A warrant page's street share comes only from these rows: every warrant and CBBC needs one.
    auto parsed = settings();
    ASSERT_TRUE(parsed);
    LocalMarket market(std::move(*parsed));
    std::string error;
    ASSERT_TRUE(market.start(&error)) << error;
    const auto client = demoOnMarketData(market);
    ASSERT_TRUE(client);
    const std::vector<std::string> contracts = {"E13579", "E13580", "E61234", "E15001", "E66001"};
    // The stock goes last, so a position below contracts.size() is a contract and the one after
    // them is the stock.
    std::vector<std::string> codes = contracts;
    codes.push_back("E00700");
    VEZQueryPageSnapShotRequest request;
    request.setReqType(1);
    request.setByType(VEZQueryPageSnapShotRequest::kByMarketAndCodes);
    request.setItemCodes(codes);
    // The page is as long as the list of codes, so a single reply holds all six rows.
    request.setPageCount(static_cast<int16_t>(codes.size()));
    ASSERT_TRUE(client->send(request.toData()));
    const auto frame = client->take(VEZQueryPageSnapShotResponse::kTypeShareInMarket);
    ASSERT_TRUE(frame);
    const auto reply = VEZQueryPageSnapShotResponse::objectWithData(*frame);
    ASSERT_TRUE(reply && reply->snapShots());
    ASSERT_EQ(reply->snapShots()->size(), codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        const auto& row = *(*reply->snapShots())[i];
        SCOPED_TRACE(codes[i]);
        // Rows must come back in the order asked. The choice between contract and stock below goes
        // by position and relies on it.
        ASSERT_EQ(row.itemCode(), codes[i]);
        if (i < contracts.size()) {
            // Both ends are excluded: a share of exactly 0 or exactly 100 percent fails for a
            // contract, while the stock must have exactly 0.
            EXPECT_GT(row.shrInMarkPerc(), 0.0f);
            EXPECT_LT(row.shrInMarkPerc(), 100.0f);
        } else {
            EXPECT_EQ(row.shrInMarkPerc(), 0.0f);
        }
    }
    market.stop();
}

// Logs in the way a broker's client does, with a token in place of a password, and then asks for
// the packages that the account holds.
TEST_F(LocalMarketTest, AnswersBrokerLogInAndPackageListWithRealTimeRights) {
    auto parsed = settings();
    ASSERT_TRUE(parsed);
    LocalMarket market(std::move(*parsed));
    std::string error;
    ASSERT_TRUE(market.start(&error)) << error;
    // The token is the MD5 of "kth.demo", written out here.
    const auto accepted = postJson(market, "/kthapp/login/3rd-login",
                                   {{"_3rd_type", "trade"},
                                    {"_3rd_uid", "KTH.demo"},
                                    {"_3rd_token", "72659d34d48f1100f8fc3d644a17c410"},
                                    {"unionid", ""}});
    ASSERT_TRUE(accepted.isSuccess()) << accepted.error.description;
    const auto reply = nlohmann::json::parse(accepted.text());
    ASSERT_EQ(reply["result"], 1) << reply.dump();
    EXPECT_EQ(reply["data"]["uid"], "KTH.demo");
    std::vector<int> packages;
    for (const auto& package : reply["data"]["PkgData"]["pkg"])
        packages.push_back(package["id"].get<int>());
    // Comparing whole vectors checks the order as well as the ids. The package list further down
    // must begin and end with the same two.
    EXPECT_EQ(packages, (std::vector<int>{30000, 30700, 30500, 30220}));

    const auto qq = postJson(market, "/kthapp/login/3rd-login",
                             {{"_3rd_type", "qq"}, {"_3rd_uid", "x"}, {"_3rd_token", "y"}, {"unionid", ""}});
    // A log-in of another third-party type is refused inside a successful HTTP reply, with a
    // result of 0.
    ASSERT_TRUE(qq.isSuccess());
    EXPECT_EQ(nlohmann::json::parse(qq.text())["result"], 0);

    const auto power = postJson(market, "/kthapp/user/UserAllPowerByDate",
                                {{"mode", "IOS"}, {"packagecode", ""}, {"resolution", "3x"}});
    ASSERT_TRUE(power.isSuccess());
    const auto list = nlohmann::json::parse(power.text())["data"]["list"];
    ASSERT_EQ(list.size(), 4u);
    // The package list writes its codes as strings, while the log-in reply above gives the same
    // ids as numbers.
    EXPECT_EQ(list[0]["PackageCode"], "30000");
    EXPECT_EQ(list[3]["PackageCode"], "30220");
    market.stop();
}

// A delayed user whose free application was used before the run is refused as used up, with the reply the
// terminal turns into the buy offer; another delayed user is granted once, then refused the same way.
TEST_F(LocalMarketTest, RefusesTheFreeApplicationOfAUsedUpAccount) {
    // This first call is needed for its side effect: it writes the default settings file, which is
    // then edited and read again.
    const auto fresh = settings();
    ASSERT_TRUE(fresh);
    ASSERT_EQ(fresh->usedUpAccounts.accounts().size(), 1u);
    EXPECT_EQ(fresh->usedUpAccounts.accounts()[0].name, "usedup");
    const fs::path file = m_dir / "localmarket.ini";
    std::string text(asText(AtomicFile::readAll(file).value_or(Bytes{})));
    const std::string line = "delayedUsedHK=usedup:demo1234\n";
    const size_t at = text.find(line);
    // The line must be there exactly as written, since replace() at npos would throw. A changed
    // default account also fails here, before the edit.
    ASSERT_NE(at, std::string::npos);
    // Adds a second account before the default one on the same line; accounts are separated by
    // commas, each as name:password.
    text.replace(at, line.size(), "delayedUsedHK=late:pw123456,usedup:demo1234\n");
    ASSERT_TRUE(AtomicFile::write(file, asBytes(text)));
    auto parsed = settings();
    ASSERT_TRUE(parsed);
    // The account comes from the edited line alone. Being listed under that key is what makes it a
    // delayed user whose free application is already used.
    const auto late = parsed->allAccounts().find("late");
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->delayedHK);
    EXPECT_TRUE(late->freeApplicationUsed);
    LocalMarket market(std::move(*parsed));
    std::string error;
    ASSERT_TRUE(market.start(&error)) << error;
    // The package code is sent encrypted and not as plain digits. All the applications below share
    // this one value.
    const std::string code = SecurityUtil::encryptAESData(std::string("30901")).value_or(std::string());
    // Applies for the package as the given user and returns the result code together with the
    // message, so that a refusal is compared on both at once.
    const auto apply = [&](const std::string& uid) {
        const auto answer = postJson(market, AccountServicesDesk::kApplyPackagePath,
                                     {{"uid", uid}, {"packagecode", code}, {"number", "0"}});
        EXPECT_TRUE(answer.isSuccess()) << answer.error.description;
        const auto reply = nlohmann::json::parse(answer.text(), nullptr, false);
        return std::pair(reply.value("result", 0), reply.value("msg", std::string()));
    };
    const std::pair usedUp(AccountServicesDesk::kResultUsedUp, std::string("您的免费申请次数已用完"));
    EXPECT_EQ(apply("usedup"), usedUp);
    EXPECT_EQ(apply("late"), usedUp);
    // The order matters: the first application is granted and uses up the free one, so the same
    // call right after it is refused with the same code and message as the two accounts above.
    EXPECT_EQ(apply("delayed"), std::pair(1, std::string()));
    EXPECT_EQ(apply("delayed"), usedUp);
    // The refused user still logs in.
    const auto login =
        postJson(market, "/kthapp/login/base-login", {{"userName", "usedup"}, {"password", "demo1234"}});
    ASSERT_TRUE(login.isSuccess());
    // Having no free application left concerns only that application, not the account's right to
    // log in.
    EXPECT_EQ(nlohmann::json::parse(login.text())["result"], 1);
    market.stop();
}

TEST_F(LocalMarketTest, KeepsItsAuthorityBetweenRuns) {
    std::string error;
    Bytes firstCa;
    // The market is local to the loop body, so the first is gone before the second starts in the
    // same folder. The settings are parsed again for each run.
    for (int run = 0; run < 2; ++run) {
        auto parsed = settings();
        ASSERT_TRUE(parsed);
        LocalMarket market(std::move(*parsed));
        ASSERT_TRUE(market.start(&error)) << error;
        const auto ca = AtomicFile::readAll(market.caCertFile());
        ASSERT_TRUE(ca);
        // The first run's certificate is kept and the second run's must equal it byte for byte. A
        // new authority at each start would make clients that hold the earlier file refuse the
        // server.
        if (run == 0) firstCa = *ca;
        EXPECT_EQ(*ca, firstCa);
        // Only the group's and the others' permission bits are masked in: mode 0600 passes and
        // 0640 does not. It is checked after both runs, so a second start may not widen the
        // permissions either.
        EXPECT_EQ(fs::status(market.caCertFile().parent_path() / "server-key.pem").permissions() &
                      (fs::perms::group_all | fs::perms::others_all),
                  fs::perms::none);
    }
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// The brief's amounts are written in the units of the language the terminal asks in: 亿 in Chinese, the
// letters M and B in English.
TEST_F(LocalMarketTest, IpoBriefWritesItsAmountUnitInTheAskedLanguage) {
    auto parsed = settings();
    ASSERT_TRUE(parsed);
    LocalMarket market(std::move(*parsed));
    std::string error;
    ASSERT_TRUE(market.start(&error)) << error;
    // The code is taken from the running market's own list, so the test names no listing itself.
    // An empty result has already been recorded as a failure and ends the test at the next line.
    const std::string code = applyingHongKongCode(market);
    ASSERT_FALSE(code.empty());
    // The three texts stand for one amount. 亿 is a hundred million, so 12.8亿 is 1,280,000,000, and
    // that is 1.28B in English. Without a language in the query the answer is the Chinese one.
    const struct {
        std::string query;
        std::string marketValue;
    } cases[] = {{"", "12.8亿"}, {"?lang=chs", "12.8亿"}, {"?lang=en", "1.28B"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const auto brief =
            postJson(market, std::string(localmarket::IpoDesk::kBriefPath) + c.query, {{"code", code}});
        ASSERT_TRUE(brief.isSuccess()) << brief.error.description;
        const auto reply = nlohmann::json::parse(brief.text());
        EXPECT_EQ(reply["data"]["issuanceinfo"]["marketcap"], c.marketValue) << reply.dump();
    }
}

// The cast matters where char is signed: a byte of 0x80 or more would be negative and count as
// below 0x80. An empty string counts as plain.
bool plainAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The IPO analysis names its listings and industries, and the financial analysis its companies and
// industry, in the language the terminal asks in, with the names the brief and the lists give them.
TEST_F(LocalMarketTest, IpoAnalysisNamesItsIndustriesInTheAskedLanguage) {
    auto parsed = settings();
    ASSERT_TRUE(parsed);
    LocalMarket market(std::move(*parsed));
    std::string error;
    ASSERT_TRUE(market.start(&error)) << error;
    const std::string code = applyingHongKongCode(market);
    ASSERT_FALSE(code.empty());
    // The first row has no query and expects simplified Chinese, the default. The last expects
    // traditional characters, so all three forms of the names are covered.
    const struct {
        std::string query;
        std::set<std::string> industries;
        std::string financeIndustry;
        std::string average;
    } cases[] = {
        {"", {"科技", "银行", "地产", "能源", "医药", "汽车", "保险", "食品"}, "能源行业", "行业平均"},
        {"?lang=en",
         {"Technology", "Banks", "Property", "Energy", "Healthcare", "Autos", "Insurance", "Food"},
         "Energy Industry",
         "Industry avg."},
        {"?lang=cht",
         {"科技", "銀行", "地產", "能源", "醫藥", "汽車", "保險", "食品"},
         "能源行業",
         "行業平均"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const auto brief =
            postJson(market, std::string(localmarket::IpoDesk::kBriefPath) + c.query, {{"code", code}});
        ASSERT_TRUE(brief.isSuccess()) << brief.error.description;
        // Taken from the brief first, in the same language, so that the analysis can be checked
        // against the name that page uses.
        const std::string briefIndustry =
            nlohmann::json::parse(brief.text())["data"]["issuanceinfo"]["industry"];

        const auto analysis =
            postJson(market, std::string(localmarket::IpoAnalysisDesk::kDishRoadPath) + c.query,
                     {{"Type", localmarket::IpoAnalysisDesk::kTypePastYear}, {"Name", ""}});
        ASSERT_TRUE(analysis.isSuccess()) << analysis.error.description;
        const auto rows = nlohmann::json::parse(analysis.text())["data"];
        // Many listings share an industry, and the set keeps each name once.
        std::set<std::string> industries;
        for (const auto& row : rows) {
            industries.insert(row.value("industry", std::string()));
            if (c.query == "?lang=en") {
                EXPECT_TRUE(plainAscii(row.value("name", std::string()))) << row["name"];
                EXPECT_TRUE(plainAscii(row.value("fullname", std::string()))) << row["fullname"];
            }
        }
        // Both sets must be equal, so an industry left out fails, and so does one left in another
        // language.
        EXPECT_EQ(industries, c.industries);
        EXPECT_TRUE(industries.count(briefIndustry)) << briefIndustry << ": the brief's name for it";

        HttpClient::Request request;
        // Joins the code to the query with the right separator: an empty query gives "?code=...",
        // and "?lang=en" gives "?lang=en&code=...".
        request.url = market.apiBaseUrl() + std::string(localmarket::IpoFinanceDesk::kAnalysisPath) +
                      (c.query.empty() ? "?" : c.query + "&") + "code=" + code;
        request.caFile = market.caCertFile().string();
        request.timeoutSeconds = 10;
        const auto finance = HttpClient::perform(request);
        ASSERT_TRUE(finance.isSuccess()) << finance.error.description;
        const auto items = nlohmann::json::parse(finance.text())["data"];
        // The size is checked before items[3] is read. The industry average is the last of the
        // four entries and the companies come before it.
        ASSERT_EQ(items.size(), 4u) << items.dump();
        EXPECT_EQ(items[3]["Name"], c.financeIndustry);
        EXPECT_EQ(items[3]["ShortName"], c.average);
        if (c.query == "?lang=en") {
            // The company names vary with the listing, so for English they are only checked to be
            // plain ASCII, which a name left in Chinese would fail.
            for (const auto& item : items) {
                EXPECT_TRUE(plainAscii(item.value("Name", std::string()))) << item["Name"];
                EXPECT_TRUE(plainAscii(item.value("ShortName", std::string()))) << item["ShortName"];
            }
        }
    }
}

}  // namespace
}  // namespace kq
