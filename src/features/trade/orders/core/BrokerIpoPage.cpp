#include "features/trade/orders/core/BrokerIpoPage.h"

#include "platform/Crypto.h"

namespace kq {

std::optional<BrokerIpoPage::Form> BrokerIpoPage::form(const std::optional<std::string>& address,
                                                       const std::optional<std::string>& account,
                                                       const std::optional<std::string>& session) {
    if (!address || address->rfind("https://", 0) != 0 || !account || account->empty() || !session) {
        return std::nullopt;
    }
    // The broker's page reads Hong Kong Chinese whatever the interface language.
    return Form{*address,
                {{"UserCode", *account}, {"Session", *session}, {"Auto", "True"}, {"Lan", "zh-HK"}}};
}

std::string BrokerIpoPage::escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string BrokerIpoPage::html(const Form& form) {
    std::string page =
        "<!DOCTYPE html><html><body><form method=\"POST\" action=\"" + escapeHtml(form.action) + "\">";
    for (const auto& [name, value] : form.fields) {
        page +=
            "<input type=\"hidden\" name=\"" + escapeHtml(name) + "\" value=\"" + escapeHtml(value) + "\">";
    }
    page += "</form><script>document.forms[0].submit();</script></body></html>";
    return page;
}

std::string BrokerIpoPage::dataUrl(const Form& form) {
    const std::string page = html(form);
    return "data:text/html;charset=utf-8;base64," + Crypto::base64Encode(Bytes(page.begin(), page.end()));
}

}  // namespace kq
