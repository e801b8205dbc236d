#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq {

// The broker's own IPO subscription page, signed in with the trade session: a form POST of the fields
// "UserCode", "Session", "Auto" and "Lan" to the page address of the trade login's reply. The values go
// into the form escaped, never into script text, and only to an https address; the session is never logged.
class BrokerIpoPage {
public:
    BrokerIpoPage() = delete;

    struct Form {
        std::string action;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    // Nothing when the address is not https or an account or session is missing.
    static std::optional<Form> form(const std::optional<std::string>& address,
                                    const std::optional<std::string>& account,
                                    const std::optional<std::string>& session);
    // A page that posts the form as soon as it loads; its one script is fixed text.
    static std::string html(const Form& form);
    // The page as a data: address for the web window.
    static std::string dataUrl(const Form& form);
    static std::string escapeHtml(std::string_view text);
};

}  // namespace kq
