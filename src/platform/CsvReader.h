#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.h"

namespace kq {

// A small comma-separated-values reader that hands fields over exactly as they stand in the text: a quoted
// field keeps its quotes (and doubled quotes inside stay doubled), nothing is trimmed. Callers strip quotes
// themselves where their file format wants it.
//
// Rules: lines end at "\n", "\r\n" or a lone "\r"; the last line needs no line end. Empty lines are skipped
// and not counted, so lines are numbered 1, 2, 3... in the order they are reported (a header is always
// line 1). A field that starts with a double quote runs to its closing quote, so a separator or line end
// inside the quotes belongs to the field; text after the closing quote up to the next separator stays in the
// field too. A quote that is not at the start of a field is an ordinary character. An unclosed quote runs to
// the end of the text. A UTF-8 byte-order mark at the very start is dropped. The reader works on bytes, so
// any ASCII-compatible encoding works; decode Big5 or GB 18030 files to UTF-8 first.
class CsvReader {
public:
    // Receives the events of one read, in order: for each line didBeginLine, didReadField for every field
    // (index from 0), didEndLine. All optional.
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void didBeginLine(std::size_t /*lineNumber*/) {}
        virtual void didReadField(std::string_view /*field*/, std::size_t /*index*/) {}
        virtual void didEndLine(std::size_t /*lineNumber*/) {}
    };

    struct Line {
        std::size_t number = 0;
        std::vector<std::string> fields;
    };

    static constexpr char kDefaultSeparator = ',';

    // Reads the whole text synchronously; the delegate is called on the caller's thread.
    static void read(std::string_view text, Delegate& delegate, char separator = kDefaultSeparator);
    // The same, collected.
    static std::vector<Line> readLines(std::string_view text, char separator = kDefaultSeparator);
    // The whole file's bytes; nothing, and `error` filled, when the file cannot be read.
    static std::optional<std::string> readFileText(const std::filesystem::path& path, Error* error = nullptr);
    // readFileText() then readLines(); nothing when the file cannot be read.
    static std::optional<std::vector<Line>> readFile(const std::filesystem::path& path,
                                                     Error* error = nullptr,
                                                     char separator = kDefaultSeparator);
};

}  // namespace kq
