#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Error.h"

namespace kq {

// Script conversion of UTF-8 text. All operations may run on any thread at the same time.
class Transliterator {
public:
    // Mandarin to Latin with the tone marks (and every other combining mark) removed: each Han character
    // becomes its common Mandarin syllable, syllables separated by single spaces; other characters are kept,
    // except that accented letters lose their accents. "中国银行" gives "zhong guo yin xing", "平安银行ABC"
    // gives "ping an yin xing ABC", "abc中国" gives "abc zhong guo". The syllable is the reading of the
    // single character, not of the word (行 is "xing" in 银行 too, 长 is "zhang", 地 is "de"); callers that
    // need a word's reading correct it themselves. Text that is not valid UTF-8 has its bad bytes replaced by
    // U+FFFD.
    static std::string mandarinToLatin(std::string_view text);
    // Names the rules and data `mandarinToLatin` follows (the ICU version and the transform): its results
    // may be kept while this stays the same.
    static std::string mandarinToLatinVersion();
    // The ICU compound id `mandarinToLatin` applies.
    static std::string_view mandarinToLatinId();

    // Applies any transform by its compound id (for example "Han-Latin", "Latin-ASCII",
    // "Any-Latin; Latin-ASCII", "Hant-Hans"). Nothing, and `error` filled, for an unknown id.
    static std::optional<std::string> transform(std::string_view id, std::string_view text,
                                                Error* error = nullptr);

    // The first letter of every space-separated word of `latin`, upper-cased, joined: "zhong guo yin xing"
    // gives "ZGYX", "ping an 2" gives "PA2". Empty words (repeated spaces) contribute nothing; only ASCII
    // letters change case.
    static std::string wordInitials(std::string_view latin);
};

}  // namespace kq
