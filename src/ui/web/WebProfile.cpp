#include "ui/web/WebProfile.h"

#include "foundation/AppSetting.h"
#include "platform/Log.h"
#include "platform/StandardPaths.h"

#include <QCoreApplication>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace kq {

namespace {

constexpr const char* kStorageName = "WebData";

}  // namespace

QWebEngineProfile* WebProfile::shared() {
    // Parented to the application so that it ends after every page of it, which the engine requires.
    static QWebEngineProfile* profile = [] {
        auto* made = new QWebEngineProfile(QString::fromLatin1(kStorageName), QCoreApplication::instance());
        made->setPersistentStoragePath(
            QString::fromStdString((StandardPaths::documentsDirectory() / kStorageName).string()));
        made->setCachePath(
            QString::fromStdString((StandardPaths::cachesDirectory() / kStorageName).string()));
        made->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        made->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
        // A page whose address names no language (the operator's sign-up and password pages, the broker's
        // notice) is written in the one the engine asks for: the interface's, not the system's.
        if (const auto language = AppSetting::defaultSetting().lanTable())
            made->setHttpAcceptLanguage(QString::fromStdString(*language));
        return made;
    }();
    return profile;
}

void WebProfile::deleteCookies() {
    shared()->cookieStore()->deleteAllCookies();
}

void WebProfile::clearWebsiteData() {
    QWebEngineProfile* profile = shared();
    profile->cookieStore()->deleteAllCookies();
    profile->clearHttpCache();
    profile->clearAllVisitedLinks();
    KQ_LOG_INFO("the website data of the web pages was cleared");
}

}  // namespace kq
