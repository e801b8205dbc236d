#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq {

// Fetches one organisation's configuration document from the configuration server, for the environment
// the user runs in, and keeps a backup of the last accepted one as a property list.
//
// Document: https://<configuration host>/qel_mac/<org>/AppCast/<env>/appcast.json, env "uat" (1),
// "prod" (2) or "release" (3 and anything else) after the user's trade_env. Backup: backupPath/
// <org>_TradeConfig.json, an XML property list whatever its ending says.
//
// An organisation that is empty or no plain file name (it also names the backup file) gives no address and
// no backup path: its fetch fails and its backup is neither read nor written.
class KQConfigDownload {
public:
    using Completion = std::function<void(std::optional<nlohmann::json> dictionary)>;

    static constexpr double kRequestTimeoutSeconds = 6.0;
    static constexpr std::string_view kBackupSuffix = "_TradeConfig.json";

    const std::string& org() const { return m_org; }
    void setOrg(std::string value) { m_org = std::move(value); }
    // host[:port] of the configuration server; empty (the default) takes the one the bundle configuration
    // names under "ConfigServerHost".
    const std::string& configServerHost() const { return m_configServerHost; }
    void setConfigServerHost(std::string value) { m_configServerHost = std::move(value); }
    double timeOut() const { return m_timeOut; }
    void setTimeOut(double seconds) { m_timeOut = seconds; }

    // One GET of the document on the global queue, bypassing any cache; the completion runs on the main
    // queue with the reply parsed as a JSON object, or nothing on any failure.
    void requestSiteFromServerWithCompletion(Completion completion) const;

    // Fetches as above, then has `read` check the reply. Production and release builds back up an accepted
    // reply and, when the reply is refused, have `read` check the backup instead; test builds never touch
    // the backup. `completion` is queued on the main queue with whether a document was accepted.
    void requestCheckedWithCompletion(std::function<bool(const std::optional<nlohmann::json>&)> read,
                                      std::function<void(bool accepted)> completion) const;

    // The document's address; nothing without a usable organisation or host.
    std::optional<std::string> pathForServer() const;
    // The backup file; nothing without a usable organisation.
    std::optional<std::string> backupPath() const;
    // Writes the document to the backup file. False, writing nothing, when there is no backup path or the
    // document has no property-list form (a JSON null in it, for one).
    bool save(const nlohmann::json& dictionary) const;
    // Makes the parent folder when missing, then writes `dictionary` atomically as an XML property list.
    static bool save2BackUp(const nlohmann::json& dictionary, const std::string& path);
    // The backup document; nothing when it is missing, unreadable or no dictionary.
    std::optional<nlohmann::json> readFromBackup() const;

    // Production and release builds (trade_env 2 and up) keep a backup to fall back on; test builds must see
    // the server's answer.
    static bool keepsBackup(int16_t tradeEnv);
    // "uat", "prod" or "release".
    static std::string_view environmentName(int16_t tradeEnv);

private:
    std::string m_org;
    std::string m_configServerHost;
    double m_timeOut = kRequestTimeoutSeconds;
};

}  // namespace kq
