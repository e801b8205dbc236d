#pragma once

#include <cstdint>
#include <string>

namespace kq {

// How a page treats the addresses it is asked to go to. Only http and https ever load (and the empty page);
// file, script, data and every other scheme are refused whatever the page asks, and so is an address with
// credentials before its host or a control character or space anywhere. Qt-free. Beyond that, a page may send
// links to PDF files to the desktop, and may give every address of the operator's pages its query.
struct WebNavigationPolicy {
    enum class Action { Allow, Refuse, OpenInDesktopBrowser, LoadInstead };
    struct Decision {
        Action action = Action::Allow;
        // The address to load instead, for LoadInstead.
        std::string url;
        bool operator==(const Decision&) const = default;
    };

    // Links to files whose path ends in ".pdf" (any case) open through the desktop and the page stays.
    bool pdfToDesktopBrowser = false;
    // Without a query, an address is loaded again with this one ("style=b&Lan=CN"); one with a query loads as
    // it is. Empty: addresses load as they are.
    std::string operatorQuery;

    Decision decide(const std::string& url) const;

    // Whether the address is one a page may load: http or https with a host, or the empty page.
    static bool isLoadable(const std::string& url);
    // `url` with `query` added before any fragment.
    static std::string withQuery(const std::string& url, const std::string& query);
    // The skin and language query of the operator's pages: style "w" for the white skin and "b" for the
    // others; Lan "Big" for traditional Chinese, "EN" for English, "CN" otherwise.
    static std::string styleAndLanguageQuery(int64_t skinType, uint64_t lang);
};

}  // namespace kq
