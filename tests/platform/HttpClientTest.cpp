#include <gtest/gtest.h>

#include "peers/HttpTestServer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/AllocatorPolicy.h"
#include "platform/Environment.h"
#include "platform/HttpClient.h"
#include "platform/ManualClock.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <latch>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using kq::HttpClient;
using kq::peers::HttpTestServer;
using kq::peers::TestCertificateAuthority;
using namespace std::chrono_literals;

constexpr auto kWait = 30s;
constexpr long long kCurlPeerFailedVerification = 60;
constexpr long long kCurlBadCaFile = 77;  // a machine without a system CA bundle

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// Every byte value, so nothing in the path may treat the body as text.
std::string allByteValues(size_t size) {
    std::string out(size, '\0');
    for (size_t i = 0; i < size; ++i)
        out[i] = static_cast<char>(i * 7 % 256);
    return out;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_authority = TestCertificateAuthority::shared();
        ASSERT_NE(m_authority, nullptr);
        m_server = std::make_unique<HttpTestServer>(*m_authority);
        std::string error;
        ASSERT_TRUE(m_server->start(&error)) << error;
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(m_authority->caCertFile().string());
    }
    void TearDown() override { HttpClient::setCaFile(m_previousCaFile); }

    const TestCertificateAuthority* m_authority = nullptr;
    std::unique_ptr<HttpTestServer> m_server;
    std::string m_previousCaFile;
};

TEST_F(HttpClientTest, GetSendsQueryInOrderAndHeaders) {
    m_server->route("GET", "/quote",
                    HttpTestServer::Reply{200, {{"X-Reply", "yes"}}, R"({"ok":1})", "application/json"});
    const HttpClient::Pairs query = {
        {"code", "600000"}, {"market", "sh"}, {"name", "浦发 银行&co=1"}, {"code", "again"}, {"empty", ""}};
    const auto response = HttpClient::get(m_server->url("/quote"), query, {{"X-Client", "kq"}});

    ASSERT_TRUE(response.ok()) << response.error.description;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.text(), R"({"ok":1})");
    EXPECT_EQ(response.header("x-reply"), "yes");
    ASSERT_EQ(m_server->requests().size(), 1u);
    const auto request = m_server->requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/quote");
    EXPECT_EQ(request.query, query);
    EXPECT_EQ(request.header("x-client"), "kq");
}

// A program the terminal starts (a browser, a restarted terminal) never holds its connections open.
TEST_F(HttpClientTest, AKeptConnectionIsClosedOnExec) {
    m_server->route("GET", "/ping", HttpTestServer::Reply{200, {}, "pong"});
    ASSERT_EQ(HttpClient::get(m_server->url("/ping")).status, 200);
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
            peer.sin_family != AF_INET || ntohs(peer.sin_port) != m_server->port()) {
            continue;
        }
        ++seen;
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << "descriptor " << fd;
    }
    EXPECT_GT(seen, 0) << "the connection is kept for the next exchange";
}

TEST_F(HttpClientTest, SequentialRequestsFromAnyThreadReuseOneConnection) {
    m_server->route("GET", "/ping", HttpTestServer::Reply{200, {}, "pong", "text/plain"});
    const auto ping = [this] {
        const auto response = HttpClient::get(m_server->url("/ping"));
        EXPECT_TRUE(response.isSuccess()) << response.error.description;
        EXPECT_EQ(response.text(), "pong");
    };
    for (int i = 0; i < 5; ++i)
        ping();
    // Workers of the global queue are different threads each time; the shared cache serves them too.
    for (int i = 0; i < 5; ++i)
        std::thread(ping).join();

    const auto requests = m_server->requests();
    ASSERT_EQ(requests.size(), 10u);
    std::set<int> connections;
    for (const auto& request : requests)
        connections.insert(request.clientPort);
    // One connection, so one TLS handshake.
    EXPECT_EQ(connections.size(), 1u);
}

// Many workers at once, each asking again and again over the connections the earlier requests left open: no
// connection is ever used by two requests at once, so every reply arrives whole.
TEST_F(HttpClientTest, ConcurrentRequestsNeverShareAConnection) {
    const std::string body(64 * 1024, 'p');
    m_server->route("GET", "/picture", HttpTestServer::Reply{200, {}, body, "application/octet-stream"});
    constexpr int kWorkers = 12;
    constexpr int kRequestsEach = 25;
    std::atomic<int> whole{0};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker) {
        workers.emplace_back([&] {
            for (int i = 0; i < kRequestsEach; ++i) {
                const auto response = HttpClient::get(m_server->url("/picture"));
                EXPECT_TRUE(response.isSuccess()) << response.error.description;
                if (response.isSuccess() && response.text() == body) ++whole;
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(whole, kWorkers * kRequestsEach);
    // Connections were still reused: far fewer than the requests.
    std::set<int> connections;
    for (const auto& request : m_server->requests())
        connections.insert(request.clientPort);
    EXPECT_LT(connections.size(), static_cast<size_t>(kWorkers * kRequestsEach / 2)) << connections.size();
}

TEST_F(HttpClientTest, QueryJoinsOneAlreadyInTheUrl) {
    m_server->route("GET", "/list", HttpTestServer::Reply{});
    const auto response = HttpClient::get(m_server->url("/list?page=2"), {{"size", "50"}});
    ASSERT_TRUE(response.isSuccess()) << response.error.description;
    const HttpTestServer::Pairs expected = {{"page", "2"}, {"size", "50"}};
    EXPECT_EQ(m_server->requests().at(0).query, expected);
}

TEST_F(HttpClientTest, PostJsonArrivesByteExact) {
    m_server->route("POST", "/order", HttpTestServer::Reply{201, {}, "made"});
    const std::string json = "{\"b\":1,  \"a\":\"中文\\n\"}\n";
    const auto response = HttpClient::postJson(m_server->url("/order"), json);

    ASSERT_TRUE(response.ok()) << response.error.description;
    EXPECT_EQ(response.status, 201);
    const auto request = m_server->requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, json);
    EXPECT_EQ(request.header("Content-Type"), "application/json");
}

TEST_F(HttpClientTest, PostFormIsUrlEncodedInOrder) {
    m_server->route("POST", "/login", HttpTestServer::Reply{});
    const auto response = HttpClient::postForm(m_server->url("/login"),
                                               {{"user", "a b"}, {"sym", "&=+/"}, {"cn", "中"}, {"z", ""}});

    ASSERT_TRUE(response.isSuccess()) << response.error.description;
    const auto request = m_server->requests().at(0);
    EXPECT_EQ(request.body, "user=a%20b&sym=%26%3D%2B%2F&cn=%E4%B8%AD&z=");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, MultipartUploadCarriesFieldsAndFiles) {
    kq::test::TempDir dir;
    const std::string picture = allByteValues(3000);
    writeFile(dir / "chart.png", picture);
    m_server->route("POST", "/upload", HttpTestServer::Reply{});

    const auto response = HttpClient::upload(
        m_server->url("/upload"),
        {HttpClient::Part::field("note", "行情 note"),
         HttpClient::Part::fileFromMemory("log", "report.txt", "text/plain", "line 1\nline 2\n"),
         HttpClient::Part::fileFromPath("image", (dir / "chart.png").string(), "image/png")});

    ASSERT_TRUE(response.isSuccess()) << response.error.description << " " << response.status;
    const auto request = m_server->requests().at(0);
    EXPECT_TRUE(request.header("Content-Type").starts_with("multipart/form-data"));
    ASSERT_EQ(request.parts.size(), 3u);

    const auto* note = request.part("note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->content, "行情 note");
    EXPECT_TRUE(note->fileName.empty());

    const auto* log = request.part("log");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->fileName, "report.txt");
    EXPECT_EQ(log->contentType, "text/plain");
    EXPECT_EQ(log->content, "line 1\nline 2\n");

    const auto* image = request.part("image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->fileName, "chart.png");
    EXPECT_EQ(image->contentType, "image/png");
    EXPECT_EQ(image->content, picture);
}

TEST_F(HttpClientTest, UploadOfAMissingFileFailsBeforeSending) {
    kq::test::TempDir dir;
    const auto response = HttpClient::upload(
        m_server->url("/upload"), {HttpClient::Part::fileFromPath("image", (dir / "absent.png").string())});
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.error.domain, "HttpClient");
    EXPECT_EQ(response.error.code, HttpClient::kErrorReadFile);
    EXPECT_TRUE(m_server->requests().empty());
}

TEST_F(HttpClientTest, DownloadWritesTheTargetAndLeavesNoTemporaryFile) {
    kq::test::TempDir dir;
    const std::string contents = allByteValues(200 * 1024);
    m_server->route("GET", "/file.bin", HttpTestServer::Reply{200, {}, contents, "application/octet-stream"});
    HttpClient::Request request;
    request.url = m_server->url("/file.bin");
    writeFile(dir / "file.bin", "old contents");

    const auto response = HttpClient::download(request, (dir / "file.bin").string());

    ASSERT_TRUE(response.isSuccess()) << response.error.description;
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(readFile(dir / "file.bin"), contents);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(HttpClientTest, DownloadOfAnErrorReplyLeavesTheTargetAlone) {
    kq::test::TempDir dir;
    m_server->route("GET", "/missing", HttpTestServer::Reply{404, {}, "not here"});
    writeFile(dir / "keep.bin", "keep me");
    HttpClient::Request request;
    request.url = m_server->url("/missing");

    const auto response = HttpClient::download(request, (dir / "keep.bin").string());

    EXPECT_TRUE(response.ok());
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.text(), "not here");
    EXPECT_EQ(readFile(dir / "keep.bin"), "keep me");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(HttpClientTest, DownloadThatCannotBeRenamedIsAnError) {
    kq::test::TempDir dir;
    // A non-empty folder in the target's place: no file can be renamed over it.
    std::filesystem::create_directories(dir / "target" / "inside");
    m_server->route("GET", "/file.bin", HttpTestServer::Reply{200, {}, "payload"});
    HttpClient::Request request;
    request.url = m_server->url("/file.bin");

    const auto response = HttpClient::download(request, (dir / "target").string());

    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.error.code, HttpClient::kErrorLocalFile);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "target" / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Resident memory of this process, from the kernel's page counts.
size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

TEST_F(HttpClientTest, OversizedRepliesFailWithTheSizeErrorAndGiveTheirMemoryBack) {
    HttpTestServer::Reply endless;
    endless.streamedBytes = HttpTestServer::kEndless;
    m_server->route("GET", "/endless", endless);
    HttpTestServer::Reply big;
    big.streamedBytes = 50u << 20;
    m_server->route("GET", "/big", big);

    const auto fetch = [&](const char* path) {
        HttpClient::Request request;
        request.url = m_server->url(path);
        return HttpClient::perform(request);
    };
    // Once first, so that what any exchange keeps for good (connections, TLS state) is already there.
    EXPECT_TRUE(fetch("/endless").isTooLarge());
    const size_t before = residentBytes();
    for (int i = 0; i < 10; ++i) {
        const auto response = fetch(i % 2 == 0 ? "/endless" : "/big");
        EXPECT_FALSE(response.ok());
        EXPECT_TRUE(response.isTooLarge()) << response.error.description;
        EXPECT_NE(response.error.description.find("reply too large"), std::string::npos);
        EXPECT_TRUE(response.body.empty());
        EXPECT_EQ(response.body.capacity(), 0u);
    }
    const size_t after = residentBytes();
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(after, before + (20u << 20)) << "before " << before << ", after " << after;
#else
    // AddressSanitizer holds freed memory in quarantine, so the resident size says nothing under it.
    static_cast<void>(after);
    static_cast<void>(before);
#endif

    // A bound of the request's own, and none at all.
    HttpClient::Request bounded;
    bounded.url = m_server->url("/big");
    bounded.maxBodyBytes = 1u << 20;
    EXPECT_TRUE(HttpClient::perform(bounded).isTooLarge());
    m_server->route("GET", "/small", HttpTestServer::Reply{200, {}, std::string(1u << 20, 'y')});
    bounded.url = m_server->url("/small");
    EXPECT_TRUE(HttpClient::perform(bounded).isSuccess());
    bounded.maxBodyBytes = (1u << 20) - 1;
    EXPECT_TRUE(HttpClient::perform(bounded).isTooLarge());
    bounded.maxBodyBytes = 0;
    EXPECT_EQ(HttpClient::perform(bounded).body.size(), 1u << 20);
}

// Each thread that reads a reply gets an allocator arena of its own, which by default keeps up to twice the
// largest block it freed: the pool's threads that read pictures would hold two mebibytes each for good.
TEST_F(HttpClientTest, RepliesReadOnManyThreadsGiveTheirMemoryBackWhenDropped) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator keeps freed memory in its own way";
#else
    ASSERT_TRUE(AllocatorPolicy::returnLargeBlocksAtOnce());
    constexpr size_t kBody = size_t{1} << 20;
    constexpr int kThreads = 16;
    m_server->route("GET", "/picture", HttpTestServer::Reply{200, {}, std::string(kBody, 'p')});
    const auto fetchAndDrop = [&] {
        auto response = HttpClient::get(m_server->url("/picture"));
        EXPECT_EQ(response.body.size(), kBody) << response.error.description;
    };
    // Once first, so that what any exchange keeps for good (the library's state, the server's) is there.
    fetchAndDrop();
    const size_t before = residentBytes();
    // Every thread stays until all have read theirs, so that none hands its arena on to the next.
    std::latch done(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            fetchAndDrop();
            done.arrive_and_wait();
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    const size_t after = residentBytes();
    EXPECT_LT(after, before + kThreads * kBody) << "before " << before << ", after " << after;
#endif
}

TEST_F(HttpClientTest, DownloadsStopAtTheirBoundAndLeaveTheTargetAlone) {
    kq::test::TempDir dir;
    HttpTestServer::Reply endless;
    endless.streamedBytes = HttpTestServer::kEndless;
    m_server->route("GET", "/endless", endless);
    writeFile(dir / "keep.bin", "keep me");
    HttpClient::Request request;
    request.url = m_server->url("/endless");
    request.maxBodyBytes = 2u << 20;

    const auto response = HttpClient::download(request, (dir / "keep.bin").string());

    EXPECT_TRUE(response.isTooLarge()) << response.error.description;
    EXPECT_EQ(readFile(dir / "keep.bin"), "keep me");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // With a length announced, the file is streamed to it whatever the bound.
    HttpTestServer::Reply announced;
    announced.streamedBytes = 3u << 20;
    m_server->route("GET", "/announced", announced);
    request.url = m_server->url("/announced");
    request.maxBodyBytes = 0;
    const auto whole = HttpClient::download(request, (dir / "announced.bin").string());
    ASSERT_TRUE(whole.isSuccess()) << whole.error.description;
    EXPECT_EQ(std::filesystem::file_size(dir / "announced.bin"), 3u << 20);
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
    HttpTestServer::Reply slow;
    slow.delay = 30s;  // cut short when the server stops at the end of the test
    m_server->route("GET", "/slow", slow);
    m_server->route("GET", "/ping", HttpTestServer::Reply{200, {}, "pong", "text/plain"});
    // The connection is made first and kept: the short time-out then runs on the slow reply alone, not on a
    // handshake a loaded machine may take longer over.
    ASSERT_TRUE(HttpClient::get(m_server->url("/ping")).isSuccess());

    const auto response = HttpClient::get(m_server->url("/slow"), {}, {}, 1.0);

    EXPECT_TRUE(m_server->waitForRequests(2, kWait));
    EXPECT_EQ(m_server->requests().at(1).path, "/slow");
    EXPECT_FALSE(response.ok());
    EXPECT_TRUE(response.isTimedOut());
    EXPECT_EQ(response.error.domain, "HttpClient");
    EXPECT_EQ(response.error.code, HttpClient::kErrorTimedOut);
    EXPECT_FALSE(response.error.description.empty());
}

TEST_F(HttpClientTest, ServerErrorIsAReplyNotATransportFailure) {
    m_server->route("POST", "/fail",
                    HttpTestServer::Reply{500, {}, "{\"error\":\"boom\"}", "application/json"});
    const auto response = HttpClient::postJson(m_server->url("/fail"), "{}");
    EXPECT_TRUE(response.ok());
    EXPECT_FALSE(response.isSuccess());
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.text(), "{\"error\":\"boom\"}");
}

// Whatever a connection opened before: one verified against the right authority, kept open to the same
// server, never serves a request that trusts another.
TEST_F(HttpClientTest, CertificateFromAnUnknownAuthorityIsRejected) {
    kq::test::TempDir dir;
    std::string error;
    const auto stranger = TestCertificateAuthority::generate(dir / "other-ca", &error);
    ASSERT_TRUE(stranger) << error;
    m_server->route("GET", "/quote", HttpTestServer::Reply{});
    ASSERT_TRUE(HttpClient::get(m_server->url("/quote")).isSuccess());

    struct Case {
        const char* what;
        std::string globalCaFile;
        std::string requestCaFile;
    };
    const Case cases[] = {
        {"another CA for this request", m_authority->caCertFile().string(), stranger->caCertFile().string()},
        {"another CA for every request", stranger->caCertFile().string(), ""},
        {"the system store", "", ""},
    };
    for (const auto& c : cases) {
        HttpClient::setCaFile(c.globalCaFile);
        HttpClient::Request request;
        request.url = m_server->url("/quote");
        request.caFile = c.requestCaFile;
        const auto response = HttpClient::perform(request);
        EXPECT_FALSE(response.ok()) << c.what;
        EXPECT_TRUE(response.error.code == kCurlPeerFailedVerification ||
                    response.error.code == kCurlBadCaFile)
            << c.what << ": " << response.error.code << " " << response.error.description;
        EXPECT_EQ(response.status, 0) << c.what;
    }
    EXPECT_EQ(m_server->requests().size(), 1u);
    // And the right authority again: its store and connections are still there.
    HttpClient::setCaFile(m_authority->caCertFile().string());
    EXPECT_TRUE(HttpClient::get(m_server->url("/quote")).isSuccess());

    // The request's own CA file wins over the global one.
    HttpClient::Request request;
    request.url = m_server->url("/quote");
    request.caFile = m_authority->caCertFile().string();
    EXPECT_TRUE(HttpClient::perform(request).isSuccess());
}

TEST_F(HttpClientTest, CallsOnManyThreadsAtOnce) {
    m_server->route("GET", "/echo", [](const HttpTestServer::Request& request) {
        return HttpTestServer::Reply{200, {}, request.queryValue("n")};
    });
    constexpr int kThreads = 6;
    constexpr int kCallsEach = 4;
    std::vector<std::thread> threads;
    std::atomic<int> good{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCallsEach; ++i) {
                const std::string n = std::to_string(t * 100 + i);
                const auto response = HttpClient::get(m_server->url("/echo"), {{"n", n}});
                if (response.isSuccess() && response.text() == n) ++good;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(good.load(), kThreads * kCallsEach);
}

// An exchange run on a thread of its own, so that the test can stop it and time how long its end takes.
class ExchangeInFlight {
public:
    explicit ExchangeInFlight(std::string url, double timeoutSeconds = 60.0)
        : m_thread([this, url = std::move(url), timeoutSeconds] {
              m_answer.set_value(HttpClient::get(url, {}, {}, timeoutSeconds));
          }) {}
    ~ExchangeInFlight() { m_thread.join(); }
    // The answer, if it came within `bound`.
    std::optional<HttpClient::Response> answerWithin(std::chrono::milliseconds bound) {
        if (m_answered.wait_for(bound) != std::future_status::ready) return std::nullopt;
        return m_answered.get();
    }

private:
    std::promise<HttpClient::Response> m_answer;
    std::future<HttpClient::Response> m_answered = m_answer.get_future();
    std::thread m_thread;
};

// The quit's bound: what a stopped exchange may take to end.
constexpr std::chrono::milliseconds kStopBound = 2s;

TEST_F(HttpClientTest, AStopEndsAnExchangeInFlightAndRefusesNewOnesUntilResumed) {
    HttpTestServer::Reply silent;
    silent.delay = 30s;  // cut short when the server stops at the end of the test
    m_server->route("GET", "/silent", silent);
    m_server->route("GET", "/ping", HttpTestServer::Reply{200, {}, "pong", "text/plain"});
    std::optional<HttpClient::Response> stopped;
    {
        ExchangeInFlight waiting(m_server->url("/silent"));
        ASSERT_TRUE(m_server->waitForRequests(1, kWait));
        HttpClient::stopTransfers();
        stopped = waiting.answerWithin(kStopBound);
    }
    const auto refused = HttpClient::get(m_server->url("/ping"));
    HttpClient::resumeTransfers();
    ASSERT_TRUE(stopped.has_value()) << "the exchange outlived the stop";
    EXPECT_TRUE(stopped->isStopped()) << stopped->error.description;
    EXPECT_EQ(stopped->error.description, HttpClient::kStopped);
    EXPECT_TRUE(refused.isStopped()) << refused.error.description;
    const auto resumed = HttpClient::get(m_server->url("/ping"));
    EXPECT_TRUE(resumed.isSuccess()) << resumed.error.description;
    // The refused one never reached the server.
    ASSERT_TRUE(m_server->waitForRequests(2, kWait));
    EXPECT_EQ(m_server->requests().size(), 2u);
}

// Inside tests/support/silent-resolver.sh: the file its resolver logs the queries it swallowed in.
std::optional<std::filesystem::path> swallowedQueries() {
    const std::string path = kq::Environment::value("KQ_SILENT_RESOLVER_QUERIES");
    if (path.empty()) return std::nullopt;
    return std::filesystem::path(path);
}

// The queries swallowed, or those of them that ask for `name` (the resolver's own suffixes added or not).
size_t swallowedQueryCount(const std::filesystem::path& queries, std::string_view name = {}) {
    std::istringstream lines(readFile(queries));
    size_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        if (name.empty() || line.find(std::string(" ") + std::string(name)) != std::string::npos) ++count;
    }
    return count;
}

bool waitForSwallowedQueries(const std::filesystem::path& queries, size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (swallowedQueryCount(queries) < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// libcurl takes "https:///kthapp/config" for a host named "kthapp" and asks the resolver for it, which
// takes as long as the resolver does to give up: such an address is refused before any of that.
TEST(HttpClientAddress, AnAddressWithNoHostIsRefusedAtOnceWithoutALookUp) {
    // Beside a resolver that never answers, a look-up would be a query it swallowed for the names libcurl
    // would take for hosts (the binary's other cases ask it for names of their own).
    const auto queries = swallowedQueries();
    for (const char* url : {"https:///kthapp/config", "http:///News/list?page=1", "https://user:pw@/x",
                            "https://:8443/kthapp", "https://[/kthapp", "/kthapp/config"}) {
        SCOPED_TRACE(url);
        const auto response = HttpClient::get(url);
        EXPECT_FALSE(response.ok());
        EXPECT_EQ(response.error.domain, HttpClient::kErrorDomain);
        EXPECT_EQ(response.error.code, HttpClient::kErrorNoHost);
        EXPECT_EQ(response.error.description, HttpClient::kNoHost);
        EXPECT_EQ(response.status, 0);
    }
    if (queries) {
        EXPECT_EQ(swallowedQueryCount(*queries, "kthapp") + swallowedQueryCount(*queries, "News"), 0u);
    }
}

// What names a host, however oddly, still goes out.
TEST(HttpClientAddress, AHostBehindUserInformationOrBeforeAPortIsSeen) {
    HttpTestServer server;
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    server.route("GET", "/ping", HttpTestServer::Reply{200, {}, "pong"});
    const std::string address = server.baseUrl().substr(std::string("http://").size());
    for (const std::string& url : {"http://" + address + "/ping", "http://user@" + address + "/ping",
                                   "http://user:pw@" + address + "/ping?a=1#part"}) {
        SCOPED_TRACE(url);
        const auto response = HttpClient::get(url);
        EXPECT_TRUE(response.isSuccess()) << response.error.description;
    }
}

// Run with http_proxy naming a port nobody listens on and no_proxy naming localhost (skipped elsewhere): the
// client takes the proxy the environment named at the start, and goes direct to the hosts it exempts.
TEST(HttpClientProxy, TheStartsProxyCarriesExchangesButToExemptHosts) {
    if (kq::Environment::value("no_proxy") != "localhost" || !kq::Environment::isSet("http_proxy")) {
        GTEST_SKIP() << "needs http_proxy set and no_proxy=localhost";
    }
    HttpTestServer server;
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    server.route("GET", "/ping", HttpTestServer::Reply{200, {}, "pong"});
    const std::string port = server.baseUrl().substr(server.baseUrl().rfind(':') + 1);

    const auto proxied = HttpClient::get("http://127.0.0.1:" + port + "/ping");
    EXPECT_FALSE(proxied.ok());
    const auto direct = HttpClient::get("http://localhost:" + port + "/ping");
    EXPECT_TRUE(direct.isSuccess()) << direct.error.description;
    ASSERT_TRUE(server.waitForRequests(1, kWait));
    EXPECT_EQ(server.requests().size(), 1u);
}

// Run by tests/support/silent-resolver.sh (skipped elsewhere): a look-up the resolver never answers holds
// neither a stop nor a time-out beyond its bound. libcurl's threaded resolver would otherwise be waited for
// until the system's resolver gives up.
TEST(HttpClientSilentResolver, AStopOrATimeOutEndsAWaitForANameLookUp) {
    const auto queries = swallowedQueries();
    if (!queries) GTEST_SKIP() << "needs the resolver of tests/support/silent-resolver.sh";
    size_t asked = swallowedQueryCount(*queries);
    {
        ExchangeInFlight waiting("https://quotes.kq-silent.example/config");
        ASSERT_TRUE(waitForSwallowedQueries(*queries, ++asked));
        HttpClient::stopTransfers();
        const auto stopped = waiting.answerWithin(kStopBound);
        HttpClient::resumeTransfers();
        ASSERT_TRUE(stopped.has_value()) << "the exchange outlived the stop";
        EXPECT_TRUE(stopped->isStopped()) << stopped->error.description;
    }
    asked = swallowedQueryCount(*queries);
    {
        ExchangeInFlight waiting("https://news.kq-silent.example/list", 1.0);
        ASSERT_TRUE(waitForSwallowedQueries(*queries, asked + 1));
        const auto timedOut = waiting.answerWithin(1s + kStopBound);
        ASSERT_TRUE(timedOut.has_value()) << "the exchange outlived its time-out";
        EXPECT_TRUE(timedOut->isTimedOut()) << timedOut->error.description;
    }
}

TEST(HttpClientPlain, PlainHttpWorksAndAnUnknownPathIs404) {
    HttpTestServer server;
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    server.route("GET", "/ping", HttpTestServer::Reply{200, {}, "pong"});
    ASSERT_TRUE(server.baseUrl().starts_with("http://127.0.0.1:"));

    const auto pong = HttpClient::get(server.url("/ping"));
    EXPECT_TRUE(pong.isSuccess()) << pong.error.description;
    EXPECT_EQ(pong.text(), "pong");
    const auto missing = HttpClient::get(server.url("/nowhere"));
    EXPECT_TRUE(missing.ok());
    EXPECT_EQ(missing.status, 404);
    ASSERT_TRUE(server.waitForRequests(2, kWait));
    EXPECT_EQ(server.requests().at(1).path, "/nowhere");
}

// Answers each connection with the next of `replies`, byte for byte as given, after reading the request's
// head, then closes it: replies no well-behaved server writes.
class RawReplyServer {
public:
    explicit RawReplyServer(std::vector<std::string> replies) : m_replies(std::move(replies)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 ||
            ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 4) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no loopback listener";
            return;
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            for (const std::string& reply : m_replies) {
                const int connection = ::accept(m_listener, nullptr, nullptr);
                if (connection < 0) return;
                std::string request;
                char buffer[1024];
                while (request.find("\r\n\r\n") == std::string::npos) {
                    const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
                    if (n <= 0) break;
                    request.append(buffer, static_cast<size_t>(n));
                }
                (void)::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
                ::close(connection);
            }
        });
    }
    ~RawReplyServer() {
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        ::close(m_listener);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/reply"; }
    int port() const { return m_port; }

private:
    std::vector<std::string> m_replies;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

// A handle that has read a reply keeps a pointer to its last header in the libcurl this system has (before
// 8.1.0), freed when the next exchange starts; a reply whose first header line is folded was appended there.
// The exchange after it must start from a handle of its own (the sanitizer build sees the difference).
TEST(HttpClientRawReplies, AFoldedFirstHeaderAfterAnEarlierReplyIsReadAsItsOwn) {
    RawReplyServer server({"HTTP/1.1 200 OK\r\nX-First: 1\r\nContent-Length: 2\r\n\r\n{}",
                           "HTTP/1.1 200 OK\r\n X-Folded: 1\r\nContent-Length: 2\r\n\r\n{}",
                           "HTTP/1.1 200 OK\r\nX-Third: 3\r\nContent-Length: 2\r\n\r\nok"});
    const auto first = HttpClient::get(server.url());
    ASSERT_TRUE(first.isSuccess()) << first.error.description;
    EXPECT_EQ(first.header("X-First"), "1");
    // A folded line with nothing before it to continue is no header of this reply.
    const auto folded = HttpClient::get(server.url());
    EXPECT_EQ(folded.header("X-First"), "");
    const auto third = HttpClient::get(server.url());
    ASSERT_TRUE(third.isSuccess()) << third.error.description;
    EXPECT_EQ(third.text(), "ok");
    EXPECT_EQ(third.header("X-Third"), "3");
}

// The states ("08": CLOSE-WAIT) of the loopback's IPv4 TCP sockets whose peer is `port`: the clients' ends.
std::vector<std::string> clientSocketStates(int port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the heading
    std::vector<std::string> states;
    while (std::getline(table, line)) {
        std::istringstream row(line);
        std::string slot, local, remote, state;
        row >> slot >> local >> remote >> state;
        const auto colon = remote.find(':');
        if (colon != std::string::npos && std::stoi(remote.substr(colon + 1), nullptr, 16) == port) {
            states.push_back(state);
        }
    }
    return states;
}

bool waitForClientSockets(int port, const std::vector<std::string>& states) {
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (clientSocketStates(port) != states) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// A server that closes a kept-alive connection after its reply leaves the client's end in CLOSE-WAIT while
// the connection waits for a next exchange; unused for a minute, the client closes it.
TEST(HttpClientIdleConnections, OneItsServerClosedIsClosedOnceUnusedForAMinute) {
    const auto clock = std::make_shared<kq::ManualClock>();
    HttpClient::setConnectionClock(clock);
    RawReplyServer server({"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"});
    const auto reply = HttpClient::get(server.url());
    ASSERT_TRUE(reply.isSuccess()) << reply.error.description;
    const std::vector<std::string> closeWait{"08"};
    ASSERT_TRUE(waitForClientSockets(server.port(), closeWait));

    clock->advance(61s);
    EXPECT_TRUE(waitForClientSockets(server.port(), {})) << clientSocketStates(server.port()).size();
    HttpClient::setConnectionClock(nullptr);
}

TEST(HttpClientUrl, SecretParametersAreMasked) {
    struct Case {
        const char* url;
        const char* masked;
    };
    const Case cases[] = {
        {"https://h/p?session=abc123&code=1", "https://h/p?session=******&code=1"},
        {"https://h/p?code=1&Session=abc", "https://h/p?code=1&Session=******"},
        {"https://h/p?a=1&password=p%40ss&b=2", "https://h/p?a=1&password=******&b=2"},
        {"https://h/p?sess%69on=abc", "https://h/p?sess%69on=******"},
        {"https://h/p?session=", "https://h/p?session=******"},
        {"https://h/p?sessions=1&mysession=2", "https://h/p?sessions=1&mysession=2"},
        {"https://h/p?session=abc#frag", "https://h/p?session=******#frag"},
        {"https://h/p/session=abc", "https://h/p/session=abc"},
        {"https://h/p?flag&session=x&", "https://h/p?flag&session=******&"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HttpClient::maskedUrl(c.url), c.masked) << c.url;
    }
}

TEST(HttpClientUrl, EncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(HttpClient::urlEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(HttpClient::urlEncode("a b&=/?#+%中"), "a%20b%26%3D%2F%3F%23%2B%25%E4%B8%AD");
    EXPECT_EQ(HttpClient::encodePairs({{"b", "2"}, {"a", "1"}, {"b", "3"}}), "b=2&a=1&b=3");
}

}  // namespace
