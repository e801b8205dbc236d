#pragma once

#include "peers/HttpTestServer.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kq::localmarket {

// The pictures of a folder served in place of the drawn ones ([pictures] servedFrom= of localmarket.ini),
// to try a running terminal against the bytes a hostile server could send (tools/peers/hostilepictures
// writes some): the file "logo" is every broker's logo, "head" every account's head picture (the users'
// group code too) and "activity" every activity's picture. Each is read at each request, so a picture can
// change under a running terminal; one missing from the folder is not found (404).
class ServedPictures {
public:
    static constexpr std::string_view kLogoFile = "logo";
    static constexpr std::string_view kHeadFile = "head";
    static constexpr std::string_view kActivityFile = "activity";

    ServedPictures(std::filesystem::path folder, std::vector<std::string> logoPaths);

    // Routes the pictures' paths to the folder's files, over the server's own routes of them.
    void addRoutes(peers::HttpTestServer& server) const;

private:
    peers::HttpTestServer::Reply reply(std::string_view file) const;

    std::filesystem::path m_folder;
    std::vector<std::string> m_logoPaths;
};

}  // namespace kq::localmarket
