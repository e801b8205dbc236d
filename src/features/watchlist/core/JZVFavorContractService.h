#pragma once

#include "foundation/PortfolioNotifications.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

class AppUser;
class DispatchQueue;
class QuotesPort;
class VEZBaseRequest;
class VEZDownloadCustomBlkResponse;

// The user's watchlist: an ordered list of security codes, index 0 on top, at
// most 400 long. It adds, removes and moves codes, keeps a per-user copy in an
// XML property list, tells its observers and the notification centre of every
// change, marks the server copy stale, and keeps the server's custom block
// "MyStock" in step when a screen asks it to.
//
// Threads: the list, its observers, notifications and completions belong to the
// main thread. The file is written by one serial writer, in the order of the
// changes. A synchronisation waits for its reply without blocking any thread:
// each one holds its own subscription and reply slot and ends exactly once, by
// its reply or by its time-out on the clock.
class JZVFavorContractService : public std::enable_shared_from_this<JZVFavorContractService> {
public:
    using Codes = std::vector<std::string>;
    using DownloadCompletion = std::function<void(bool refresh, std::optional<std::string> message)>;
    using UploadCompletion = std::function<void(bool success)>;

    static constexpr size_t kMaxCodes = 400;
    static constexpr std::string_view kGroupName = "MyStock";
    static constexpr std::string_view kOperatorOrg = "KTH";
    static constexpr std::string_view kFileSuffix = "PortfolioPath";
    static constexpr Clock::Duration kSyncTimeOut = std::chrono::seconds(6);
    // A successful upload clears the stale flag this long after its reply.
    static constexpr Clock::Duration kStaleClearDelay = std::chrono::seconds(3);
    static constexpr Clock::Duration kOtherOrgDelay = std::chrono::seconds(1);
    // Market letters a downloaded code may begin with.
    static constexpr std::string_view kKeptMarketLetters = "ABCEN";

    // modifyType values.
    static constexpr int16_t kModifyNone = 0;
    static constexpr int16_t kModifyAdd = 1;
    static constexpr int16_t kModifyRemove = 2;
    static constexpr int16_t kModifyExchange = 3;
    static constexpr std::string_view kFCSMTAdd = "kFCSMTAdd";
    static constexpr std::string_view kFCSMTRemove = "kFCSMTRemove";
    static constexpr std::string_view kFCSMTExchangeFrom = "kFCSMTExchangeFrom";
    static constexpr std::string_view kFCSMTExchangeTo = "kFCSMTExchangeTo";

    // What the store reads beyond itself; defaultEnvironment() fills it with the
    // process-wide objects.
    struct Environment {
        // The server copy's road; a store made without it fails at once.
        std::shared_ptr<QuotesPort> port;
        AppUser* user = nullptr;
        NotificationCenter* center = nullptr;
        // The folder of the per-user files.
        std::filesystem::path folder;
        std::shared_ptr<Clock> clock;
        // Schedules work on the main thread (the main queue unless a test drives
        // it).
        std::function<void(std::function<void()>)> onMain;
        // The modal alert of the limit: message, title, button.
        std::function<void(std::string_view, std::string_view, std::string_view)> alert;
        // A broker's configured default watchlist.
        std::function<Codes(const std::string& org)> brokerDefaults;
        std::function<std::string(std::string_view key)> localized;
        // Asked before an empty or default server list replaces a non-empty local one that differs from it
        // (server codes, local codes); true lets the server's copy in. Unset: the local list stays.
        std::function<bool(const Codes& server, const Codes& local)> confirmReplace;
    };
    // For `user`, the signed-in one, which outlives the store.
    static Environment defaultEnvironment(std::shared_ptr<QuotesPort> port, AppUser& user);

    // The window's one store is the shell's (its class operation); screens and cores are handed it.
    static std::shared_ptr<JZVFavorContractService> create(Environment environment);

    explicit JZVFavorContractService(Environment environment);
    ~JZVFavorContractService();
    JZVFavorContractService(const JZVFavorContractService&) = delete;
    JZVFavorContractService& operator=(const JZVFavorContractService&) = delete;

    // --- The list

    // A copy: callers never hold the live list.
    Codes contractsCode() const { return m_codesArray; }
    size_t count() const { return m_codesArray.size(); }
    bool containContract(const std::string& code) const;
    bool addContractToFavor(const std::string& code, std::string* errMsg = nullptr);
    bool addContractArrayToFavor(const Codes& codes);
    bool removeContractFromFavor(const std::string& code, std::string* errMsg = nullptr);
    bool removeContractArrayFromFavor(const Codes& codes);
    // Moves `from` to the place `to` had before the move: a move, not a swap.
    bool exchangeObjectAtIndexWithCode(const std::string& from, const std::string& to);

    int16_t modifyType() const { return m_modifyType; }
    void setModifyType(int16_t value) { m_modifyType = value; }
    const nlohmann::json& modifyInfo() const { return m_modifyInfo; }
    void setModifyInfo(nlohmann::json value) { m_modifyInfo = std::move(value); }

    // Observers of contractsCode, called after each add, remove or move with the
    // store; on the main thread.
    [[nodiscard]] ObserverToken addContractsCodeObserver(
        std::function<void(JZVFavorContractService&)> handler);

    // --- The file

    void saveFavorContract();
    void readFavorContract();
    // The user's file; none without a user id.
    std::optional<std::filesystem::path> filePath() const;
    // Waits until every write handed over so far is on disk (tests and
    // shut-down).
    void waitForWrites() const;
    // At quit: writes the list a last time and waits until it is on disk; from
    // then on the file is not written again, whatever timer or reply still
    // comes, so that the process ends with the quit's copy.
    void saveForQuit();
    bool isClosedForQuit() const { return m_closedForQuit; }
    Codes p_getDefaultFavorStockForOrg(const std::string& org) const;

    // --- The server copy

    // The server's copy replaces the local list unless the local list holds changes not yet uploaded (the
    // server's copy is then older) or the server's copy is empty or the default list while the local one is
    // not (then only with confirmReplace's yes). `userAsked`: the user's own command, whose word it is.
    // A local list kept is uploaded at the next upload (the stale flag is set).
    void downloadPortfolioWithCompletion(DownloadCompletion completion, bool userAsked = false);
    void downloadPortfolioByOtherOrgWithCompletion(DownloadCompletion completion);
    void updatePortfolioWithCompletion(UploadCompletion completion);
    // The codes of the first group named `groupName`, kept to the known market
    // letters; none without it.
    static std::optional<Codes> getCustomBlkStockCodesWithGroupName(
        std::string_view groupName, const VEZDownloadCustomBlkResponse& response);
    // The key the server keeps the block under, built from the user afresh for
    // every request.
    std::string userPassport() const;
    // While true the server copy is not used (broker accounts).
    bool shouldSynchronizePortfolio() const;
    // Bumped by every change of the list; an upload's stale-flag clear compares
    // it.
    uint64_t changeGeneration() const { return m_changeGeneration; }
    // Local changes the server has not taken yet; kept in a file beside the list's so that they outlive the
    // process however it ends.
    uint64_t unsentChanges() const { return m_unsentChanges; }
    std::optional<std::filesystem::path> unsentFilePath() const;
    static constexpr std::string_view kUnsentSuffix = ".unsent";

private:
    struct Sync;
    struct PendingWrites;
    enum class Kind { Download, Upload };

    std::string localized(std::string_view key) const;
    // The steps every successful change runs after the list changed.
    void didChange(std::string_view notification, nlohmann::json userInfo);
    void showLimitAlert(bool lookedUp) const;
    std::shared_ptr<Sync> startSync(Kind kind);
    // Sends the synchronisation's request; its reply reaches the synchronisation while it waits.
    void send(const std::shared_ptr<Sync>& sync, std::shared_ptr<VEZBaseRequest> request);
    void finishDownload(const std::shared_ptr<const VEZDownloadCustomBlkResponse>& reply,
                        DownloadCompletion completion, bool userAsked);
    // Whether the server's codes may replace the local list.
    bool mayTakeServerCopy(const std::optional<Codes>& codes, bool userAsked) const;
    Codes defaultCodes() const;
    void after(Clock::Duration delay, std::function<void()> fn);

    Environment m_environment;
    Codes m_codesArray;
    int16_t m_modifyType = kModifyNone;
    nlohmann::json m_modifyInfo = nlohmann::json::object();
    uint64_t m_changeGeneration = 0;
    uint64_t m_unsentChanges = 0;
    bool m_closedForQuit = false;
    const std::shared_ptr<NotificationCenter> m_observers = NotificationCenter::create();
    const std::shared_ptr<DispatchQueue> m_writer;
    const std::shared_ptr<PendingWrites> m_pending;
};

}  // namespace kq
