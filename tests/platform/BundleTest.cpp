/*
 * Checks string-table parsing, the choice of a display language, translated look-ups, and the
 * search for resource files and the resources folder. The parser tests work on text held in memory
 * or on fixture files. The look-up tests first point the process-wide Bundle state at a resources
 * folder and a language, then compare what LocalizedString returns. As that state is shared, they
 * use a fixture that resets it around each test. The last two tests read the shipped tables, so
 * they depend on the source tree being present when they run.
 */
#include <gtest/gtest.h>

#include "platform/Bundle.h"
#include "platform/BundleSearch.h"
#include "platform/StringsTable.h"
#include "support/TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kq {
namespace {

// Built from the path of this source file, so the fixtures are found whatever the working
// directory is, as long as the source tree is still where it was compiled.
const std::filesystem::path kFixtureResources =
    kq::test::sourceFile(__FILE__).parent_path() / "fixtures" / "bundle";

using kq::test::ScopedVariable;

// Runs the parser on text in memory under the fixed name "test". A null error means the caller
// does not want the parse error.
StringsTable parseText(std::string_view text, Error* error = nullptr) {
    return StringsTable::parse(asBytes(text), "test", error);
}

// Bundle state is process-wide: every test starts from and leaves the defaults.
class BundleTest : public ::testing::Test {
protected:
    // The reset runs on both sides of a test: before it, in case something outside this fixture
    // changed the state, and after it, so that a test stopped by a failed ASSERT still leaves
    // nothing behind.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Bundle::setResourcesPath({});
        Bundle::setPreferredLanguage("");
    }
};

// The text is a raw literal, so the backslashes reach the parser untouched. The surrogate pair
// D83D DE00 must join into the single character U+1F600, and octal 101 is 65, the letter A. A key
// with no value stands for itself, and the later of two equal keys wins.
TEST(StringsTable, ParsesEntriesCommentsAndEscapes) {
    Error error;
    const auto table = parseText(R"(/* A block comment
   over two lines with "quotes" = "inside"; */
// a line comment
"plain" = "value";
"escapes" = "quote \" backslash \\ newline \n tab \t apostrophe \' cr \r";
"unicode" = "\u4E2D\U6587 \uD83D\uDE00 octal \101";
  "spaced"   =
     "across lines"  ;  // trailing comment
bare_key = bare.value;
"onlyKey";
"中文键" = "中文值 with // not a comment and /* not either */";
"dup" = "first";
"dup" = "second";
"empty" = "";
)",
                                 &error);
    EXPECT_FALSE(error.isSet()) << error.description;
    // The comparator std::less<> is part of the map's type, and two maps compare only when their
    // types match, so it has to agree with what entries() returns.
    const std::map<std::string, std::string, std::less<>> expected = {
        {"plain", "value"},
        {"escapes", "quote \" backslash \\ newline \n tab \t apostrophe ' cr \r"},
        {"unicode", "中文 😀 octal A"},
        {"spaced", "across lines"},
        {"bare_key", "bare.value"},
        {"onlyKey", "onlyKey"},
        {"中文键", "中文值 with // not a comment and /* not either */"},
        {"dup", "second"},
        {"empty", ""},
    };
    // Comparing the whole map also catches entries that should not exist, such as the "quotes" =
    // "inside" pair written within the block comment.
    EXPECT_EQ(table.entries(), expected);
    ASSERT_TRUE(table.find("plain"));
    EXPECT_EQ(*table.find("plain"), "value");
    EXPECT_FALSE(table.find("absent"));
}

TEST(StringsTable, KeepsWhatParsedBeforeAnError) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing equals", "\"a\" = \"1\";\n\"b\" \"2\";\n\"c\" = \"3\";"},
        {"missing semicolon", "\"a\" = \"1\";\n\"b\" = \"2\" \"c\" = \"3\";"},
        {"unterminated string", "\"a\" = \"1\";\n\"b\" = \"2;"},
        {"unterminated comment", "\"a\" = \"1\";\n/* never closed"},
        {"bad unicode escape", "\"a\" = \"1\";\n\"b\" = \"\\u12\";"},
        {"stray character", "\"a\" = \"1\";\n{\"b\" = \"2\";}"},
        {"missing value", "\"a\" = \"1\";\n\"b\" = ;"},
    };
    for (const auto& [name, text] : cases) {
        Error error;
        const auto table = parseText(text, &error);
        EXPECT_EQ(table.size(), 1u) << name;
        EXPECT_TRUE(table.contains("a")) << name;
        EXPECT_EQ(error.domain, StringsTable::kErrorDomain) << name;
        EXPECT_NE(error.description.find("line 2"), std::string::npos) << name << ": " << error.description;
    }
}

// The same entry is given as UTF-8, little-endian UTF-16 and big-endian UTF-16, each behind its
// byte order mark. The emoji takes two UTF-16 units, so the decoder must also join surrogates in
// both byte orders.
TEST(StringsTable, ReadsEveryByteOrderMark) {
    const std::u16string text = u"\"名\" = \"值 😀\";";
    // Writes the mark and then each 16-bit unit in the chosen order: 名 is 0x540D, which becomes 54
    // 0D in big-endian and 0D 54 in little-endian.
    auto utf16 = [&](bool bigEndian) {
        Bytes bytes = bigEndian ? Bytes{0xFE, 0xFF} : Bytes{0xFF, 0xFE};
        for (char16_t unit : text) {
            const auto high = static_cast<uint8_t>(unit >> 8);
            const auto low = static_cast<uint8_t>(unit & 0xFF);
            bytes.push_back(bigEndian ? high : low);
            bytes.push_back(bigEndian ? low : high);
        }
        return bytes;
    };
    Bytes utf8 = {0xEF, 0xBB, 0xBF};
    const Bytes body = toBytes("\"名\" = \"值 😀\";");
    utf8.insert(utf8.end(), body.begin(), body.end());
    for (const Bytes& bytes : {utf8, utf16(false), utf16(true)}) {
        Error error;
        const auto table = StringsTable::parse(bytes, "bom", &error);
        EXPECT_FALSE(error.isSet()) << error.description;
        ASSERT_TRUE(table.find("名"));
        EXPECT_EQ(*table.find("名"), "值 😀");
    }
}

// A file with a mistake still gives a table holding what came before it, with the error set beside
// it; a file that cannot be read gives no table. A caller therefore has to look at both the result
// and the error.
TEST(StringsTable, LoadsFilesAndReportsMissingOnes) {
    Error error;
    const auto broken = StringsTable::load(kFixtureResources / "strings" / "en" / "Broken.strings", &error);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->size(), 2u);
    EXPECT_TRUE(error.isSet());
    // The error still holds the parse failure from the load above, so the code checked next also
    // shows that a new failure replaces the old one.
    EXPECT_FALSE(StringsTable::load(kFixtureResources / "strings" / "absent.strings", &error));
    EXPECT_EQ(error.code, StringsTable::kUnreadable);
}

// The encoding after the dot and the modifier after the @ do not count. For Chinese the region
// picks the script: TW, HK and MO give Hant, while CN, SG or no region give Hans. "eno" has no
// match, which shows that the language part is compared whole and not by its first letters.
TEST_F(BundleTest, NormalizesLocaleNames) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"zh_CN.UTF-8", "zh-Hans"}, {"zh_SG", "zh-Hans"},
        {"zh", "zh-Hans"},          {"zh-Hans", "zh-Hans"},
        {"zh_TW.UTF-8", "zh-Hant"}, {"zh_HK", "zh-Hant"},
        {"zh_MO", "zh-Hant"},       {"zh-Hant-TW", "zh-Hant"},
        {"en_US.UTF-8", "en"},      {"en", "en"},
        {"en_GB@euro", "en"},       {"C", std::nullopt},
        {"POSIX", std::nullopt},    {"fr_FR", std::nullopt},
        {"", std::nullopt},         {"eno", std::nullopt},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(Bundle::normalizeLanguage(locale), expected) << locale;
    }
}

// The rows fix the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, with zh-Hans when none of them names
// a supported language. LANGUAGE is a list: in "fr:en_US:zh_TW" the unsupported fr is passed over
// and en_US gives en, ahead of LC_ALL. When the whole list is unsupported, as with "fr" alone, the
// search goes on to the next variable.
TEST_F(BundleTest, ChoosesTheLanguageFromTheEnvironment) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {nullptr, nullptr, nullptr, "zh_TW.UTF-8", "zh-Hant"},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "zh_CN.UTF-8", "zh-Hans"},
        {nullptr, nullptr, "zh_HK.UTF-8", "en_US.UTF-8", "zh-Hant"},
        {nullptr, "en_GB.UTF-8", "zh_HK.UTF-8", "zh_CN.UTF-8", "en"},
        {"fr:en_US:zh_TW", "zh_CN.UTF-8", nullptr, nullptr, "en"},
        {"fr", nullptr, nullptr, "zh_MO.UTF-8", "zh-Hant"},
        {nullptr, "C", nullptr, nullptr, "zh-Hans"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "zh-Hans"},
        {nullptr, nullptr, nullptr, nullptr, "zh-Hans"},
    };
    for (const auto& c : cases) {
        // All four variables are set in each row, with null for one that is absent, so that the
        // settings of the machine running the test cannot decide the result.
        ScopedVariable language("LANGUAGE", c.language);
        ScopedVariable lcAll("LC_ALL", c.lcAll);
        ScopedVariable lcMessages("LC_MESSAGES", c.lcMessages);
        ScopedVariable lang("LANG", c.lang);
        EXPECT_EQ(Bundle::languageFromEnvironment(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
        // No language was chosen by the app here, so the preferred one must follow the environment
        // on every row; a value remembered from the first row would fail the later ones.
        EXPECT_EQ(Bundle::preferredLanguage(), c.expected);
    }
    ScopedVariable lang("LANG", "en_US.UTF-8");
    Bundle::setPreferredLanguage("zh_TW");
    EXPECT_EQ(Bundle::preferredLanguage(), "zh-Hant") << "the app's choice beats the environment";
}

// For zh-Hant, "onlyLocalized" comes back as the key, so a text missing in one language is not
// borrowed from another. "ja" has no table, and its greeting comes from the unlocalized one. In
// the broken table the entries before the mistake are served, and a key after it falls back to
// itself.
TEST_F(BundleTest, LooksUpTheLanguageThenTheUnlocalizedTableThenTheKey) {
    Bundle::setResourcesPath(kFixtureResources);
    struct Case {
        std::string language;
        std::string key;
        std::string table;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"en", "greeting", "Test", "Hello"},
        {"zh-Hans", "greeting", "Test", "你好"},
        {"zh-Hant", "greeting", "Test", "妳好"},
        {"zh-Hans", "onlyLocalized", "Test", "仅简体"},
        {"zh-Hant", "onlyLocalized", "Test", "onlyLocalized"},
        {"en", "shared", "Test", "from the unlocalized table"},
        {"zh-Hant", "shared", "Test", "from the unlocalized table"},
        {"en", "rise", "TestSkin", "#E5323E"},
        {"zh-Hans", "missing key", "Test", "missing key"},
        {"en", "greeting", "NoSuchTable", "greeting"},
        {"ja", "greeting", "Test", "never used: every language has its own"},
        {"en", "second", "Broken", "kept too"},
        {"en", "fourth", "Broken", "fourth"},
    };
    // The tables are not cleared between rows, so changing the language alone must be enough to
    // change the answer.
    for (const auto& c : cases) {
        Bundle::setPreferredLanguage(c.language);
        EXPECT_EQ(LocalizedString(c.key, c.table), c.expected)
            << c.language << " " << c.table << " " << c.key;
    }
}

// Rewriting the file goes unnoticed until clearStringTables is called, so code that replaces a
// table at run time has to call it.
TEST_F(BundleTest, ReadsTablesOnceUntilTheyAreCleared) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "strings" / "en");
    const auto file = dir / "strings" / "en" / "Localizable.strings";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the look-up reads it.
    std::ofstream(file) << "\"k\" = \"old\";";
    Bundle::setResourcesPath(dir.path());
    Bundle::setPreferredLanguage("en");
    EXPECT_EQ(LocalizedString("k"), "old");
    std::ofstream(file) << "\"k\" = \"new\";";
    EXPECT_EQ(LocalizedString("k"), "old");
    Bundle::clearStringTables();
    EXPECT_EQ(LocalizedString("k"), "new");
}

// A thread keeps the tables and the language it last used: a change made on another thread still reaches
// its next look-up.
TEST_F(BundleTest, AThreadsNextLookUpFollowsAChangeMadeElsewhere) {
    Bundle::setResourcesPath(kFixtureResources);
    Bundle::setPreferredLanguage("zh-Hans");
    // The two promises fix the order: the reader looks up once and signals, this thread changes
    // the language and signals back, and only then does the reader look up again. Without them
    // both look-ups could fall on the same side of the change.
    std::promise<void> looked;
    std::promise<void> changed;
    // Needs no lock: only the reader writes it, and this thread reads it after the join.
    std::vector<std::string> seen;
    std::thread reader([&seen, &looked, done = changed.get_future()] {
        seen.push_back(LocalizedString("greeting", "Test"));
        looked.set_value();
        done.wait();
        seen.push_back(LocalizedString("greeting", "Test"));
    });
    looked.get_future().wait();
    Bundle::setPreferredLanguage("en");
    changed.set_value();
    reader.join();
    EXPECT_EQ(seen, (std::vector<std::string>{"你好", "Hello"}));

    test::TempDir dir;
    std::filesystem::create_directories(dir / "strings" / "en");
    std::ofstream(dir / "strings" / "en" / "Test.strings") << "\"greeting\" = \"Hi\";";
    // The change now goes the other way. The new thread first sees the language set by this one,
    // then switches the folder and must see its own change at once; after the join this thread
    // must see it too.
    std::thread([&dir] {
        EXPECT_EQ(LocalizedString("greeting", "Test"), "Hello");
        Bundle::setResourcesPath(dir.path());
        EXPECT_EQ(LocalizedString("greeting", "Test"), "Hi");
    }).join();
    EXPECT_EQ(LocalizedString("greeting", "Test"), "Hi");
}

// Each thread clears the shared tables at rounds 0, 50, 100 and 150, so 16 clears fall among the
// look-ups of the four threads. A look-up that meets a clear must still give the right text, not
// the bare key.
TEST_F(BundleTest, ServesManyThreadsAtOnce) {
    Bundle::setResourcesPath(kFixtureResources);
    Bundle::setPreferredLanguage("zh-Hans");
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&wrong] {
            for (int i = 0; i < 200; ++i) {
                if (i % 50 == 0) {
                    Bundle::clearStringTables();
                }
                const bool right = LocalizedString("greeting", "Test") == "你好" &&
                                   LocalizedString("rise", "TestSkin") == "#E5323E";
                if (!right) {
                    ++wrong;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

// The extension may be given with or without its dot, or as part of the name; all three forms lead
// to the same file. The third argument names a folder below the resources.
TEST_F(BundleTest, FindsResourceFiles) {
    Bundle::setResourcesPath(kFixtureResources);
    const auto configuration = kFixtureResources / "TestConfiguration.plist";
    EXPECT_EQ(Bundle::pathForResource("TestConfiguration", "plist"), configuration);
    EXPECT_EQ(Bundle::pathForResource("TestConfiguration", ".plist"), configuration);
    EXPECT_EQ(Bundle::pathForResource("TestConfiguration.plist", ""), configuration);
    EXPECT_EQ(Bundle::pathForResource("Test", "strings", "strings/en"),
              kFixtureResources / "strings" / "en" / "Test.strings");
    EXPECT_FALSE(Bundle::pathForResource("AppConfiguration", "plist"));
    EXPECT_FALSE(Bundle::pathForResource("strings", ""));  // a folder is no resource file
}

// Each row builds folders under a fresh root and searches from the program's folder. From
// prefix/bin the installed place is ../share/kqterminal; the others are resources inside the
// program's folder and resources next to it. The installed place wins when a copy inside the
// folder exists as well.
TEST(BundleSearch, FindsTheResourcesOfAnInstalledProgramAndOfABuildFolder) {
    struct Case {
        std::string name;
        std::vector<std::string> folders;  // made under a fresh root
        std::string executableDir;
        std::optional<std::string> found;
    };
    const std::vector<Case> cases = {
        {"installed", {"prefix/bin", "prefix/share/kqterminal"}, "prefix/bin", "prefix/share/kqterminal"},
        {"copy beside the program", {"app/resources"}, "app", "app/resources"},
        {"build folder", {"build/src/app", "build/src/resources"}, "build/src/app", "build/src/resources"},
        {"installed wins over a stray copy",
         {"p/bin/resources", "p/share/kqterminal"},
         "p/bin",
         "p/share/kqterminal"},
        {"nothing there", {"lonely/bin"}, "lonely/bin", std::nullopt},
        {"a file is no folder", {"f/bin", "f/share"}, "f/bin", std::nullopt},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        for (const auto& folder : c.folders) {
            std::filesystem::create_directories(dir.path() / folder);
        }
        // The row is recognised by its name, so this text and the one in the table must stay the
        // same. Otherwise the file is not made, and the row passes merely because nothing is
        // there.
        if (c.name == "a file is no folder") {
            test::writeFile(dir.path() / "f/share/kqterminal", "x");
        }
        const auto found = bundleResourcesBeside(dir.path() / c.executableDir);
        if (c.found) {
            // Paths compare by their text, so the result must come back with its ".." steps
            // already resolved.
            EXPECT_EQ(found, (dir.path() / *c.found).lexically_normal()) << c.name;
        } else {
            EXPECT_FALSE(found) << c.name << ": " << found.value_or("");
        }
    }
    EXPECT_FALSE(bundleResourcesBeside({}));
}

TEST_F(BundleTest, TheShippedTablesParseAndCarryTheProductName) {
    // Without an override the search lands on the source tree's resources (no copy sits beside the test).
    const auto root = Bundle::resourcesPath();
    ASSERT_TRUE(std::filesystem::is_directory(root / "strings")) << root;
    const std::vector<std::pair<std::string, std::string>> names = {
        {"zh-Hans", "KQ 证券终端"}, {"zh-Hant", "KQ 證券終端"}, {"en", "KQ Terminal"}};
    for (const auto& [language, productName] : names) {
        Error error;
        // The table is loaded directly because a look-up returns only a text and would not show
        // that the file had a parse error.
        const auto table = StringsTable::load(root / "strings" / language / "Localizable.strings", &error);
        ASSERT_TRUE(table) << language;
        EXPECT_FALSE(error.isSet()) << error.description;
        EXPECT_EQ(Bundle::localizedString("KQ Terminal", "Localizable", language), productName);
    }
}

// A key written twice in a shipped table gives one of its texts wherever it is shown: two screens that use
// the same words for two things need keys of their own.
TEST_F(BundleTest, NoShippedTableWritesAKeyTwice) {
    // The lines are read as plain text because the parser keeps just the last of two equal keys,
    // which would hide the repeat.
    const auto root = Bundle::resourcesPath() / "strings";
    size_t tables = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
        if (file.path().extension() != ".strings") continue;
        ++tables;
        std::ifstream in(file.path());
        // Counted afresh for each file, since the tables of different languages are meant to share
        // their keys.
        std::map<std::string, int> seen;
        std::string line;
        while (std::getline(in, line)) {
            // One entry a line, as the tables are written: "key" = "value";
            if (line.size() < 2 || line[0] != '"') continue;
            // For "key" = "value"; the closing quote is at index 4, so the key is the 3 characters
            // from index 1. Searching for the quote together with the equals sign skips lines that
            // hold no complete entry.
            const size_t end = line.find("\" =");
            if (end == std::string::npos) continue;
            ++seen[line.substr(1, end - 1)];
        }
        for (const auto& [key, count] : seen) {
            EXPECT_EQ(count, 1) << file.path() << ": \"" << key << "\"";
        }
    }
    // Without this the test would pass when the folder held no tables, as the loop would then have
    // checked nothing.
    EXPECT_GE(tables, 3u);
}

}  // namespace
}  // namespace kq
