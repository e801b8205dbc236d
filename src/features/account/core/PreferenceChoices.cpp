#include "features/account/core/PreferenceChoices.h"

#include "foundation/AppSetting.h"
#include "platform/UserDefaults.h"

namespace kq {

namespace {

constexpr int kPreferenceLanguageItems = 3;
constexpr int kPreferenceSkinItems = 3;

}  // namespace

std::optional<int16_t> PreferenceChoices::diskGreenUPForChoice(int16_t stored, int index) {
    if (index == kColourGreenUp) {
        if (stored != AppSetting::kDiskRedUP) return std::nullopt;
        return AppSetting::kDiskGreenUP;
    }
    if (index == kColourRedUp) {
        if (stored == AppSetting::kDiskRedUP) return std::nullopt;
        return AppSetting::kDiskRedUP;
    }
    return std::nullopt;
}

PreferenceChoices::LanguageChoice PreferenceChoices::chooseLanguage(AppSetting& setting, int index) {
    LanguageChoice choice;
    if (index < 0 || index >= kPreferenceLanguageItems ||
        static_cast<uint64_t>(index) == setting.diskLang()) {
        return choice;
    }
    const auto lang = static_cast<uint64_t>(index);
    setting.setDiskLang(lang);
    UserDefaults& defaults = AppSetting::userDefaults();
    if (lang == AppSetting::kLangFollowSystem) {
        // The desktop's locale decides at the next start, and the colours follow that language.
        defaults.removeObjectForKey(AppSetting::kAppleLanguagesKey);
        setting.setDiskGreenUP(AppSetting::kDiskFollowLanguage);
    } else {
        defaults.setStringArray({lang == AppSetting::kLangTraditionalChinese ? "zh-Hant" : "zh-Hans"},
                                AppSetting::kAppleLanguagesKey);
        choice.colourIndex = index - 1;
        if (const auto value = diskGreenUPForChoice(setting.diskGreenUP(), index - 1)) {
            setting.setDiskGreenUP(*value);
            choice.colourStored = true;
        }
    }
    // The archive and the language list go to disk in one write.
    setting.save();
    choice.stored = true;
    return choice;
}

bool PreferenceChoices::chooseSkin(AppSetting& setting, int index) {
    if (index < 0 || index >= kPreferenceSkinItems || index == setting.diskSkinType()) return false;
    setting.setDiskSkinType(index);
    setting.save();
    return true;
}

bool PreferenceChoices::chooseColour(AppSetting& setting, int index) {
    const auto value = diskGreenUPForChoice(setting.diskGreenUP(), index);
    if (!value) return false;
    setting.setDiskGreenUP(*value);
    setting.save();
    return true;
}

bool PreferenceChoices::quickChooseSkin(AppSetting& setting, int index) {
    if (index < 0 || index >= kPreferenceSkinItems || index == setting.diskSkinType()) return false;
    setting.setDiskSkinType(index);
    setting.setSkinType(index);
    setting.save();
    return true;
}

bool PreferenceChoices::quickChooseColour(AppSetting& setting, int index) {
    const auto value = diskGreenUPForChoice(setting.diskGreenUP(), index);
    if (!value) return false;
    setting.setDiskGreenUP(*value);
    setting.setGreenUP(*value != AppSetting::kDiskRedUP);
    setting.save();
    return true;
}

int PreferenceChoices::skinIndex(const AppSetting& setting) {
    const int64_t skin = setting.skinType();
    return skin > 0 && skin < kPreferenceSkinItems ? static_cast<int>(skin) : 0;
}

int PreferenceChoices::languageIndex(const AppSetting& setting) {
    const uint64_t lang = setting.diskLang();
    return lang < kPreferenceLanguageItems ? static_cast<int>(lang) : 0;
}

int PreferenceChoices::colourIndex(const AppSetting& setting) {
    return setting.isGreenUP() ? kColourGreenUp : kColourRedUp;
}

}  // namespace kq
