#pragma once

#include "peers/HttpTestServer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq::localmarket {

// The promotional side of the API: the activity list (kActivityCount activities, page by page, with their
// pictures and pages served here), the advertisements of the new-stock pages, and one trading competition
// open for sign-up. Signing up needs a bound phone (the account settings desk's, through the hook); the
// sign-ups last for the run. The match list names no user, so its user comes from the session the log-in
// handed out.
class ActivityDesk {
public:
    static constexpr std::string_view kActivityListPath = "/kthapp/h5service/activitylist";
    static constexpr std::string_view kActivityPicturePath = "/kthapp/h5service/activitypicture";
    static constexpr std::string_view kActivityPagePath = "/kthapp/h5service/activitypage";
    static constexpr std::string_view kAdvertisementPath = "/kthapp/ConfigService/QueryAdvertisementList";
    static constexpr std::string_view kMatchListPath = "/kthapp/Match/CurrentMatchList";
    static constexpr std::string_view kSignUpPath = "/kthapp/user/partakecompete";

    static constexpr size_t kActivityCount = 24;
    // This activity has no picture, so its card keeps the placeholder.
    static constexpr size_t kActivityWithoutPicture = 3;
    static constexpr int64_t kMaxPageSize = 100;
    static constexpr int kPictureWidth = 480;
    static constexpr int kPictureHeight = 160;
    static constexpr std::string_view kMatchNo = "M202612";
    static constexpr std::string_view kMatchName = "港股模拟交易大赛";
    static constexpr std::string_view kMsgBindFirst = "请先绑定手机号";
    static constexpr std::string_view kMsgSignedUp = "报名成功";
    static constexpr std::string_view kMsgAlreadySignedUp = "您已报名";
    // The same texts for a request in English.
    static constexpr std::string_view kMatchNameEn = "HK Stock Trading Contest";
    static constexpr std::string_view kMsgBindFirstEn = "Please bind a phone number first";
    static constexpr std::string_view kMsgSignedUpEn = "Signed up";
    static constexpr std::string_view kMsgAlreadySignedUpEn = "You have already signed up";
    static constexpr size_t kMaxSessions = 10000;

    // The phone bound to a user id ("" for none). Set before the routes serve.
    using BoundPhone = std::function<std::string(const std::string& uid)>;
    void setBoundPhone(BoundPhone hook) { m_boundPhone = std::move(hook); }
    // A session the log-in just handed to `uid`.
    void rememberSession(const std::string& session, const std::string& uid);
    void addRoutes(peers::HttpTestServer& server);

    peers::HttpTestServer::Reply activities(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply advertisements(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply matches(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply signUp(const peers::HttpTestServer::Request& request);

    bool hasSignedUp(const std::string& uid) const;
    // A 24-bit BMP of a soft band of colour, different for each activity.
    static std::string drawActivityPicture(size_t index);

private:
    std::string userOf(const peers::HttpTestServer::Request& request) const;

    BoundPhone m_boundPhone;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_sessions;  // session → uid; guarded by m_mutex
    std::set<std::string> m_signedUp;               // uids; guarded by m_mutex
};

}  // namespace kq::localmarket
