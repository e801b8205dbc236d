#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The app's bundled resources and localized string tables.
//
// Resources live in a `resources/` folder found beside the executable (`<exe dir>/resources`, then
// `<exe dir>/../resources`), else in the source tree's folder compiled in; tests point it elsewhere.
//
// String tables: `resources/strings/<language>/<table>.strings` per language ("zh-Hans", "zh-Hant", "en"),
// and `resources/strings/<table>.strings` for tables that are the same in every language (colour tables).
// A look-up tries the language's table, then the unlocalized one, and gives the key itself when neither has
// it. Tables are read once and kept; every function here is safe from any thread.
class Bundle {
public:
    static constexpr std::string_view kDefaultTable = "Localizable";
    static constexpr std::string_view kDefaultLanguage = "zh-Hans";

    static std::filesystem::path resourcesPath();
    // Overrides the folder found on disk; an empty path goes back to the search. Forgets cached tables.
    static void setResourcesPath(std::filesystem::path path);

    // resources/<name>.<ext> (or resources/<subdirectory>/<name>.<ext>); an empty ext means `name` is the
    // whole file name. Nothing when the file is not there.
    static std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view ext,
                                                                std::string_view subdirectory = {});

    // The app's choice ("en", or a locale name such as "zh_TW", which is normalised); an empty choice goes
    // back to the environment.
    static void setPreferredLanguage(std::string language);
    // The chosen language, else the environment's, else "zh-Hans".
    static std::string preferredLanguage();
    // From LANGUAGE, LC_ALL, LC_MESSAGES, LANG in that order: the first value (LANGUAGE may list several,
    // separated by ':') that names one of our languages; "zh-Hans" when none does.
    static std::string languageFromEnvironment();
    // "zh_CN", "zh_SG", "zh", "zh-Hans" → "zh-Hans"; "zh_TW", "zh_HK", "zh_MO", "zh-Hant" → "zh-Hant";
    // "en*" → "en"; nothing for other languages, "C" and "POSIX".
    static std::optional<std::string> normalizeLanguage(std::string_view locale);

    static std::string localizedString(std::string_view key, std::string_view table = kDefaultTable);
    static std::string localizedString(std::string_view key, std::string_view table,
                                       std::string_view language);
    // Forgets the cached tables so that the next look-up reads them again.
    static void clearStringTables();

    // The folder the running executable is in.
    static std::filesystem::path executableDirectory();
};

// The text for `key` in the preferred language's `table`; the key itself when no table has it.
std::string LocalizedString(std::string_view key, std::string_view table = Bundle::kDefaultTable);

}  // namespace kq
