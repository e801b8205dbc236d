#include "peers/HttpTestServer.h"

#include "peers/TestCertificateAuthority.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <memory>

namespace kq::peers {
namespace {

constexpr auto kStartWait = std::chrono::seconds(5);
constexpr size_t kKeepAliveRequests = 1000;

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Query strings are form-encoded: '+' is a space.
std::string decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i] == '+' ? ' ' : text[i]);
        }
    }
    return out;
}

// httplib's own parameter map is sorted by name; tests need the order the client sent.
HttpTestServer::Pairs parseQuery(std::string_view target) {
    HttpTestServer::Pairs pairs;
    const size_t question = target.find('?');
    if (question == std::string_view::npos) return pairs;
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        if (!item.empty()) {
            const size_t equals = item.find('=');
            pairs.emplace_back(decode(item.substr(0, equals)), equals == std::string_view::npos
                                                                   ? std::string()
                                                                   : decode(item.substr(equals + 1)));
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return pairs;
}

// The port of a socket's own (peer: the other end's) IPv4 loopback address; -1 for any other socket.
int loopbackPort(int fd, bool peer) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    const int result = peer ? getpeername(fd, generic, &length) : getsockname(fd, generic, &length);
    if (result != 0 || address.sin_family != AF_INET || address.sin_addr.s_addr != htonl(INADDR_LOOPBACK))
        return -1;
    return ntohs(address.sin_port);
}

// httplib adds these to the request's headers itself; they never came from the client.
bool isPseudoHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

}  // namespace

class HttpTestServer::Backend {
public:
    std::unique_ptr<httplib::Server> server;
};

std::string HttpTestServer::Request::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) return value;
    }
    return {};
}

std::string HttpTestServer::Request::queryValue(std::string_view name) const {
    for (const auto& [key, value] : query) {
        if (key == name) return value;
    }
    return {};
}

const HttpTestServer::Part* HttpTestServer::Request::part(std::string_view name) const {
    for (const auto& item : parts) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

HttpTestServer::HttpTestServer() = default;

HttpTestServer::HttpTestServer(const TestCertificateAuthority& authority)
    : m_certFile(authority.serverCertFile().string()), m_keyFile(authority.serverKeyFile().string()) {}

HttpTestServer::~HttpTestServer() {
    stop();
}

std::string HttpTestServer::baseUrl() const {
    return std::string(isHttps() ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port);
}

bool HttpTestServer::start(std::string* error) {
    return start(0, error);
}

void HttpTestServer::setLogging(bool logging) {
    std::lock_guard lock(m_mutex);
    m_logging = logging;
}

void HttpTestServer::setKeepAliveSeconds(int seconds) {
    m_keepAliveSeconds = std::max(1, seconds);
}

void HttpTestServer::setWorkerThreads(size_t count) {
    m_workerThreads = count;
}

bool HttpTestServer::start(uint16_t listenPort, std::string* error) {
    const auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    if (m_backend) return fail("already started");
    auto backend = std::make_unique<Backend>();
    if (isHttps()) {
        backend->server = std::make_unique<httplib::SSLServer>(m_certFile.c_str(), m_keyFile.c_str());
    } else {
        backend->server = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *backend->server;
    if (!server.is_valid())
        return fail("cannot load the certificate " + m_certFile + " and key " + m_keyFile);
    server.set_keep_alive_timeout(m_keepAliveSeconds);
    // The library's default closes a connection after five requests; clients that reuse theirs keep it.
    server.set_keep_alive_max_count(kKeepAliveRequests);
    // Replies go out whole at once, not held back for the client's acknowledgement of the last segment.
    server.set_tcp_nodelay(true);
    // The library logs a request once its reply is written: from then on the connection is idle.
    server.set_logger([this](const httplib::Request& in, const httplib::Response&) {
        std::lock_guard lock(m_mutex);
        const auto it = m_busyPorts.find(in.remote_port);
        if (it != m_busyPorts.end()) m_busyPorts.erase(it);
    });

    const auto handler = [this](const httplib::Request& in, httplib::Response& out) {
        Request request;
        request.method = in.method;
        request.path = in.path;
        request.clientPort = in.remote_port;
        request.query = parseQuery(in.target);
        for (const auto& [name, value] : in.headers) {
            if (!isPseudoHeader(name)) request.headers.emplace_back(name, value);
        }
        if (in.is_multipart_form_data()) {
            for (const auto& [name, file] : in.files) {
                request.parts.push_back(Part{file.name, file.filename, file.content_type, file.content});
            }
        } else {
            request.body = in.body;
        }
        const Reply reply = serve(std::move(request));
        out.status = reply.status;
        for (const auto& [name, value] : reply.headers) out.set_header(name.c_str(), value);
        if (reply.streamedBytes == 0) {
            out.set_content(reply.body, reply.contentType.c_str());
            return;
        }
        auto chunk = std::make_shared<const std::string>(size_t{64} << 10, 'x');
        auto stopping = [this] {
            std::lock_guard lock(m_mutex);
            return m_stopping;
        };
        if (reply.streamedBytes == kEndless) {
            // Without a length the body ends only when the connection does.
            out.set_content_provider(reply.contentType, [chunk, stopping](size_t, httplib::DataSink& sink) {
                return !stopping() && sink.write(chunk->data(), chunk->size());
            });
            return;
        }
        out.set_content_provider(static_cast<size_t>(reply.streamedBytes), reply.contentType,
                                 [chunk, stopping](size_t, size_t length, httplib::DataSink& sink) {
                                     return !stopping() &&
                                            sink.write(chunk->data(), std::min(length, chunk->size()));
                                 });
    };
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Patch(".*", handler);
    server.Delete(".*", handler);
    server.Options(".*", handler);

    const int port = listenPort == 0 ? server.bind_to_any_port("127.0.0.1")
                                     : (server.bind_to_port("127.0.0.1", listenPort) ? listenPort : -1);
    if (port <= 0) {
        return fail("cannot listen on 127.0.0.1" + (listenPort ? ":" + std::to_string(listenPort) : ""));
    }
    m_port = static_cast<uint16_t>(port);
    // The listen loop makes its worker threads after it says it runs: a caller that counts the process's
    // threads once start() returned must find them all there, so start() waits for the pool as well.
    auto poolMade = std::make_shared<std::atomic<bool>>(false);
    const size_t workers = m_workerThreads > 0 ? m_workerThreads : CPPHTTPLIB_THREAD_POOL_COUNT;
    server.new_task_queue = [poolMade, workers] {
        auto* pool = new httplib::ThreadPool(workers);
        poolMade->store(true);
        return pool;
    };
    m_thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() is only safe once the listen loop runs.
    const auto deadline = std::chrono::steady_clock::now() + kStartWait;
    while (!(server.is_running() && poolMade->load()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_backend = std::move(backend);
    if (!m_backend->server->is_running() || !poolMade->load()) {
        stop();
        return fail("the server did not start");
    }
    return true;
}

void HttpTestServer::stop() {
    if (!m_backend) return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_backend->server->stop();
    endIdleConnections();
    if (m_thread.joinable()) m_thread.join();
    m_backend.reset();
}

// The library's stop closes the listening socket, but a worker whose client keeps its connection open for the
// next request waits for that request until the keep-alive time runs out, and the listen thread joins every
// worker: each stop took a second. The library does not hand out its connections' sockets, so they are found
// among the process's descriptors by their two ends: ours on the listening port, the client's on a port a
// request came from. Shutting down the reading side of an idle one ends the wait at once, as if the client
// had closed it. A connection whose reply is still being made or written is left alone: the library writes
// only to a socket it can still read, and the worker ends after the reply, the listening socket being gone.
// A descriptor the library closes meanwhile may be reused, but not by a socket with the same two ends.
void HttpTestServer::endIdleConnections() {
    std::lock_guard lock(m_mutex);
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        int fd = -1;
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
        if (loopbackPort(fd, false) != m_port) continue;
        const int clientPort = loopbackPort(fd, true);
        if (m_clientPorts.count(clientPort) > 0 && m_busyPorts.count(clientPort) == 0) shutdown(fd, SHUT_RD);
    }
}

HttpTestServer::Reply HttpTestServer::serve(Request request) {
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        m_clientPorts.insert(request.clientPort);
        m_busyPorts.insert(request.clientPort);
        const auto it = m_routes.find({request.method, request.path});
        if (it != m_routes.end()) handler = it->second;
        if (m_logging) m_requests.push_back(request);
    }
    m_changed.notify_all();
    Reply reply;
    if (handler) {
        reply = handler(request);
    } else {
        reply.status = 404;
        reply.body = "no route for " + request.method + " " + request.path;
    }
    if (reply.delay.count() > 0) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, reply.delay, [this] { return m_stopping; });
    }
    return reply;
}

void HttpTestServer::route(std::string method, std::string path, Handler handler) {
    std::lock_guard lock(m_mutex);
    m_routes[{std::move(method), std::move(path)}] = std::move(handler);
}

void HttpTestServer::route(std::string method, std::string path, Reply reply) {
    route(std::move(method), std::move(path), [reply](const Request&) { return reply; });
}

std::vector<HttpTestServer::Request> HttpTestServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool HttpTestServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

void HttpTestServer::clearLog() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

}  // namespace kq::peers
