/*
 * Drives the IPO analysis fetches end to end: a logic class posts a request over HTTP, the routes
 * of IpoDesk on a local peer answer it, and the models read the reply that the completion
 * receives. Completions are expected on the main queue, so a test has to run that queue with
 * runUntil while it waits. Where a broken or refused reply is wanted, m_peer->reply puts a fixed
 * body in place of the desk's answer. The last test holds one request at a gate inside the server
 * handler, which fixes the order in which two fetches overlap.
 */
#include "features/ipo/core/BaoBitchDetailLogic.h"
#include "features/ipo/core/HKNSDishRoadCompanyModel.h"
#include "features/ipo/core/HKNSDishRoadOneYearModel.h"
#include "features/ipo/core/HKNSDishRoadRequest.h"
#include "features/ipo/core/KQIPOAnalysisLogic.h"
#include "features/ipo/core/NewStockTongViewModel.h"
#include "features/ipo/core/ResponseNewStocksHome.h"

#include "HttpTestEnvironment.h"
#include "MainApiPeer.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/IpoAnalysisDesk.h"
#include "localmarket/IpoDesk.h"
#include "peers/HttpApiPeer.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {
namespace dishroaddesk {

using namespace std::chrono_literals;
using localmarket::IpoAnalysisDesk;
using localmarket::IpoDesk;
using nlohmann::json;
using peers::HttpApiPeer;

// Bounds both the waits on the main queue and the handler held at the gate, so a reply that never
// comes fails a test instead of hanging it.
constexpr auto kPatience = 20s;

// What the completions of one fetch saw; shared with them, so a late one never outlives it.
template <class Reply>
struct Seen {
    int successes = 0;
    int failures = 0;
    // Starts true and is only ever and-ed, so a single completion off the main thread leaves it
    // false for good.
    bool onMainThread = true;
    std::shared_ptr<Reply> reply;
};

// Makes the success and failure blocks of one fetch. Both write to the same Seen, so a test can
// tell which of them ran and how often. The fields have no lock: they rely on the blocks running
// on the main thread, which is also the one that reads them.
template <class Reply>
std::pair<IpoExchange::Block<Reply>, IpoExchange::Block<Reply>> blocksOf(std::shared_ptr<Seen<Reply>> seen) {
    const auto note = [seen](bool success) {
        return [seen, success](std::shared_ptr<Reply> reply) {
            ++(success ? seen->successes : seen->failures);
            seen->onMainThread = seen->onMainThread && MainQueue::isMainThread();
            seen->reply = std::move(reply);
        };
    };
    return {note(true), note(false)};
}

// Each test gets its own desk and peer. m_desk is declared before m_peer and so is destroyed after
// it, because the routes refer to the desk. m_mutex and m_gate are destroyed before m_peer, so
// TearDown stops the peer while they still exist.
class DishRoadDeskTest : public test::HttpTestEnvironment {
protected:
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        std::string error;
        ASSERT_TRUE(m_peer.start([this](peers::HttpTestServer& server) { m_desk.addRoutes(server); }, &error))
            << error;
    }
    void TearDown() override {
        {
            // The gate opens before the peer stops, since a handler may still be waiting there and
            // would otherwise sit out its whole timeout. The flag changes under the mutex so that
            // a handler about to wait cannot miss it.
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_gate.notify_all();
        m_peer.stop();
        HttpTestEnvironment::TearDown();
    }

    // The reply map of one request, or none; fails the test when nothing comes back.
    std::optional<json> dishRoad(int64_t type, std::optional<std::string> name = std::nullopt) {
        auto request = std::make_shared<HKNSDishRoadRequest>();
        request->setType(type);
        request->setCompany(std::move(name));
        // The outer optional says whether the callback ran, the inner one is what it was handed; a
        // callback with no reply must still end the wait. Both values are shared with the callback
        // because it may run after this method has given up and returned.
        auto answer = std::make_shared<std::optional<std::optional<json>>>();
        auto onMain = std::make_shared<bool>(false);
        KQIPOAnalysisLogic::GetDishRoadAnalysisData(request,
                                                    [answer, onMain](const std::optional<json>& reply) {
                                                        *answer = reply;
                                                        *onMain = MainQueue::isMainThread();
                                                    });
        EXPECT_TRUE(MainQueue::shared().runUntil([answer] { return answer->has_value(); }, kPatience));
        EXPECT_TRUE(*onMain);
        // Folds "never called" and "called with nothing" into one empty result. The expectation on
        // runUntil above is what tells them apart, so a test that expects no reply still fails on
        // a timeout.
        return answer->value_or(std::nullopt);
    }

    template <class Reply>
    static void waitFor(const std::shared_ptr<Seen<Reply>>& seen) {
        ASSERT_TRUE(
            MainQueue::shared().runUntil([seen] { return seen->successes + seen->failures > 0; }, kPatience));
    }

    IpoDesk m_desk;
    test::MainApiPeer m_peer;
    std::mutex m_mutex;
    std::condition_variable m_gate;
    bool m_released = false;
    bool m_firstArrived = false;
};

TEST_F(DishRoadDeskTest, ThePastYearComesWithEveryShapeOfChange) {
    const auto reply = dishRoad(HKNSDishRoadRequest::kTypePastYear);
    ASSERT_TRUE(reply);
    const auto requests = m_peer->requests(IpoAnalysisDesk::kDishRoadPath);
    ASSERT_EQ(requests.size(), 1u);
    // dishRoad was given no company, yet the Name key is sent, as an empty string.
    EXPECT_EQ(json::parse(requests[0].body), (json{{"Type", 6}, {"Name", ""}}));
    EXPECT_TRUE(std::any_of(requests[0].query.begin(), requests[0].query.end(),
                            [](const auto& pair) { return pair.first == "uid"; }));

    const auto gray = HKNSDishRoadOneYearModel::anpanModelWithResult(*reply);
    const auto firstDay = HKNSDishRoadOneYearModel::shouriModelWithResult(*reply);
    ASSERT_EQ(gray.yearMonths.size(), 12u);
    EXPECT_EQ(gray.yearMonths.front(), "2026-01");
    EXPECT_EQ(gray.yearMonths.back(), "2026-12");
    EXPECT_EQ(gray.deadline, "2026/12/31");
    EXPECT_EQ(gray.total, static_cast<int64_t>(m_desk.analysisDesk().rows().size()));
    EXPECT_EQ(gray.up + gray.down + gray.flat, gray.total);
    EXPECT_GT(gray.up, 0);
    EXPECT_GT(gray.down, 0);
    EXPECT_GT(gray.flat, 0);
    // A month inside the range without a listing has an empty list, not a null pointer, so it can
    // be dereferenced here.
    EXPECT_TRUE(gray.listingsOfMonth(IpoAnalysisDesk::kEmptyMonth)->empty());
    // The listing before the range is counted but grouped nowhere; one listing changes month between views.
    size_t grouped = 0;
    for (const auto& [month, rows] : gray.dateModelsDict)
        grouped += rows.size();
    EXPECT_EQ(grouped + 1, static_cast<size_t>(gray.total));
    EXPECT_NE(gray.listingsOfMonth("2026-04")->size(), firstDay.listingsOfMonth("2026-04")->size());

    std::set<std::string> forms;
    // The order of the checks matters. contains comes first because operator[] on a const json
    // needs the key to exist, and "--" comes before is_string because it is a string too and would
    // be counted as "text".
    for (const auto& row : (*reply)["data"]) {
        if (!row.contains("graypricechg"))
            forms.insert("missing");
        else if (row["graypricechg"].is_null())
            forms.insert("null");
        else if (row["graypricechg"] == "--")
            forms.insert("--");
        else if (row["graypricechg"].is_string())
            forms.insert("text");
        else if (row["graypricechg"] == 0)
            forms.insert("0");
        else
            forms.insert("number");
    }
    EXPECT_EQ(forms, (std::set<std::string>{"missing", "null", "--", "text", "0", "number"}));
}

// The past year is the one the IPO centre's lists run in: it ends no earlier than the newest listing of the
// Hong Kong lists, and the analysis's own listings lie inside it, so its deadline tells the data's own day.
TEST_F(DishRoadDeskTest, ThePastYearIsTheYearTheIpoListsRunIn) {
    const auto reply = dishRoad(HKNSDishRoadRequest::kTypePastYear);
    ASSERT_TRUE(reply);
    const std::string start = (*reply)["StartDate"];
    const std::string end = (*reply)["EndDate"];
    const auto seen = std::make_shared<Seen<ResponseNewStocksHome>>();
    const auto [success, failure] = blocksOf(seen);
    NewStockTongViewModel::acquireNewStockData("mkt_hk", "0", success, failure);
    waitFor(seen);
    ASSERT_TRUE(seen->reply && seen->reply->data() && seen->reply->data()->listedstocks);
    ASSERT_FALSE(seen->reply->data()->listedstocks->empty());
    for (const auto& row : *seen->reply->data()->listedstocks) {
        // Dates are compared as text, which matches their order in time only because they are
        // written year first with leading zeros. A row without a date becomes "" and fails the
        // lower bound, so it cannot slip through.
        const std::string listed = row.listeddate.value_or("");
        SCOPED_TRACE(listed);
        EXPECT_GE(listed, start);
        EXPECT_LE(listed, end);
    }
    std::string newest;
    for (const auto& row : (*reply)["data"])
        newest = std::max(newest, row.value("listeddate", std::string()));
    EXPECT_LE(newest, end);
    // The first seven characters are the year and month. Together with the check above, this puts
    // the newest listing in the very month the range ends in: an end in 2026-12 needs a listing
    // from December 2026.
    EXPECT_GE(newest.substr(0, 7), end.substr(0, 7));
}

TEST_F(DishRoadDeskTest, SponsorsAndBookrunnersHaveTheirOwnListings) {
    const std::string name = IpoAnalysisDesk::institutions()[0];
    const auto sponsor = dishRoad(HKNSDishRoadRequest::kTypeSponsor, name);
    // The name is padded with a blank and a newline on purpose. The desk still finds the listings,
    // while the request body checked further down shows that the client sends the text untrimmed.
    const auto bookrunner = dishRoad(HKNSDishRoadRequest::kTypeBookrunner, " " + name + "\n");
    ASSERT_TRUE(sponsor && bookrunner);
    const auto sponsorModel = HKNSDishRoadCompanyModel::initWithDict(*sponsor);
    const auto bookrunnerModel = HKNSDishRoadCompanyModel::initWithDict(*bookrunner);
    EXPECT_GT(sponsorModel.total, 0);
    EXPECT_GT(bookrunnerModel.total, 0);
    // The same institution has a different count in each role, so a desk that ignored Type would
    // fail here.
    EXPECT_NE(sponsorModel.total, bookrunnerModel.total);
    EXPECT_EQ(sponsorModel.deadline, "2026/12/31");
    const auto requests = m_peer->requests(IpoAnalysisDesk::kDishRoadPath);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(json::parse(requests[1].body), (json{{"Type", 2}, {"Name", " " + name + "\n"}}));

    // An institution without projects is a normal reply with no rows, not a failure, and its rate
    // must come out as zero without a division by the empty total.
    const auto none = dishRoad(HKNSDishRoadRequest::kTypeSponsor,
                               std::string(IpoAnalysisDesk::kInstitutionWithoutProjects));
    ASSERT_TRUE(none);
    const auto empty = HKNSDishRoadCompanyModel::initWithDict(*none);
    EXPECT_EQ(empty.total, 0);
    EXPECT_EQ(empty.anpanModel.pofa, "0.00%");

    // Type 5 is turned down by the desk, but the caller still gets the reply map and has to look
    // at result itself.
    const auto refused = dishRoad(5, name);
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["result"], 0);
}

TEST_F(DishRoadDeskTest, FailuresHandOverNothingOrTheRefusal) {
    // Text that is not JSON and JSON that is not an object both arrive as no reply. An object is
    // handed over even when its result is 0, as the third body shows.
    m_peer->reply("POST", std::string(IpoAnalysisDesk::kDishRoadPath), HttpApiPeer::json("not json"));
    EXPECT_FALSE(dishRoad(6));
    m_peer->reply("POST", std::string(IpoAnalysisDesk::kDishRoadPath), HttpApiPeer::json("[1,2]"));
    EXPECT_FALSE(dishRoad(6));
    m_peer->reply("POST", std::string(IpoAnalysisDesk::kDishRoadPath), HttpApiPeer::json(R"({"result":0})"));
    const auto refused = dishRoad(6);
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, (json{{"result", 0}}));
    // Without a completion the request still goes out.
    KQIPOAnalysisLogic::GetDishRoadAnalysisData(std::make_shared<HKNSDishRoadRequest>(), nullptr);
    // With no completion to wait for, the peer's log is watched instead: the three calls above and
    // this one make 4.
    ASSERT_TRUE(MainQueue::shared().runUntil(
        [this] { return m_peer->requests(IpoAnalysisDesk::kDishRoadPath).size() == 4; }, kPatience));
}

TEST_F(DishRoadDeskTest, ProjectsComeInTheServersOrderAndOnlyForResultOne) {
    const std::string name = IpoAnalysisDesk::institutions()[1];
    auto seen = std::make_shared<Seen<ResponseSpoHisProjects>>();
    auto [success, failed] = blocksOf(seen);
    BaoBitchDetailLogic::acquireBaoBitchWithMarket("mkt_hk", name, "0", success, failed);
    waitFor(seen);
    ASSERT_EQ(seen->successes, 1);
    EXPECT_TRUE(seen->onMainThread);
    const auto requests = m_peer->requests(IpoAnalysisDesk::kProjectsPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(json::parse(requests[0].body), (json{{"market", "mkt_hk"}, {"sponsor", name}, {"type", "0"}}));
    const auto& rows = *seen->reply->spoHisProjectsDataArray();
    const auto expected = m_desk.analysisDesk().rowsOf(name, IpoAnalysisDesk::kTypeSponsor);
    ASSERT_EQ(rows.size(), expected.size());
    // The reply lists the projects in the reverse of the order rowsOf gives, and the client must
    // leave that as it is, so its first row is the desk's last.
    EXPECT_EQ(rows.front().code, expected.back()["code"].get<std::string>());
    std::set<std::string> kinds;
    for (const auto& row : rows) {
        const double change = HKNSDishRoadCellModel::doubleValue(row.graypricechg);
        // "--" is picked out by its text first, since doubleValue reads it as 0 and it would
        // otherwise be counted as "zero".
        kinds.insert(row.graypricechg == "--" ? "--" : change > 0 ? "up" : change < 0 ? "down" : "zero");
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"--", "up", "down", "zero"}));

    auto without = std::make_shared<Seen<ResponseSpoHisProjects>>();
    auto [success2, failed2] = blocksOf(without);
    // No projects is still a success: the success block runs with an empty array, not the failure
    // block.
    BaoBitchDetailLogic::acquireBaoBitchWithMarket(
        "mkt_hk", std::string(IpoAnalysisDesk::kInstitutionWithoutProjects), "2", success2, failed2);
    waitFor(without);
    ASSERT_EQ(without->successes, 1);
    EXPECT_TRUE(without->reply->spoHisProjectsDataArray()->empty());

    // The failure block always gets a reply to take the message from. The server's msg is used
    // when there is one, as with result 2; result 0 without a msg gives the timeout text; a body
    // that is an array or does not parse gives the load failure text.
    const std::pair<std::string, std::string> refusals[] = {
        {R"({"result":0})", "请求超时"},
        {R"({"result":2,"msg":"无权限","data":[{"code":"E1"}]})", "无权限"},
        {"[]", "加载失败"},
        {"nonsense", "加载失败"}};
    for (const auto& [body, message] : refusals) {
        SCOPED_TRACE(body);
        m_peer->reply("POST", std::string(IpoAnalysisDesk::kProjectsPath), HttpApiPeer::json(body));
        // A fresh Seen for each body, so that waitFor does not return at once on the counts of the
        // body before.
        auto refused = std::make_shared<Seen<ResponseSpoHisProjects>>();
        auto [s, f] = blocksOf(refused);
        BaoBitchDetailLogic::acquireBaoBitchWithMarket("mkt_hk", name, "1", s, f);
        waitFor(refused);
        EXPECT_EQ(refused->failures, 1);
        EXPECT_EQ(refused->reply->msg(), message);
    }
}

TEST_F(DishRoadDeskTest, WithoutANetworkTheFailureSaysLoadFailed) {
    // Serving stops only after SetUp has started the peer, so the client has an address to call
    // but nobody answers there.
    m_peer.stopServing();
    auto seen = std::make_shared<Seen<ResponseSpoHisProjects>>();
    auto [success, failed] = blocksOf(seen);
    BaoBitchDetailLogic::acquireBaoBitchWithMarket("mkt_hk", "A", "0", success, failed);
    waitFor(seen);
    EXPECT_EQ(seen->failures, 1);
    EXPECT_EQ(seen->reply->msg(), "加载失败");
    // The callback still runs, with nothing in it; dishRoad itself would fail the test if it did
    // not.
    EXPECT_FALSE(dishRoad(6));
}

// Two fetches on one logic object overlap: the first is held in the server, the second replaces
// it, and only the second may call its blocks. The steps are tied to arrivals and releases, not to
// sleeps, so the overlap happens on each run.
TEST_F(DishRoadDeskTest, AnEarlierSponsorListFetchThatWasReplacedCallsNothing) {
    const std::string path = "/kthapp/F10Service/SponsorsList";
    m_peer->server().route("POST", path, [this](const HttpApiPeer::Request& request) {
        // Parsing without exceptions gives a discarded value for a bad body, which is_object then
        // turns away.
        const auto body = json::parse(request.body, nullptr, false);
        if (body.is_object() && body.value("page", 0) == 1) {
            // Page 1 marks the fetch to hold. wait_for gives up the mutex while it waits, which
            // lets the main thread read m_firstArrived and later set m_released.
            std::unique_lock lock(m_mutex);
            m_firstArrived = true;
            // The main thread waits in runUntil, which looks again only when work comes: some does.
            MainQueue::shared().async([] {});
            m_gate.wait_for(lock, kPatience, [this] { return m_released; });
        }
        // The reply carries the sponsor name of its own request, so the test can see which fetch a
        // reply belongs to.
        return HttpApiPeer::json(
            json{{"result", 1}, {"data", {{"total", 2}, {"list", {{{"name", body.value("sponsor", "")}}}}}}}
                .dump());
    });
    BaoBitchDetailLogic logic;
    auto first = std::make_shared<Seen<ResponseSponsorsList>>();
    auto [s1, f1] = blocksOf(first);
    logic.acquireBaoJianRenList("mkt_hk", "first", 1, s1, f1);
    // The server logs a request once it has answered it: the held one is seen arriving instead.
    ASSERT_TRUE(MainQueue::shared().runUntil(
        [this] {
            std::lock_guard lock(m_mutex);
            return m_firstArrived;
        },
        kPatience));
    auto second = std::make_shared<Seen<ResponseSponsorsList>>();
    auto [s2, f2] = blocksOf(second);
    logic.acquireBaoJianRenList("mkt_hk", "second", 2, s2, f2);
    // The first is replaced before its reply can come: let it go now.
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
    }
    m_gate.notify_all();
    waitFor(second);
    EXPECT_EQ(second->successes, 1);
    EXPECT_EQ(second->reply->data()->list.front().name, "second");
    // Two logged requests mean that the held one has been answered as well, so its reply really
    // was sent and not merely delayed.
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return m_peer->requests(path).size() == 2; }, kPatience));
    const auto logged = m_peer->requests(path);
    // The caller passes only a page number; the count of 20 is added by the logic class.
    EXPECT_EQ(json::parse(logged.front().body)["count"], 20);
    // The first fetch's reply is dropped wherever it is when it comes: a third fetch of another object
    // answers after it has been let go, and the first still has called nothing.
    BaoBitchDetailLogic other;
    // The fetch runs on another object because one on the same object would replace again and
    // prove nothing about the first.
    auto third = std::make_shared<Seen<ResponseSponsorsList>>();
    auto [s3, f3] = blocksOf(third);
    other.acquireBaoJianRenList("mkt_hk", "third", 3, s3, f3);
    waitFor(third);
    EXPECT_EQ(first->successes + first->failures, 0);
}

}  // namespace dishroaddesk
}  // namespace kq
