/*
 * Redirects settings, folders, resources and language to a temporary folder for as long as one
 * object lives. Construction points the XDG variables there, installs its own defaults and starts
 * in simplified Chinese; destruction detaches the settings and resources again. In between, a test
 * writes its input with the write helpers, encoding the text first where a reader expects another
 * encoding, and then runs the reader. The settings and the bundle are shared by the whole process,
 * so two of these objects must not overlap.
 */
#pragma once

#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "platform/Bundle.h"
#include "platform/Bytes.h"
#include "platform/TextCodec.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace kq::test {

// Settings and folders in a temporary folder, and resources of our own (string tables, the translation
// table), so that the readers depend only on the files and the language a test sets. The character table
// of the simplified/traditional conversion is the application's own, read before the resources move.
class ReferenceTestEnvironment {
public:
    ReferenceTestEnvironment() {
        OBCConvertor::getInstance();
        m_config = std::make_unique<ScopedVariable>("XDG_CONFIG_HOME", (m_dir / "config").c_str());
        m_data = std::make_unique<ScopedVariable>("XDG_DATA_HOME", (m_dir / "data").c_str());
        m_cache = std::make_unique<ScopedVariable>("XDG_CACHE_HOME", (m_dir / "cache").c_str());
        m_state = std::make_unique<ScopedVariable>("XDG_STATE_HOME", (m_dir / "state").c_str());
        std::filesystem::create_directories(resources());
        Bundle::setResourcesPath(resources());
        m_defaults = std::make_unique<UserDefaults>(m_dir / "defaults.plist");
        AppSetting::resetForTesting(m_defaults.get());
        // Comes after the reset, so that the language lands in the temporary defaults.
        setLang(AppSetting::kLangSimplifiedChinese);
    }

    ~ReferenceTestEnvironment() {
        // The settings let go of m_defaults here, while it still exists; the members are destroyed
        // only after this body.
        AppSetting::resetForTesting(nullptr);
        Bundle::setResourcesPath({});
        Bundle::setPreferredLanguage("");
    }

    ReferenceTestEnvironment(const ReferenceTestEnvironment&) = delete;
    ReferenceTestEnvironment& operator=(const ReferenceTestEnvironment&) = delete;

    // Also the string tables' language, as the application sets both from one choice.
    static void setLang(uint64_t lang) {
        AppSetting::defaultSetting().setLang(lang);
        Bundle::setPreferredLanguage(lang == AppSetting::kLangEnglish              ? "en"
                                     : lang == AppSetting::kLangTraditionalChinese ? "zh-Hant"
                                                                                   : "zh-Hans");
    }

    std::filesystem::path resources() const { return m_dir / "resources"; }
    // Creates the folder on demand, so the caller can write into it at once.
    std::filesystem::path folder(std::string_view name) const {
        const auto path = m_dir / "files" / name;
        std::filesystem::create_directories(path);
        return path;
    }

    void writeStrings(const std::string& language, const std::string& text) const {
        const auto dir = resources() / "strings" / language;
        std::filesystem::create_directories(dir);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the cached tables are dropped.
        std::ofstream(dir / "Localizable.strings") << text;
        Bundle::clearStringTables();
    }

    static void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
        // An ofstream does not create missing folders and would fail to open.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static void writeFile(const std::filesystem::path& path, std::string_view text) {
        writeFile(path, Bytes(text.begin(), text.end()));
    }

    static Bytes encoded(std::string_view utf8, TextEncoding encoding) {
        // When the codec returns nothing, the result is empty bytes and not an error, so the file
        // written from it is empty.
        return TextCodec::encode(utf8, encoding).value_or(Bytes{});
    }

private:
    // Declared first, so that it exists when the constructor derives paths from it and is
    // destroyed last.
    TempDir m_dir;
    std::unique_ptr<ScopedVariable> m_config, m_data, m_cache, m_state;
    std::unique_ptr<UserDefaults> m_defaults;
};

}  // namespace kq::test
