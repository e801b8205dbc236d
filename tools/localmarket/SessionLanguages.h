#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace kq::localmarket {

// The language each session's terminal names to the HTTP API ("lang": "chs", "cht" or "en"), at its log-in
// and in the requests of every start (a kept log-in's too). The pages the terminal opens in the user's
// browser speak it: the browser asks in the user's locale, which need not be the terminal's language, and
// of those pages only the level-2 page's address names its session. A session unknown here speaks the
// language the latest request named; before any, no language is known.
class SessionLanguages {
public:
    static bool isLanguage(const std::string& lang) { return lang == "chs" || lang == "cht" || lang == "en"; }

    // Anything but the three words is no language and is not kept; an empty session sets the latest alone.
    void note(const std::string& session, const std::string& lang) {
        if (!isLanguage(lang)) return;
        std::lock_guard lock(m_mutex);
        if (!session.empty()) m_languages[session] = lang;
        m_latest = lang;
    }

    std::optional<std::string> languageOf(const std::string& session) const {
        std::lock_guard lock(m_mutex);
        if (const auto found = m_languages.find(session); !session.empty() && found != m_languages.end())
            return found->second;
        if (m_latest.empty()) return std::nullopt;
        return m_latest;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_languages;  // by session; guarded by m_mutex
    std::string m_latest;                            // empty before any; guarded by m_mutex
};

}  // namespace kq::localmarket
