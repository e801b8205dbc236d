/*
 * Splits text into fields in one forward pass and reports each line and field to a delegate as it
 * is found. readLines() runs that pass with a delegate that collects the fields as strings, and
 * readFile() first loads the file's bytes for it. No state is kept between calls.
 */
#include "platform/CsvReader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kq {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Steps over one line end ("\r\n" counts as one) at `pos`.
std::size_t skipLineEnd(std::string_view text, std::size_t pos) {
    if (pos < text.size() && text[pos] == '\r') {
        ++pos;
        if (pos < text.size() && text[pos] == '\n') {
            ++pos;
        }
    } else if (pos < text.size() && text[pos] == '\n') {
        ++pos;
    }
    return pos;
}

class Collector : public CsvReader::Delegate {
public:
    void didBeginLine(std::size_t lineNumber) override { m_lines.push_back({lineNumber, {}}); }
    void didReadField(std::string_view field, std::size_t) override {
        // back() relies on didBeginLine() having come first for this line. The field is a view
        // into the caller's text, so it is copied here.
        m_lines.back().fields.emplace_back(field);
    }
    std::vector<CsvReader::Line> take() { return std::move(m_lines); }

private:
    std::vector<CsvReader::Line> m_lines;
};

}  // namespace

void CsvReader::read(std::string_view text, Delegate& delegate, char separator) {
    if (text.starts_with(kUtf8Bom)) {
        text.remove_prefix(kUtf8Bom.size());
    }
    const std::size_t n = text.size();
    std::size_t pos = 0;
    std::size_t lineNumber = 0;
    while (pos < n) {
        if (isLineEnd(text[pos])) {
            pos = skipLineEnd(text, pos);
            continue;
        }
        ++lineNumber;
        delegate.didBeginLine(lineNumber);
        // Each turn reads one field, and a separator asks for another turn even at the end of the
        // text: "a," gives "a" and then an empty field at index 1.
        for (std::size_t index = 0;; ++index) {
            const std::size_t start = pos;
            if (pos < n && text[pos] == '"') {
                ++pos;
                while (pos < n) {
                    if (text[pos] != '"') {
                        // The doubled quote has to be told from the closing one by looking a byte
                        // ahead. In "a""b",c the pair at bytes 2 and 3 is stepped over, byte 5
                        // closes the field, and the view covers bytes 0 to 5.
                        ++pos;
                    } else if (pos + 1 < n && text[pos + 1] == '"') {
                        pos += 2;
                    } else {
                        ++pos;
                        break;
                    }
                }
            }
            while (pos < n && text[pos] != separator && !isLineEnd(text[pos])) {
                ++pos;
            }
            delegate.didReadField(text.substr(start, pos - start), index);
            if (pos < n && text[pos] == separator) {
                ++pos;
                continue;
            }
            break;
        }
        delegate.didEndLine(lineNumber);
        // The scan stopped at a line end or at the end of the text, where this moves nothing.
        pos = skipLineEnd(text, pos);
    }
}

std::vector<CsvReader::Line> CsvReader::readLines(std::string_view text, char separator) {
    Collector collector;
    read(text, collector, separator);
    return collector.take();
}

std::optional<std::string> CsvReader::readFileText(const std::filesystem::path& path, Error* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, "CsvReader", errno, "cannot open " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        setError(error, "CsvReader", errno, "cannot read " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<CsvReader::Line>> CsvReader::readFile(const std::filesystem::path& path,
                                                                Error* error, char separator) {
    auto text = readFileText(path, error);
    if (!text) {
        return std::nullopt;
    }
    // The lines hold their own strings, so they outlive the local text.
    return readLines(*text, separator);
}

}  // namespace kq
