#include "features/login/core/SettingLoginLogic.h"

#include "features/login/core/LoginSecretKey.h"
#include "features/login/core/RequestLogin.h"
#include "features/login/core/RequestThirdLogin.h"
#include "features/login/core/ResponseLogin.h"
#include "features/login/core/ResponseThirdLogin.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/JsonValue.h"
#include "http/Request.h"
#include "http/RequestManager.h"
#include "http/ResponseServersDomain.h"
#include "platform/AtomicFile.h"
#include "platform/Crypto.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/PropertyList.h"

#include <fmt/format.h>

#include <filesystem>
#include <mutex>
#include <utility>

namespace kq {

namespace {

namespace fs = std::filesystem;

constexpr size_t kKeyLength = 16;
constexpr size_t kIvLength = 16;
// A sealed file: this mark, the IV, then AES-128-CBC of the property list.
constexpr std::string_view kSealMark = "KQLC1";

std::mutex g_folderMutex;
std::string g_cacheFolder;  // guarded by g_folderMutex

// The key names a file: one that could leave the folder (a separator, "." or "..") or is empty is not cached.
bool isFileNameKey(const std::string& key) {
    return !key.empty() && key != "." && key != ".." && key.find('/') == std::string::npos &&
           key.find('\0') == std::string::npos;
}

std::optional<Bytes> cacheKey() {
    const fs::path folder = SettingLoginLogic::cacheFolder();
    return LoginSecretKey::loadOrCreate(folder.parent_path() / SettingLoginLogic::kCacheKeyFileName, kKeyLength);
}

std::optional<Bytes> seal(ByteView plain) {
    const auto key = cacheKey();
    const auto iv = Crypto::randomBytes(kIvLength);
    if (!key || !iv) {
        return std::nullopt;
    }
    const auto cipher = Crypto::aes128CbcEncrypt(plain, *key, *iv);
    if (!cipher) {
        return std::nullopt;
    }
    Bytes sealed(kSealMark.begin(), kSealMark.end());
    sealed.insert(sealed.end(), iv->begin(), iv->end());
    sealed.insert(sealed.end(), cipher->begin(), cipher->end());
    return sealed;
}

std::optional<Bytes> unseal(const Bytes& sealed) {
    if (sealed.size() < kSealMark.size() + kIvLength ||
        !std::equal(kSealMark.begin(), kSealMark.end(), sealed.begin())) {
        return std::nullopt;
    }
    const auto key = cacheKey();
    if (!key) {
        return std::nullopt;
    }
    const ByteView iv(sealed.data() + kSealMark.size(), kIvLength);
    const ByteView cipher(sealed.data() + kSealMark.size() + kIvLength,
                          sealed.size() - kSealMark.size() - kIvLength);
    return Crypto::aes128CbcDecrypt(cipher, *key, iv);
}

template <class Record, class Handler>
void answerOnMain(const Handler& handler, std::shared_ptr<Record> record) {
    if (!handler) {
        return;
    }
    MainQueue::shared().async([handler, record = std::move(record)] { handler(record); });
}

// The cached or fresh reply of one account: the cache answers while it holds a success; a fresh success
// replaces it.
template <class Record, class Handler>
void runCachedLogin(std::shared_ptr<Request> request, std::string key, Handler success, Handler failed) {
    DispatchQueue::blocking()->async([request = std::move(request), key = std::move(key), success = std::move(success),
                                    failed = std::move(failed)] {
        if (const auto cached = SettingLoginLogic::readFromDisk(key)) {
            auto record = Response::objectWithDic<Record>(*cached);
            if (record->result() == Response::kResultSuccess) {
                answerOnMain(success, std::move(record));
                return;
            }
        }
        const auto reply = RequestManager::postRequestWithURLString(request->postRequestURL(),
                                                                    request->requestParamsDic());
        auto record = Response::objectWithDic<Record>(reply ? *reply : nlohmann::json());
        if (record->result() == Response::kResultSuccess) {
            SettingLoginLogic::save2Disk(*reply, key);
            answerOnMain(success, std::move(record));
        } else {
            answerOnMain(failed, std::move(record));
        }
    });
}

}  // namespace

void SettingLoginLogic::login(const std::optional<std::string>& userName, const std::optional<std::string>& password,
                              LoginHandler success, LoginHandler failed) {
    // The common parameters (the session among them) are those of the moment of the call.
    auto request = std::make_shared<RequestLogin>(userName, password);
    runCachedLogin<ResponseLogin>(std::move(request), userName.value_or(std::string()), std::move(success),
                                  std::move(failed));
}

void SettingLoginLogic::thirdLogin(const std::optional<std::string>& thirdType,
                                   const std::optional<std::string>& userId,
                                   const std::optional<std::string>& thirdToken, ThirdLoginHandler success,
                                   ThirdLoginHandler failed) {
    auto request = std::make_shared<RequestThirdLogin>(thirdType, userId, thirdToken);
    request->setUnionid(AppUser::defaultUser().unionid());
    runCachedLogin<ResponseThirdLogin>(std::move(request), userId.value_or(std::string()), std::move(success),
                                       std::move(failed));
}

void SettingLoginLogic::anonymousLoginWithSuccessBlock(AnonymousHandler success, AnonymousHandler failed) {
    auto request = std::make_shared<Request>();
    DispatchQueue::blocking()->async([request = std::move(request), success = std::move(success),
                                    failed = std::move(failed)] {
        const std::string address =
            request->getRequestURL(ResponseServersDomain::getMainServers() + std::string(kAnonymousLoginPath));
        const auto reply = RequestManager::postRequestWithURLString(address, nlohmann::json(), kAnonymousTimeOut);
        auto record = Response::objectWithDic<ResponseAnonymousLogin>(reply ? *reply : nlohmann::json());
        if (record->result() == Response::kResultSuccess) {
            answerOnMain(success, std::move(record));
        } else {
            answerOnMain(failed, std::move(record));
        }
    });
}

// --- The reply cache

void SettingLoginLogic::setCacheFolder(std::string folder) {
    std::lock_guard lock(g_folderMutex);
    g_cacheFolder = std::move(folder);
}

std::string SettingLoginLogic::cacheFolder() {
    {
        std::lock_guard lock(g_folderMutex);
        if (!g_cacheFolder.empty()) {
            return g_cacheFolder;
        }
    }
    return FileManager::backupPath();
}

std::string SettingLoginLogic::pathForKey(const std::string& key) {
    return (fs::path(cacheFolder()) / fmt::format(kCacheFileFormat, key)).string();
}

void SettingLoginLogic::save2Disk(const nlohmann::json& reply, const std::string& key) {
    if (!isFileNameKey(key)) {
        return;
    }
    const std::string path = pathForKey(key);
    if (!FileManager::createFilePathIfNotExist(path, false)) {
        KQ_LOG_ERROR("创建路径失败：{}", path);
        return;
    }
    // Replies mark unset members with null, which a property list cannot hold: the backup keeps the rest.
    const auto plist = JsonValue::toPlist(JsonValue::withoutNulls(reply));
    const auto bytes = plist ? PropertyList::toBytes(*plist, PropertyList::Format::Xml) : std::nullopt;
    const auto sealed = bytes ? seal(*bytes) : std::nullopt;
    if (!sealed || !AtomicFile::write(path, *sealed)) {
        KQ_LOG_ERROR("http response: 写入backup失败");
    }
}

std::optional<nlohmann::json> SettingLoginLogic::readFromDisk(const std::string& key) {
    if (!isFileNameKey(key)) {
        return std::nullopt;
    }
    const std::string path = pathForKey(key);
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return std::nullopt;
    }
    const auto sealed = AtomicFile::readAll(path);
    const auto plain = sealed ? unseal(*sealed) : std::nullopt;
    const auto plist = plain ? PropertyList::fromBytes(*plain) : std::nullopt;
    auto reply = plist ? JsonValue::fromPlist(*plist) : std::nullopt;
    if (!reply || !reply->is_object()) {
        return std::nullopt;
    }
    return reply;
}

void SettingLoginLogic::removeCacheFromDisk(const std::string& key) {
    if (!isFileNameKey(key)) {
        return;
    }
    FileManager::removeFileFromPath(pathForKey(key));
}

}  // namespace kq
