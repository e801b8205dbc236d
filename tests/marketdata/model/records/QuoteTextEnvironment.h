#pragma once

#include <gtest/gtest.h>

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <locale>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace kq::test {

// Settings in a temporary folder and string tables of our own for the three interface languages, so that
// texts depend only on the language a test sets.
class QuoteTextEnvironment {
public:
    QuoteTextEnvironment() {
        m_config = std::make_unique<ScopedVariable>("XDG_CONFIG_HOME", (m_dir / "config").c_str());
        m_data = std::make_unique<ScopedVariable>("XDG_DATA_HOME", (m_dir / "data").c_str());
        m_cache = std::make_unique<ScopedVariable>("XDG_CACHE_HOME", (m_dir / "cache").c_str());
        m_state = std::make_unique<ScopedVariable>("XDG_STATE_HOME", (m_dir / "state").c_str());
        writeTable("zh-Hant",
                   "\"港股\" = \"港股\";\n\"沪深\" = \"滬深\";\n\"三板\" = \"三板\";\n\"期货\" = \"期貨\";\n"
                   "\"美股\" = \"美股\";\n\"台股\" = \"台股\";\n\"未知\" = \"未知\";\n\"万\" = \"萬\";\n"
                   "\"亿\" = \"億\";\n");
        // "万" and "亿" are given here only to show that the simplified interface never takes them.
        writeTable("en",
                   "\"港股\" = \"HK\";\n\"沪深\" = \"CN\";\n\"三板\" = \"NEEQ\";\n\"期货\" = \"Futures\";\n"
                   "\"美股\" = \"US\";\n\"台股\" = \"TW\";\n\"未知\" = \"Unknown\";\n\"万\" = \"W\";\n"
                   "\"亿\" = \"Y\";\n");
        Bundle::setResourcesPath(m_dir / "resources");
        m_defaults = std::make_unique<UserDefaults>(m_dir / "defaults.plist");
        AppSetting::resetForTesting(m_defaults.get());
    }

    ~QuoteTextEnvironment() {
        AppSetting::resetForTesting(nullptr);
        Bundle::setResourcesPath({});
        Bundle::setPreferredLanguage("");
    }

    QuoteTextEnvironment(const QuoteTextEnvironment&) = delete;
    QuoteTextEnvironment& operator=(const QuoteTextEnvironment&) = delete;

    static void setLang(uint64_t lang) { AppSetting::defaultSetting().setLang(lang); }

private:
    void writeTable(const std::string& language, const std::string& text) {
        const auto folder = m_dir / "resources" / "strings" / language;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Localizable.strings") << text;
    }

    TempDir m_dir;
    std::unique_ptr<ScopedVariable> m_config, m_data, m_cache, m_state;
    std::unique_ptr<UserDefaults> m_defaults;
};

// A comma decimal point for the life of the object: in the global C++ locale (a numpunct facet of our own,
// since the machine may lack such locales) and, where the C library can load one, in LC_NUMERIC. An installed
// comma locale is taken when there is one, else a numbers-only one compiled with localedef once per process.
class ScopedCommaLocale {
public:
    ScopedCommaLocale() : m_previous(std::locale()) {
        // std::locale owns and deletes the facet it is given (reference count 0).
        std::locale::global(std::locale(std::locale::classic(), std::make_unique<CommaPunct>().release()));
        if (const char* current = std::setlocale(LC_NUMERIC, nullptr)) {
            m_previousNumeric = current;
        }
        m_cLocale = setCommaNumeric();
    }

    ~ScopedCommaLocale() {
        std::setlocale(LC_NUMERIC, m_previousNumeric.c_str());
        std::locale::global(m_previous);
    }

    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    // Whether the C library writes a comma too (else only the C++ locale has one).
    bool cLocale() const { return m_cLocale; }

    // What iostreams and printf make of 1.5 now: proof that the locale is in force.
    static std::string streamText() {
        std::ostringstream out;
        out << 1.5;
        return out.str();
    }
    static std::string printfText() {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
        return buffer;
    }

private:
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    static bool setCommaNumeric() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name)) {
                return true;
            }
        }
        static const std::optional<std::filesystem::path> compiled = compileCommaLocale();
        if (!compiled) {
            return false;
        }
        // A locale name with a slash is read from that path.
        return std::setlocale(LC_NUMERIC, (*compiled / kCompiledName).c_str()) != nullptr;
    }

    // A locale that defines only its numbers, in ASCII: compiled in milliseconds, where a full German
    // locale takes seconds for every test process.
    static std::optional<std::filesystem::path> compileCommaLocale() {
        static TempDir folder;
        std::ofstream(folder / "comma.def") << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\n"
                                               "grouping 3\nEND LC_NUMERIC\n";
        // -c writes the locale although the other categories are missing; the status then reports warnings.
        runCommand("localedef -c -i '" + (folder / "comma.def").string() + "' -f ANSI_X3.4-1968 '" +
                   (folder / kCompiledName).string() + "' >/dev/null 2>&1");
        if (!std::filesystem::exists(folder / kCompiledName / "LC_NUMERIC")) {
            return std::nullopt;
        }
        return folder.path();
    }

    static constexpr const char* kCompiledName = "kq_COMMA";

    std::locale m_previous;
    std::string m_previousNumeric = "C";
    bool m_cLocale = false;
};

// Interface language and whether a comma-decimal locale is in force: texts must not change with the second.
struct TextSetting {
    uint64_t lang;
    bool commaLocale;
};

inline void PrintTo(const TextSetting& setting, std::ostream* out) {
    *out << "lang " << setting.lang << (setting.commaLocale ? ", comma locale" : "");
}

inline auto allTextSettings() {
    return ::testing::Values(TextSetting{1, false}, TextSetting{2, false}, TextSetting{3, false},
                             TextSetting{1, true}, TextSetting{2, true}, TextSetting{3, true});
}

// A test run once per language, with and without a comma-decimal locale.
class QuoteTextTest : public ::testing::TestWithParam<TextSetting> {
protected:
    void SetUp() override {
        QuoteTextEnvironment::setLang(GetParam().lang);
        if (GetParam().commaLocale) {
            m_locale = std::make_unique<ScopedCommaLocale>();
            ASSERT_EQ(ScopedCommaLocale::streamText(), "1,5");
            if (m_locale->cLocale()) {
                ASSERT_EQ(ScopedCommaLocale::printfText(), "1,5");
            }
        }
    }

    void TearDown() override { m_locale.reset(); }

    bool simplified() const { return GetParam().lang == AppSetting::kLangSimplifiedChinese; }
    // The expected text: Chinese units for the simplified interface, letter units for the other two.
    std::string byUnits(const std::string& chinese, const std::string& letters) const {
        return simplified() ? chinese : letters;
    }

private:
    QuoteTextEnvironment m_environment;
    std::unique_ptr<ScopedCommaLocale> m_locale;
};

}  // namespace kq::test
