/*
 * Drives the request manager end to end against an HTTPS peer on loopback: posts, gets, image
 * uploads, downloads, time-outs, size bounds and the log-in that follows an expired session. A
 * test scripts the peer's reply, makes the blocking call on another thread through offMain, and
 * then checks both the returned reply and the request the peer recorded. Downloads report through
 * the main queue instead, so those tests run that queue while they wait. The manager's settings
 * are static and shared by the tests, so whatever a test changes has to be put back.
 */
#include <gtest/gtest.h>

#include "HttpTestEnvironment.h"
#include "http/DownLoadFileDelegate.h"
#include "http/HttpReloginHandler.h"
#include "http/Request.h"
#include "http/RequestManager.h"
#include "http/RequestSmart.h"
#include "http/Response.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/NestingLimit.h"
#include "support/LogFileLines.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <thread>

namespace {

using kq::HttpClient;
using kq::Request;
using kq::RequestManager;
using kq::RequestSmart;
using kq::Response;
using kq::peers::HttpApiPeer;
using kq::peers::HttpTestServer;
using kq::peers::TestCertificateAuthority;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using namespace std::chrono_literals;

// An upper limit on waits, not a delay: a wait ends as soon as its condition holds.
constexpr auto kPatience = 30s;
constexpr const char* kTipsPath = "/kthapp/tips/query";

// Binary mode and stream buffer iterators keep each byte, white space included. A missing file
// reads as an empty string, so compare with text that is not empty.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A repeatable pattern, so a lost or shifted byte shows up in a comparison. Seed 1 starts 1, 8, 15
// and seed 2 starts 2, 9, 16, which tells two images apart.
kq::Bytes bytesOf(size_t size, int seed = 0) {
    kq::Bytes out(size);
    for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>((i * 7 + seed) % 256);
    return out;
}

// Blocking calls belong off the main thread.
template <class F>
auto offMain(F f) {
    // The launch policy forces a new thread; without it, get() could run the call right here. The
    // caller is blocked until f returns, so f must not wait for anything the caller's thread has
    // to do. An exception from f is thrown again here.
    return std::async(std::launch::async, std::move(f)).get();
}

// Polls every 5 ms and does not run the main queue, so it suits conditions that another thread
// fulfils. For something delivered on the main queue use runUntil, or this will wait until the
// deadline. The condition is tested before the clock, so it gets at least one try.
bool waitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// An operation of the main API, as the feature request classes write them.
template <class Base>
class ApiCall : public Base {
public:
    ApiCall(std::string path, nlohmann::json params) : m_path(std::move(path)), m_params(std::move(params)) {}
    // The server is looked up at each call, so a test must have set its hosts before it asks for
    // the address. Base then adds the common query parameters in postRequestURL and getRequestURL.
    std::string requestUrl() const override { return kq::ResponseServersDomain::getMainServers() + m_path; }
    nlohmann::json requestParamsDic() const override { return m_params; }

private:
    std::string m_path;
    nlohmann::json m_params;
};

// A call without a reply becomes JSON null, which the factory also accepts, so callers get a
// response object in either case and read the failure from its result and message.
std::shared_ptr<Response> post(const Request& request) {
    return Response::objectWithDic<Response>(
        RequestManager::postRequestWithURLString(request.postRequestURL(), request.requestParamsDic())
            .value_or(nullptr));
}

// The HTTP log-in as the log-in object runs it: one at a time, the base log-in posted in the background and
// the new session stored in the user object.
class BaseLogin : public kq::HttpReloginHandler, public std::enable_shared_from_this<BaseLogin> {
public:
    void removeCacheFromDisk() override { ++m_cacheRemovals; }
    void loginInBackground() override {
        // Counted before the in-progress check, so that a call which starts no log-in is still
        // seen by the tests.
        ++m_loginCalls;
        // The exchange tests and sets in one step: of two threads arriving together, one goes on
        // and the other leaves.
        if (m_inProgress.exchange(true)) return;
        // The task holds a shared pointer to the handler, which keeps it alive until the log-in
        // ends. This needs the object to be owned by a shared_ptr already, so create it with
        // make_shared.
        kq::DispatchQueue::global()->async([self = shared_from_this()] {
            const ApiCall<Request> request(std::string(HttpApiPeer::kBaseLoginPath),
                                           {{"userName", "trader"}, {"password", "pw"}});
            const auto reply = RequestManager::postRequestWithURLString(request.postRequestURL(),
                                                                        request.requestParamsDic());
            if (reply && Response::objectWithDic<Response>(*reply)->result() == Response::kResultSuccess) {
                kq::AppUser::defaultUser().setSession(reply->at("data").at("session").get<std::string>());
            }
            // Cleared after the session is stored. A test that sees the new session may therefore
            // still find the log-in running, and must wait for this flag before it provokes
            // another; otherwise the next call would return early.
            self->m_inProgress = false;
        });
    }

    std::atomic<int> m_cacheRemovals{0};
    std::atomic<int> m_loginCalls{0};
    std::atomic<bool> m_inProgress{false};
};

// Owns a running peer for each test and points the API at it. The tests add replies for the paths
// they use; the base log-in and upload paths are used without a scripted reply.
class RequestManagerTest : public kq::test::HttpTestEnvironment {
protected:
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        const TestCertificateAuthority* authority = TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<HttpApiPeer>(*authority);
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
        kq::ResponseServersDomain::Hosts hosts;
        // This fixture fills the test host and switches the test environment on, so getMainServers
        // has to choose that host. The peer must have started before its address is asked for.
        hosts.mainApiTestHost = m_peer->host();
        kq::ResponseServersDomain::setHosts(hosts);
        kq::ResponseServersDomain::setTestEnvironment(true);
    }

    // Runs even when a test stopped at an ASSERT. That matters for the JPEG encoder, which may
    // hold references to a test's local variables, and for the shortened time-out; both would
    // otherwise reach the next test.
    void TearDown() override {
        m_peer.reset();
        RequestManager::setReloginHandler(nullptr);
        RequestManager::setJpegEncoder(nullptr);
        RequestManager::setDefaultTimeOut(RequestManager::kDefaultTimeOut);
        HttpClient::setCaFile(m_previousCaFile);
        HttpTestEnvironment::TearDown();
    }

    // Runs the main queue until the download's completion has run.
    struct Download {
        bool done = false;
        bool onMainThread = false;
        std::string filePath;
        int status = 0;
        kq::Error error;
    };
    Download download(const std::string& url, const std::string& folder) {
        // Shared with the completion, because a download that outlasts the wait could still finish
        // later and must not write into a dead stack frame.
        auto result = std::make_shared<Download>();
        RequestManager::downLoadFileWithURLString(
            url, folder, [result](const std::string& filePath, int status, const kq::Error& error) {
                result->done = true;
                result->onMainThread = kq::MainQueue::isMainThread();
                result->filePath = filePath;
                result->status = status;
                result->error = error;
            });
        // A timeout is recorded as a failure but does not stop the test; the caller then gets a
        // Download with its default values.
        EXPECT_TRUE(kq::MainQueue::shared().runUntil([&] { return result->done; }, kPatience));
        return *result;
    }

    std::string m_previousCaFile;
    std::unique_ptr<HttpApiPeer> m_peer;
};

TEST_F(RequestManagerTest, PlainAndSignedInPostsCarryCommonParametersAndJsonBody) {
    user().setSession("SESSION-1");
    user().setUid("U-77");
    setting().setLang(2);
    m_peer->reply("POST", kTipsPath, HttpApiPeer::result(1, "ok"));
    const nlohmann::json params = {{"code", "00700"}, {"page", "1"}, {"count", 20}};

    // The same call is made with both base classes, so the uid is shown to be the one difference
    // in the query. The log is cleared each round to leave exactly one request to look at.
    for (const bool smart : {false, true}) {
        m_peer->clearLog();
        const auto reply = offMain([&] {
            return smart ? post(ApiCall<RequestSmart>(kTipsPath, params))
                         : post(ApiCall<Request>(kTipsPath, params));
        });
        EXPECT_EQ(reply->result(), 1);
        EXPECT_EQ(reply->msg(), "ok");

        const auto requests = m_peer->requests(kTipsPath);
        ASSERT_EQ(requests.size(), 1u);
        const auto& request = requests.front();
        EXPECT_EQ(request.method, "POST");
        // Compared as an ordered list, so the order of the parameters is checked too. Language
        // setting 2 goes out as "cht", and uid comes last, on the smart request alone.
        Pairs expected = {{"version", "6.0"},       {"ver", Request::applicationShortVersion()},
                          {"lang", "cht"},          {"network", "WIFI"},
                          {"session", "SESSION-1"}, {"org", "KTH"}};
        if (smart) expected.emplace_back("uid", "U-77");
        EXPECT_EQ(request.query, expected) << "smart " << smart;
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(nlohmann::json::parse(request.body), params);
        // The body is printed with line breaks and an indent of two spaces. Parsing it, as above,
        // would not notice a change to compact output.
        EXPECT_NE(request.body.find("\n  \"code\": \"00700\""), std::string::npos) << request.body;
    }
}

TEST_F(RequestManagerTest, PostWithoutParametersSendsAnEmptyJsonRequest) {
    m_peer->reply("POST", kTipsPath, HttpApiPeer::result(1, ""));
    // The null parameters are left out of the body, not sent as the four letters "null", yet the
    // content type still says JSON.
    EXPECT_TRUE(
        offMain([&] { return RequestManager::postRequestWithURLString(m_peer->url(kTipsPath), nullptr); }));
    const auto requests = m_peer->requests(kTipsPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().header("Content-Type"), "application/json");
    EXPECT_EQ(requests.front().body, "");
}

TEST_F(RequestManagerTest, AddressIsEscapedOnceAndGetQueriesArrive) {
    // The character 港 becomes its three UTF-8 bytes, %E6%B8%AF, and a bare space becomes %20. The
    // %20 already there stays as it is; escaping its percent sign again would give %2520 and the
    // server would read the wrong text.
    EXPECT_EQ(RequestManager::escapedAddress("https://h/p?a=港 b&c=%20d\"{}"),
              "https://h/p?a=%E6%B8%AF%20b&c=%20d%22%7B%7D");

    const std::string path = "/kthapp/news/stock/news";
    m_peer->reply("GET", path, HttpApiPeer::result(1, "ok"));
    user().setUid("U-5");
    ASSERT_TRUE(offMain([&] {
        return RequestManager::getRequestWithURLString(m_peer->url(path + "?title=港股 新闻&x=a%20b"));
    }));
    // The other route to a GET: the parameters are put into the query by getRequestURL, together
    // with the common ones. Reading them back at the peer shows that neither the Chinese text nor
    // the hyphen and dot were altered.
    const ApiCall<RequestSmart> smart(path, {{"name", "腾讯 控股"}, {"q", "a-b.c"}});
    ASSERT_TRUE(offMain([&] { return RequestManager::getNewRequestWithURLString(smart.getRequestURL()); }));

    const auto requests = m_peer->requests(path);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].query, (Pairs{{"title", "港股 新闻"}, {"x", "a b"}}));
    EXPECT_EQ(requests[1].queryValue("name"), "腾讯 控股");
    EXPECT_EQ(requests[1].queryValue("q"), "a-b.c");
    EXPECT_EQ(requests[1].queryValue("uid"), "U-5");
    EXPECT_EQ(requests[1].queryValue("network"), "WIFI");
}

TEST_F(RequestManagerTest, BurstOfExpiredRepliesStartsOneLogin) {
    auto login = std::make_shared<BaseLogin>();
    RequestManager::setReloginHandler(login);
    user().setSession("OLD");
    m_peer->setLoginSession("NEW", "U-1");
    constexpr size_t kBurst = 5;
    // Here the result is the text "-1000", and later in the test the number -1000; both must count
    // as an expired session.
    m_peer->holdReplies("POST", kTipsPath, HttpApiPeer::json(R"({"result":"-1000","msg":"登录已失效"})"),
                        kBurst);

    std::vector<std::future<std::shared_ptr<Response>>> calls;
    // Each call gets a thread of its own because a post blocks until its reply comes; made one
    // after another they would not form a burst.
    for (size_t i = 0; i < kBurst; ++i) {
        calls.push_back(std::async(std::launch::async, [i] {
            return post(ApiCall<Request>(kTipsPath, {{"page", std::to_string(i)}}));
        }));
    }
    for (auto& call : calls) {
        const auto reply = call.get();
        EXPECT_EQ(reply->result(), -1000);
        EXPECT_EQ(reply->msg(), "登录已失效");
    }
    // Since BaseLogin counts calls it turns away as well, a count of 1 means that the manager
    // itself reduced five expired replies to one log-in request.
    EXPECT_EQ(login->m_loginCalls, 1);
    EXPECT_EQ(login->m_cacheRemovals, 1);
    // The log-in is posted from a background queue and may still be running when the five calls
    // have returned, so its effects have to be waited for.
    ASSERT_TRUE(waitFor([] { return kq::AppUser::defaultUser().session() == "NEW"; }));
    EXPECT_EQ(m_peer->baseLoginCount(), 1u);
    const auto logins = m_peer->requests(HttpApiPeer::kBaseLoginPath);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(logins[0].body),
              (nlohmann::json{{"userName", "trader"}, {"password", "pw"}}));

    // A request sent after that log-in that finds its session expired again starts the next one (a GET
    // with the result as a number this time).
    ASSERT_TRUE(waitFor([&] { return !login->m_inProgress; }));
    m_peer->reply("GET", kTipsPath, HttpApiPeer::json(R"({"result":-1000,"msg":"again"})"));
    const auto again = offMain([] {
        return Response::objectWithDic<Response>(
            RequestManager::getRequestWithURLString(ApiCall<Request>(kTipsPath, {}).getRequestURL())
                .value_or(nullptr));
    });
    EXPECT_EQ(again->result(), -1000);
    EXPECT_EQ(again->msg(), "again");
    ASSERT_TRUE(waitFor([&] { return m_peer->baseLoginCount() == 2; }));
    EXPECT_EQ(login->m_loginCalls, 2);
}

TEST_F(RequestManagerTest, RepliesThatAreNotJsonObjects) {
    struct Case {
        const char* name;
        HttpApiPeer::Reply reply;
        bool hasReply;
        int32_t result;
        std::string msg;
    };
    // The body decides, not the status: JSON with status 500 is returned and keeps its own result
    // and message, while HTML with status 200 is no reply. A null result differs from a missing
    // reply, giving the smallest 32-bit number and the message for a time-out instead of 0 and the
    // message for a failed load. A bare null parses as JSON but is not an object, so it counts as
    // no reply.
    const std::vector<Case> cases = {
        {"html page", HttpApiPeer::html("<html><body>502 Bad Gateway</body></html>", 502), false, 0,
         "加载失败"},
        {"html with 200", HttpApiPeer::html("<html></html>"), false, 0, "加载失败"},
        {"status 500 with json", HttpApiPeer::json(R"({"result":-3,"msg":"服务器错误"})", 500), true, -3,
         "服务器错误"},
        {"null result", HttpApiPeer::json(R"({"result":null})"), true, std::numeric_limits<int32_t>::min(),
         "请求超时"},
        {"top-level fragment", HttpApiPeer::json("null"), false, 0, "加载失败"},
        {"empty body", HttpApiPeer::json(""), false, 0, "加载失败"},
    };
    for (const auto& c : cases) {
        m_peer->reply("POST", kTipsPath, c.reply);
        m_peer->reply("GET", kTipsPath, c.reply);
        const ApiCall<Request> request(kTipsPath, {{"code", "1"}});
        const auto posted = offMain([&] {
            return RequestManager::postRequestWithURLString(request.postRequestURL(),
                                                            request.requestParamsDic());
        });
        const auto got =
            offMain([&] { return RequestManager::getRequestWithURLString(request.getRequestURL()); });
        // Posts and gets must agree on each case, so both go through the same checks.
        for (const auto& reply : {posted, got}) {
            EXPECT_EQ(reply.has_value(), c.hasReply) << c.name;
            const auto response = Response::objectWithDic<Response>(reply.value_or(nullptr));
            EXPECT_EQ(response->result(), c.result) << c.name;
            EXPECT_EQ(response->msg(), c.msg) << c.name;
        }
    }
}

// A bad or compromised server can nest a reply deep enough to overflow the stack of whatever prints or
// copies it; such replies are refused as unreadable, on the worker and the main thread alike.
TEST_F(RequestManagerTest, RepliesNestedTooDeepAreRefused) {
    // Builds that many arrays, one inside the other: nested(3) is "[[[]]]".
    const auto nested = [](size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    // The depths are 50,000, 1,000,000 and 1,000 arrays. The second hides its nesting under a
    // valid result and message, so the whole reply has to be checked. The third shows that the
    // limit lies far below the depths that could exhaust a stack.
    const std::vector<std::string> bodies = {
        R"({"result":1,"msg":)" + nested(50'000) + "}",
        R"({"result":1,"msg":"ok","data":{"list":)" + nested(1'000'000) + "}}",
        R"({"result":1,"msg":)" + nested(1'000) + "}",
    };
    for (const auto& body : bodies) {
        m_peer->reply("POST", kTipsPath, HttpApiPeer::json(body));
        m_peer->reply("GET", kTipsPath, HttpApiPeer::json(body));
        const ApiCall<Request> request(kTipsPath, {{"code", "1"}});
        const auto posted = offMain([&] {
            return RequestManager::postRequestWithURLString(request.postRequestURL(),
                                                            request.requestParamsDic());
        });
        const auto got =
            offMain([&] { return RequestManager::getRequestWithURLString(request.getRequestURL()); });
        for (const auto& reply : {posted, got}) {
            EXPECT_FALSE(reply.has_value()) << body.size();
            const auto response = Response::objectWithDic<Response>(reply.value_or(nullptr));
            EXPECT_EQ(response->result(), 0);
            EXPECT_EQ(response->msg(), "加载失败");
        }
    }

    // As deep as allowed: read, and the message prints whole.
    const size_t inner = kq::NestingLimit::kMaxJsonDepth - 1;
    // The object around the arrays is itself one level, so kMaxJsonDepth - 1 arrays reach the
    // limit exactly. Asking for the message also prints the nested value back to text, which must
    // come out complete.
    m_peer->reply("GET", kTipsPath, HttpApiPeer::json(R"({"result":1,"msg":)" + nested(inner) + "}"));
    const ApiCall<Request> request(kTipsPath, {});
    const auto reply =
        offMain([&] { return RequestManager::getRequestWithURLString(request.getRequestURL()); });
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(Response::objectWithDic<Response>(*reply)->msg(), nested(inner));
}

TEST_F(RequestManagerTest, SlowReplyGivesUpAtTheTimeOut) {
    EXPECT_EQ(RequestManager::defaultTimeOut(), 22.0);
    HttpApiPeer::Reply slow = HttpApiPeer::result(1, "late");
    slow.delay = 30s;
    m_peer->reply("POST", kTipsPath, slow);
    m_peer->reply("GET", kTipsPath, slow);

    // The post takes its limit from this default, while the get below passes the same 0.3 seconds
    // as an argument. TearDown restores the default.
    RequestManager::setDefaultTimeOut(0.3);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(
        offMain([&] { return RequestManager::postRequestWithURLString(m_peer->url(kTipsPath), {}); }));
    EXPECT_FALSE(
        offMain([&] { return RequestManager::getRequestWithURLString(m_peer->url(kTipsPath), 0.3); }));
    // Both gave up long before the peer would have answered.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
}

TEST_F(RequestManagerTest, RepliesPastTheirBoundFailAsTooLarge) {
    // 16u << 20 is 16,777,216 bytes. The endless reply would never finish if the reader waited for
    // its end, and the 50u << 20 bytes of the other are well past the bound.
    EXPECT_EQ(RequestManager::maxReplyBytes(), 16u << 20);
    HttpApiPeer::Reply endless = HttpApiPeer::json("");
    endless.streamedBytes = HttpTestServer::kEndless;
    m_peer->reply("POST", kTipsPath, endless);
    HttpApiPeer::Reply big = HttpApiPeer::json("");
    big.streamedBytes = 50u << 20;
    m_peer->reply("GET", kTipsPath, big);

    for (const auto& reply :
         {offMain([&] { return RequestManager::postRequestWithURLString(m_peer->url(kTipsPath), {}); }),
          offMain([&] { return RequestManager::getRequestWithURLString(m_peer->url(kTipsPath)); })}) {
        // A reply that is too large still has a value: the manager makes an object with a result
        // code and message of its own, so callers can tell it from a failed load.
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ((*reply)["result"], RequestManager::kResultReplyTooLarge);
        EXPECT_EQ((*reply)["msg"], "服务器回复过大");
    }

    // Downloads have a bound of their own.
    RequestManager::setMaxDownloadBytes(1u << 20);
    // One byte more than the bound of 1,048,576 just set.
    m_peer->addFile("large.dat", std::string((1u << 20) + 1, 'z'));
    const auto folder = m_dir / "downloads";
    const auto result = download(m_peer->fileUrl("large.dat"), folder.string());
    // TearDown does not restore this bound, so it is put back here, before the checks. Keep
    // ASSERTs out of the steps between the two calls, since one that fails would leave the small
    // bound to later tests.
    RequestManager::setMaxDownloadBytes(RequestManager::kDefaultMaxDownloadBytes);
    EXPECT_EQ(result.error.code, HttpClient::kErrorReplyTooLarge) << result.error.description;
    // The partial download must not be left behind under the final name.
    EXPECT_FALSE(std::filesystem::exists(folder / "large.dat"));
}

TEST_F(RequestManagerTest, ARepliesBoundIsTheLargestBodyRead) {
    // Makes a valid reply of exactly the given size. The frame is 21 bytes long and ends with a
    // quote and a brace, so inserting two places before the end puts the padding inside the empty
    // message. A size of 100 gives a message of 79 letters.
    const auto replyOfSize = [](size_t size) {
        const std::string frame = R"({"result":1,"msg":""})";
        std::string body = frame;
        body.insert(body.size() - 2, size - frame.size(), 'm');
        return body;
    };
    // Both sides of the edge: a body of exactly the bound is read, and one byte more is refused.
    for (const size_t size :
         {RequestManager::kDefaultMaxReplyBytes, RequestManager::kDefaultMaxReplyBytes + 1}) {
        SCOPED_TRACE(size);
        const std::string body = replyOfSize(size);
        ASSERT_EQ(body.size(), size);
        m_peer->reply("GET", kTipsPath, HttpApiPeer::json(body));
        const auto reply =
            offMain([&] { return RequestManager::getRequestWithURLString(m_peer->url(kTipsPath)); });
        ASSERT_TRUE(reply.has_value());
        if (size <= RequestManager::kDefaultMaxReplyBytes) {
            EXPECT_EQ((*reply)["result"], 1);
            EXPECT_EQ((*reply)["msg"].get<std::string>().size(), size - 21);
        } else {
            EXPECT_EQ((*reply)["result"], RequestManager::kResultReplyTooLarge);
        }
    }
}

TEST_F(RequestManagerTest, SessionNeverReachesTheLog) {
    // Nothing here stops the log again, so its folder is static and outlives the test; a local one
    // would be gone while the log still wrote to it.
    static kq::test::TempDir logFolder;
    kq::Log::start("kq_http_tests", logFolder.path().string());
    // Taken before the requests, so that lines already in the log are not searched.
    const kq::test::LogMark logged = kq::test::logMarkNow();
    const std::string session = "SECRET-SESSION-4711";
    user().setSession(session);
    m_peer->reply("GET", kTipsPath, HttpApiPeer::html("<html></html>"));
    const ApiCall<Request> request(kTipsPath, {});
    EXPECT_FALSE(offMain([&] { return RequestManager::getRequestWithURLString(request.getRequestURL()); }));
    // The second address contains a character that needs escaping, so the session must stay hidden
    // for an address of that form as well.
    EXPECT_FALSE(
        offMain([&] { return RequestManager::getRequestWithURLString(request.getRequestURL() + "&x=<"); }));

    const std::string log = kq::test::logTextSince(logged);
    EXPECT_NE(log.find("json2dic error"), std::string::npos) << log;
    // The masked form must be present. Without this check the test would also pass if the address
    // were not logged at all, and the search below would prove nothing.
    EXPECT_NE(log.find("session=******"), std::string::npos) << log;
    EXPECT_EQ(log.find(session), std::string::npos) << log;
}

TEST_F(RequestManagerTest, ImageUploadsArriveAsFileParts) {
    const kq::Bytes image = bytesOf(3000);
    const std::string path(HttpApiPeer::kUploadPath);
    // No JPEG encoder is set in this test, so the bytes are expected to arrive exactly as given,
    // whatever the quality argument.
    const auto single = offMain([&] {
        return RequestManager::postUpLoadImgWithURLString(m_peer->url(path), image, {{"uid", "U-1"}}, 0.8);
    });
    ASSERT_TRUE(single);
    EXPECT_EQ(Response::objectWithDic<Response>(*single)->msg(), "上传成功");

    const std::vector<kq::Bytes> images = {bytesOf(100, 1), bytesOf(200, 2)};
    const auto feedback = offMain([&] {
        return RequestManager::postUpLoadFeedBackInfoWithURLString(m_peer->url(path), images,
                                                                   {{"content", "意见"}}, 0);
    });
    ASSERT_TRUE(feedback);

    const auto requests = m_peer->requests(path);
    ASSERT_EQ(requests.size(), 2u);
    const auto* file = requests[0].part("file");
    ASSERT_NE(file, nullptr);
    // The name is made by the manager, as fourteen digits and an extension, so the test checks its
    // form and not its value.
    EXPECT_TRUE(std::regex_match(file->fileName, std::regex(R"(\d{14}\.jpeg)"))) << file->fileName;
    EXPECT_EQ(file->contentType, "image/jpeg");
    EXPECT_EQ(file->content, std::string(image.begin(), image.end()));
    ASSERT_NE(requests[0].part("uid"), nullptr);
    EXPECT_EQ(requests[0].part("uid")->content, "U-1");

    // These pointers lead into the parts of requests[1], so requests must stay alive and unchanged
    // while they are used.
    std::vector<const kq::peers::HttpTestServer::Part*> files;
    for (const auto& part : requests[1].parts) {
        if (part.name == "file") files.push_back(&part);
    }
    ASSERT_EQ(files.size(), 2u);
    const std::string stamp = files[0]->fileName.substr(0, 14);
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{14})"))) << stamp;
    // The pictures of one upload share one stamp and differ by their index, which keeps their
    // names distinct.
    EXPECT_EQ(files[0]->fileName, stamp + "0.jpeg");
    EXPECT_EQ(files[1]->fileName, stamp + "1.jpeg");
    EXPECT_EQ(files[1]->content, std::string(images[1].begin(), images[1].end()));
    ASSERT_NE(requests[1].part("content"), nullptr);
    EXPECT_EQ(requests[1].part("content")->content, "意见");
}

TEST_F(RequestManagerTest, UploadTakesOnlyA2xxJsonReply) {
    const std::string path = "/kthapp/user-settings/upload-check";
    // Uploads are stricter than plain posts: the JSON with status 500 that a post would return is
    // dropped here. The two replies fail for different reasons, one by its body and the other by
    // its status.
    for (const auto& reply :
         {HttpApiPeer::html("<html></html>"), HttpApiPeer::json(R"({"result":0})", 500)}) {
        m_peer->reply("POST", path, reply);
        EXPECT_FALSE(offMain([&] {
            return RequestManager::postUpLoadImgWithURLString(m_peer->url(path), bytesOf(10), {}, 1);
        }));
        EXPECT_FALSE(offMain([&] {
            return RequestManager::postUpLoadFeedBackInfoWithURLString(m_peer->url(path), {bytesOf(10)}, {},
                                                                       1);
        }));
    }
}

TEST_F(RequestManagerTest, LargeUploadImagesAreEncodedAgainFromOneDecode) {
    struct Case {
        size_t firstSize;
        int aimKB;  // 0: sent as first encoded
    };
    // The sizes sit on both sides of each limit. More than 1,024,000 bytes aims at 512 KB, more
    // than 512,000 aims at 256 KB, and exactly 512,000 bytes is sent without a second encoding.
    const std::vector<Case> cases = {{1024001, 512}, {1024000, 256}, {512001, 256}, {512000, 0}};
    for (const auto& c : cases) {
        std::vector<size_t> decoded;  // input sizes
        std::vector<double> encoded;  // qualities
        RequestManager::setJpegEncoder([&](const kq::Bytes& image) -> RequestManager::JpegPicture {
            decoded.push_back(image.size());
            return [&](double quality) -> std::optional<kq::Bytes> {
                encoded.push_back(quality);
                // The quality was recorded just above, so a count of 1 means the first encoding,
                // which has the size under test; a later one gives 1000 bytes that are easy to
                // recognise.
                return encoded.size() == 1 ? kq::Bytes(c.firstSize, 0x11) : kq::Bytes(1000, 0x22);
            };
        });
        m_peer->clearLog();
        ASSERT_TRUE(offMain([&] {
            return RequestManager::postUpLoadImgWithURLString(m_peer->url(HttpApiPeer::kUploadPath),
                                                              bytesOf(64), {}, 0.7);
        }));
        EXPECT_EQ(decoded, std::vector<size_t>{64}) << c.firstSize;
        ASSERT_GE(encoded.size(), 1u);
        EXPECT_DOUBLE_EQ(encoded[0], 0.7);
        const auto requests = m_peer->requests(HttpApiPeer::kUploadPath);
        ASSERT_EQ(requests.size(), 1u);
        if (c.aimKB == 0) {
            EXPECT_EQ(encoded.size(), 1u) << c.firstSize;
            EXPECT_EQ(requests[0].part("file")->content.size(), c.firstSize);
        } else {
            ASSERT_EQ(encoded.size(), 2u) << c.firstSize;
            // The second quality is the target size divided by the first size: 256 * 1000 /
            // 1,024,000 = 0.25. The first quality of 0.7 plays no part in it.
            EXPECT_DOUBLE_EQ(encoded[1], c.aimKB * 1000.0 / static_cast<double>(c.firstSize));
            EXPECT_EQ(requests[0].part("file")->content.size(), 1000u);
        }
    }
    // An image that does not decode goes as it is.
    RequestManager::setJpegEncoder([](const kq::Bytes&) { return RequestManager::JpegPicture(); });
    m_peer->clearLog();
    ASSERT_TRUE(offMain([&] {
        return RequestManager::postUpLoadImgWithURLString(m_peer->url(HttpApiPeer::kUploadPath), bytesOf(64),
                                                          {}, 0.7);
    }));
    const auto requests = m_peer->requests(HttpApiPeer::kUploadPath);
    ASSERT_EQ(requests.size(), 1u);
    // The 64 bytes are the original image: an empty JpegPicture means that there is nothing to
    // encode.
    EXPECT_EQ(requests[0].part("file")->content.size(), 64u);
}

TEST_F(RequestManagerTest, DownloadLandsInItsFolderAndReplacesTheFile) {
    m_peer->addFile("codes.zip", "first version");
    const auto folder = m_dir / "data" / "nested" / "folder";  // created by the download
    auto result = download(m_peer->fileUrl("codes.zip"), folder.string());
    EXPECT_TRUE(result.onMainThread);
    EXPECT_FALSE(result.error.isSet()) << result.error.description;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.filePath, (folder / "codes.zip").string());
    EXPECT_EQ(readFile(folder / "codes.zip"), "first version");

    // The same name in the same folder: the new content must replace the file, not be refused or
    // stored beside it.
    m_peer->addFile("codes.zip", "second version");
    result = download(m_peer->fileUrl("codes.zip"), folder.string());
    EXPECT_FALSE(result.error.isSet()) << result.error.description;
    EXPECT_EQ(readFile(folder / "codes.zip"), "second version");
}

TEST_F(RequestManagerTest, DownloadWithoutFolderGoesToDownloads) {
    m_peer->addFile("report.ini", "[a]\nb=1\n");
    // The query is not part of the file name. An empty folder means Downloads under HOME, which
    // the base fixture has pointed into its temporary folder.
    const auto result = download(m_peer->fileUrl("report.ini") + "?v=2", "");
    EXPECT_FALSE(result.error.isSet()) << result.error.description;
    EXPECT_EQ(readFile(m_dir / "home" / "Downloads" / "report.ini"), "[a]\nb=1\n");
}

TEST_F(RequestManagerTest, FailedDownloadsAreReported) {
    m_peer->addFile("blocked.dat", "payload");
    const auto folder = m_dir / "downloads";
    // A folder with contents where the file should go: the final move cannot replace it.
    std::filesystem::create_directories(folder / "blocked.dat" / "keep");
    auto result = download(m_peer->fileUrl("blocked.dat"), folder.string());
    EXPECT_TRUE(result.error.isSet());
    EXPECT_EQ(result.error.code, HttpClient::kErrorLocalFile) << result.error.description;
    // A failed move must leave what was there untouched.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "blocked.dat" / "keep"));

    // A status of 404 is an error of the manager's own domain, although the transfer itself
    // worked. The status is passed on as well, and the server's error page must not be saved as
    // the file.
    result = download(m_peer->fileUrl("missing.dat"), folder.string());
    EXPECT_EQ(result.error.domain, RequestManager::kErrorDomain);
    EXPECT_EQ(result.error.code, RequestManager::kErrorHttpStatus);
    EXPECT_EQ(result.status, 404);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.dat"));

    // The address ends at the root, so no name can be taken from it for the file.
    result = download(m_peer->baseUrl() + "/", folder.string());
    EXPECT_EQ(result.error.code, RequestManager::kErrorNoFileName);
}

TEST_F(RequestManagerTest, ProgressDelegateHearsTheWholeFile) {
    struct Listener : kq::DownLoadFileDelegate {
        void didDownloadDataPercent(double percent) override { percents.push_back(percent); }
        std::vector<double> percents;
    };
    m_peer->addFile("tool.bin", std::string(50000, 'x'));
    const auto listener = std::make_shared<Listener>();
    RequestManager::downloadFileWithURL(m_peer->fileUrl("tool.bin"), listener, (m_dir / "tools").string());
    ASSERT_TRUE(kq::MainQueue::shared().runUntil([&] { return !listener->percents.empty(); }, kPatience));
    // Progress is a fraction in spite of the method's name: the whole file gives 1.0, not 100. By
    // then the file must already stand complete under its final name.
    EXPECT_EQ(listener->percents.back(), 1.0);
    EXPECT_EQ(std::filesystem::file_size(m_dir / "tools" / "tool.bin"), 50000u);
}

// Pure text work, so no peer is needed. The query and fragment are cut off first, or the slash in
// "?x=/y" would make "y" the name. What is left has its escapes decoded, a closing slash is
// ignored, and an address with a host alone gives an empty name.
TEST(RequestManagerNames, LastPathComponent) {
    EXPECT_EQ(RequestManager::lastPathComponent("https://h:1/a/b/c%20d.zip?x=/y#z"), "c d.zip");
    EXPECT_EQ(RequestManager::lastPathComponent("https://h/a/dir/"), "dir");
    EXPECT_EQ(RequestManager::lastPathComponent("https://h"), "");
}

}  // namespace
