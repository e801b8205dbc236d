#include "http/WebNavigationPolicy.h"

#include "foundation/AppSetting.h"
#include "http/WebAddress.h"

#include <algorithm>
#include <string_view>

namespace kq {

namespace {

bool equalsIgnoringAsciiCase(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](char c, char l) {
               return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == l;
           });
}

bool isPdf(const WebAddress::Parts& address) {
    constexpr std::string_view kPdf = ".pdf";
    const std::string_view path = address.path;
    if (path.size() < kPdf.size()) {
        return false;
    }
    return equalsIgnoringAsciiCase(path.substr(path.size() - kPdf.size()), kPdf);
}

bool isBlankPage(std::string_view url) {
    return equalsIgnoringAsciiCase(url, "about:blank");
}

// A host a page may go to: not empty, and nothing in it that would make it another address than it reads
// as (a backslash, a percent sign, a quote or bracket of HTML); names beyond ASCII are the engine's to check.
bool isLoadableHost(std::string_view host) {
    return !host.empty() && host.find_first_of("\\%\"<>^`{|}") == std::string_view::npos &&
           (host.front() != '[' || host.back() == ']');
}

}  // namespace

bool WebNavigationPolicy::isLoadable(const std::string& url) {
    if (isBlankPage(url)) {
        return true;
    }
    const auto address = WebAddress::split(url);
    // Credentials before the host make an address read as one host and go to another.
    return address && (address->scheme == "https" || address->scheme == "http") && !address->hasCredentials &&
           isLoadableHost(address->host);
}

WebNavigationPolicy::Decision WebNavigationPolicy::decide(const std::string& url) const {
    if (!isLoadable(url)) {
        return {Action::Refuse, {}};
    }
    const auto address = WebAddress::split(url);
    if (!address) {
        return {Action::Allow, {}};  // the blank page
    }
    if (!operatorQuery.empty() && url.find('?') != std::string::npos) {
        return {Action::Allow, {}};
    }
    if (pdfToDesktopBrowser && isPdf(*address)) {
        return {Action::OpenInDesktopBrowser, url};
    }
    if (!operatorQuery.empty()) {
        return {Action::LoadInstead, withQuery(url, operatorQuery)};
    }
    return {Action::Allow, {}};
}

std::string WebNavigationPolicy::withQuery(const std::string& url, const std::string& query) {
    // A query written after the fragment would be part of the fragment and never reach the server.
    const size_t fragment = url.find('#');
    std::string out = url.substr(0, fragment);
    out += out.find('?') == std::string::npos ? '?' : '&';
    out += query;
    if (fragment != std::string::npos) {
        out += url.substr(fragment);
    }
    return out;
}

std::string WebNavigationPolicy::styleAndLanguageQuery(int64_t skinType, uint64_t lang) {
    const char* style = skinType == AppSetting::kSkinWhite ? "w" : "b";
    const char* language = lang == AppSetting::kLangTraditionalChinese ? "Big"
                           : lang == AppSetting::kLangEnglish          ? "EN"
                                                                       : "CN";
    return std::string("style=") + style + "&Lan=" + language;
}

}  // namespace kq
