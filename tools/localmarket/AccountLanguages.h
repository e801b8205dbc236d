#pragma once

#include <map>
#include <mutex>
#include <string>

namespace kq::localmarket {

// The language each account's terminal speaks, as its log-in to the HTTP API names it ("lang"). The
// market-data link names none: its desks answer a connection in the language of the account it logged in
// with, Chinese for an account whose terminal has not said.
class AccountLanguages {
public:
    void setEnglish(const std::string& account, bool english) {
        std::lock_guard lock(m_mutex);
        m_english[account] = english;
    }
    bool english(const std::string& account) const {
        std::lock_guard lock(m_mutex);
        const auto found = m_english.find(account);
        return found != m_english.end() && found->second;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, bool> m_english;  // guarded by m_mutex
};

}  // namespace kq::localmarket
