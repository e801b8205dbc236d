#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The order a reader of a language gives texts (ICU's collation of the locale): Chinese names by their
// Mandarin reading in simplified Chinese and by their strokes in traditional Chinese, English words
// alphabetically whatever their case. Raw UTF-8 bytes put every Han character after the Latin letters and
// the Han characters in their code order, which no reader follows. Text that is not valid UTF-8 compares
// with its bad bytes as U+FFFD. One object may serve one thread at a time; make one per thread.
class TextCollation {
public:
    // `locale` is an ICU locale id ("zh", "zh_Hant", "en"); empty: the process's default locale.
    explicit TextCollation(std::string_view locale);
    ~TextCollation();
    TextCollation(const TextCollation&) = delete;
    TextCollation& operator=(const TextCollation&) = delete;

    // The locale of the interface language setting (1 simplified Chinese, 2 traditional Chinese, 3
    // English; any other: the process's own).
    static std::string localeOfLanguage(uint64_t language);

    // Whether `a` comes before `b`.
    bool less(std::string_view a, std::string_view b) const;
    // `texts` in this order; equal texts keep their order.
    void sort(std::vector<std::string>& texts) const;

private:
    struct Collator;
    std::unique_ptr<Collator> m_collator;
};

}  // namespace kq
