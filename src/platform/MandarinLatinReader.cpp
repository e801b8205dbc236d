#include "platform/MandarinLatinReader.h"

#include "platform/Immortal.h"
#include "platform/Transliterator.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

namespace kq {

namespace {

// A rule pass whose word rules start at more characters than this is run over the whole text: nearly every
// text would hold one of them, so reading its characters alone would save nothing.
constexpr int32_t kMaxContextStarts = 1024;

// One step of the transform as the reader applies it.
enum class ReadingStepKind {
    Rules,       // a rule pass: each character outside `contextStarts` is mapped alone
    Normalizer,  // a normalization form: characters join where the form has a boundary before them
    Remove,      // removes (or keeps) each character alone
    Whole,       // anything else: must run over the whole text
};

struct ReadingStep {
    std::unique_ptr<icu::Transliterator> prototype;
    ReadingStepKind kind = ReadingStepKind::Whole;
    const icu::Normalizer2* normalizer = nullptr;
    // The characters a rule of the pass that reads neighbours can start matching at.
    icu::UnicodeSet contextStarts;
};

// A rule's pattern side as tokens: characters, sets and the syntax between them.
struct RuleToken {
    enum Kind { Character, Set, Syntax } kind;
    UChar32 character = 0;
    icu::UnicodeSet set;
};

bool isIdentifierStart(UChar32 c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Walks rule text as ICU's rule parser reads it: quoted text ('...', where '' is a quote) and an escaped
// character (\x) are literal, so only what stands outside them is syntax. The searches for a set's end, a
// statement's end and its arrow all step through it, so they agree on where a quote opens and closes.
class RuleSyntaxScanner {
public:
    // Beyond the text's end there is nothing to find: the limit stops there.
    RuleSyntaxScanner(const icu::UnicodeString& text, int32_t start, int32_t limit)
        : m_units(text.getBuffer()), m_next(start), m_limit(std::min(limit, text.length())) {}

    // The position of the next syntax character, or -1 at the limit.
    int32_t next() {
        while (m_next < m_limit) {
            const int32_t i = m_next++;
            const char16_t c = m_units[i];
            if (m_quoted) {
                m_quoted = c != u'\'';
            } else if (c == u'\'') {
                m_quoted = true;
            } else if (c == u'\\') {
                ++m_next;
            } else {
                return i;
            }
        }
        return -1;
    }
    char16_t at(int32_t i) const { return m_units[i]; }

    // Goes on from `position`, past a part read whole (a set).
    void resumeAt(int32_t position) { m_next = position; }

private:
    const char16_t* m_units;
    int32_t m_next;
    const int32_t m_limit;
    bool m_quoted = false;
};

// The end (exclusive) of the set that starts at `start` ('['), or -1 when it does not close.
int32_t setEnd(const icu::UnicodeString& text, int32_t start, int32_t limit) {
    RuleSyntaxScanner scanner(text, start, limit);
    int32_t depth = 0;
    for (int32_t i = scanner.next(); i >= 0; i = scanner.next()) {
        const char16_t c = scanner.at(i);
        if (c == u'[') {
            ++depth;
        } else if (c == u']' && --depth == 0) {
            return i + 1;
        }
    }
    return -1;
}

// The position of the first `mark` in [start, limit) outside quotes and sets (a statement's ';', its '>');
// -1 when there is none, or when a set before it does not close.
int32_t syntaxMarkOf(const icu::UnicodeString& rules, int32_t start, int32_t limit, char16_t mark) {
    RuleSyntaxScanner scanner(rules, start, limit);
    for (int32_t i = scanner.next(); i >= 0; i = scanner.next()) {
        const char16_t c = scanner.at(i);
        if (c == u'[') {
            const int32_t end = setEnd(rules, i, limit);
            if (end < 0) {
                return -1;
            }
            scanner.resumeAt(end);
        } else if (c == mark) {
            return i;
        }
    }
    return -1;
}

// Splits one side of a rule into tokens; false for anything this reader does not know to be harmless
// (variables, functions), so that the pass is run whole.
bool tokenize(const icu::UnicodeString& text, int32_t start, int32_t limit, std::vector<RuleToken>& tokens) {
    int32_t i = start;
    while (i < limit) {
        const UChar32 c = text.char32At(i);
        const int32_t next = i + U16_LENGTH(c);
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            i = next;
        } else if (c == u'\'') {
            const int32_t close = text.indexOf(u'\'', next);
            if (close < 0 || close >= limit) {
                return false;
            }
            if (close == next) {  // '' is a quote
                tokens.push_back({RuleToken::Character, u'\'', {}});
            }
            for (int32_t j = next; j < close;) {
                const UChar32 quoted = text.char32At(j);
                tokens.push_back({RuleToken::Character, quoted, {}});
                j += U16_LENGTH(quoted);
            }
            i = close + 1;
        } else if (c == u'[' ||
                   (c == u'\\' && next < limit &&
                    (text.charAt(next) == u'p' || text.charAt(next) == u'P' || text.charAt(next) == u'N'))) {
            const int32_t end = c == u'[' ? setEnd(text, i, limit) : text.indexOf(u'}', next) + 1;
            if (end <= i || end > limit) {
                return false;
            }
            UErrorCode status = U_ZERO_ERROR;
            icu::UnicodeSet set(icu::UnicodeString(text, i, end - i), status);
            if (U_FAILURE(status)) {
                return false;
            }
            tokens.push_back({RuleToken::Set, 0, std::move(set)});
            i = end;
        } else if (c == u'\\') {
            int32_t offset = next;
            const UChar32 escaped = text.unescapeAt(offset);
            if (escaped < 0 || offset > limit) {
                return false;
            }
            tokens.push_back({RuleToken::Character, escaped, {}});
            i = offset;
        } else if (c == u'$') {
            if (next < limit && (isIdentifierStart(text.char32At(next)) || u_isdigit(text.char32At(next)))) {
                return false;  // a variable or a segment reference
            }
            tokens.push_back({RuleToken::Syntax, c, {}});
            i = next;
        } else if (c == u'.') {
            icu::UnicodeSet any(0, 0x10FFFF);
            tokens.push_back({RuleToken::Set, 0, std::move(any)});
            i = next;
        } else if (c == u'{' || c == u'}' || c == u'(' || c == u')' || c == u'?' || c == u'*' || c == u'+' ||
                   c == u'^' || c == u'|') {
            tokens.push_back({RuleToken::Syntax, c, {}});
            i = next;
        } else if (c == u'&' || c == u'@' || c == u'=' || c == u'<' || c == u'>' || c == u';' ||
                   c == 0x2190 || c == 0x2192 || c == 0x2194) {
            return false;
        } else {
            tokens.push_back({RuleToken::Character, c, {}});
            i = next;
        }
    }
    return true;
}

void addToken(icu::UnicodeSet& to, const RuleToken& token) {
    if (token.kind == RuleToken::Character) {
        to.add(token.character);
    } else if (token.kind == RuleToken::Set) {
        to.addAll(token.set);
    }
}

// Reads a rule pass's rules: the characters its context rules (several characters, or a before or after
// context) can start matching at go to `contextStarts`. A rule whose key is one character or one set, with
// no context, maps each character alone, wherever it stands. False when a rule is of a form this does not
// read (then the pass runs whole).
bool readRulePass(const icu::UnicodeString& rules, icu::UnicodeSet& contextStarts) {
    int32_t start = 0;
    while (true) {
        while (start < rules.length() && u_isWhitespace(rules.char32At(start))) {
            ++start;
        }
        if (start >= rules.length()) {
            return true;
        }
        const int32_t end = syntaxMarkOf(rules, start, rules.length(), u';');
        const int32_t arrow = end < 0 ? -1 : syntaxMarkOf(rules, start, end, u'>');
        if (arrow < 0) {
            return false;  // an id, a filter or a variable: not a plain rule
        }
        // An output that moves the cursor or refers to segments is read again: run the pass whole.
        std::vector<RuleToken> output;
        if (!tokenize(rules, arrow + 1, end, output)) {
            return false;
        }
        for (const auto& token : output) {
            if (token.kind == RuleToken::Syntax) {
                return false;
            }
        }
        const int32_t patternStart = start;
        int32_t patternEnd = arrow;
        while (patternEnd > patternStart && u_isWhitespace(rules.charAt(patternEnd - 1))) {
            --patternEnd;
        }
        start = end + 1;
        if (rules.charAt(patternStart) == u'[' && setEnd(rules, patternStart, patternEnd) == patternEnd) {
            continue;  // one set, each of its characters alone: most of a pass, and no need to build the set
        }
        std::vector<RuleToken> pattern;
        if (!tokenize(rules, patternStart, patternEnd, pattern)) {
            return false;
        }
        if (pattern.size() == 1 && pattern[0].kind != RuleToken::Syntax) {
            continue;  // one character, alone
        }
        // The key lies between the braces, else it is the whole pattern.
        size_t keyBegin = 0;
        size_t keyEnd = pattern.size();
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i].kind == RuleToken::Syntax && pattern[i].character == u'{') {
                keyBegin = i + 1;
            } else if (pattern[i].kind == RuleToken::Syntax && pattern[i].character == u'}') {
                keyEnd = i;
            }
        }
        if (keyEnd < keyBegin) {
            return false;
        }
        bool keyRequiresOne = false;
        int depth = 0;
        for (size_t i = keyBegin; i < keyEnd; ++i) {
            const RuleToken& token = pattern[i];
            addToken(contextStarts, token);
            if (token.kind == RuleToken::Syntax) {
                depth += token.character == u'(' ? 1 : (token.character == u')' ? -1 : 0);
                continue;
            }
            const bool optional = i + 1 < keyEnd && pattern[i + 1].kind == RuleToken::Syntax &&
                                  (pattern[i + 1].character == u'?' || pattern[i + 1].character == u'*');
            keyRequiresOne = keyRequiresOne || (depth == 0 && !optional);
        }
        if (!keyRequiresOne) {
            // An empty or optional key matches where its after context starts (or anywhere).
            if (keyEnd == pattern.size()) {
                return false;
            }
            bool any = true;
            for (size_t i = keyEnd + 1; i < pattern.size(); ++i) {
                addToken(contextStarts, pattern[i]);
                any = any && pattern[i].kind == RuleToken::Syntax;
            }
            if (any) {
                return false;
            }
        }
    }
}

// A step that is one id ("::NFD;", "::[:Nonspacing Mark:] Remove;"): its kind from the id's name.
std::optional<ReadingStep> idStep(const icu::UnicodeString& rules) {
    icu::UnicodeString id = rules;
    id.trim();
    if (!id.startsWith(u"::") || !id.endsWith(u";") || id.indexOf(u';') != id.length() - 1) {
        return std::nullopt;
    }
    id = icu::UnicodeString(id, 2, id.length() - 3);
    id.trim();
    if (id.startsWith(u"[")) {
        const int32_t end = setEnd(id, 0, id.length());
        if (end < 0) {
            return std::nullopt;
        }
        id.remove(0, end);
        id.trim();
    }
    id.toLower();
    ReadingStep step;
    UErrorCode status = U_ZERO_ERROR;
    if (id == u"nfd" || id == u"any-nfd") {
        step.normalizer = icu::Normalizer2::getNFDInstance(status);
    } else if (id == u"nfc" || id == u"any-nfc") {
        step.normalizer = icu::Normalizer2::getNFCInstance(status);
    } else if (id == u"nfkd" || id == u"any-nfkd") {
        step.normalizer = icu::Normalizer2::getNFKDInstance(status);
    } else if (id == u"nfkc" || id == u"any-nfkc") {
        step.normalizer = icu::Normalizer2::getNFKCInstance(status);
    } else if (id == u"remove" || id == u"any-remove" || id == u"null" || id == u"any-null") {
        step.kind = ReadingStepKind::Remove;
        return step;
    } else {
        return std::nullopt;
    }
    if (U_FAILURE(status) || !step.normalizer) {
        return std::nullopt;
    }
    step.kind = ReadingStepKind::Normalizer;
    return step;
}

ReadingStep stepOf(const icu::Transliterator& element) {
    icu::UnicodeString rules;
    element.toRules(rules, false);
    std::optional<ReadingStep> step = element.countElements() == 0 ? idStep(rules) : std::nullopt;
    if (!step) {
        step.emplace();
        if (element.countElements() == 0 && readRulePass(rules, step->contextStarts) &&
            step->contextStarts.size() <= kMaxContextStarts) {
            step->kind = ReadingStepKind::Rules;
        } else {
            step->kind = ReadingStepKind::Whole;
            step->contextStarts.clear();
        }
    }
    step->prototype.reset(element.clone());
    return std::move(*step);
}

// The transform's steps in order, compounds without a filter of their own opened up.
void collectSteps(const icu::Transliterator& transliterator, std::vector<ReadingStep>& steps) {
    if (transliterator.countElements() > 0 && transliterator.getFilter() == nullptr) {
        for (int32_t i = 0; i < transliterator.countElements(); ++i) {
            UErrorCode status = U_ZERO_ERROR;
            const icu::Transliterator& element = transliterator.getElement(i, status);
            if (U_FAILURE(status)) {
                steps.push_back({});
                return;
            }
            collectSteps(element, steps);
        }
        return;
    }
    steps.push_back(stepOf(transliterator));
}

// The transform split once per process: the steps run over the whole text, then those read per character.
struct ReadingPlan {
    std::unique_ptr<icu::Transliterator> whole;
    std::vector<ReadingStep> overText;
    std::vector<ReadingStep> perCharacter;
    icu::UnicodeSet contextStarts;
    bool byCharacter = false;
    // Readers on several threads clone the prototypes one at a time.
    mutable std::mutex cloning;

    static const ReadingPlan& shared() {
        // Never destroyed: readers on worker threads may still clone its prototypes at exit.
        static const ReadingPlan& plan = makeImmortal<ReadingPlan>();
        return plan;
    }

    ReadingPlan() {
        const std::string_view id = Transliterator::mandarinToLatinId();
        UErrorCode status = U_ZERO_ERROR;
        whole.reset(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8(icu::StringPiece(id.data(), static_cast<int32_t>(id.size()))),
            UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !whole) {
            whole.reset();
            return;
        }
        std::vector<ReadingStep> steps;
        if (whole->getFilter() == nullptr) {
            collectSteps(*whole, steps);
        }
        // Everything up to the last step that must see the whole text runs over it.
        size_t split = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].kind == ReadingStepKind::Whole || !steps[i].prototype) {
                split = i + 1;
            }
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            if (!steps[i].prototype) {
                return;
            }
            (i < split ? overText : perCharacter).push_back(std::move(steps[i]));
        }
        for (const auto& step : perCharacter) {
            contextStarts.addAll(step.contextStarts);
            byCharacter = byCharacter || step.kind == ReadingStepKind::Rules;
        }
        contextStarts.freeze();
    }
};

}  // namespace

struct MandarinLatinReader::State {
    struct Reading {
        std::string text;
        bool joins = false;
    };
    std::unique_ptr<icu::Transliterator> whole;
    std::vector<std::unique_ptr<icu::Transliterator>> overText;
    std::vector<std::unique_ptr<icu::Transliterator>> perCharacter;
    std::unordered_map<UChar32, Reading> readings;

    // The character's reading through the per-character steps, and whether it joins its neighbours'
    // readings unchanged.
    const Reading& readingOf(UChar32 c) {
        auto [it, added] = readings.try_emplace(c);
        if (!added) {
            return it->second;
        }
        const auto& steps = ReadingPlan::shared().perCharacter;
        icu::UnicodeString piece(c);
        bool joins = true;
        for (size_t i = 0; i < steps.size() && joins; ++i) {
            const ReadingStep& step = steps[i];
            if (step.kind == ReadingStepKind::Rules) {
                joins = step.contextStarts.containsNone(piece);
            } else if (step.kind == ReadingStepKind::Normalizer) {
                joins = piece.isEmpty() || step.normalizer->hasBoundaryBefore(piece.char32At(0));
            }
            perCharacter[i]->transliterate(piece);
        }
        it->second.joins = joins;
        piece.toUTF8String(it->second.text);
        return it->second;
    }

    // Clones the transform's steps on the first read: a reader whose names were all kept reads none.
    bool ready() {
        if (whole) {
            return true;
        }
        const ReadingPlan& plan = ReadingPlan::shared();
        if (!plan.whole) {
            return false;
        }
        std::lock_guard lock(plan.cloning);
        whole.reset(plan.whole->clone());
        if (plan.byCharacter) {
            for (const auto& step : plan.overText) {
                overText.emplace_back(step.prototype->clone());
            }
            for (const auto& step : plan.perCharacter) {
                perCharacter.emplace_back(step.prototype->clone());
            }
        }
        return true;
    }

    std::string readWhole(const icu::UnicodeString& text) {
        icu::UnicodeString copy = text;
        whole->transliterate(copy);
        std::string out;
        copy.toUTF8String(out);
        return out;
    }
};

MandarinLatinReader::MandarinLatinReader() : m_state(std::make_unique<State>()) {}

MandarinLatinReader::~MandarinLatinReader() = default;

bool MandarinLatinReader::readsByCharacter() {
    return ReadingPlan::shared().byCharacter;
}

bool MandarinLatinReader::isReadInContext(char32_t codePoint) {
    return ReadingPlan::shared().contextStarts.contains(static_cast<UChar32>(codePoint));
}

std::u32string MandarinLatinReader::readInContext() {
    const icu::UnicodeSet& set = ReadingPlan::shared().contextStarts;
    std::u32string out;
    for (int32_t range = 0; range < set.getRangeCount(); ++range) {
        for (UChar32 c = set.getRangeStart(range); c <= set.getRangeEnd(range); ++c) {
            out.push_back(static_cast<char32_t>(c));
        }
    }
    return out;
}

std::string MandarinLatinReader::read(std::string_view text) {
    if (!m_state->ready()) {
        return Transliterator::mandarinToLatin(text);
    }
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    if (!readsByCharacter()) {
        ++m_wholeReads;
        return m_state->readWhole(unicode);
    }
    icu::UnicodeString spaced = unicode;
    for (const auto& step : m_state->overText) {
        step->transliterate(spaced);
    }
    std::string out;
    out.reserve(text.size() * 2);
    for (int32_t i = 0; i < spaced.length();) {
        const UChar32 c = spaced.char32At(i);
        i += U16_LENGTH(c);
        const State::Reading& reading = m_state->readingOf(c);
        if (!reading.joins) {
            ++m_wholeReads;
            return m_state->readWhole(unicode);
        }
        out += reading.text;
    }
    return out;
}

}  // namespace kq
