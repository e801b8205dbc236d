#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "localmarket/AccountDesk.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/HistoryDesk.h"
#include "peers/MarketDataPeer.h"
#include "platform/Bytes.h"

namespace kq::localmarket {

// The server's administration desk: the admin account's log-in and the administration commands of the
// developer console (20001, 20003, 20004, 20006 to 20012). A command counts only on a connection whose
// log-in carried the admin's password; from any other connection it is logged and ignored. Each command is
// logged; the cheap ones change the simulation: a module switched on or off, and a code's history deleted or
// a day of it corrected, which the day bars the history desk serves show from then on. None is answered.
class AdminDesk {
public:
    using ConnectionId = peers::MarketDataPeer::ConnectionId;

    struct HistoryDeletion {
        std::string itemCode;
        int32_t dataType = 0;
        int32_t dateBegin = 0;
        int32_t dateEnd = 0;
    };
    struct HistoryCorrection {
        std::string itemCode;
        int32_t date = 0;
        int32_t fixMask = 0;
        float open = 0;
        float high = 0;
        float low = 0;
        float nominal = 0;
        float share = 0;
        float turnover = 0;
    };

    // The modules the server can switch off: the keep-alive answers, the quote requests and pushes, and
    // the file fetches. A module off is not served; any other name is only recorded.
    static constexpr std::string_view kModuleSysinfo = "Sysinfo";
    static constexpr std::string_view kModuleQuote = "Quote";
    static constexpr std::string_view kModuleFile = "File";

    explicit AdminDesk(DemoAccount admin);

    static bool handles(int16_t type);
    static const std::vector<int16_t>& commandTypes();
    // A log-in naming the admin: the answer, with the connection made the admin's when the log-in carried
    // the password. Nothing for a log-in of anyone else, which also ends the connection's admin rights.
    std::optional<AccountDesk::Answer> answerLogin(ConnectionId connection, int16_t type, ByteView frame);
    // An administration command, whole frame; applied only for the admin's connection.
    void command(ConnectionId connection, int16_t type, ByteView frame);

    bool isAdmin(ConnectionId connection) const;
    const std::string& adminName() const { return m_adminName; }

    // The day bars of `code` as the commands left them: deleted days gone, corrected days replaced.
    void editDayBars(const std::string& code, std::vector<HistoryDesk::DayBar>& bars) const;

    // --- what the commands changed (any thread) ---
    std::optional<bool> moduleEnabled(const std::string& module) const;
    // Whether the admin switched `module` off; every module runs until then.
    bool isModuleOff(std::string_view module) const { return moduleEnabled(std::string(module)) == false; }
    std::vector<HistoryDeletion> deletions() const;
    std::vector<HistoryCorrection> corrections() const;
    size_t appliedCount() const;
    size_t ignoredCount() const;

private:
    void apply(int16_t type, ByteView frame);

    const std::string m_adminName;
    AccountDesk m_admin;
    // Refuses every log-in: the answer to the admin's name in a log-in form without a password.
    AccountDesk m_nobody{DemoAccounts()};

    mutable std::mutex m_mutex;
    std::set<ConnectionId> m_adminConnections;     // guarded by m_mutex
    std::map<std::string, bool> m_modules;         // guarded by m_mutex
    std::vector<HistoryDeletion> m_deletions;      // guarded by m_mutex
    std::vector<HistoryCorrection> m_corrections;  // guarded by m_mutex
    size_t m_applied = 0;                          // guarded by m_mutex
    size_t m_ignored = 0;                          // guarded by m_mutex
};

}  // namespace kq::localmarket
