#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace kq::peers {

class TestCertificateAuthority;

// An HTTP or HTTPS server on 127.0.0.1 for tests (cpp-httplib underneath). Routes are scripted per test
// as method + exact path; every request is logged before its handler runs, and requests without a
// route get 404.
class HttpTestServer {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    struct Part {
        std::string name;
        std::string fileName;  // empty for a plain field
        std::string contentType;
        std::string content;
    };

    struct Request {
        std::string method;
        std::string path;
        Pairs query;              // decoded, in the order sent
        Pairs headers;            // as received; names are matched without case below
        std::string body;         // empty for multipart bodies, whose parts are in `parts`
        std::vector<Part> parts;  // multipart/form-data, by name
        // The client's port: requests that arrived over one connection share it.
        int clientPort = -1;

        std::string header(std::string_view name) const;
        std::string queryValue(std::string_view name) const;
        const Part* part(std::string_view name) const;
    };

    struct Reply {
        int status = 200;
        Pairs headers;
        std::string body;
        std::string contentType = "text/plain";
        std::chrono::milliseconds delay{0};  // before answering; cut short when the server stops
        // > 0: instead of `body`, this many bytes of 'x' made as they are sent, with their length announced;
        // kEndless: a body without a length that never ends (until the client goes or the server stops).
        uint64_t streamedBytes = 0;
    };
    static constexpr uint64_t kEndless = UINT64_MAX;
    using Handler = std::function<Reply(const Request&)>;

    // Plain HTTP.
    HttpTestServer();
    // HTTPS with the authority's server certificate.
    explicit HttpTestServer(const TestCertificateAuthority& authority);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Listens on 127.0.0.1 at a free port and serves on a thread of its own. Once only.
    bool start(std::string* error = nullptr);
    // The same at `port` (0: a free one).
    bool start(uint16_t port, std::string* error);
    void stop();
    // Whether requests are kept for requests() and the waits (the default). A long-running server turns it
    // off, or its log would grow without end.
    void setLogging(bool logging);
    // How long a connection may stay idle between requests (1 s unless set; at least 1). Set before start().
    // stop() does not wait for it (endIdleConnections()), but the library checks an idle connection for the
    // next request about a hundred times a second on a worker thread of its own, which stays taken meanwhile.
    void setKeepAliveSeconds(int seconds);
    int keepAliveSeconds() const { return m_keepAliveSeconds; }
    // The threads that serve connections, one a connection while it is open (0: the library's default, the
    // cores less one and at least 8). Set before start().
    void setWorkerThreads(size_t count);
    bool isHttps() const { return !m_certFile.empty(); }
    uint16_t port() const { return m_port; }
    // "https://127.0.0.1:<port>"
    std::string baseUrl() const;
    std::string url(std::string_view path) const { return baseUrl() + std::string(path); }

    void route(std::string method, std::string path, Handler handler);
    void route(std::string method, std::string path, Reply reply);

    std::vector<Request> requests() const;
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    void clearLog();

private:
    class Backend;
    Reply serve(Request request);
    void endIdleConnections();

    std::string m_certFile;
    std::string m_keyFile;
    std::unique_ptr<Backend> m_backend;
    std::thread m_thread;
    uint16_t m_port = 0;
    int m_keepAliveSeconds = 1;
    size_t m_workerThreads = 0;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::pair<std::string, std::string>, Handler> m_routes;  // guarded by m_mutex
    std::vector<Request> m_requests;                                  // guarded by m_mutex
    // Client ports: of every connection that sent a request, and of those whose reply is not written yet.
    std::set<int> m_clientPorts;     // guarded by m_mutex
    std::multiset<int> m_busyPorts;  // guarded by m_mutex
    bool m_stopping = false;                                          // guarded by m_mutex
    bool m_logging = true;                                            // guarded by m_mutex
};

}  // namespace kq::peers
