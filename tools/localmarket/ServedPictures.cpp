/*
 * Answers a test server's picture requests from files in a folder: addRoutes ties each path to one
 * file name, and reply opens that file anew at each request and names its type from its leading
 * bytes. The routes hold this object's address, so it must outlive the server's use of them.
 */
#include "localmarket/ServedPictures.h"

#include "localmarket/AccountSettingsDesk.h"
#include "localmarket/ActivityDesk.h"

#include <fstream>
#include <iterator>

namespace kq::localmarket {

namespace {

// The type a server would name for the picture its first bytes say.
std::string contentTypeOf(const std::string& body) {
    if (body.starts_with("\x89PNG")) return "image/png";
    if (body.starts_with("\xFF\xD8")) return "image/jpeg";
    if (body.starts_with("GIF8")) return "image/gif";
    if (body.starts_with("BM")) return "image/bmp";
    // The explicit length keeps the zero bytes; without it the view would end before the first one
    // and match every body.
    if (body.starts_with(std::string_view("\0\0\1\0", 4))) return "image/x-icon";
    return "application/octet-stream";
}

}  // namespace

ServedPictures::ServedPictures(std::filesystem::path folder, std::vector<std::string> logoPaths)
    : m_folder(std::move(folder)), m_logoPaths(std::move(logoPaths)) {}

void ServedPictures::addRoutes(peers::HttpTestServer& server) const {
    const auto serve = [this](std::string_view file) {
        return [this, file](const peers::HttpTestServer::Request&) { return reply(file); };
    };
    for (const std::string& path : m_logoPaths)
        server.route("GET", path, serve(kLogoFile));
    server.route("GET", std::string(AccountSettingsDesk::kHeadImagePath), serve(kHeadFile));
    server.route("GET", std::string(ActivityDesk::kActivityPicturePath), serve(kActivityFile));
}

peers::HttpTestServer::Reply ServedPictures::reply(std::string_view file) const {
    peers::HttpTestServer::Reply reply;
    std::ifstream in(m_folder / file, std::ios::binary);
    // A file that opens but is empty passes this test and goes out as application/octet-stream.
    if (!in) {
        reply.status = 404;
        return reply;
    }
    reply.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    reply.contentType = contentTypeOf(reply.body);
    return reply;
}

}  // namespace kq::localmarket
