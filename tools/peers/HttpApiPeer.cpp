#include "peers/HttpApiPeer.h"

#include "peers/TestCertificateAuthority.h"

#include <cstdio>

namespace kq::peers {

HttpApiPeer::HttpApiPeer(const TestCertificateAuthority& authority) : m_server(authority) {
    m_server.route("POST", std::string(kBaseLoginPath), [this](const Request&) {
        std::lock_guard lock(m_mutex);
        ++m_loginCount;
        return json(R"({"result":1,"msg":"","data":{"session":)" + quoted(m_loginSession) + R"(,"uid":)" +
                    quoted(m_loginUid) + "}}");
    });
    m_server.route("POST", std::string(kUploadPath), result(1, "上传成功"));
}

HttpApiPeer::~HttpApiPeer() {
    stop();
}

bool HttpApiPeer::start(std::string* error) {
    return m_server.start(error);
}

bool HttpApiPeer::start(uint16_t port, std::string* error) {
    return m_server.start(port, error);
}

void HttpApiPeer::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_server.stop();
}

std::string HttpApiPeer::host() const {
    return "127.0.0.1:" + std::to_string(m_server.port());
}

HttpApiPeer::Reply HttpApiPeer::json(std::string body, int status) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = "application/json";
    return reply;
}

HttpApiPeer::Reply HttpApiPeer::result(int result, std::string_view msg) {
    return json(R"({"result":)" + std::to_string(result) + R"(,"msg":)" + quoted(msg) + "}");
}

HttpApiPeer::Reply HttpApiPeer::html(std::string body, int status) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = "text/html";
    return reply;
}

std::string HttpApiPeer::quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

void HttpApiPeer::reply(std::string method, std::string path, Reply reply) {
    m_server.route(std::move(method), std::move(path), std::move(reply));
}

void HttpApiPeer::reply(std::string method, std::string path, HttpTestServer::Handler handler) {
    m_server.route(std::move(method), std::move(path), std::move(handler));
}

void HttpApiPeer::holdReplies(std::string method, std::string path, Reply reply, size_t count) {
    const std::string key = method + " " + path;
    {
        std::lock_guard lock(m_mutex);
        m_arrivals[key] = 0;
    }
    m_server.route(std::move(method), std::move(path), [this, key, reply, count](const Request&) {
        std::unique_lock lock(m_mutex);
        ++m_arrivals[key];
        m_changed.notify_all();
        m_changed.wait_for(lock, kHoldLimit, [&] { return m_arrivals[key] >= count || m_stopping; });
        return reply;
    });
}

void HttpApiPeer::setLoginSession(std::string session, std::string uid) {
    std::lock_guard lock(m_mutex);
    m_loginSession = std::move(session);
    m_loginUid = std::move(uid);
}

size_t HttpApiPeer::baseLoginCount() const {
    std::lock_guard lock(m_mutex);
    return m_loginCount;
}

void HttpApiPeer::addFile(std::string_view name, std::string contents) {
    Reply reply;
    reply.body = std::move(contents);
    reply.contentType = "application/octet-stream";
    m_server.route("GET", std::string(kFilesPrefix) + std::string(name), std::move(reply));
}

std::string HttpApiPeer::fileUrl(std::string_view name) const {
    return m_server.url(std::string(kFilesPrefix) + std::string(name));
}

std::vector<HttpApiPeer::Request> HttpApiPeer::requests(std::string_view path) const {
    std::vector<Request> out;
    for (auto& request : m_server.requests()) {
        if (request.path == path) out.push_back(std::move(request));
    }
    return out;
}

}  // namespace kq::peers
