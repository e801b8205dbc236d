#include "platform/Bundle.h"

#include "platform/BundleGeneration.h"
#include "platform/BundleLanguage.h"
#include "platform/BundlePath.h"
#include "platform/BundleSearch.h"
#include "platform/Environment.h"
#include "platform/Immortal.h"
#include "platform/Log.h"
#include "platform/StringsTable.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

#ifndef KQ_SOURCE_RESOURCES_DIR
#define KQ_SOURCE_RESOURCES_DIR ""
#endif

namespace kq {
namespace {

struct BundleState {
    std::mutex mutex;
    std::filesystem::path overridePath;                 // guarded by mutex
    std::optional<std::filesystem::path> searchedPath;  // guarded by mutex; the search runs once
    std::string preferredLanguage;                      // guarded by mutex
    std::function<void()> languageObserver;             // guarded by mutex; called outside it
    // "<language>/<table>" or "/<table>" → the parsed table, null when there is no such file.
    std::map<std::string, std::shared_ptr<const StringsTable>, std::less<>> tables;  // guarded by mutex
    // Bumped by every reset so that a table read before it is not stored after it.
    uint64_t generation = 0;  // guarded by mutex
    std::atomic<uint64_t> textsGeneration{0};
};

// Never destroyed: background threads may look up texts while static destructors run at exit.
BundleState& state() {
    static BundleState& s = makeImmortal<BundleState>();
    return s;
}

bool isFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::filesystem::path searchResources() {
    if (auto found = bundleResourcesBeside(Bundle::executableDirectory())) {
        return *found;
    }
    return std::filesystem::path(KQ_SOURCE_RESOURCES_DIR);
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (c == '-') {
            c = '_';
        }
    }
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The table for one language (empty: the unlocalized table), read on first use.
std::shared_ptr<const StringsTable> stringTable(const std::string& language, std::string_view table) {
    // Built in a buffer of the thread's own: a look-up of a table already read allocates nothing.
    thread_local std::string cacheKey;
    cacheKey.assign(language).append("/").append(table);
    uint64_t generation = 0;
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (const auto it = s.tables.find(cacheKey); it != s.tables.end()) {
            return it->second;
        }
        generation = s.generation;
    }
    const std::string missedKey = cacheKey;
    std::filesystem::path folder = Bundle::resourcesPath() / "strings";
    if (!language.empty()) {
        folder /= language;
    }
    const std::filesystem::path file = folder / (std::string(table) + ".strings");
    std::shared_ptr<const StringsTable> parsed;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        Error error;
        if (auto loaded = StringsTable::load(file, &error)) {
            parsed = std::make_shared<const StringsTable>(std::move(*loaded));
        } else {
            KQ_LOG_WARN("cannot read string table {}: {}", file.string(), error.description);
        }
    }
    std::lock_guard lock(s.mutex);
    if (s.generation != generation) {
        return parsed;
    }
    // Another thread may have read it meanwhile; the first stored copy is the one everybody shares.
    return s.tables.emplace(missedKey, std::move(parsed)).first->second;
}

// The tables this thread looked up last, kept while the texts' generation stands: a screen's texts come from
// one or two tables, and each look-up otherwise takes the bundle's lock.
std::shared_ptr<const StringsTable> keptStringTable(const std::string& language, std::string_view table) {
    struct Kept {
        uint64_t generation = 0;
        std::string key;
        std::shared_ptr<const StringsTable> table;
        bool used = false;
    };
    thread_local std::array<Kept, 4> kept;
    thread_local size_t next = 0;
    thread_local std::string key;
    key.assign(language).append("/").append(table);
    // Read before the look-up: a reset meanwhile leaves the entry stale, never a table of before it current.
    const uint64_t generation = state().textsGeneration.load(std::memory_order_acquire);
    for (const Kept& entry : kept) {
        if (entry.used && entry.generation == generation && entry.key == key) {
            return entry.table;
        }
    }
    auto found = stringTable(language, table);
    Kept& entry = kept[next++ % kept.size()];
    entry = Kept{generation, key, found, true};
    return found;
}

}  // namespace

std::filesystem::path Bundle::executableDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::optional<std::filesystem::path> bundleResourcesBeside(const std::filesystem::path& executableDir) {
    if (executableDir.empty()) {
        return std::nullopt;
    }
    // An installed program, a folder with its own copy, a build folder's program one level down.
    for (const auto& candidate : {executableDir / KQ_INSTALLED_RESOURCES_FROM_BIN,
                                  executableDir / "resources", executableDir.parent_path() / "resources"}) {
        if (isFolder(candidate)) {
            return candidate.lexically_normal();
        }
    }
    return std::nullopt;
}

std::filesystem::path Bundle::resourcesPath() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.overridePath.empty()) {
        return s.overridePath;
    }
    if (!s.searchedPath) {
        s.searchedPath = searchResources();
    }
    return *s.searchedPath;
}

void Bundle::setResourcesPath(std::filesystem::path path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.overridePath = std::move(path);
    s.tables.clear();
    ++s.generation;
    s.textsGeneration.fetch_add(1, std::memory_order_release);
}

std::filesystem::path bundleResourcePath(std::string_view name, std::string_view ext,
                                         std::string_view subdirectory) {
    std::filesystem::path path = Bundle::resourcesPath();
    if (!subdirectory.empty()) {
        path /= subdirectory;
    }
    std::string fileName(name);
    if (!ext.empty()) {
        fileName += ext.front() == '.' ? std::string(ext) : "." + std::string(ext);
    }
    return path / fileName;
}

std::optional<std::filesystem::path> Bundle::pathForResource(std::string_view name, std::string_view ext,
                                                             std::string_view subdirectory) {
    if (name.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path path = bundleResourcePath(name, ext, subdirectory);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    return path;
}

void Bundle::setPreferredLanguage(std::string language) {
    std::string chosen = normalizeLanguage(language).value_or(language);
    auto& s = state();
    std::function<void()> observer;
    {
        std::lock_guard lock(s.mutex);
        if (s.preferredLanguage == chosen) {
            return;
        }
        s.preferredLanguage = std::move(chosen);
        s.textsGeneration.fetch_add(1, std::memory_order_release);
        observer = s.languageObserver;
    }
    if (observer) {
        observer();
    }
}

void setBundleLanguageObserver(std::function<void()> observer) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.languageObserver = std::move(observer);
}

std::string Bundle::preferredLanguage() {
    // Asked at every localized text: the app's choice is read again only once the texts' generation moves.
    thread_local uint64_t keptGeneration = UINT64_MAX;
    thread_local std::string kept;
    auto& s = state();
    const uint64_t generation = s.textsGeneration.load(std::memory_order_acquire);
    if (generation != keptGeneration) {
        std::lock_guard lock(s.mutex);
        kept = s.preferredLanguage;
        keptGeneration = generation;
    }
    if (!kept.empty()) {
        return kept;
    }
    // Nothing changes the environment under a running terminal: it is read again only once the generation
    // moves (a direct reading of it that finds a change moves it).
    thread_local uint64_t environmentGeneration = UINT64_MAX;
    thread_local std::string fromEnvironment;
    if (generation != environmentGeneration) {
        fromEnvironment = languageFromEnvironment();
        environmentGeneration = generation;
    }
    return fromEnvironment;
}

namespace {

// The first of the variables' values that names one of our languages.
std::string languageFromValues(const std::array<const char*, 4>& values) {
    for (const char* value : values) {
        if (!value || !*value) {
            continue;
        }
        std::string_view rest(value);
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            if (auto language = Bundle::normalizeLanguage(rest.substr(0, colon))) {
                return *language;
            }
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    return std::string(Bundle::kDefaultLanguage);
}

}  // namespace

std::string Bundle::languageFromEnvironment() {
    // The answer is kept with the values it came from and worked out again only when one of them changes,
    // which moves the texts' generation.
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    struct Seen {
        std::array<std::optional<std::string>, std::size(kVariables)> values;
        std::string language;
    };
    thread_local std::optional<Seen> seen;
    std::array<std::optional<std::string>, std::size(kVariables)> read;
    std::array<const char*, std::size(kVariables)> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        read[i] = Environment::variable(kVariables[i]);
        values[i] = read[i] ? read[i]->c_str() : nullptr;
    }
    const auto unchanged = [&] {
        for (size_t i = 0; i < values.size(); ++i) {
            const auto& before = seen->values[i];
            if (before.has_value() != (values[i] != nullptr) || (before && *before != values[i])) {
                return false;
            }
        }
        return true;
    };
    if (!seen || !unchanged()) {
        if (seen) {
            state().textsGeneration.fetch_add(1, std::memory_order_release);
        }
        seen.emplace();
        for (size_t i = 0; i < values.size(); ++i) {
            if (values[i]) seen->values[i] = values[i];
        }
        seen->language = languageFromValues(values);
    }
    return seen->language;
}

std::optional<std::string> Bundle::normalizeLanguage(std::string_view locale) {
    // Drop the codeset and modifier: "zh_TW.UTF-8@euro" → "zh_tw".
    const auto cut = locale.find_first_of(".@");
    const std::string name = lowered(locale.substr(0, cut));
    if (name == "zh" || startsWith(name, "zh_")) {
        const std::string_view region = std::string_view(name).substr(2);
        if (region == "_tw" || region == "_hk" || region == "_mo" || startsWith(region, "_hant")) {
            return std::string("zh-Hant");
        }
        return std::string("zh-Hans");
    }
    if (name == "en" || startsWith(name, "en_")) {
        return std::string("en");
    }
    return std::nullopt;
}

std::string Bundle::localizedString(std::string_view key, std::string_view table) {
    return localizedString(key, table, preferredLanguage());
}

std::string Bundle::localizedString(std::string_view key, std::string_view table, std::string_view language) {
    if (table.empty()) {
        table = kDefaultTable;
    }
    if (!language.empty()) {
        thread_local std::string asked;
        asked.assign(language);
        if (auto localized = keptStringTable(asked, table)) {
            if (const std::string* text = localized->find(key)) {
                return *text;
            }
        }
    }
    static const std::string kUnlocalized;
    if (auto shared = keptStringTable(kUnlocalized, table)) {
        if (const std::string* text = shared->find(key)) {
            return *text;
        }
    }
    return std::string(key);
}

void Bundle::clearStringTables() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.tables.clear();
    ++s.generation;
    s.textsGeneration.fetch_add(1, std::memory_order_release);
}

uint64_t bundleTextsGeneration() {
    return state().textsGeneration.load(std::memory_order_acquire);
}

std::string LocalizedString(std::string_view key, std::string_view table) {
    return Bundle::localizedString(key, table);
}

}  // namespace kq
