#include "peers/HttpTestServer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"

#include <benchmark/benchmark.h>

#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

// Sequential HTTPS requests to the loopback test server: through `HttpClient`, and through one raw libcurl
// easy handle reused for every request, the least a blocking client can cost. Both check the server's
// certificate against the test authority and send the same request: `HttpClient` accepts compressed replies,
// so the raw handle does too. The reply is served as bytes, which the server never compresses: a text reply
// would be compressed for either client (brotli at its highest quality, a few hundred microseconds of the
// server's time for 4 bytes), and that would be measured instead of the client.

namespace {

using kq::peers::HttpTestServer;
using kq::peers::TestCertificateAuthority;

struct Server {
    std::unique_ptr<HttpTestServer> server;
    std::string url;
};

// One server for the program: its start-up is not what is measured.
Server& server() {
    static Server instance = [] {
        Server made;
        const TestCertificateAuthority* authority = TestCertificateAuthority::shared();
        if (!authority) return made;
        made.server = std::make_unique<HttpTestServer>(*authority);
        made.server->route("GET", "/ping",
                           HttpTestServer::Reply{200, {}, "pong", "application/octet-stream"});
        made.server->route(
            "GET", "/close",
            HttpTestServer::Reply{200, {{"Connection", "close"}}, "pong", "application/octet-stream"});
        if (!made.server->start()) return made;
        made.url = made.server->url("/ping");
        kq::HttpClient::setCaFile(authority->caCertFile().string());
        return made;
    }();
    return instance;
}

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

void BM_HttpClientGet(benchmark::State& state) {
    const std::string& url = server().url;
    if (url.empty()) {
        state.SkipWithError("the test server did not start");
        return;
    }
    for (auto _ : state) {
        const auto response = kq::HttpClient::get(url);
        if (!response.isSuccess()) {
            state.SkipWithError("request failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HttpClientGet)->UseRealTime();

// The terminal's own requests name no CA file: libcurl loads the system's store, some 140 certificates, into
// each handle it makes. The same here, with the test authority added so that the loopback server passes.
const std::string& systemSizedStore() {
    static const std::string path = [] {
        const std::string made =
            (std::filesystem::temp_directory_path() / "kq-bench-system-store.pem").string();
        std::ifstream system("/etc/ssl/certs/ca-certificates.crt", std::ios::binary);
        std::ifstream test(kq::HttpClient::caFile(), std::ios::binary);
        std::ofstream out(made, std::ios::binary | std::ios::trunc);
        out << system.rdbuf() << test.rdbuf();
        return made;
    }();
    return path;
}

void BM_HttpClientGetSystemSizedStore(benchmark::State& state) {
    const std::string& url = server().url;
    if (url.empty()) {
        state.SkipWithError("the test server did not start");
        return;
    }
    const std::string testStore = kq::HttpClient::caFile();
    kq::HttpClient::setCaFile(systemSizedStore());
    for (auto _ : state) {
        const auto response = kq::HttpClient::get(url);
        if (!response.isSuccess()) {
            state.SkipWithError("request failed");
            break;
        }
    }
    kq::HttpClient::setCaFile(testStore);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HttpClientGetSystemSizedStore)->UseRealTime();

// A server that closes every connection after its reply: each request of `HttpClient` opens a new one, with
// the test authority alone (range 0) or a store the size of the system's (range 1).
void BM_HttpClientGetNewConnection(benchmark::State& state) {
    std::string url = server().url;
    if (url.empty()) {
        state.SkipWithError("the test server did not start");
        return;
    }
    url.replace(url.rfind("/ping"), 5, "/close");
    const std::string testStore = kq::HttpClient::caFile();
    if (state.range(0) == 1) kq::HttpClient::setCaFile(systemSizedStore());
    for (auto _ : state) {
        const auto response = kq::HttpClient::get(url);
        if (!response.isSuccess()) {
            state.SkipWithError("request failed");
            break;
        }
    }
    kq::HttpClient::setCaFile(testStore);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HttpClientGetNewConnection)->Arg(0)->Arg(1)->UseRealTime();

void BM_ReusedCurlHandleGet(benchmark::State& state) {
    const std::string& url = server().url;
    if (url.empty()) {
        state.SkipWithError("the test server did not start");
        return;
    }
    const std::string caFile = kq::HttpClient::caFile();
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    for (auto _ : state) {
        if (curl_easy_perform(curl) != CURLE_OK) {
            state.SkipWithError("request failed");
            break;
        }
    }
    curl_easy_cleanup(curl);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReusedCurlHandleGet)->UseRealTime();

// A new handle and a new connection for every request, as a handle that serves one exchange gets whenever no
// open connection is left to reuse: the handshake, and the CA store loaded for it, each time. With the test
// authority alone (range 0) and with a store the size of the system's (range 1), the difference is what
// loading the store costs a new connection.
void BM_NewHandleNewConnectionGet(benchmark::State& state) {
    const std::string& url = server().url;
    if (url.empty()) {
        state.SkipWithError("the test server did not start");
        return;
    }
    const std::string caFile = state.range(0) == 0 ? kq::HttpClient::caFile() : systemSizedStore();
    for (auto _ : state) {
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
        const CURLcode result = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        if (result != CURLE_OK) {
            state.SkipWithError("request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewHandleNewConnectionGet)->Arg(0)->Arg(1)->UseRealTime();

}  // namespace
