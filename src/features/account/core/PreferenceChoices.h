#pragma once

#include <cstdint>
#include <optional>

namespace kq {

class AppSetting;

// What the choices of the preference panes and of the quick setup store. An index is the pop-up item's
// index, which is also the stored value. Every effective choice is saved at once, the settings archive and
// the language list together in one write of the user defaults, so no choice is ever half stored.
class PreferenceChoices {
public:
    static constexpr int kColourRedUp = 0;
    static constexpr int kColourGreenUp = 1;

    struct LanguageChoice {
        bool stored = false;
        // The colour item the language brings with it (simplified: red up, traditional: green up).
        std::optional<int> colourIndex;
        bool colourStored = false;
    };

    // The general pane: values for the next start; the running language, skin and colours stay.
    static LanguageChoice chooseLanguage(AppSetting& setting, int index);
    static bool chooseSkin(AppSetting& setting, int index);
    // A stored "follow the language" (-1) already counts as green up.
    static bool chooseColour(AppSetting& setting, int index);

    // The quick setup: the same stored values, and the running skin and colours change with them.
    static bool quickChooseSkin(AppSetting& setting, int index);
    static bool quickChooseColour(AppSetting& setting, int index);

    // The items the pop-ups show for the settings now.
    static int skinIndex(const AppSetting& setting);
    static int languageIndex(const AppSetting& setting);
    static int colourIndex(const AppSetting& setting);

private:
    // The stored colour value a choice leads to; none when nothing changes.
    static std::optional<int16_t> diskGreenUPForChoice(int16_t stored, int index);
};

}  // namespace kq
