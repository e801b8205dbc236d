/*
 * Checks how PreferenceChoices turns a picked row into stored settings, comparing the live
 * AppSetting with a second reading of defaults.plist. Two states are in play: the disk values
 * meant for the next start, and the skin and colours now running. General choices must touch the
 * first alone, quick choices both. Each test sets its own starting values, because a choice that
 * repeats the present one is expected to report false.
 */
#include "features/account/core/PreferenceChoices.h"
#include "foundation/AppSetting.h"
#include "platform/UserDefaults.h"

#include "HttpTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

class PreferenceChoicesTest : public test::HttpTestEnvironment {
protected:
    // The settings as the next start reads them from the file.
    std::shared_ptr<AppSetting> reloaded() {
        // A fresh UserDefaults on the same path takes the values from the file; asking m_defaults
        // would not show that they had been written there.
        m_reloaded = std::make_unique<UserDefaults>(m_dir / "defaults.plist");
        // unArchiver() takes no argument, so the defaults it reads from are swapped in around the
        // call. The fixture's own have to be back before returning, because the test goes on with
        // them.
        AppSetting::resetForTesting(m_reloaded.get());
        auto stored = AppSetting::unArchiver();
        AppSetting::resetForTesting(m_defaults.get());
        return stored;
    }
    // An absent list comes back as nullopt, which the cases use to tell no list at all from a list
    // of one language.
    std::optional<std::vector<std::string>> languageList() {
        return UserDefaults(m_dir / "defaults.plist").stringArrayForKey(AppSetting::kAppleLanguagesKey);
    }

    // A member and not a local, since resetForTesting() takes a raw pointer: the last test goes on
    // reading settings while this object is installed.
    std::unique_ptr<UserDefaults> m_reloaded;
};

TEST_F(PreferenceChoicesTest, LanguageChoicesStoreTheListAndColoursInOneWrite) {
    // The first two fields are the state before the choice, the others what must follow it.
    // colourIndex is empty where nothing is stored and where the system's language is followed.
    struct Case {
        uint64_t diskLang;
        int16_t diskGreenUP;
        int choice;
        bool stored;
        std::optional<int> colourIndex;
        int16_t greenAfter;
        std::optional<std::vector<std::string>> list;
    };
    using S = AppSetting;
    const std::vector<Case> cases{
        // The item already stored stores nothing.
        {S::kLangSimplifiedChinese, S::kDiskRedUP, 1, false, std::nullopt, S::kDiskRedUP, std::nullopt},
        {S::kLangFollowSystem, S::kDiskRedUP, 2, true, 1, S::kDiskGreenUP,
         std::vector<std::string>{"zh-Hant"}},
        {S::kLangTraditionalChinese, S::kDiskGreenUP, 1, true, 0, S::kDiskRedUP,
         std::vector<std::string>{"zh-Hans"}},
        // Following the language already counts as green up; red up is a change.
        {S::kLangFollowSystem, S::kDiskFollowLanguage, 2, true, 1, S::kDiskFollowLanguage,
         std::vector<std::string>{"zh-Hant"}},
        {S::kLangFollowSystem, S::kDiskFollowLanguage, 1, true, 0, S::kDiskRedUP,
         std::vector<std::string>{"zh-Hans"}},
        // Following the system removes the list and makes the colours follow the language again.
        {S::kLangTraditionalChinese, S::kDiskGreenUP, 0, true, std::nullopt, S::kDiskFollowLanguage,
         std::nullopt},
        {S::kLangSimplifiedChinese, S::kDiskRedUP, 7, false, std::nullopt, S::kDiskRedUP, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.diskLang) + " -> " + std::to_string(c.choice));
        AppSetting& s = setting();
        // The defaults live through the whole loop, so a list written by one case is taken out
        // before the next one starts.
        m_defaults->removeObjectForKey(S::kAppleLanguagesKey);
        s.setDiskLang(c.diskLang);
        s.setDiskGreenUP(c.diskGreenUP);
        // Saved before the choice, so that a case which stores nothing still finds its starting
        // values in the file.
        s.save();
        const auto choice = PreferenceChoices::chooseLanguage(s, c.choice);
        EXPECT_EQ(choice.stored, c.stored);
        EXPECT_EQ(choice.colourIndex, c.colourIndex);
        const auto stored = reloaded();
        ASSERT_TRUE(stored);
        // A row's index is also its stored language value: choice 2 must read back as 2. Choice 7
        // is refused, so Simplified Chinese stays.
        EXPECT_EQ(stored->diskLang(), c.stored ? static_cast<uint64_t>(c.choice) : c.diskLang);
        EXPECT_EQ(stored->diskGreenUP(), c.greenAfter);
        EXPECT_EQ(languageList(), c.list);
    }
}

TEST_F(PreferenceChoicesTest, GeneralChoicesStoreForTheNextStartOnly) {
    AppSetting& s = setting();
    s.setSkinType(AppSetting::kSkinWhite);
    s.setDiskSkinType(AppSetting::kSkinWhite);
    s.setDiskGreenUP(AppSetting::kDiskRedUP);
    // Noted before the choices, as chooseColour() must leave the running colours alone whatever
    // they are.
    const bool greenNow = s.isGreenUP();
    EXPECT_FALSE(PreferenceChoices::chooseSkin(s, 0));
    EXPECT_FALSE(PreferenceChoices::chooseSkin(s, 3));
    EXPECT_TRUE(PreferenceChoices::chooseSkin(s, 2));
    EXPECT_EQ(s.skinType(), AppSetting::kSkinWhite);
    EXPECT_EQ(reloaded()->diskSkinType(), AppSetting::kSkinDarkMode);

    EXPECT_FALSE(PreferenceChoices::chooseColour(s, 0));
    EXPECT_TRUE(PreferenceChoices::chooseColour(s, 1));
    EXPECT_FALSE(PreferenceChoices::chooseColour(s, 1));
    EXPECT_EQ(s.isGreenUP(), greenNow);
    EXPECT_EQ(reloaded()->diskGreenUP(), AppSetting::kDiskGreenUP);
    // From follow-language, row 1 is a repeat and gives false, while row 0 is a change and
    // replaces the follow-language value in the file.
    s.setDiskGreenUP(AppSetting::kDiskFollowLanguage);
    EXPECT_FALSE(PreferenceChoices::chooseColour(s, 1));
    EXPECT_TRUE(PreferenceChoices::chooseColour(s, 0));
    EXPECT_EQ(reloaded()->diskGreenUP(), AppSetting::kDiskRedUP);
}

TEST_F(PreferenceChoicesTest, QuickChoicesChangeTheRunningSkinAndColoursToo) {
    AppSetting& s = setting();
    s.setSkinType(AppSetting::kSkinWhite);
    s.setDiskSkinType(AppSetting::kSkinWhite);
    s.setDiskGreenUP(AppSetting::kDiskFollowLanguage);
    s.setGreenUP(true);
    EXPECT_FALSE(PreferenceChoices::quickChooseSkin(s, 0));
    EXPECT_TRUE(PreferenceChoices::quickChooseSkin(s, 1));
    EXPECT_EQ(s.skinType(), AppSetting::kSkinBlack);
    EXPECT_EQ(reloaded()->diskSkinType(), AppSetting::kSkinBlack);
    EXPECT_EQ(PreferenceChoices::skinIndex(s), 1);

    EXPECT_FALSE(PreferenceChoices::quickChooseColour(s, 1));
    EXPECT_TRUE(PreferenceChoices::quickChooseColour(s, 0));
    EXPECT_FALSE(s.isGreenUP());
    EXPECT_EQ(reloaded()->diskGreenUP(), AppSetting::kDiskRedUP);
    EXPECT_EQ(PreferenceChoices::colourIndex(s), 0);
    // Row 1 was refused a few lines up; it is accepted now because the choice in between made red
    // up the present state.
    EXPECT_TRUE(PreferenceChoices::quickChooseColour(s, 1));
    EXPECT_TRUE(s.isGreenUP());
}

TEST_F(PreferenceChoicesTest, StoredValuesAreInForceAtTheNextStart) {
    AppSetting& s = setting();
    s.setDiskSkinType(AppSetting::kSkinWhite);
    s.setDiskLang(AppSetting::kLangSimplifiedChinese);
    s.setDiskGreenUP(AppSetting::kDiskRedUP);
    s.save();
    PreferenceChoices::chooseSkin(s, 1);
    PreferenceChoices::chooseColour(s, 1);
    // Unlike in reloaded(), the swap stays in place, so defaultSetting() gives the settings as the
    // next start has them: the stored rows 1 and 1 become the running black skin and green up.
    m_reloaded = std::make_unique<UserDefaults>(m_dir / "defaults.plist");
    AppSetting::resetForTesting(m_reloaded.get());
    const AppSetting& next = AppSetting::defaultSetting();
    EXPECT_EQ(next.skinType(), AppSetting::kSkinBlack);
    EXPECT_TRUE(next.isGreenUP());
    EXPECT_EQ(PreferenceChoices::skinIndex(next), 1);
    EXPECT_EQ(PreferenceChoices::colourIndex(next), 1);
    EXPECT_EQ(PreferenceChoices::languageIndex(next), 1);
}

}  // namespace
}  // namespace kq
