#pragma once

#include <map>
#include <mutex>
#include <string>

namespace kq::localmarket {

// The language each account's terminal speaks, as its log-in to the HTTP API names it ("lang"). The
// market-data link names none: its desks answer a connection in the language of the account it logged in
// with. A terminal that comes back on a kept log-in logs in to the API no more: its account speaks the
// language the API's latest request named (Chinese before any).
class AccountLanguages {
public:
    void setEnglish(const std::string& account, bool english) {
        std::lock_guard lock(m_mutex);
        m_english[account] = english;
        m_latestEnglish = english;
    }
    void setLatestEnglish(bool english) {
        std::lock_guard lock(m_mutex);
        m_latestEnglish = english;
    }
    bool english(const std::string& account) const {
        std::lock_guard lock(m_mutex);
        const auto found = m_english.find(account);
        return found != m_english.end() ? found->second : m_latestEnglish;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, bool> m_english;  // guarded by m_mutex
    bool m_latestEnglish = false;           // guarded by m_mutex
};

}  // namespace kq::localmarket
