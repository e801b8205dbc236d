#pragma once

#include <string>

namespace kq::localmarket {

// A text the local broker sends a session, in both languages its sessions log in with: the refusals and
// notices of its desks follow the session's language as its other texts do.
struct BrokerWords {
    std::string chinese;
    std::string english;

    const std::string& in(bool inEnglish) const { return inEnglish ? english : chinese; }
    bool empty() const { return chinese.empty() && english.empty(); }
};

}  // namespace kq::localmarket
