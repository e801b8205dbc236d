#pragma once

#include "http/BaseLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq {

class ResponseAnonymousLogin;
class ResponseLogin;
class ResponseThirdLogin;

// The log-in calls of the HTTP API: the account, outside-account and anonymous log-ins. Each returns at once,
// runs its exchange on a worker of the blocking queue and calls exactly one of its handlers on the main queue.
//
// A successful account or outside-account reply is cached per account: while the cache file exists, the log-in
// of that account is answered from it without the server. The reply holds the user's session, so the file is
// sealed with AES-128 under a random key of this installation (kept 0600 beside the data) and is itself
// readable by its owner only; inside the seal is the reply as an XML property list.
class SettingLoginLogic : public BaseLogic {
public:
    using LoginHandler = std::function<void(std::shared_ptr<ResponseLogin>)>;
    using ThirdLoginHandler = std::function<void(std::shared_ptr<ResponseThirdLogin>)>;
    using AnonymousHandler = std::function<void(std::shared_ptr<ResponseAnonymousLogin>)>;

    static constexpr std::string_view kCacheFileFormat = "{}_http_respnse.json";
    static constexpr std::string_view kAnonymousLoginPath = "/kthapp/login/anonymous-login";
    static constexpr double kAnonymousTimeOut = 5.0;
    static constexpr int32_t kLoginStatus = 10000;
    // The key that seals the cache files, in the cache folder's parent.
    static constexpr std::string_view kCacheKeyFileName = "login_cache.key";

    static void login(const std::optional<std::string>& userName, const std::optional<std::string>& password,
                      LoginHandler success, LoginHandler failed);
    static void thirdLogin(const std::optional<std::string>& thirdType, const std::optional<std::string>& userId,
                           const std::optional<std::string>& thirdToken, ThirdLoginHandler success,
                           ThirdLoginHandler failed);
    static void anonymousLoginWithSuccessBlock(AnonymousHandler success, AnonymousHandler failed);
    static int32_t loginStatus() { return kLoginStatus; }

    // --- The reply cache
    // Seals and writes `reply` as the cache of `key`, replacing the file whole. A reply holding a JSON null
    // has no property-list form and is not cached; failures are logged only.
    static void save2Disk(const nlohmann::json& reply, const std::string& key);
    // The cached reply of `key`; nothing when missing, unreadable, not sealed by this installation or not an
    // object.
    static std::optional<nlohmann::json> readFromDisk(const std::string& key);
    static std::string pathForKey(const std::string& key);
    static void removeCacheFromDisk(const std::string& key);

    // The folder of the cache files; empty (the default) is the data root's backup folder.
    static void setCacheFolder(std::string folder);
    static std::string cacheFolder();
};

}  // namespace kq
