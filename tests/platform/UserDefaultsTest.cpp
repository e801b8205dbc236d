/*
 * Exercises the key-value store that holds its values in memory and writes them to a property list
 * on synchronize, and the path functions that choose where such files go. Several store tests read
 * back through a second object, or straight from the property list, so that what they compare has
 * been through the disk. The path tests steer the functions by environment variables and, in one
 * case, by a process-wide application id that has to be put back.
 */
#include <gtest/gtest.h>

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/StandardPaths.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <thread>

namespace kq {
namespace {

using kq::test::ScopedVariable;

// Gives bare names, one level deep and in no set order, which is enough for a caller that expects
// a single entry.
std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Encoder and decoder meet through the key strings, so a key changed in one method has to change
// in the other; the field names may differ, as diskSkinType does from skinType. classNameForCoder
// gives AppSetting and not the C++ name, while the reader picks this class by template argument.
class Setting : public KeyedCoding {
public:
    int64_t diskSkinType = 0;
    std::string timeZone;
    std::string classNameForCoder() const override { return "AppSetting"; }
    void encodeWithCoder(KeyedArchiver& coder) const override {
        coder.encodeInt64(diskSkinType, "skinType");
        coder.encodeString(timeZone, "timeZone");
    }
    bool initWithCoder(const KeyedUnarchiver& coder) override {
        diskSkinType = coder.decodeInt64("skinType");
        // An archive without the key gives an empty zone instead of failing the decode.
        timeZone = coder.decodeString("timeZone").value_or("");
        return true;
    }
};

TEST(UserDefaults, SurvivesAReloadFromFile) {
    test::TempDir dir;
    // The app folder does not exist yet, so synchronize has to create it before it can write.
    const auto file = dir / "app" / "app.plist";
    Setting setting;
    setting.diskSkinType = 2;
    setting.timeZone = "ZONE_US";
    {
        // This object is gone before the second one opens the file, so the values read back below
        // have to come from disk.
        UserDefaults defaults(file);
        defaults.setString("中文", "text");
        defaults.setInteger(-42, "int");
        defaults.setBool(true, "flag");
        defaults.setDouble(0.125, "real");
        defaults.setData(KeyedArchiver::archivedDataWithRootObject(setting), "AppSetting");
        defaults.setStringArray({"zh-Hant"}, "PreferredLanguages");
        defaults.setArray({1, "two"}, "mixed");
        defaults.setDictionary(PlistValue::dictionary({{"servicePackage_1", 3}}), "dict");
        defaults.setString("gone soon", "removed");
        defaults.removeObjectForKey("removed");
        ASSERT_TRUE(defaults.synchronize());
    }
    UserDefaults reloaded(file);
    EXPECT_EQ(reloaded.stringForKey("text"), "中文");
    EXPECT_EQ(reloaded.integerForKey("int"), -42);
    EXPECT_TRUE(reloaded.boolForKey("flag"));
    EXPECT_DOUBLE_EQ(reloaded.doubleForKey("real"), 0.125);
    EXPECT_EQ(reloaded.stringArrayForKey("PreferredLanguages"), std::vector<std::string>{"zh-Hant"});
    EXPECT_EQ(reloaded.arrayForKey("mixed"), (PlistValue::Array{1, "two"}));
    EXPECT_EQ(reloaded.dictionaryForKey("dict"), PlistValue::dictionary({{"servicePackage_1", 3}}));
    EXPECT_FALSE(reloaded.objectForKey("removed"));

    const auto data = reloaded.dataForKey("AppSetting");
    ASSERT_TRUE(data);
    const auto back = KeyedUnarchiver::unarchiveObjectWithData<Setting>(*data);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->diskSkinType, 2);
    EXPECT_EQ(back->timeZone, "ZONE_US");
}

TEST(UserDefaults, TypedReadersGiveNothingOrZeroForOtherTypes) {
    test::TempDir dir;
    UserDefaults defaults(dir / "d.plist");
    defaults.setString("8080", "port");
    defaults.setInteger(1, "number");
    EXPECT_EQ(defaults.integerForKey("port"), 8080);  // numeric text converts
    // Conversion runs one way here: the text 8080 reads as a number, but the number 1 does not
    // read as text.
    EXPECT_FALSE(defaults.stringForKey("number"));
    EXPECT_FALSE(defaults.dataForKey("port"));
    EXPECT_FALSE(defaults.arrayForKey("port"));
    EXPECT_FALSE(defaults.dictionaryForKey("port"));
    EXPECT_EQ(defaults.integerForKey("missing"), 0);
    EXPECT_FALSE(defaults.boolForKey("missing"));
    EXPECT_FALSE(defaults.stringForKey("missing"));
    // A value of the wrong kind is ignored and leaves the stored 8080 alone, whereas a null value,
    // set next, removes the key.
    defaults.setDictionary(PlistValue("not a dictionary"), "port");
    EXPECT_EQ(defaults.stringForKey("port"), "8080");
    defaults.setObject(PlistValue(), "port");
    EXPECT_FALSE(defaults.objectForKey("port"));
}

TEST(UserDefaults, SynchronizeReplacesTheFileAtomically) {
    test::TempDir dir;
    const auto file = dir / "kqterminal.plist";
    UserDefaults defaults(file);
    for (int round = 0; round < 5; ++round) {
        defaults.setInteger(round, "round");
        Error error;
        ASSERT_TRUE(defaults.synchronize(&error)) << error.description;
        // Listed after every round, since a replacement that goes through a temporary file could
        // leave it beside the target.
        EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"kqterminal.plist"})
            << "no temporary file may stay behind";
        // Read with the property list reader, not the store, so that a value still held in memory
        // cannot pass for one on disk.
        const auto onDisk = PropertyList::readFile(file);
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(onDisk->get("round").asInt64(), round);
    }
}

TEST(UserDefaults, AMissingOrCorruptFileLoadsEmptyAndIsReplaced) {
    test::TempDir dir;
    EXPECT_EQ(UserDefaults(dir / "absent.plist").dictionaryRepresentation().size(), 0u);

    const auto file = dir / "corrupt.plist";
    // The stream is a temporary, closed at the end of the statement, so the broken text is on disk
    // when the store reads it.
    std::ofstream(file) << "<plist><dict><key>half";
    UserDefaults defaults(file);
    EXPECT_EQ(defaults.dictionaryRepresentation().size(), 0u);
    defaults.setBool(true, "fresh");
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_TRUE(UserDefaults(file).boolForKey("fresh"));

    // A property list that is not a dictionary is as good as corrupt.
    ASSERT_TRUE(PropertyList::writeFile(file, PlistValue::array({1}), PropertyList::Format::Binary));
    EXPECT_EQ(UserDefaults(file).dictionaryRepresentation().size(), 0u);
}

TEST(UserDefaults, ReportsAFileItCannotWrite) {
    test::TempDir dir;
    // A regular file in the place of the parent folder stops the write even for root, whom
    // permission bits would not stop.
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    UserDefaults defaults(dir / "blocker" / "d.plist");
    defaults.setBool(true, "x");
    Error error;
    EXPECT_FALSE(defaults.synchronize(&error));
    EXPECT_TRUE(error.isSet());
    // The failed write costs nothing in memory: the value can still be read.
    EXPECT_TRUE(defaults.boolForKey("x"));
}

TEST(UserDefaults, ManyThreadsWriteAndSynchronize) {
    test::TempDir dir;
    const auto file = dir / "d.plist";
    UserDefaults defaults(file);
    constexpr int kThreads = 4;
    constexpr int kKeys = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&defaults, t] {
            for (int k = 0; k < kKeys; ++k) {
                // Each thread has keys of its own, t0_0 up to t3_49, so the final count is exact:
                // 4 * 50 = 200.
                defaults.setInteger(k, "t" + std::to_string(t) + "_" + std::to_string(k));
                (void)defaults.integerForKey("t0_0");
                // Runs at k = 0, 10, 20, 30 and 40, so saves can overlap with writes from other
                // threads; keys 41 to 49 may still be unsaved, which the synchronize after the
                // joins covers.
                if (k % 10 == 0) {
                    defaults.synchronize();
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    ASSERT_TRUE(defaults.synchronize());
    UserDefaults reloaded(file);
    EXPECT_EQ(reloaded.dictionaryRepresentation().size(), static_cast<std::size_t>(kThreads * kKeys));
    EXPECT_EQ(reloaded.integerForKey("t3_49"), 49);
}

TEST(StandardPaths, FollowTheXdgVariables) {
    test::TempDir dir;
    const std::string base = dir.path().string();
    ScopedVariable cache("XDG_CACHE_HOME", (base + "/cache").c_str());
    ScopedVariable data("XDG_DATA_HOME", (base + "/data").c_str());
    ScopedVariable config("XDG_CONFIG_HOME", (base + "/config").c_str());
    ScopedVariable state("XDG_STATE_HOME", (base + "/state").c_str());
    EXPECT_EQ(StandardPaths::applicationId(), "kqterminal");
    EXPECT_EQ(StandardPaths::cachesDirectory(), dir / "cache" / "kqterminal");
    EXPECT_EQ(StandardPaths::documentsDirectory(), dir / "data" / "kqterminal");
    // The config folder comes without the application id; defaultFilePath adds it twice, as folder
    // and as file name.
    EXPECT_EQ(StandardPaths::configDirectory(), dir / "config");
    // Logs go by a program name, the given one or else the process name, and not by the
    // application id.
    EXPECT_EQ(StandardPaths::logsDirectory("kqconsole"), dir / "state" / "kqconsole");
    EXPECT_EQ(StandardPaths::logsDirectory(), dir / "state" / StandardPaths::processName());
    EXPECT_EQ(UserDefaults::defaultFilePath(), dir / "config" / "kqterminal" / "kqterminal.plist");

    // The id is shared by the whole process, and both paths follow a change of it at once.
    StandardPaths::setApplicationId("kqtest");
    EXPECT_EQ(StandardPaths::cachesDirectory(), dir / "cache" / "kqtest");
    EXPECT_EQ(UserDefaults::defaultFilePath(), dir / "config" / "kqtest" / "kqtest.plist");
    // An empty id brings back the default; without this step, later tests in the same process
    // would expect kqterminal and get kqtest.
    StandardPaths::setApplicationId("");
    EXPECT_EQ(StandardPaths::applicationId(), "kqterminal");
}

// A profile folder holds every folder of the app's own, whatever the XDG variables say; a relative one is
// ignored, as a relative XDG folder is.
TEST(StandardPaths, AProfileFolderHoldsEveryFolderOfTheApps) {
    test::TempDir dir;
    const std::string base = dir.path().string();
    ScopedVariable cache("XDG_CACHE_HOME", (base + "/user/cache").c_str());
    ScopedVariable data("XDG_DATA_HOME", (base + "/user/data").c_str());
    ScopedVariable config("XDG_CONFIG_HOME", (base + "/user/config").c_str());
    ScopedVariable state("XDG_STATE_HOME", (base + "/user/state").c_str());
    ScopedVariable runtime("XDG_RUNTIME_DIR", (base + "/user/runtime").c_str());
    {
        // The XDG variables stay set to folders under user, so a path under demo shows that the
        // profile wins.
        ScopedVariable profile(StandardPaths::kProfileVariable, (base + "/demo").c_str());
        EXPECT_EQ(StandardPaths::profileDirectory(), dir / "demo");
        EXPECT_EQ(StandardPaths::cachesDirectory(), dir / "demo" / "cache" / "kqterminal");
        EXPECT_EQ(StandardPaths::documentsDirectory(), dir / "demo" / "data" / "kqterminal");
        EXPECT_EQ(StandardPaths::configDirectory(), dir / "demo" / "config");
        EXPECT_EQ(StandardPaths::logsDirectory("p"), dir / "demo" / "state" / "p");
        EXPECT_EQ(StandardPaths::runtimeDirectory(), dir / "demo" / "runtime");
        EXPECT_EQ(Log::defaultFolder("p"), (dir / "demo" / "state" / "p").string());
        EXPECT_EQ(UserDefaults::defaultFilePath(),
                  dir / "demo" / "config" / "kqterminal" / "kqterminal.plist");
    }
    // An empty value counts as no profile just as a relative one does: the profile path is empty
    // and the XDG folders apply again.
    for (const char* ignored : {"", "relative/demo"}) {
        ScopedVariable profile(StandardPaths::kProfileVariable, ignored);
        EXPECT_EQ(StandardPaths::profileDirectory(), std::filesystem::path()) << ignored;
        EXPECT_EQ(StandardPaths::documentsDirectory(), dir / "user" / "data" / "kqterminal") << ignored;
        EXPECT_EQ(StandardPaths::runtimeDirectory(), dir / "user" / "runtime") << ignored;
        EXPECT_EQ(Log::defaultFolder("p"), (dir / "user" / "state" / "p").string()) << ignored;
    }
}

TEST(StandardPaths, FallBackToHomeForUnsetOrRelativeVariables) {
    test::TempDir dir;
    ScopedVariable home("HOME", dir.path().c_str());
    // Three ways of giving no usable folder: unset, empty and relative; each falls back to its
    // place under HOME.
    ScopedVariable cache("XDG_CACHE_HOME", nullptr);
    ScopedVariable data("XDG_DATA_HOME", "");
    ScopedVariable config("XDG_CONFIG_HOME", "relative/config");
    ScopedVariable state("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(StandardPaths::homeDirectory(), dir.path());
    EXPECT_EQ(StandardPaths::cachesDirectory(), dir / ".cache" / "kqterminal");
    EXPECT_EQ(StandardPaths::documentsDirectory(), dir.path() / ".local" / "share" / "kqterminal");
    EXPECT_EQ(StandardPaths::configDirectory(), dir / ".config");
    EXPECT_EQ(StandardPaths::logsDirectory("p"), dir.path() / ".local" / "state" / "p");
}

}  // namespace
}  // namespace kq
