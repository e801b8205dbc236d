#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

// Reads many texts exactly as `Transliterator::mandarinToLatin` does, at a fraction of its cost for lists of
// names. ICU's rule matching tries every Han character against the hundreds of rules that share its index,
// the word rules included, while only the few characters those word rules hold can read differently in
// context. So the transform is split, from its own rules at run time: the passes that look at neighbours
// (spacing, width) run over the whole text, then each character of their result takes its own reading, read
// once by ICU and kept. A text holding a character of a word rule, or one whose reading would not join
// (combining marks, normalization across characters), is read whole by ICU instead.
//
// One thread at a time; each instance keeps its own readings.
class MandarinLatinReader {
public:
    MandarinLatinReader();
    ~MandarinLatinReader();
    MandarinLatinReader(const MandarinLatinReader&) = delete;
    MandarinLatinReader& operator=(const MandarinLatinReader&) = delete;

    // Byte for byte `Transliterator::mandarinToLatin(text)`.
    std::string read(std::string_view text);

    // How many texts were read whole by ICU rather than joined from their characters' readings.
    size_t wholeReadCount() const { return m_wholeReads; }

    // True when the transform's rules could be split (else every text is read whole).
    static bool readsByCharacter();
    // True when `codePoint` is held by a rule of the per-character passes that reads it with its neighbours
    // (a word rule): a text holding it is read whole.
    static bool isReadInContext(char32_t codePoint);
    // Every such character.
    static std::u32string readInContext();

private:
    struct State;
    std::unique_ptr<State> m_state;
    size_t m_wholeReads = 0;
};

}  // namespace kq
