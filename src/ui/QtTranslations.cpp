/*
 * Keeps Qt's translators and the application's display name in step with the bundle's preferred
 * language. install() registers an observer and applies the current language at once; later
 * changes lead back to apply(), which replaces the whole set of translators. The result is held in
 * one static state that apply() alone changes and the two getters read.
 */
#include "ui/QtTranslations.h"

#include "platform/Bundle.h"
#include "platform/BundleLanguage.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QThread>
#include <QTranslator>

#include <memory>
#include <vector>

namespace kq {

namespace {

struct Installed {
    // installTranslator() takes no ownership, so the translators must live here for as long as Qt
    // uses them.
    std::vector<std::unique_ptr<QTranslator>> translators;
    QStringList catalogues;
    std::string language;
    // Tells "nothing applied yet" from an applied empty language, since the language field starts
    // out empty.
    bool applied = false;
};

// Main thread only.
Installed& installed() {
    static Installed state;
    return state;
}

}  // namespace

QStringList QtTranslations::cataloguesFor(const std::string& language) {
    // Debian's Qt ships no traditional-Chinese catalogue of the web engine's: where none is found its menu
    // stays English rather than showing the other script.
    if (language == "zh-Hans") return {QStringLiteral("qtbase_zh_CN"), QStringLiteral("qtwebengine_zh_CN")};
    if (language == "zh-Hant") return {QStringLiteral("qtbase_zh_TW"), QStringLiteral("qtwebengine_zh_TW")};
    return {};
}

std::string QtTranslations::installedLanguage() {
    // The language is recorded even when no catalogue was loaded, as for English, so the
    // translators decide whether it is reported.
    return installed().translators.empty() ? std::string() : installed().language;
}

QStringList QtTranslations::installedCatalogues() {
    return installed().catalogues;
}

void QtTranslations::install() {
    setBundleLanguageObserver([] {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        if (QThread::currentThread() == app->thread()) {
            apply();
        } else {
            // A change made on another thread is queued to the application's own. The language is
            // read only when apply() runs, so after two quick changes both calls see the latest
            // one.
            QMetaObject::invokeMethod(app, &QtTranslations::apply, Qt::QueuedConnection);
        }
    });
    apply();
}

void QtTranslations::apply() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    const std::string language = Bundle::preferredLanguage();
    // Before the catalogues: a title Qt writes after this names the application in the new language.
    if (qobject_cast<QGuiApplication*>(app)) {
        QGuiApplication::setApplicationDisplayName(QString::fromStdString(LocalizedString(kDisplayNameKey)));
    }
    Installed& state = installed();
    // Only the catalogues are skipped for an unchanged language; the display name has already been
    // set again. A catalogue that failed to load is therefore not tried again until the language
    // changes.
    if (state.applied && state.language == language) return;
    for (const auto& translator : state.translators) {
        QCoreApplication::removeTranslator(translator.get());
    }
    state.translators.clear();
    state.catalogues.clear();
    state.language = language;
    state.applied = true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& catalogue : cataloguesFor(language)) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(catalogue, folder)) {
            KQ_LOG_INFO("Qt's texts of {} stay English: no such catalogue in {}", catalogue.toStdString(),
                        folder.toStdString());
            // One missing catalogue does not stop the next: if only the first of two loads, the
            // state holds one translator and one name.
            continue;
        }
        QCoreApplication::installTranslator(translator.get());
        state.translators.push_back(std::move(translator));
        state.catalogues << catalogue;
    }
}

}  // namespace kq
