/*
 * Tracks which connections belong to the admin and applies the console commands that arrive on
 * them. answerLogin() adds a connection to m_adminConnections or removes it, command() checks that
 * set, and apply() decodes the frame into a module switch, a deletion or a correction. These are
 * only stored: editDayBars() replays them over the bars its caller passes in, and moduleEnabled()
 * reports the switches. The public methods lock m_mutex themselves, so none of them may be called
 * with it held.
 */
#include "localmarket/AdminDesk.h"

#include "localmarket/Wire.h"
#include "platform/Log.h"

#include <algorithm>
#include <iterator>

namespace kq::localmarket {

namespace {

// handles() and commandTypes() both read this table. Only the three types named below change
// anything in apply(); the others are logged and counted as applied.
constexpr int16_t kCommandTypes[] = {20001, 20003, 20004, 20006, 20007, 20008, 20009, 20010, 20011, 20012};
constexpr int16_t kDeleteHistory = 20003;
constexpr int16_t kFixHistoryDay = 20004;
constexpr int16_t kEnableModule = 20010;
// The log-in forms that carry no password: the service log-in by passport and the click-quote log-in.
constexpr int16_t kPasswordlessLogins[] = {11082, 32006};

// The frame sizes of the commands applied here; a shorter frame is logged and ignored.
constexpr size_t kDeleteHistorySize = 29;
// The fields start at offset 6: 11 bytes of code, two 4-byte integers and six 4-byte floats, 6 +
// 11 + 8 + 24 = 49.
constexpr size_t kFixHistoryDaySize = 49;
// 6 bytes, then a 30-byte module name and a 4-byte switch.
constexpr size_t kEnableModuleSize = 40;

// The account desk also handles queries and a verification; these must not count as log-ins, or
// answerLogin() would change the connection's rights on them.
bool isLogin(int16_t type) {
    return AccountDesk::handles(type) && !AccountDesk::isAccountQuery(type) &&
           type != AccountDesk::kVerifyType;
}

float floatAt(ByteView frame, size_t offset) {
    return Wire::at<float>(frame, offset);
}

}  // namespace

// The name is copied before `admin` is moved from. That holds because members are initialised in
// declaration order, so m_adminName must stay declared ahead of m_admin.
AdminDesk::AdminDesk(DemoAccount admin)
    : m_adminName(admin.name), m_admin(DemoAccounts({std::move(admin)}), false) {}

bool AdminDesk::handles(int16_t type) {
    return std::find(std::begin(kCommandTypes), std::end(kCommandTypes), type) != std::end(kCommandTypes);
}

// Built once on first use, so the returned reference stays valid for the rest of the run.
const std::vector<int16_t>& AdminDesk::commandTypes() {
    static const std::vector<int16_t> types(std::begin(kCommandTypes), std::end(kCommandTypes));
    return types;
}

// Has three outcomes: nothing when the type is no log-in or the admin's desk does not accept it, a
// refusal for a form without a password, and the admin's own answer. Only the last grants rights.
std::optional<AccountDesk::Answer> AdminDesk::answerLogin(ConnectionId connection, int16_t type,
                                                          ByteView frame) {
    if (!isLogin(type)) return std::nullopt;
    auto answer = m_admin.answer(type, frame);
    // A failed attempt ends rights the connection held before, so a console that logs in as
    // someone else stops being the admin's.
    if (!answer || !answer->loggedIn) {
        std::lock_guard lock(m_mutex);
        m_adminConnections.erase(connection);
        return std::nullopt;
    }
    if (std::find(std::begin(kPasswordlessLogins), std::end(kPasswordlessLogins), type) !=
        std::end(kPasswordlessLogins)) {
        KQ_LOG_WARN("admin log-in without a password on connection {}: refused", connection);
        {
            std::lock_guard lock(m_mutex);
            m_adminConnections.erase(connection);
        }
        // m_nobody has no accounts, so it words the refusal in the form that belongs to this
        // log-in type.
        return m_nobody.answer(type, frame);
    }
    KQ_LOG_INFO("admin logged in on connection {}", connection);
    std::lock_guard lock(m_mutex);
    m_adminConnections.insert(connection);
    return answer;
}

bool AdminDesk::isAdmin(ConnectionId connection) const {
    std::lock_guard lock(m_mutex);
    return m_adminConnections.contains(connection);
}

void AdminDesk::command(ConnectionId connection, int16_t type, ByteView frame) {
    // isAdmin() has released the mutex when it returns, which lets this branch and apply() lock it
    // again.
    if (!isAdmin(connection)) {
        KQ_LOG_WARN("administration command {} on connection {}, not the admin's: ignored", type, connection);
        std::lock_guard lock(m_mutex);
        ++m_ignored;
        return;
    }
    KQ_LOG_INFO("administration command {} ({} bytes) from the admin on connection {}", type, frame.size(),
                connection);
    apply(type, frame);
}

// Holds the lock throughout, so readers see a change and its count together. A frame longer than
// the required size is accepted.
void AdminDesk::apply(int16_t type, ByteView frame) {
    std::lock_guard lock(m_mutex);
    if (type == kEnableModule && frame.size() >= kEnableModuleSize) {
        const std::string module = Wire::textAt(frame, 6, 30);
        const bool start = Wire::int32At(frame, 36) != 0;
        m_modules[module] = start;
        KQ_LOG_INFO("module {} switched {}", module, start ? "on" : "off");
    } else if (type == kDeleteHistory && frame.size() >= kDeleteHistorySize) {
        // The initialisers follow the struct's order, not the frame's: the data type lies at 6,
        // ahead of the code at 10.
        HistoryDeletion deletion{Wire::textAt(frame, 10, 11), Wire::int32At(frame, 6),
                                 Wire::int32At(frame, 21), Wire::int32At(frame, 25)};
        KQ_LOG_INFO("history of {} deleted from {} to {}", deletion.itemCode, deletion.dateBegin,
                    deletion.dateEnd);
        m_deletions.push_back(std::move(deletion));
    } else if (type == kFixHistoryDay && frame.size() >= kFixHistoryDaySize) {
        HistoryCorrection correction{
            Wire::textAt(frame, 6, 11), Wire::int32At(frame, 17), Wire::int32At(frame, 21),
            floatAt(frame, 25),         floatAt(frame, 29),       floatAt(frame, 33),
            floatAt(frame, 37),         floatAt(frame, 41),       floatAt(frame, 45)};
        KQ_LOG_INFO("history of {} corrected on {}", correction.itemCode, correction.date);
        // Reached by the three decoded types only when their frame failed the size test above.
        m_corrections.push_back(std::move(correction));
    } else if (type == kEnableModule || type == kDeleteHistory || type == kFixHistoryDay) {
        KQ_LOG_WARN("administration command {} of {} bytes is short: ignored", type, frame.size());
        ++m_ignored;
        return;
    }
    ++m_applied;
}

// Deletions run first, so a correction cannot bring back a deleted day, whichever command came
// first. Corrections run in order of arrival, so the last one for a date wins.
void AdminDesk::editDayBars(const std::string& code, std::vector<HistoryDesk::DayBar>& bars) const {
    std::lock_guard lock(m_mutex);
    for (const HistoryDeletion& deletion : m_deletions) {
        if (deletion.itemCode != code) continue;
        // A bound left at 0 is open.
        std::erase_if(bars, [&](const HistoryDesk::DayBar& bar) {
            return (deletion.dateBegin == 0 || bar.date >= deletion.dateBegin) &&
                   (deletion.dateEnd == 0 || bar.date <= deletion.dateEnd);
        });
    }
    for (const HistoryCorrection& correction : m_corrections) {
        // A mask of 0 changes nothing; with any other value all six figures are replaced.
        if (correction.itemCode != code || correction.fixMask == 0) continue;
        for (HistoryDesk::DayBar& bar : bars) {
            if (bar.date != correction.date) continue;
            bar.open = correction.open;
            bar.high = correction.high;
            bar.low = correction.low;
            bar.close = correction.nominal;
            bar.share = correction.share;
            bar.turnover = correction.turnover;
        }
    }
}

// Nothing means that no command has named the module. isModuleOff() relies on this, as an empty
// optional does not equal false.
std::optional<bool> AdminDesk::moduleEnabled(const std::string& module) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_modules.find(module);
    if (it == m_modules.end()) return std::nullopt;
    return it->second;
}

// Returns a copy, so the caller can read it after the lock is gone.
std::vector<AdminDesk::HistoryDeletion> AdminDesk::deletions() const {
    std::lock_guard lock(m_mutex);
    return m_deletions;
}

std::vector<AdminDesk::HistoryCorrection> AdminDesk::corrections() const {
    std::lock_guard lock(m_mutex);
    return m_corrections;
}

size_t AdminDesk::appliedCount() const {
    std::lock_guard lock(m_mutex);
    return m_applied;
}

size_t AdminDesk::ignoredCount() const {
    std::lock_guard lock(m_mutex);
    return m_ignored;
}

}  // namespace kq::localmarket
