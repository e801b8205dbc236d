#include "ui/web/WebProfile.h"

#include "foundation/AppSetting.h"
#include "platform/Log.h"
#include "platform/StandardPaths.h"
#include "ui/web/WebPageSaving.h"

#include <QCoreApplication>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include <filesystem>
#include <system_error>

namespace kq {

namespace {

constexpr const char* kStorageName = "WebData";
// Where the engine keeps the storage of its named profiles in an application's data folder.
constexpr const char* kEngineFolder = "QtWebEngine";

// Earlier terminals kept the storage in the data folder itself: moved once into the engine's own folder, so
// that the pages' sign-ins and settings stay as they were.
void moveEarlierStorage(const std::filesystem::path& earlier, const std::filesystem::path& storage) {
    std::error_code failed;
    if (!std::filesystem::is_directory(earlier, failed) || std::filesystem::exists(storage, failed)) return;
    std::filesystem::create_directories(storage.parent_path(), failed);
    std::filesystem::rename(earlier, storage, failed);
    if (failed) {
        KQ_LOG_WARN("the web pages' earlier storage {} was not moved to {}: {}", earlier.string(),
                    storage.string(), failed.message());
    }
}

}  // namespace

QWebEngineProfile* WebProfile::shared() {
    // Parented to the application so that it ends after every page of it, which the engine requires.
    static QWebEngineProfile* profile = [] {
        // The engine begins a named profile's storage as it is made, before a path can be set: in its own
        // folder for the name under the application's data folder, where the terminal keeps it. A path set
        // afterwards would leave the engine's first files behind in that folder.
        const std::filesystem::path storagePath =
            StandardPaths::documentsDirectory() / kEngineFolder / kStorageName;
        moveEarlierStorage(StandardPaths::documentsDirectory() / kStorageName, storagePath);
        const QString storage = QString::fromStdString(storagePath.string());
        auto* made = new QWebEngineProfile(QString::fromLatin1(kStorageName), QCoreApplication::instance());
        if (made->persistentStoragePath() != storage) {
            KQ_LOG_WARN("the web engine began its storage in {}, not in the terminal's data folder",
                        made->persistentStoragePath().toStdString());
            made->setPersistentStoragePath(storage);
        }
        made->setCachePath(
            QString::fromStdString((StandardPaths::cachesDirectory() / kStorageName).string()));
        made->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        made->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
        // A page whose address names no language (the operator's sign-up and password pages, the broker's
        // notice) is written in the one the engine asks for: the interface's, not the system's.
        if (const auto language = AppSetting::defaultSetting().lanTable())
            made->setHttpAcceptLanguage(QString::fromStdString(*language));
        // Unanswered, a request is dropped without a word: the page's "Save page" saved nothing.
        QObject::connect(made, &QWebEngineProfile::downloadRequested, made, &WebPageSaving::answer);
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
