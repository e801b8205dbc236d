// HTTP exchanges answered by the input's raw bytes: a loopback server sends them as the whole reply (status
// line, header lines, body as it is framed) and closes, and the terminal's own client reads them through
// libcurl: the header lines of the final reply, the body within the request's bound and the length the
// server announced, then the request manager's JSON reply, an upload's reply by its status and content
// type, and the expired-session rule over what the JSON calls return. The first byte picks the call (a
// JSON GET or POST, an image upload, a download to a file) and whether the bound is a small one, so the
// bound is met by inputs of a few hundred bytes. The bytes may hold a few replies, each ended by the marker
// kNextReply: they answer one exchange each, in turn, as a server answers a client's successive requests
// (the client may reuse what the one before left). Every connection of the process goes to the loopback
// server (it is the proxy of both schemes), so a redirect the input asks for comes back to it and never
// leaves the machine.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "http/HttpReloginHandler.h"
#include "http/RequestManager.h"
#include "platform/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

using namespace kq;

namespace {

// A small bound that a seed can pass; the default one no input of libFuzzer's length reaches.
constexpr size_t kSmallBound = 256;
constexpr double kExchangeTimeOut = 5.0;
constexpr std::string_view kNextReply{"\0next\0", 6};
constexpr size_t kMostReplies = 4;

// Serves the reply of the input under way to every connection: reads the request (its head and the body
// its length announces), writes the reply, closes.
class ReplyServer {
public:
    ReplyServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        KQ_FUZZ_CHECK(m_listener >= 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        KQ_FUZZ_CHECK(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
        KQ_FUZZ_CHECK(::listen(m_listener, 16) == 0);
        socklen_t length = sizeof address;
        KQ_FUZZ_CHECK(::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0);
        m_port = ntohs(address.sin_port);
        std::thread([this] { serve(); }).detach();  // lives as long as the process
    }

    int port() const { return m_port; }

    void setReply(std::string reply) {
        std::lock_guard lock(m_mutex);
        m_reply = std::move(reply);
    }

private:
    void serve() {
        while (true) {
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            timeval wait{2, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            readRequest(connection);
            std::string reply;
            {
                std::lock_guard lock(m_mutex);
                reply = m_reply;
            }
            size_t sent = 0;
            while (sent < reply.size()) {
                const ssize_t n = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(connection);
        }
    }

    // Reads the request whole, so that closing the connection sends no reset over the reply.
    static void readRequest(int connection) {
        std::string request;
        char buffer[4096];
        size_t headEnd = std::string::npos;
        size_t wanted = 0;
        while (true) {
            if (headEnd == std::string::npos) {
                headEnd = request.find("\r\n\r\n");
                if (headEnd != std::string::npos) {
                    headEnd += 4;
                    wanted = headEnd + announcedLength(request.substr(0, headEnd));
                }
            }
            if (headEnd != std::string::npos && request.size() >= wanted) return;
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
    }

    static size_t announcedLength(std::string head) {
        std::transform(head.begin(), head.end(), head.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const size_t at = head.find("\r\ncontent-length:");
        return at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 17, nullptr, 10);
    }

    int m_listener = -1;
    int m_port = 0;
    std::mutex m_mutex;
    std::string m_reply;  // guarded by m_mutex
};

// Counts the log-ins the expired-session rule starts.
class CountingRelogin : public HttpReloginHandler {
public:
    void removeCacheFromDisk() override { ++removed; }
    void loginInBackground() override { ++started; }
    int removed = 0;
    int started = 0;
};

ReplyServer* g_replyServer = nullptr;
std::shared_ptr<CountingRelogin> g_relogin;
std::filesystem::path g_downloads;

std::string exchangeAddress(const char* path) {
    return "http://127.0.0.1:" + std::to_string(g_replyServer->port()) + path;
}

// What the JSON calls promise: an object or an array, or nothing.
void checkJson(const std::optional<nlohmann::json>& reply) {
    KQ_FUZZ_CHECK(!reply || reply->is_object() || reply->is_array());
}

}  // namespace

KQ_FUZZ_INITIALIZE(HttpExchange) {
    g_replyServer = new ReplyServer();
    const std::string proxy = "http://127.0.0.1:" + std::to_string(g_replyServer->port());
    // libcurl takes the proxy of the environment; the upper-case http name it ignores on purpose.
    ::setenv("http_proxy", proxy.c_str(), 1);
    ::setenv("https_proxy", proxy.c_str(), 1);
    ::setenv("HTTPS_PROXY", proxy.c_str(), 1);
    ::setenv("all_proxy", proxy.c_str(), 1);
    ::setenv("ALL_PROXY", proxy.c_str(), 1);
    ::unsetenv("no_proxy");
    ::unsetenv("NO_PROXY");
    g_relogin = std::make_shared<CountingRelogin>();
    RequestManager::setReloginHandler(g_relogin);
    RequestManager::setDefaultTimeOut(kExchangeTimeOut);
    g_downloads = fuzz::scratchCacheFolder("kq-fuzz-http");
    return 0;
}

namespace {

void exchange(uint8_t mode, std::string reply) {
    g_replyServer->setReply(std::move(reply));
    const bool small = (mode & 4) != 0;
    RequestManager::setMaxReplyBytes(small ? kSmallBound : RequestManager::kDefaultMaxReplyBytes);
    switch (mode & 3) {
    case 0: {
        const int started = g_relogin->started;
        const auto reply = RequestManager::getRequestWithURLString(exchangeAddress("/kthapp/tips/list"));
        checkJson(reply);
        // At most one log-in for one expired reply.
        KQ_FUZZ_CHECK(g_relogin->started - started <= 1);
        break;
    }
    case 1:
        checkJson(
            RequestManager::postRequestWithURLString(exchangeAddress("/kthapp/F10Service/NewNoticeList"),
                                                     nlohmann::json{{"page", 1}, {"code", "E00700"}}));
        break;
    case 2:
        checkJson(RequestManager::postUpLoadImgWithURLString(
            exchangeAddress("/kthapp/user-settings/up-userhead"), Bytes{0xFF, 0xD8, 0xFF, 0xD9},
            nlohmann::json{{"uid", "7"}}, 1.0));
        break;
    default: {
        HttpClient::Request request;
        request.url = exchangeAddress("/qel_nuvexa/hkstock.zip");
        request.timeoutSeconds = kExchangeTimeOut;
        request.maxBodyBytes = small ? kSmallBound : RequestManager::kDefaultMaxDownloadBytes;
        const std::filesystem::path target = g_downloads / "hkstock.zip";
        std::error_code ec;
        std::filesystem::remove(target, ec);
        const auto response = HttpClient::download(request, target.string());
        // A download lands whole or not at all, and never past its bound.
        const auto landed = std::filesystem::file_size(target, ec);
        KQ_FUZZ_CHECK(response.isSuccess() ? !ec && landed <= request.maxBodyBytes : ec.value() != 0);
        if (response.isTooLarge()) {
            KQ_FUZZ_CHECK(response.body.empty());
        }
        // Nothing is left beside it.
        KQ_FUZZ_CHECK(fuzz::holdsOnly(g_downloads, target));
        break;
    }
    }
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(HttpExchange) {
    if (size == 0) {
        return 0;
    }
    std::string_view replies(reinterpret_cast<const char*>(data + 1), size - 1);
    for (size_t count = 1; count < kMostReplies; ++count) {
        const size_t end = replies.find(kNextReply);
        if (end == std::string_view::npos) break;
        exchange(data[0], std::string(replies.substr(0, end)));
        replies.remove_prefix(end + kNextReply.size());
    }
    exchange(data[0], std::string(replies));
    return 0;
}
