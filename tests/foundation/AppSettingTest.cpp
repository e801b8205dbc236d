/*
 * Checks how AppSetting loads, resolves and stores choices across simulated restarts. Each start
 * hands the shared setting a fresh UserDefaults over the same plist in a temporary directory, so
 * choices pass between runs through that file. Tests seed it with storeArchive or save, start
 * again in some language, and compare the reloaded object with the file. Live values (lang,
 * isGreenUP, skinType) are checked apart from their stored counterparts (diskLang, diskGreenUP,
 * diskSkinType), because the two can differ within a run.
 */
#include "foundation/AppSetting.h"

#include "platform/Bundle.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kq {
namespace {

class AppSettingTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so AppSetting is given a null store while
    // m_defaults still owns the old one. The appearance provider and bundle language are set
    // through static calls, so they are put back too and do not reach the next test.
    void TearDown() override {
        AppSetting::resetForTesting(nullptr);
        AppSetting::setDarkAppearanceProvider(nullptr);
        Bundle::setPreferredLanguage("");
    }

    // A new run of the application localised to `language`: the user defaults are read again from their
    // file and the settings load afresh.
    AppSetting& start(const char* language) {
        Bundle::setPreferredLanguage(language);
        auto defaults = std::make_unique<UserDefaults>(file());
        // The new store is handed over before the move below destroys the previous one, so
        // AppSetting is not left holding a pointer to a dead object. Moving the unique_ptr does
        // not change the address passed here.
        AppSetting::resetForTesting(defaults.get());
        m_defaults = std::move(defaults);
        return AppSetting::defaultSetting();
    }

    // Stores `setting` as an earlier run would have left it, without loading the shared settings.
    void storeArchive(AppSetting& setting) {
        auto defaults = std::make_unique<UserDefaults>(file());
        AppSetting::resetForTesting(defaults.get());
        m_defaults = std::move(defaults);
        // A fatal assertion returns from this helper only, and needs a void function; the calling
        // test carries on after a failure.
        ASSERT_TRUE(setting.archiver());
    }

    std::filesystem::path file() const { return m_dir / "kqterminal.plist"; }

    // What a separate reader of the file sees.
    std::optional<Bytes> archiveOnDisk() const { return UserDefaults(file()).dataForKey("AppSetting"); }
    std::optional<std::vector<std::string>> languagesOnDisk() const {
        return UserDefaults(file()).stringArrayForKey("AppleLanguages");
    }

    // Declared before m_defaults and so destroyed after it, which keeps the directory in place for
    // as long as a store refers to a file in it.
    test::TempDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
};

TEST_F(AppSettingTest, TraditionalChineseFirstRunIsGreenUpAndStoredAtOnce) {
    AppSetting& setting = start("zh-Hant");
    EXPECT_EQ(setting.lang(), 2u);
    EXPECT_EQ(setting.diskGreenUP(), 1);
    EXPECT_TRUE(setting.isGreenUP());
    // The test has not called save(), so finding the archive both in the running store and through
    // a separate reader shows that loading alone wrote it.
    EXPECT_TRUE(m_defaults->dataForKey("AppSetting"));
    EXPECT_TRUE(archiveOnDisk());

    // Stored language 0 stands for no explicit choice, while the live lang above has already been
    // resolved to 2.
    EXPECT_EQ(setting.diskLang(), 0u);
    EXPECT_EQ(setting.strGrennUP(), "RED");
    EXPECT_EQ(setting.timeZone(), "ZONE_CN");
    EXPECT_EQ(setting.changeServerTips(), "NO");
    EXPECT_EQ(setting.skinType(), 1);
    EXPECT_EQ(setting.diskSkinType(), 1);
    EXPECT_FALSE(setting.nolongerPrompt());
    EXPECT_FALSE(setting.closeStatusBar());
    EXPECT_FALSE(setting.notFirstTime());
    EXPECT_EQ(&setting, &AppSetting::defaultSetting());
}

TEST_F(AppSettingTest, OtherFirstRunsAreRedUpAndWriteNothingUntilSaved) {
    struct Case {
        const char* language;
        uint64_t lang;
    };
    for (const Case& c : {Case{"zh-Hans", 1}, Case{"en", 3}, Case{"fr", 1}}) {
        // The previous pass ended with save(); without this removal its archive would be loaded
        // and the pass would not be a first run.
        std::filesystem::remove(file());
        AppSetting& setting = start(c.language);
        EXPECT_EQ(setting.lang(), c.lang) << c.language;
        EXPECT_FALSE(setting.isGreenUP()) << c.language;
        EXPECT_EQ(setting.diskGreenUP(), 0) << c.language;
        EXPECT_FALSE(m_defaults->dataForKey("AppSetting")) << c.language;
        EXPECT_FALSE(std::filesystem::exists(file())) << c.language;

        EXPECT_TRUE(setting.save());
        EXPECT_TRUE(archiveOnDisk()) << c.language;
    }
}

TEST_F(AppSettingTest, DarkAppearanceGivesTheDarkSkin) {
    for (bool dark : {true, false}) {
        std::filesystem::remove(file());
        // Set before start, since the settings load there. The flag is captured by value because
        // the provider stays installed after this loop pass ends.
        AppSetting::setDarkAppearanceProvider([dark] { return dark; });
        AppSetting& setting = start("zh-Hans");
        EXPECT_EQ(setting.diskSkinType(), dark ? 2 : 1);
        EXPECT_EQ(setting.skinType(), dark ? 2 : 1);
    }
}

TEST_F(AppSettingTest, ArchiveFromBeforeTheColourChoiceFollowsTheLanguage) {
    struct Case {
        const char* language;
        int16_t diskGreenUP;
        bool greenUP;
    };
    for (const Case& c : {Case{"zh-Hant", 1, true}, Case{"zh-Hans", 0, false}, Case{"en", 0, false}}) {
        AppSetting old;
        // The absent string is what marks an archive as older than the colour choice; once loaded,
        // it reads "RED".
        old.setStrGrennUP(std::nullopt);
        // Overruled: an archive of that era knew no colour choice.
        old.setDiskGreenUP(c.diskGreenUP == 1 ? 0 : 1);
        // A first run gives skin 1 or 2, so reading 0 back proves that the archive was loaded and
        // not replaced by defaults.
        old.setDiskSkinType(0);
        storeArchive(old);

        AppSetting& setting = start(c.language);
        EXPECT_EQ(setting.strGrennUP(), "RED") << c.language;
        EXPECT_EQ(setting.diskGreenUP(), c.diskGreenUP) << c.language;
        EXPECT_EQ(setting.isGreenUP(), c.greenUP) << c.language;
        EXPECT_EQ(setting.skinType(), 0) << c.language;

        // A green-up result is stored at load, so the next run sees the marker and the choice.
        if (c.greenUP) {
            AppSetting& next = start(c.language);
            EXPECT_EQ(next.strGrennUP(), "RED");
            EXPECT_EQ(next.diskGreenUP(), 1);
            EXPECT_TRUE(next.isGreenUP());
        }
    }
}

TEST_F(AppSettingTest, FollowTheLanguageChoiceResolvesAtLoad) {
    struct Case {
        const char* language;
        int16_t diskGreenUP;
    };
    for (const Case& c : {Case{"zh-Hans", 0}, Case{"zh-Hant", 1}}) {
        AppSetting old;
        // With the marker present a stored 0 or 1 would be kept; it is the -1 that lets the
        // language decide, giving 0 for zh-Hans and 1 for zh-Hant.
        old.setStrGrennUP("RED");
        old.setDiskGreenUP(-1);
        storeArchive(old);
        AppSetting& setting = start(c.language);
        EXPECT_EQ(setting.diskGreenUP(), c.diskGreenUP) << c.language;
        EXPECT_EQ(setting.isGreenUP(), c.diskGreenUP == 1) << c.language;
    }
}

TEST_F(AppSettingTest, ArchiveKeepsTheStoredSkinChoiceNotTheLiveSkin) {
    AppSetting& setting = start("zh-Hans");
    // The two skins are made to differ so that the reload shows which one was archived: 0 comes
    // back for both, and the live 1 is lost.
    setting.setDiskSkinType(0);
    setting.setSkinType(1);
    ASSERT_TRUE(setting.save());

    AppSetting& reloaded = start("zh-Hans");
    EXPECT_EQ(reloaded.diskSkinType(), 0);
    EXPECT_EQ(reloaded.skinType(), 0);
}

TEST_F(AppSettingTest, ChoicesSurviveARestart) {
    AppSetting& setting = start("zh-Hans");
    setting.setNolongerPrompt(true);
    setting.setCloseStatusBar(true);
    setting.setNotFirstTime(true);
    setting.setTimeZone("ZONE_US");
    setting.setChangeServerTips("YES");
    setting.setDiskLang(3);
    setting.setLang(3);  // live only: recomputed at every load
    ASSERT_TRUE(setting.save());

    AppSetting& reloaded = start("zh-Hans");
    EXPECT_TRUE(reloaded.nolongerPrompt());
    EXPECT_TRUE(reloaded.closeStatusBar());
    EXPECT_TRUE(reloaded.notFirstTime());
    EXPECT_EQ(reloaded.timeZone(), "ZONE_US");
    EXPECT_EQ(reloaded.changeServerTips(), "YES");
    EXPECT_EQ(reloaded.diskLang(), 3u);
    // The language passed to start decides here: setDiskLang records the choice but, unlike
    // changeLang2System, does not make the next start come up in it.
    EXPECT_EQ(reloaded.lang(), 1u);
    EXPECT_EQ(reloaded.strGrennUP(), "RED");
}

TEST_F(AppSettingTest, MissingServerTipBecomesNoAndMissingTimeZoneStaysAbsent) {
    AppSetting old;
    // Keeps this archive from being taken for one older than the colour choice, so only the two
    // missing strings are under test.
    old.setStrGrennUP("RED");
    old.setChangeServerTips(std::nullopt);
    old.setTimeZone(std::nullopt);
    storeArchive(old);
    AppSetting& setting = start("zh-Hans");
    EXPECT_EQ(setting.changeServerTips(), "NO");
    EXPECT_FALSE(setting.timeZone());
}

TEST_F(AppSettingTest, ArchiveCarriesExactlyTheStoredKeys) {
    AppSetting& setting = start("zh-Hans");
    ASSERT_TRUE(setting.save());
    const auto data = archiveOnDisk();
    ASSERT_TRUE(data);
    const auto coder = KeyedUnarchiver::fromData(*data);
    ASSERT_TRUE(coder);
    EXPECT_EQ(coder->className(), "AppSetting");
    auto keys = coder->allKeys();
    std::sort(keys.begin(), keys.end());
    // The comparison is exact, so an added key fails as well as a lost one. The live lang and
    // isGreenUP have no key, and the sort removes any dependence on archive order.
    EXPECT_EQ(keys, (std::vector<std::string>{"changeServerTips", "closeStatusBar", "diskGreenUP", "diskLang",
                                              "nolongerPrompt", "notFirstTime", "skinType", "strGrennUP",
                                              "timeZone"}));
    // Numbers and booleans are distinct types in the archive, so a flag stored as an integer would
    // fail here even if its value were right.
    EXPECT_TRUE(coder->decodeValue("diskGreenUP")->isInteger());
    EXPECT_TRUE(coder->decodeValue("diskLang")->isInteger());
    EXPECT_TRUE(coder->decodeValue("skinType")->isInteger());
    EXPECT_TRUE(coder->decodeValue("nolongerPrompt")->isBool());
    EXPECT_TRUE(coder->decodeValue("strGrennUP")->isString());
    EXPECT_TRUE(coder->decodeValue("timeZone")->isString());
}

TEST_F(AppSettingTest, SettingAnEqualColourConventionWritesNothing) {
    AppSetting& setting = start("zh-Hans");
    // A zh-Hans first run is already red-up, so this call changes nothing and must leave no file.
    setting.setGreenUP(false);
    EXPECT_FALSE(m_defaults->dataForKey("AppSetting"));
    EXPECT_FALSE(std::filesystem::exists(file()));

    // A real change reaches the disk at once, without save().
    setting.setGreenUP(true);
    EXPECT_TRUE(archiveOnDisk());
    // The live convention is not archived: only the stored choice is.
    EXPECT_EQ(start("zh-Hans").isGreenUP(), false);
}

TEST_F(AppSettingTest, LanguagePreferenceForEachChoice) {
    struct Case {
        uint64_t choice;
        std::optional<std::vector<std::string>> languages;
    };
    // Choice 7 shows that an unknown value falls back to zh-Hans. Choice 0 comes last, when
    // earlier passes have already stored a list, so the absent value proves a removal and not
    // merely that nothing was written.
    const Case cases[] = {
        {3, std::vector<std::string>{"en"}},     {2, std::vector<std::string>{"zh-Hant"}},
        {1, std::vector<std::string>{"zh-Hans"}}, {7, std::vector<std::string>{"zh-Hans"}},
        {0, std::nullopt},
    };
    AppSetting& setting = start("zh-Hans");
    for (const Case& c : cases) {
        // Reset on each pass so that a -1 seen afterwards can only come from the call below.
        setting.setDiskGreenUP(0);
        setting.synchronize2System(c.choice);
        EXPECT_EQ(languagesOnDisk(), c.languages) << c.choice;
        EXPECT_EQ(setting.diskGreenUP(), c.choice == 0 ? -1 : 0) << c.choice;
    }
}

TEST_F(AppSettingTest, LanguageChangeTakesEffectAtTheNextStart) {
    AppSetting& setting = start("zh-Hans");
    setting.changeLang2System(3);
    EXPECT_EQ(setting.diskLang(), 3u);
    EXPECT_EQ(setting.lang(), 1u);
    EXPECT_FALSE(m_defaults->dataForKey("AppSetting"));  // the caller saves
    ASSERT_TRUE(setting.save());

    // The run is asked for zh-Hans but comes up in English, because the language preference stored
    // in the defaults wins over the one set on the bundle.
    AppSetting& english = start("zh-Hans");
    EXPECT_EQ(english.lang(), 3u);
    EXPECT_EQ(english.diskLang(), 3u);
    EXPECT_EQ(Bundle::preferredLanguage(), "en");

    // Once the stored preference is gone, the language given to start decides again, so the last
    // run resolves to 2.
    english.resetSystemLanguage();
    EXPECT_FALSE(languagesOnDisk());
    EXPECT_EQ(start("zh-Hant").lang(), 2u);
}

TEST_F(AppSettingTest, FollowingTheSystemAgainRestoresTheLanguagesColours) {
    AppSetting& setting = start("zh-Hant");
    setting.setGreenUP(false);
    // Stores red-up against the zh-Hant default of 1. The restart can therefore give 1 only if
    // choice 0 below hands the colours back to the language.
    setting.setDiskGreenUP(0);
    setting.changeLang2System(0);
    ASSERT_TRUE(setting.save());
    AppSetting& next = start("zh-Hant");
    EXPECT_EQ(next.diskGreenUP(), 1);
    EXPECT_TRUE(next.isGreenUP());
}

TEST_F(AppSettingTest, TableNamesFollowTheLiveLanguage) {
    struct Case {
        uint64_t lang;
        std::optional<std::string> lanTable;
        const char* disclaimer;
    };
    // Values outside 1 to 3 have no language table, yet the disclaimer still falls back to
    // English.
    const Case cases[] = {
        {0, std::nullopt, "Disclaimer-English"}, {1, "zh-Hans", "Disclaimer-Hans"},
        {2, "zh-Hant", "Disclaimer-Hant"},       {3, "en", "Disclaimer-English"},
        {4, std::nullopt, "Disclaimer-English"},
    };
    AppSetting setting;
    for (const Case& c : cases) {
        setting.setLang(c.lang);
        EXPECT_EQ(setting.lanTable(), c.lanTable) << c.lang;
        EXPECT_EQ(setting.disclaimerTable(), c.disclaimer) << c.lang;
    }
    EXPECT_TRUE(setting.isSandbox());
}

TEST_F(AppSettingTest, UnreadableArchiveCountsAsAFirstRun) {
    {
        // The inner scope ends this writer before start opens the same file, and synchronize puts
        // the damaged entry on disk first.
        UserDefaults defaults(file());
        defaults.setData(Bytes{0x62, 0x70, 0x6c, 0x69, 0x73, 0x74}, "AppSetting");
        ASSERT_TRUE(defaults.synchronize());
    }
    // Traditional Chinese is needed here: its first run writes at load, whereas a zh-Hans one
    // would leave the damaged entry in place until a save.
    AppSetting& setting = start("zh-Hant");
    EXPECT_EQ(setting.diskGreenUP(), 1);
    EXPECT_EQ(setting.strGrennUP(), "RED");
    // The first-run write replaced the unreadable entry.
    const auto data = archiveOnDisk();
    ASSERT_TRUE(data);
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithData<AppSetting>(*data));
}

TEST_F(AppSettingTest, ConcurrentFirstCallsShareOneObject) {
    // Repeats the steps of start by hand, because start itself calls defaultSetting and would
    // create the object before the threads could compete for it.
    Bundle::setPreferredLanguage("zh-Hant");
    auto defaults = std::make_unique<UserDefaults>(file());
    AppSetting::resetForTesting(defaults.get());
    m_defaults = std::move(defaults);
    // Sized up front so that each thread writes its own element and the vector never reallocates;
    // the index is captured by value because the loop variable moves on.
    std::vector<AppSetting*> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &AppSetting::defaultSetting(); });
    }
    // Joining first makes the threads' writes visible to the checks below.
    for (auto& thread : threads) {
        thread.join();
    }
    for (AppSetting* setting : seen) {
        EXPECT_EQ(setting, seen.front());
    }
    EXPECT_TRUE(seen.front()->isGreenUP());
}

}  // namespace
}  // namespace kq
