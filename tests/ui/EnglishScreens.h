#pragma once

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

#include <QFontMetrics>
#include <QString>

#include <filesystem>

namespace kq::test {

// The screens in English with the application's own English texts, copied into the test's resources folder,
// for as long as this lives. The language goes back to the environment's at its end, also when a failed
// check ends the test early: the next test of the binary starts in its own language.
class EnglishScreens {
public:
    explicit EnglishScreens(const std::filesystem::path& resources) {
        AppSetting::defaultSetting().setLang(AppSetting::kLangEnglish);
        const auto english = resources / "strings" / "en";
        std::filesystem::create_directories(english);
        std::filesystem::copy_file(sourceRoot() / "resources" / "strings" / "en" / "Localizable.strings",
                                   english / "Localizable.strings");
        Bundle::setPreferredLanguage("en");
    }
    ~EnglishScreens() { Bundle::setPreferredLanguage(""); }
    EnglishScreens(const EnglishScreens&) = delete;
    EnglishScreens& operator=(const EnglishScreens&) = delete;
};

// Whether `text` shows whole in `width` pixels of `metrics`' font with `margin` kept clear on either side.
inline bool showsWhole(const QFontMetrics& metrics, const QString& text, int width, int margin = 0) {
    return metrics.horizontalAdvance(text) + 2 * margin <= width;
}

}  // namespace kq::test
