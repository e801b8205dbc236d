#include "platform/Transliterator.h"

#include "platform/Immortal.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/uversion.h>

namespace kq {

namespace {

// Removing the non-spacing marks after decomposition strips tones and accents but leaves other characters
// (full-width letters, ß) alone, unlike Latin-ASCII.
constexpr std::string_view kMandarinLatinId = "Han-Latin; NFD; [:Nonspacing Mark:] Remove; NFC";
// Idle instances kept per transform; more only appear under heavy concurrent use and are then dropped.
constexpr std::size_t kMaxIdle = 8;

// ICU transliterators must not be used by two threads at once, and building one from its rules is slow, so
// each id has one prototype and a stack of idle clones that callers borrow.
class TransliteratorPool {
public:
    // Never destroyed: a worker still sorting names while the process exits must find it alive.
    static TransliteratorPool& shared() {
        static TransliteratorPool& pool = makeImmortal<TransliteratorPool>();
        return pool;
    }

    std::unique_ptr<icu::Transliterator> take(std::string_view id, Error* error) {
        std::lock_guard lock(m_mutex);
        auto it = m_entries.find(std::string(id));
        if (it == m_entries.end()) {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::Transliterator> prototype(icu::Transliterator::createInstance(
                icu::UnicodeString::fromUTF8(icu::StringPiece(id.data(), static_cast<int32_t>(id.size()))),
                UTRANS_FORWARD, status));
            if (U_FAILURE(status) || !prototype) {
                setError(error, "ICU", status,
                         "unknown transform \"" + std::string(id) + "\": " + u_errorName(status));
                return nullptr;
            }
            it = m_entries.emplace(std::string(id), Entry{std::move(prototype), {}}).first;
        }
        Entry& entry = it->second;
        if (!entry.idle.empty()) {
            auto instance = std::move(entry.idle.back());
            entry.idle.pop_back();
            return instance;
        }
        return std::unique_ptr<icu::Transliterator>(entry.prototype->clone());
    }

    void giveBack(std::string_view id, std::unique_ptr<icu::Transliterator> instance) {
        std::lock_guard lock(m_mutex);
        auto it = m_entries.find(std::string(id));
        if (it != m_entries.end() && it->second.idle.size() < kMaxIdle) {
            it->second.idle.push_back(std::move(instance));
        }
    }

private:
    struct Entry {
        std::unique_ptr<icu::Transliterator> prototype;
        std::vector<std::unique_ptr<icu::Transliterator>> idle;
    };
    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;  // guarded by m_mutex
};

}  // namespace

std::optional<std::string> Transliterator::transform(std::string_view id, std::string_view text,
                                                     Error* error) {
    auto& pool = TransliteratorPool::shared();
    auto instance = pool.take(id, error);
    if (!instance) {
        return std::nullopt;
    }
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    instance->transliterate(unicode);
    pool.giveBack(id, std::move(instance));
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

std::string Transliterator::mandarinToLatin(std::string_view text) {
    // The id is fixed and known to ICU's data; a failure would mean missing ICU data.
    return transform(kMandarinLatinId, text).value_or(std::string());
}

std::string_view Transliterator::mandarinToLatinId() {
    return kMandarinLatinId;
}

std::string Transliterator::mandarinToLatinVersion() {
    UVersionInfo version;
    u_getVersion(version);
    char text[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(version, text);
    return "ICU " + std::string(text) + " " + std::string(kMandarinLatinId);
}

std::string Transliterator::wordInitials(std::string_view latin) {
    std::string out;
    std::size_t i = 0;
    while (i < latin.size()) {
        if (latin[i] == ' ') {
            ++i;
            continue;
        }
        const unsigned char lead = static_cast<unsigned char>(latin[i]);
        // Keep a whole UTF-8 sequence when the word starts with a non-ASCII character.
        std::size_t length =
            lead < 0x80 ? 1 : (lead >= 0xF0 ? 4 : (lead >= 0xE0 ? 3 : (lead >= 0xC0 ? 2 : 1)));
        length = std::min(length, latin.size() - i);
        if (lead >= 'a' && lead <= 'z') {
            out.push_back(static_cast<char>(lead - 'a' + 'A'));
        } else {
            out.append(latin.substr(i, length));
        }
        const std::size_t next = latin.find(' ', i);
        i = next == std::string_view::npos ? latin.size() : next;
    }
    return out;
}

}  // namespace kq
