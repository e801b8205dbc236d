#include "ui/QtTranslations.h"

#include "platform/Bundle.h"
#include "platform/BundleLanguage.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QThread>
#include <QTranslator>

#include <memory>

namespace kq {

namespace {

struct Installed {
    std::unique_ptr<QTranslator> translator;
    std::string language;
};

// Main thread only.
Installed& installed() {
    static Installed state;
    return state;
}

}  // namespace

QString QtTranslations::catalogueFor(const std::string& language) {
    if (language == "zh-Hans") return QStringLiteral("qtbase_zh_CN");
    if (language == "zh-Hant") return QStringLiteral("qtbase_zh_TW");
    return {};
}

std::string QtTranslations::installedLanguage() {
    return installed().translator ? installed().language : std::string();
}

void QtTranslations::install() {
    setBundleLanguageObserver([] {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        if (QThread::currentThread() == app->thread()) {
            apply();
        } else {
            QMetaObject::invokeMethod(app, &QtTranslations::apply, Qt::QueuedConnection);
        }
    });
    apply();
}

void QtTranslations::apply() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    const std::string language = Bundle::preferredLanguage();
    Installed& state = installed();
    if (state.translator && state.language == language) return;
    if (state.translator) {
        QCoreApplication::removeTranslator(state.translator.get());
        state.translator.reset();
    }
    state.language = language;
    const QString catalogue = catalogueFor(language);
    if (catalogue.isEmpty()) return;
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(catalogue, folder)) {
        KQ_LOG_WARN("Qt's texts stay English: no {} in {}", catalogue.toStdString(), folder.toStdString());
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    state.translator = std::move(translator);
}

}  // namespace kq
