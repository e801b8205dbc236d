#pragma once

#include <QString>

#include <string>

namespace kq {

// Qt's own texts (the standard dialogs, context menus and buttons Qt draws) in the interface language, from
// the catalogues Qt ships (Debian's qt6-translations-l10n): loaded at start and again whenever the preferred
// language changes. English needs none.
class QtTranslations {
public:
    // Loads the catalogue of Bundle::preferredLanguage() and follows its later changes. On the main thread,
    // once the application object exists.
    static void install();
    // The catalogue for one of our languages ("qtbase_zh_CN" for "zh-Hans"); empty for English.
    static QString catalogueFor(const std::string& language);
    // The language whose catalogue is installed now; empty when none is.
    static std::string installedLanguage();

private:
    static void apply();
};

}  // namespace kq
