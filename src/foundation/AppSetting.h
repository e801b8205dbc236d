#pragma once

#include "platform/KeyedCoding.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class UserDefaults;

// The settings of the installation rather than of a user: interface language, skin, whether green or red
// means a rise, the status-bar clock's time zone and a few remembered prompt choices.
//
// Several settings come twice: the stored choice (the `disk…` fields, what the user picked, archived) and the
// live value the running program uses, derived from the choice at load. The live language is fixed for the
// run; the live skin changes only through setSkinType(), the live colour convention through setGreenUP().
//
// The object is archived whole under "AppSetting" in the per-application user defaults. It is written on
// save(), on an effective setGreenUP(), and at load where the rules below say so. Fields are guarded by a
// lock of their own; nothing is called out while it is held.
class AppSetting : public KeyedCoding {
public:
    using AppearanceProvider = std::function<bool()>;

    static constexpr std::string_view kUserDefaultsKey = "AppSetting";
    // The per-application language preference, beside the archive in the same user defaults.
    static constexpr std::string_view kAppleLanguagesKey = "AppleLanguages";

    // lang / diskLang.
    static constexpr uint64_t kLangFollowSystem = 0;
    static constexpr uint64_t kLangSimplifiedChinese = 1;
    static constexpr uint64_t kLangTraditionalChinese = 2;
    static constexpr uint64_t kLangEnglish = 3;
    // skinType / diskSkinType.
    static constexpr int64_t kSkinWhite = 0;
    static constexpr int64_t kSkinBlack = 1;
    static constexpr int64_t kSkinDarkMode = 2;
    // diskGreenUP.
    static constexpr int16_t kDiskGreenUP = 1;
    static constexpr int16_t kDiskRedUP = 0;
    static constexpr int16_t kDiskFollowLanguage = -1;

    // The only colour-convention era there is; an archive without it predates the colour choice.
    static constexpr std::string_view kStrGrennUP = "RED";
    static constexpr std::string_view kTimeZoneCN = "ZONE_CN";
    static constexpr std::string_view kTimeZoneUS = "ZONE_US";
    static constexpr std::string_view kYes = "YES";
    static constexpr std::string_view kNo = "NO";

    // The shared settings, loaded on first call.
    static AppSetting& defaultSetting();
    // Makes the next defaultSetting() load afresh from `defaults` (nullptr: the standard user defaults).
    // References to the previous shared object stay valid.
    static void resetForTesting(UserDefaults* defaults);
    // Where the settings and the language preference are kept.
    static UserDefaults& userDefaults();

    // Answers whether the desktop's appearance is dark; the Qt side installs one that reads the palette.
    // Without one the appearance counts as light. Called with no lock held.
    static void setDarkAppearanceProvider(AppearanceProvider provider);

    // The object stored under "AppSetting"; null when there is no entry, it is empty, or cannot be decoded.
    static std::shared_ptr<AppSetting> unArchiver();

    AppSetting() = default;
    AppSetting(const AppSetting&) = delete;
    AppSetting& operator=(const AppSetting&) = delete;

    // Stores the archive under "AppSetting" and writes the user defaults to disk; false (storing nothing)
    // when the archive is empty.
    bool archiver();
    bool save();

    uint64_t lang() const;
    void setLang(uint64_t value);
    uint64_t diskLang() const;
    void setDiskLang(uint64_t value);
    bool isGreenUP() const;
    // Archives at once when the value changes; an equal value does nothing.
    void setGreenUP(bool value);
    int16_t diskGreenUP() const;
    void setDiskGreenUP(int16_t value);
    std::optional<std::string> strGrennUP() const;
    void setStrGrennUP(std::optional<std::string> value);
    int64_t skinType() const;
    void setSkinType(int64_t value);
    int64_t diskSkinType() const;
    void setDiskSkinType(int64_t value);
    std::optional<std::string> timeZone() const;
    void setTimeZone(std::optional<std::string> value);
    bool nolongerPrompt() const;
    void setNolongerPrompt(bool value);
    bool closeStatusBar() const;
    void setCloseStatusBar(bool value);
    bool notFirstTime() const;
    void setNotFirstTime(bool value);
    std::optional<std::string> changeServerTips() const;
    void setChangeServerTips(std::optional<std::string> value);

    // "zh-Hans", "zh-Hant" or "en" for the live language; nothing for any other value.
    std::optional<std::string> lanTable() const;
    // The string table holding the disclaimer in the live language.
    std::string disclaimerTable() const;
    bool isSandbox() const { return true; }

    // Records the language choice and writes the language preference; takes effect at the next start.
    // The caller saves.
    void changeLang2System(uint64_t choice);
    // Writes the language preference for a choice and the user defaults to disk. Following the system (0)
    // also makes the colour convention follow the language again from the next start.
    void synchronize2System(uint64_t choice);
    void resetSystemLanguage();
    // The live language from the application's preferred localisation.
    void defaultLanguageSetting();
    // Black, or dark mode when the desktop's appearance is dark.
    void defaultSkinSetting();

    std::string classNameForCoder() const override { return std::string(kUserDefaultsKey); }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

private:
    static std::shared_ptr<AppSetting> load(bool darkAppearance);
    static bool isDarkAppearance();
    // The per-application language preference, when it names one of our languages, becomes the bundle's.
    static void applyLanguagePreference();
    void defaultSkinSetting(bool darkAppearance);
    // diskGreenUP when it follows the language: green-up only for Traditional Chinese.
    static int16_t diskGreenUPForLanguage(uint64_t lang);

    mutable std::mutex m_mutex;
    // All guarded by m_mutex.
    uint64_t m_lang = 0;
    uint64_t m_diskLang = 0;
    bool m_greenUP = false;
    int16_t m_diskGreenUP = 0;
    std::optional<std::string> m_strGrennUP;
    int64_t m_skinType = 0;
    int64_t m_diskSkinType = 0;
    std::optional<std::string> m_timeZone;
    bool m_nolongerPrompt = false;
    bool m_closeStatusBar = false;
    bool m_notFirstTime = false;
    std::optional<std::string> m_changeServerTips;
};

}  // namespace kq
