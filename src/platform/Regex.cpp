/*
 * Runs ICU regular expressions over UTF-8 text. A call first asks a process-wide cache for the
 * pattern compiled with its options, then builds a matcher of its own for the text, so threads
 * share compiled patterns but no match state. Tests, searches and captures read the UTF-8 bytes in
 * place, which makes their offsets byte offsets, while replacement goes through UTF-16 copies. ICU
 * failures end as "no match" or unchanged text.
 */
#include "platform/Regex.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include <unicode/regex.h>
#include <unicode/utext.h>

#include "platform/Log.h"

namespace kq {

namespace {

// Patterns are mostly literals in code, so the cache stays small; the bound only guards against callers
// that build patterns from data.
constexpr std::size_t kMaxCachedPatterns = 512;

icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// A compiled pattern, or why it did not compile. RegexPattern is immutable once built and may hand out
// matchers to several threads at once.
struct Compiled {
    // Null exactly when the compile failed; `problem` then holds ICU's error name and offset.
    std::shared_ptr<const icu::RegexPattern> pattern;
    std::string problem;
};

// Hands out copies of its entries. A caller's shared pointer keeps its pattern alive even when
// another thread empties the cache in the middle of a match.
class PatternCache {
public:
    static PatternCache& shared() {
        // Never destroyed: a thread may still read it while static destructors run (platform/Immortal.h).
        static PatternCache& cache = *new PatternCache();
        return cache;
    }

    Compiled get(std::string_view pattern, uint32_t options) {
        // The options are part of the key because they change the compiled result. Digits hold no
        // newline, so the first one ends the number: "^a$" with option 1 is stored as "1\n^a$",
        // apart from "0\n^a$".
        std::string key = std::to_string(options) + '\n' + std::string(pattern);
        {
            std::lock_guard lock(m_mutex);
            auto it = m_entries.find(key);
            if (it != m_entries.end()) {
                return it->second;
            }
        }
        // Compiled without the lock, so a slow pattern does not hold up lookups of others. Two
        // threads may therefore compile the same new pattern at once.
        Compiled compiled = compile(pattern, options);
        // Failures are stored like successes, so a bad pattern is neither recompiled nor logged
        // again while its entry lasts.
        if (!compiled.pattern) {
            KQ_LOG_WARN("regular expression \"{}\" does not compile: {}", pattern, compiled.problem);
        }
        std::lock_guard lock(m_mutex);
        // At the bound the whole map goes, with no record of which entries are in use; patterns
        // still wanted are compiled again at their next use.
        if (m_entries.size() >= kMaxCachedPatterns) {
            m_entries.clear();
        }
        // If another thread stored the key meanwhile, emplace keeps that entry and returns it, so
        // both callers end up with the same compiled pattern.
        return m_entries.emplace(std::move(key), std::move(compiled)).first->second;
    }

private:
    // Translates the class's own option bits to ICU flags. Bits outside the three have no effect
    // on the compile, though they still make a separate cache key.
    static Compiled compile(std::string_view pattern, uint32_t options) {
        uint32_t flags = 0;
        if (options & Regex::kCaseInsensitive) {
            flags |= UREGEX_CASE_INSENSITIVE;
        }
        if (options & Regex::kMultiline) {
            flags |= UREGEX_MULTILINE;
        }
        if (options & Regex::kDotAll) {
            flags |= UREGEX_DOTALL;
        }
        UParseError parseError{};
        UErrorCode status = U_ZERO_ERROR;
        std::shared_ptr<const icu::RegexPattern> compiled(
            icu::RegexPattern::compile(toUnicode(pattern), flags, parseError, status));
        if (U_FAILURE(status) || !compiled) {
            return {nullptr,
                    std::string(u_errorName(status)) + " at offset " + std::to_string(parseError.offset)};
        }
        return {std::move(compiled), {}};
    }

    std::mutex m_mutex;
    std::unordered_map<std::string, Compiled> m_entries;  // guarded by m_mutex
};

// A matcher over the UTF-8 bytes themselves, so match offsets are byte offsets into the caller's text.
class Utf8Matcher {
public:
    // Keeps only references: the pattern and the text must both outlive the matcher. If ICU fails
    // at either step, m_matcher stays null, and matchesWhole() and findNext() then report no
    // match.
    Utf8Matcher(const icu::RegexPattern& pattern, std::string_view text) : m_text(text) {
        UErrorCode status = U_ZERO_ERROR;
        // An empty view may have no data pointer; ICU wants one.
        m_utext = utext_openUTF8(nullptr, text.empty() ? "" : text.data(), static_cast<int64_t>(text.size()),
                                 &status);
        if (U_FAILURE(status)) {
            return;
        }
        m_matcher.reset(pattern.matcher(status));
        if (U_FAILURE(status)) {
            m_matcher.reset();
            return;
        }
        m_matcher->reset(m_utext);
    }

    ~Utf8Matcher() {
        // The matcher reads through m_utext, so it has to go first. Left to the member
        // destructors, it would be destroyed only after this body had closed the text.
        m_matcher.reset();
        if (m_utext) {
            utext_close(m_utext);
        }
    }

    Utf8Matcher(const Utf8Matcher&) = delete;
    Utf8Matcher& operator=(const Utf8Matcher&) = delete;

    bool matchesWhole() {
        UErrorCode status = U_ZERO_ERROR;
        return m_matcher && m_matcher->matches(status) && U_SUCCESS(status);
    }

    // Continues after the previous match, so repeated calls walk through the text. An ICU error
    // during the search counts as no further match.
    bool findNext() {
        UErrorCode status = U_ZERO_ERROR;
        return m_matcher && m_matcher->find(status) && U_SUCCESS(status);
    }

    // Valid only after matchesWhole() or findNext() returned true: it uses m_matcher unchecked and
    // needs a match to read. For "[0-9]" in "价8" begin is 3 and end 4, since the Chinese character
    // takes three bytes.
    Regex::Match current() const {
        Regex::Match match;
        UErrorCode status = U_ZERO_ERROR;
        const int32_t count = m_matcher->groupCount();
        match.groups.reserve(static_cast<std::size_t>(count) + 1);
        // Runs to `count` inclusive, because group 0 is the whole match and is not counted.
        // "(a)|(b)" on "b" has count 2 and gives "b", nothing, "b".
        for (int32_t group = 0; group <= count; ++group) {
            const int64_t begin = m_matcher->start64(group, status);
            const int64_t end = m_matcher->end64(group, status);
            // ICU reports -1 for a group that took no part. It still gets an empty slot so that
            // later groups keep their numbers.
            if (U_FAILURE(status) || begin < 0 || end < begin) {
                match.groups.emplace_back(std::nullopt);
                // ICU functions do nothing when handed a failed status, so without this one bad
                // group would blank out the ones after it.
                status = U_ZERO_ERROR;
                continue;
            }
            const auto from = static_cast<std::size_t>(begin);
            const auto to = static_cast<std::size_t>(end);
            match.groups.emplace_back(std::string(m_text.substr(from, to - from)));
            if (group == 0) {
                match.begin = from;
                match.end = to;
            }
        }
        return match;
    }

private:
    std::string_view m_text;
    UText* m_utext = nullptr;
    std::unique_ptr<icu::RegexMatcher> m_matcher;
};

}  // namespace

bool Regex::matches(std::string_view pattern, std::string_view text, uint32_t options) {
    const Compiled compiled = PatternCache::shared().get(pattern, options);
    if (!compiled.pattern) {
        return false;
    }
    // Declared after `compiled`, so it is destroyed before the pattern it refers to.
    Utf8Matcher matcher(*compiled.pattern, text);
    return matcher.matchesWhole();
}

std::optional<Regex::Match> Regex::wholeMatch(std::string_view pattern, std::string_view text,
                                              uint32_t options) {
    const Compiled compiled = PatternCache::shared().get(pattern, options);
    if (!compiled.pattern) {
        return std::nullopt;
    }
    Utf8Matcher matcher(*compiled.pattern, text);
    if (!matcher.matchesWhole()) {
        return std::nullopt;
    }
    return matcher.current();
}

bool Regex::contains(std::string_view pattern, std::string_view text, uint32_t options) {
    const Compiled compiled = PatternCache::shared().get(pattern, options);
    if (!compiled.pattern) {
        return false;
    }
    Utf8Matcher matcher(*compiled.pattern, text);
    return matcher.findNext();
}

std::optional<Regex::Match> Regex::search(std::string_view pattern, std::string_view text, uint32_t options) {
    const Compiled compiled = PatternCache::shared().get(pattern, options);
    if (!compiled.pattern) {
        return std::nullopt;
    }
    Utf8Matcher matcher(*compiled.pattern, text);
    if (!matcher.findNext()) {
        return std::nullopt;
    }
    return matcher.current();
}

std::vector<Regex::Match> Regex::findAll(std::string_view pattern, std::string_view text, uint32_t options) {
    std::vector<Match> all;
    const Compiled compiled = PatternCache::shared().get(pattern, options);
    if (!compiled.pattern) {
        return all;
    }
    Utf8Matcher matcher(*compiled.pattern, text);
    // Ends even when the pattern matches nothing at all: after an empty match ICU moves on one
    // character. "x*" over "ab" gives empty matches at 0, 1 and 2.
    while (matcher.findNext()) {
        all.push_back(matcher.current());
    }
    return all;
}

std::string Regex::replaceAll(std::string_view pattern, std::string_view text, std::string_view replacement,
                              uint32_t options) {
    const Compiled compiled = PatternCache::shared().get(pattern, options);
    if (!compiled.pattern) {
        return std::string(text);
    }
    // The matcher refers to this string rather than copying it, so it needs a named variable that
    // outlives the matcher.
    const icu::UnicodeString input = toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(compiled.pattern->matcher(input, status));
    if (U_FAILURE(status)) {
        return std::string(text);
    }
    // A malformed replacement, such as one naming a group the pattern lacks, shows up here as a
    // failed status, not at compile time.
    const icu::UnicodeString replaced = matcher->replaceAll(toUnicode(replacement), status);
    if (U_FAILURE(status)) {
        KQ_LOG_WARN("replacement \"{}\" for \"{}\" failed: {}", replacement, pattern, u_errorName(status));
        return std::string(text);
    }
    std::string out;
    replaced.toUTF8String(out);
    return out;
}

// Goes through the same cache as matching, so a valid pattern is ready for its first use and an
// invalid one logs the same warning.
bool Regex::isValid(std::string_view pattern, Error* error, uint32_t options) {
    const Compiled compiled = PatternCache::shared().get(pattern, options);
    if (!compiled.pattern) {
        setError(error, "Regex", 1, compiled.problem);
        return false;
    }
    return true;
}

}  // namespace kq
