#pragma once

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

#include <QFontMetrics>
#include <QString>

#include <filesystem>
#include <optional>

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
                                   english / "Localizable.strings",
                                   std::filesystem::copy_options::overwrite_existing);
        Bundle::setPreferredLanguage("en");
    }
    ~EnglishScreens() { Bundle::setPreferredLanguage(""); }
    EnglishScreens(const EnglishScreens&) = delete;
    EnglishScreens& operator=(const EnglishScreens&) = delete;
};

// The screens in simplified Chinese with the application's own Chinese texts, where the test's resources
// hold only the fixtures' table, for as long as this lives.
class ChineseScreens {
public:
    explicit ChineseScreens(const std::filesystem::path& resources) {
        AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
        const auto chinese = resources / "strings" / "zh-Hans";
        std::filesystem::create_directories(chinese);
        std::filesystem::copy_file(sourceRoot() / "resources" / "strings" / "zh-Hans" / "Localizable.strings",
                                   chinese / "Localizable.strings",
                                   std::filesystem::copy_options::overwrite_existing);
        // A table looked for before it was there is remembered as missing.
        Bundle::clearStringTables();
        Bundle::setPreferredLanguage("zh-Hans");
    }
    ~ChineseScreens() {
        Bundle::setPreferredLanguage("");
        Bundle::clearStringTables();
    }
    ChineseScreens(const ChineseScreens&) = delete;
    ChineseScreens& operator=(const ChineseScreens&) = delete;
};

// The screens in English or in simplified Chinese, each with the application's own texts, for as long as this
// lives: one case of a test that runs in both languages.
class ScreensInLanguage {
public:
    ScreensInLanguage(bool english, const std::filesystem::path& resources) {
        if (english) {
            m_english.emplace(resources);
        } else {
            m_chinese.emplace(resources);
        }
    }

private:
    std::optional<EnglishScreens> m_english;
    std::optional<ChineseScreens> m_chinese;
};

// Whether `text` shows whole in `width` pixels of `metrics`' font with `margin` kept clear on either side.
inline bool showsWhole(const QFontMetrics& metrics, const QString& text, int width, int margin = 0) {
    return metrics.horizontalAdvance(text) + 2 * margin <= width;
}

}  // namespace kq::test
