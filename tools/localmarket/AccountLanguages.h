#pragma once

#include <map>
#include <mutex>
#include <string>

namespace kq::localmarket {

// The language each account's terminal speaks, as its log-in to the HTTP API names it ("lang"). The
// market-data link names none: its desks answer a connection in the language of the account it logged in
// with. A terminal that comes back on a kept log-in logs in to the API no more, and may speak another
// language than at its log-in (a choice that takes effect at the restart): the requests of its start name
// its session and language, which its account then speaks. An account whose log-in this server did not see
// speaks the language the API's latest request named (Chinese before any).
class AccountLanguages {
public:
    // `session` is the one the log-in handed out; empty when there is none to keep.
    void setEnglish(const std::string& account, bool english, const std::string& session = {}) {
        std::lock_guard lock(m_mutex);
        m_english[account] = english;
        m_latestEnglish = english;
        if (!session.empty()) m_accountOfSession[session] = account;
    }
    // A request that names `session` (empty: none) and a language.
    void setSessionEnglish(const std::string& session, bool english) {
        std::lock_guard lock(m_mutex);
        m_latestEnglish = english;
        if (const auto found = m_accountOfSession.find(session); found != m_accountOfSession.end())
            m_english[found->second] = english;
    }
    bool english(const std::string& account) const {
        std::lock_guard lock(m_mutex);
        const auto found = m_english.find(account);
        return found != m_english.end() ? found->second : m_latestEnglish;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, bool> m_english;                  // guarded by m_mutex
    std::map<std::string, std::string> m_accountOfSession;  // guarded by m_mutex
    bool m_latestEnglish = false;                           // guarded by m_mutex
};

}  // namespace kq::localmarket
