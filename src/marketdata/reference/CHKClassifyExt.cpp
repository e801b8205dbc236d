/*
 * Sorts the lines of a classification text into two sets and answers membership questions from
 * them. Ordinary lines become keys of code and class, while stock-futures lines leave only their
 * second field. Both load methods empty the sets first, so a failed or repeated load keeps nothing
 * of the last one.
 */
#include "marketdata/reference/CHKClassifyExt.h"

#include "foundation/INIParser.h"
#include "marketdata/reference/ReferenceFile.h"

namespace kq {

namespace {

constexpr std::string_view kFullWidthComma = "\xEF\xBC\x8C";  // U+FF0C
constexpr std::string_view kStockFutureClass = "SF";

}  // namespace

bool CHKClassifyExt::loadWithPath(const std::filesystem::path& path) {
    m_classify.clear();
    m_stockFuture.clear();
    const auto text = ReferenceFile::readText(path, TextEncoding::UTF8);
    if (!text) {
        return false;
    }
    loadText(*text);
    return true;
}

void CHKClassifyExt::loadText(std::string_view text) {
    m_classify.clear();
    m_stockFuture.clear();
    for (const auto& line : ReferenceFile::splitLines(text)) {
        auto fields = ReferenceFile::split(line, ",");
        if (fields.size() < 2) {
            // A line that the plain comma does not split is tried with the full-width one; with
            // neither it is skipped.
            fields = ReferenceFile::split(line, kFullWidthComma);
        }
        if (fields.size() < 2) {
            continue;
        }
        const std::string kind = INIParser::upperCased(fields[0]);
        const std::string& code = fields[1];
        if (kind == kStockFutureClass) {
            m_stockFuture.insert(code);
        } else {
            // The line etf,02800 gives the key E02800.ETF, so isClass needs its class in capitals.
            m_classify.insert("E" + code + "." + kind);
        }
    }
}

bool CHKClassifyExt::isCYB(std::string_view code) const {
    // A file with stock-futures lines alone leaves m_classify empty, and then the answer is false
    // even for E08 codes.
    if (m_classify.empty() || code.size() < 3) {
        return false;
    }
    return code.substr(0, 3) == "E08";
}

bool CHKClassifyExt::isClass(std::string_view code, std::string_view kind) const {
    std::string key(code);
    key.append(".").append(kind);
    return m_classify.contains(key);
}

bool CHKClassifyExt::isStockFuture(std::string_view code) const {
    if (code.size() < 4) {
        return false;
    }
    return m_stockFuture.contains(std::string(code.substr(0, 3)));
}

}  // namespace kq
