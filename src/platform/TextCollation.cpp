/*
 * Orders UTF-8 texts by a locale's ICU collation, with plain byte order as the last resort. The
 * constructor settles which collator the object uses, less() asks it about one pair, and sort() is
 * built on less(), so both give the same order.
 */
#include "platform/TextCollation.h"

#include "platform/Log.h"

#include <algorithm>
#include <cstdint>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

namespace kq {

struct TextCollation::Collator {
    std::unique_ptr<icu::Collator> icu;
};

TextCollation::TextCollation(std::string_view locale) : m_collator(std::make_unique<Collator>()) {
    UErrorCode status = U_ZERO_ERROR;
    // A string_view need not end in a zero byte, which the C string taken by icu::Locale must,
    // hence the copy.
    const icu::Locale where =
        locale.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(locale).c_str());
    m_collator->icu.reset(icu::Collator::createInstance(where, status));
    // True for errors only: ICU's warnings, such as having used fallback data, pass here and keep
    // the collator.
    if (U_FAILURE(status)) {
        // Without the locale's rules the root collation still orders by the reader's letters, not bytes.
        KQ_LOG_WARN("no collation for locale \"{}\": {}", locale, u_errorName(status));
        status = U_ZERO_ERROR;
        m_collator->icu.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        // A null collator is the mark that makes less() compare bytes.
        if (U_FAILURE(status)) m_collator->icu.reset();
    }
}

TextCollation::~TextCollation() = default;

std::string TextCollation::localeOfLanguage(uint64_t language) {
    switch (language) {
    case 1:
        return "zh";
    case 2:
        return "zh_Hant";
    case 3:
        return "en";
    default:
        return {};
    }
}

bool TextCollation::less(std::string_view a, std::string_view b) const {
    if (!m_collator->icu) return a < b;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order =
        m_collator->icu->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                     icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a < b;
    // Equal texts give false both ways round, as the strict ordering of std::stable_sort requires.
    return order == UCOL_LESS;
}

void TextCollation::sort(std::vector<std::string>& texts) const {
    std::stable_sort(texts.begin(), texts.end(),
                     [this](const std::string& a, const std::string& b) { return less(a, b); });
}

}  // namespace kq
