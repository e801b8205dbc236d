/*
 * Sorts an address into refuse, allow, open in the desktop's browser or load another address
 * instead. decide() first drops what isLoadable() rejects, then tests its cases in a fixed order
 * where the first match wins. withQuery() builds the replacement address, and
 * styleAndLanguageQuery() makes a query text in the form it takes, without a leading mark.
 */
#include "ui/WebNavigationPolicy.h"

#include "foundation/AppSetting.h"

#include <QUrl>

namespace kq {

namespace {

QUrl parsed(const std::string& url) {
    // Strict mode makes a malformed address invalid instead of repairing it, so isLoadable()
    // refuses it.
    return QUrl(QString::fromStdString(url), QUrl::StrictMode);
}

bool isPdf(const QUrl& address) {
    return address.path().endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

}  // namespace

bool WebNavigationPolicy::isLoadable(const std::string& url) {
    const QUrl address = parsed(url);
    if (!address.isValid()) {
        return false;
    }
    const QString scheme = address.scheme().toLower();
    if (scheme == QStringLiteral("about")) {
        return address.path() == QStringLiteral("blank");
    }
    return (scheme == QStringLiteral("https") || scheme == QStringLiteral("http")) &&
           !address.host().isEmpty();
}

WebNavigationPolicy::Decision WebNavigationPolicy::decide(const std::string& url) const {
    if (!isLoadable(url)) {
        return {Action::Refuse, {}};
    }
    const QUrl address = parsed(url);
    if (address.scheme() == QStringLiteral("about")) {
        return {Action::Allow, {}};
    }
    // An address that withQuery() has extended comes back here as a new navigation. Its question
    // mark lets it through; without this test it would be replaced again without end. Standing
    // before the PDF test, it also keeps a PDF address with a query in place.
    if (!operatorQuery.empty() && url.find('?') != std::string::npos) {
        return {Action::Allow, {}};
    }
    if (pdfToDesktopBrowser && isPdf(address)) {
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
    // With query "a=1", "/news#top" becomes "/news?a=1#top" and "/news?id=2" becomes
    // "/news?id=2&a=1".
    out += out.find('?') == std::string::npos ? '?' : '&';
    out += query;
    if (fragment != std::string::npos) {
        out += url.substr(fragment);
    }
    return out;
}

std::string WebNavigationPolicy::styleAndLanguageQuery(int64_t skinType, uint64_t lang) {
    // Unlisted values fall to "b" and "CN"; kSkinWhite with kLangEnglish gives "style=w&Lan=EN".
    const char* style = skinType == AppSetting::kSkinWhite ? "w" : "b";
    const char* language = lang == AppSetting::kLangTraditionalChinese ? "Big"
                           : lang == AppSetting::kLangEnglish          ? "EN"
                                                                       : "CN";
    return std::string("style=") + style + "&Lan=" + language;
}

}  // namespace kq
