#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace kq {

// Qt's side of the interface language: Qt's own texts (the standard dialogs, context menus and buttons Qt
// draws, the web engine's page menu) from the catalogues Qt ships (Debian's qt6-translations-l10n), and the
// application's display name, which Qt writes into every window title. Both are set at start and again
// whenever the preferred language changes. English needs no catalogue.
class QtTranslations {
public:
    // The string-table key of the application's display name ("KQ Terminal", "KQ 证券终端", "KQ 證券終端").
    static constexpr const char* kDisplayNameKey = "KQ Terminal";

    // Applies Bundle::preferredLanguage() and follows its later changes. On the main thread, once the
    // application object exists.
    static void install();
    // The catalogues for one of our languages, Qt's base one first ("qtbase_zh_CN", "qtwebengine_zh_CN" for
    // "zh-Hans"); none for English.
    static QStringList cataloguesFor(const std::string& language);
    // The language whose catalogues are installed now; empty when none is.
    static std::string installedLanguage();
    // The catalogues installed now, in the order of cataloguesFor().
    static QStringList installedCatalogues();

private:
    static void apply();
};

}  // namespace kq
