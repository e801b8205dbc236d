/*
 * Fetches a configuration document over HTTP and falls back on a property-list copy of the last
 * accepted one. A checked request builds on the plain one: the address is settled on the caller's
 * thread, the GET runs on the blocking queue, and the caller's check then runs on the main queue
 * against the reply. An accepted reply is saved and a refused one sends the same check to the
 * backup, both only where the environment keeps one. The organisation name goes into the address
 * and the backup path alike, so each path builder tests it first.
 */
#include "foundation/KQConfigDownload.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/JsonValue.h"
#include "foundation/KQAppConfigReader.h"
#include "foundation/KQReader.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <filesystem>

namespace kq {

namespace {

// The blocking GET of the HTTP service, as far as a configuration document needs it: the address escaped
// the way the service does, no cache, the body taken as JSON whatever the status. The address names no
// language: the interface's goes as the accepted one, for a server that writes its notices in several.
std::optional<nlohmann::json> getJson(const std::string& url, double timeOut) {
    HttpClient::Request request;
    request.url = Tools::encodedStringOfUrl(url);
    request.timeoutSeconds = timeOut;
    request.setHeader("Accept-Language", AppSetting::defaultSetting().lanTable().value_or(
                                             std::string(Bundle::kDefaultLanguage)));
    const HttpClient::Response response = HttpClient::perform(request);
    // Being ok() means only that a reply arrived. An error reply whose body is a JSON object
    // therefore reaches the caller's check like any other document.
    if (!response.ok()) {
        return std::nullopt;
    }
    Error error;
    auto document = JsonValue::parse(asText(response.body), &error);
    if (!document) {
        KQ_LOG_ERROR("\n==================json2dic error======================:\nurl:{}\nerror:{}",
                     HttpClient::maskedUrl(url), error.description);
    }
    return document;
}

}  // namespace

bool KQConfigDownload::keepsBackup(int16_t tradeEnv) {
    return tradeEnv >= KQAppConfigReader::kTradeEnvProduction;
}

std::string_view KQConfigDownload::environmentName(int16_t tradeEnv) {
    switch (tradeEnv) {
    case KQAppConfigReader::kTradeEnvTest: return "uat";
    case KQAppConfigReader::kTradeEnvProduction: return "prod";
    default: return "release";
    }
}

std::optional<std::string> KQConfigDownload::pathForServer() const {
    if (!KQReader::isPlainFileName(m_org)) {
        return std::nullopt;
    }
    std::string host = m_configServerHost;
    // A host set on this object wins; without one the bundle configuration is read again on each
    // call.
    if (host.empty()) {
        KQAppConfigReader reader;
        reader.readFile();
        host = reader.configServerHost();
    }
    if (host.empty()) {
        return std::nullopt;
    }
    return fmt::format("https://{}/qel_mac/{}/AppCast/{}/appcast.json", host, m_org,
                       environmentName(AppUser::defaultUser().trade_env()));
}

std::optional<std::string> KQConfigDownload::backupPath() const {
    if (!KQReader::isPlainFileName(m_org)) {
        return std::nullopt;
    }
    return (std::filesystem::path(FileManager::backupPath()) / (m_org + std::string(kBackupSuffix))).string();
}

void KQConfigDownload::requestSiteFromServerWithCompletion(Completion completion) const {
    const std::optional<std::string> url = pathForServer();
    const double timeOut = m_timeOut;
    DispatchQueue::blocking()->async([url, timeOut, completion = std::move(completion)] {
        std::optional<nlohmann::json> reply;
        if (url) {
            reply = getJson(*url, timeOut);
        }
        // An array or a bare number parses well but is no document. Resetting it leaves callers a
        // single form of failure, the empty optional.
        if (reply && !reply->is_object()) {
            reply.reset();
        }
        // Queued even when there was no address to fetch, so the completion never runs inside the
        // request call itself.
        DispatchQueue::main()->async([completion, reply = std::move(reply)]() mutable {
            if (completion) {
                completion(std::move(reply));
            }
        });
    });
}

void KQConfigDownload::requestCheckedWithCompletion(std::function<bool(const std::optional<nlohmann::json>&)> read,
                                                    std::function<void(bool accepted)> completion) const {
    // The callback holds a copy of this object, so saving and falling back still work when the
    // original is gone before the reply comes.
    requestSiteFromServerWithCompletion(
        [self = *this, read = std::move(read), completion = std::move(completion)](std::optional<nlohmann::json> reply) {
            const bool backup = keepsBackup(AppUser::defaultUser().trade_env());
            // A failed fetch is passed to the check too, as nothing. Where backups are kept the
            // check must refuse that, since an accepted reply is dereferenced for saving.
            bool accepted = read(reply);
            if (accepted && backup) {
                self.save(*reply);
            } else if (!accepted && backup) {
                // The check may thus run twice for one request; with no readable backup it gets
                // nothing the second time, and its answer then is the final one.
                accepted = read(self.readFromBackup());
            }
            DispatchQueue::main()->async([completion, accepted] {
                if (completion) {
                    completion(accepted);
                }
            });
        });
}

bool KQConfigDownload::save(const nlohmann::json& dictionary) const {
    const std::optional<std::string> path = backupPath();
    return path && save2BackUp(dictionary, *path);
}

bool KQConfigDownload::save2BackUp(const nlohmann::json& dictionary, const std::string& path) {
    if (!dictionary.is_object() || !FileManager::createFilePathIfNotExist(path, false)) {
        return false;
    }
    // Converted in full before the file is written, so a document without a property-list form
    // leaves the earlier backup as it was.
    const std::optional<PlistValue> list = JsonValue::toPlist(dictionary);
    return list && PropertyList::writeFile(path, *list, PropertyList::Format::Xml);
}

std::optional<nlohmann::json> KQConfigDownload::readFromBackup() const {
    const std::optional<std::string> path = backupPath();
    if (!path) {
        return std::nullopt;
    }
    const std::optional<PlistValue> list = PropertyList::readFile(*path);
    if (!list || !list->isDictionary()) {
        return std::nullopt;
    }
    return JsonValue::fromPlist(*list);
}

}  // namespace kq
