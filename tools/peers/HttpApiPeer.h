#pragma once

#include "peers/HttpTestServer.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kq::peers {

class TestCertificateAuthority;

// The operator's JSON API on loopback HTTPS, for the HTTP client core and the features above it: replies
// of "/kthapp/…" paths scripted per test (held back for a burst when asked), the base log-in that hands out
// a session, a multipart upload endpoint and file downloads. Every request is logged, in arrival order.
class HttpApiPeer {
public:
    using Reply = HttpTestServer::Reply;
    using Request = HttpTestServer::Request;

    static constexpr std::string_view kBaseLoginPath = "/kthapp/login/base-login";
    static constexpr std::string_view kUploadPath = "/kthapp/user-settings/up-userhead";
    static constexpr std::string_view kFilesPrefix = "/files/";
    // The longest a held reply waits for the rest of its burst.
    static constexpr std::chrono::seconds kHoldLimit{10};

    explicit HttpApiPeer(const TestCertificateAuthority& authority);
    ~HttpApiPeer();
    HttpApiPeer(const HttpApiPeer&) = delete;
    HttpApiPeer& operator=(const HttpApiPeer&) = delete;

    bool start(std::string* error = nullptr);
    // The same at `port` (0: a free one).
    bool start(uint16_t port, std::string* error);
    void stop();
    // "https://127.0.0.1:<port>"
    std::string baseUrl() const { return m_server.baseUrl(); }
    // "127.0.0.1:<port>": what the client takes as its main API host.
    std::string host() const;
    std::string url(std::string_view path) const { return m_server.url(path); }
    HttpTestServer& server() { return m_server; }

    // --- Replies

    // A JSON body given as text, sent as "application/json".
    static Reply json(std::string body, int status = 200);
    // {"result":<result>,"msg":"<msg>"}
    static Reply result(int result, std::string_view msg);
    static Reply html(std::string body, int status = 200);
    // JSON text of a string.
    static std::string quoted(std::string_view text);

    void reply(std::string method, std::string path, Reply reply);
    void reply(std::string method, std::string path, HttpTestServer::Handler handler);
    // Each request of the path waits until `count` of them have arrived (or kHoldLimit passes), then all are
    // answered with `reply`: the burst reaches the client at once.
    void holdReplies(std::string method, std::string path, Reply reply, size_t count);

    // --- The base log-in: answers result 1 with this session and user id in "data".

    void setLoginSession(std::string session, std::string uid);
    size_t baseLoginCount() const;

    // --- Uploads reach kUploadPath (POST) and are answered {"result":1,"msg":"上传成功"}.

    // --- Downloads: `contents` served by GET at kFilesPrefix + name.

    void addFile(std::string_view name, std::string contents);
    std::string fileUrl(std::string_view name) const;

    // --- Log

    std::vector<Request> requests() const { return m_server.requests(); }
    std::vector<Request> requests(std::string_view path) const;
    void clearLog() { m_server.clearLog(); }

private:
    HttpTestServer m_server;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, size_t> m_arrivals;  // guarded by m_mutex; held requests per method and path
    std::string m_loginSession;                // guarded by m_mutex
    std::string m_loginUid;                    // guarded by m_mutex
    size_t m_loginCount = 0;                   // guarded by m_mutex
    bool m_stopping = false;                   // guarded by m_mutex
};

}  // namespace kq::peers
