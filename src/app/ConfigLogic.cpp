/*
 * Sends the shell's configuration, pre-update and broker-notification requests. Each asynchronous
 * call does its exchange on the blocking queue and then posts its callback to the main queue with
 * a parsed reply object. The version check also encrypts its parameters and decrypts the reply's
 * data field before parsing. The cloud hosts are shared state behind a mutex, and have to be set
 * before a broker-notification request builds its address.
 */
#include "app/ConfigLogic.h"

#include "features/notices/core/KQNoticeRules.h"
#include "features/update/core/RequestCheckBeforeUpdate.h"
#include "foundation/AppSetting.h"
#include "foundation/SecurityUtil.h"
#include "http/Request.h"
#include "http/RequestManager.h"
#include "http/ResponseServersDomain.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/NestingLimit.h"

#include <mutex>

namespace kq {

namespace {

constexpr std::string_view kKeyBody = "key";

// Taken by both the setter and the getter, so a host string is not read while it is being
// replaced.
std::mutex g_cloudMutex;
std::string g_cloudHost;      // guarded by g_cloudMutex
std::string g_cloudTestHost;  // guarded by g_cloudMutex

}  // namespace

std::shared_ptr<ResponseCv> ConfigLogic::jianCheBanBenGengXin(const RequestCv& request) {
    const std::string key = SecurityUtil::fieldKey();
    const auto sealed = SecurityUtil::encryptAES128Data(request.requestParamsDic().dump(4), key, key);
    // The parameters travel as one encrypted string under a single field, not as separate JSON
    // fields.
    const nlohmann::json body = {{kKeyBody, sealed.value_or(std::string())}};
    const auto reply = RequestManager::postRequestWithURLString(request.postRequestURL(), body);
    if (!reply) {
        // No reply still gives an object, built from JSON null, so the asynchronous caller can
        // read its result directly.
        return Response::objectWithDic<ResponseCv>(nullptr);
    }
    nlohmann::json copy = *reply;
    // Stays an empty object unless every step below succeeds: the field is a string, it decrypts,
    // and its text parses to a JSON object. An array or a bare number is therefore treated like
    // unreadable text.
    nlohmann::json data = nlohmann::json::object();
    if (copy.is_object() && copy.contains(Response::kKeyData) && copy.at(Response::kKeyData).is_string()) {
        const auto plain = SecurityUtil::decryptAES128Data(copy.at(Response::kKeyData).get<std::string>(), key, key);
        if (plain) {
            // The server's text is outside input: a malformed or too deeply nested document is an empty
            // record, never a throw or an exhausted stack.
            auto parsed = NestingLimit::jsonWithin(*plain) ? nlohmann::json::parse(*plain, nullptr, false)
                                                           : nlohmann::json();
            if (parsed.is_object()) {
                data = std::move(parsed);
            }
        }
    }
    // The encrypted string is replaced by the decrypted object, so the response class reads it
    // like an ordinary reply while the other fields, the result among them, stay as received. A
    // reply that is not an object has no field to replace and is passed on unchanged.
    if (copy.is_object()) {
        copy[std::string(Response::kKeyData)] = std::move(data);
    }
    return Response::objectWithDic<ResponseCv>(copy);
}

void ConfigLogic::configJianCheBanBenGengXin(const std::string& appName, CvBlock successBlock, CvBlock failedBlock) {
    RequestCv request(appName, std::string());
    DispatchQueue::blocking()->async([request, successBlock = std::move(successBlock),
                                      failedBlock = std::move(failedBlock)] {
        auto reply = jianCheBanBenGengXin(request);
        MainQueue::shared().async([reply, successBlock, failedBlock] {
            const CvBlock& block = reply->result() == Response::kResultSuccess ? successBlock : failedBlock;
            if (block) {
                block(reply);
            }
        });
    });
}

void ConfigLogic::configCheckBeforeUpdate(AnnouncementBlock announcement, std::function<void()> /*failBlock*/) {
    const RequestCheckBeforeUpdate request;
    DispatchQueue::blocking()->async([request, announcement = std::move(announcement)] {
        const auto dic = RequestManager::postRequestWithURLString(request.postRequestURL(), nlohmann::json::object());
        auto reply = Response::objectWithDic<ResponseCheckBeforeUpdate>(dic.value_or(nullptr));
        // Checked on the background queue, so a reply without an announcement puts nothing on the
        // main queue.
        if (reply->result() != ResponseCheckBeforeUpdate::kResultAnnounced || !announcement) {
            return;
        }
        MainQueue::shared().async([reply, announcement] { announcement(reply); });
    });
}

void ConfigLogic::setCloudApiHosts(std::string host, std::string testHost) {
    // One lock covers both assignments, so the production and test hosts change together.
    const std::lock_guard lock(g_cloudMutex);
    g_cloudHost = std::move(host);
    g_cloudTestHost = std::move(testHost);
}

std::string ConfigLogic::cloudApiHost() {
    // Asked before the lock is taken, so the mutex is held only for the copy of the string. The
    // environment is looked up at each call, so a switch takes effect at the next one.
    const bool test = ResponseServersDomain::isTestEnvironment();
    const std::lock_guard lock(g_cloudMutex);
    return test ? g_cloudTestHost : g_cloudHost;
}

void ConfigLogic::configRequestBrokerNotificationsWithOrg(const std::string& org, BrokerNotificationsBlock successBlock,
                                                          BrokerNotificationsBlock failedBlock) {
    // Built on the caller's thread before queueing, so the request keeps the host and language in
    // force at the call. A change of either while it waits affects later requests only.
    const std::string address = KQNoticeRules::brokerNotificationsAddress(
        cloudApiHost(), org, Request::langForSetting(AppSetting::defaultSetting().lang()));
    DispatchQueue::blocking()->async([address, successBlock = std::move(successBlock),
                                      failedBlock = std::move(failedBlock)] {
        const auto dic = RequestManager::getRequestWithURLString(address);
        auto reply = Response::objectWithDic<ResponseBrokerNotifications>(dic.value_or(nullptr));
        MainQueue::shared().async([reply, successBlock, failedBlock] {
            const BrokerNotificationsBlock& block =
                reply->result() == Response::kResultSuccess ? successBlock : failedBlock;
            // The failure callback defaults to none, in which case a failed request ends here
            // silently.
            if (block) {
                block(reply);
            }
        });
    });
}

}  // namespace kq
