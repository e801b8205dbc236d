#include "peers/HttpTestServer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"

#include <benchmark/benchmark.h>

#include <curl/curl.h>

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

}  // namespace
