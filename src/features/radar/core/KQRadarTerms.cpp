/*
 * Reads the radar's alert terms from a small XML file into a fixed table of records. readFile
 * loads the bytes and hands them to parse, which checks size and nesting before libxml2 sees the
 * text, then turns each "term" element under the "terms" root into one record through termOf. A
 * file that cannot be read or has the wrong shape gives nothing at all, whereas a missing or
 * unreadable number inside a term just becomes 0.
 */
#include "features/radar/core/KQRadarTerms.h"

#include "platform/NestingLimit.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace kq {

namespace {

// No XML_PARSE_NOENT, DTDLOAD or DTDATTR: nothing outside the document is read, nothing it declares is
// expanded.
constexpr int kRadarXmlOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;

struct RadarXmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
// xmlNodeGetContent returns a newly allocated string that its caller must give back through
// xmlFree, not delete.
struct RadarXmlCharFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};

// The type test matters because child lists also hold text nodes, such as the line breaks between
// elements. Names are compared exactly, case included.
bool isNamed(const xmlNode* node, std::string_view name) {
    return node->type == XML_ELEMENT_NODE && node->name &&
           std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

// The text of the first child element named `name`; empty when there is none.
std::string radarChildText(const xmlNode* term, std::string_view name) {
    // When a name occurs twice, the first element counts, even if it is empty.
    for (const xmlNode* child = term->children; child; child = child->next) {
        if (isNamed(child, name)) {
            const std::unique_ptr<xmlChar, RadarXmlCharFree> content(xmlNodeGetContent(child));
            return content ? std::string(reinterpret_cast<const char*>(content.get())) : std::string();
        }
    }
    return {};
}

// Lists its characters itself, so the process's locale has no say. Trailing space needs no care:
// both number readers stop at the first character that does not fit.
std::string_view skipLeadingSpace(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r' ||
                                text[at] == '\f' || text[at] == '\v')) {
        ++at;
    }
    return text.substr(at);
}

// wIndex chooses which set of terms is filled and must be read first. An index other than 1, 2, 4
// or 8 keeps its number but leaves uTERMS as default-made.
KQRadarTerm termOf(const xmlNode* node) {
    using R = KQRadarTermsReader;
    const auto integer = [node](std::string_view name) { return R::lenientInt(radarChildText(node, name)); };
    const auto real = [node](std::string_view name) {
        return static_cast<float>(R::lenientReal(radarChildText(node, name)));
    };
    KQRadarTerm term;
    // Keeps the low 16 bits, so 65537 becomes 1 and -1 becomes 65535.
    term.wIndex = static_cast<uint16_t>(static_cast<uint32_t>(integer("wIndex")) & 0xFFFFu);
    switch (term.wIndex) {
    case 1:
        term.uTERMS = KQRadarTerm::DSCJ{integer("Stock"), integer("Future"), real("StockTurnover")};
        break;
    case 2:
        term.uTERMS = KQRadarTerm::MJCJ{integer("Stock"), integer("Future")};
        break;
    case 4:
        // The values go in by position, not by name, so their order here must follow the struct's.
        // Period wraps to 16 bits: 40000 becomes -25536.
        term.uTERMS =
            KQRadarTerm::JSZD{static_cast<int16_t>(static_cast<uint32_t>(integer("Period")) & 0xFFFFu),
                              real("Percent"), integer("Stock"), real("StockTurnover"), integer("Future")};
        break;
    case 8:
        term.uTERMS =
            KQRadarTerm::LXMMP{integer("Lxcs"), integer("Stock"), integer("Future"), real("StockTurnover")};
        break;
    default:
        break;
    }
    return term;
}

}  // namespace

// Reads a leading number and ignores what follows: " 12abc" gives 12, "-7" gives -7, and "abc" or
// a lone sign gives 0. Values beyond 32 bits are held at the nearest limit.
int32_t KQRadarTermsReader::lenientInt(std::string_view text) {
    text = skipLeadingSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return 0;
    }
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        // Stopping here keeps a long row of digits from overflowing the 64-bit value. The limit is
        // one above the largest int32_t because "-2147483648" needs that magnitude; "99999999999"
        // stops after ten digits and ends as 2147483647.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) {
            break;
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

double KQRadarTermsReader::lenientReal(std::string_view text) {
    text = skipLeadingSpace(text);
    // from_chars takes no leading '+' and reads the same whatever the process's locale says.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        value = std::numeric_limits<double>::infinity();
    } else if (error != std::errc() || std::isnan(value)) {
        // from_chars also accepts "nan", which would compare false with every threshold; it reads
        // as 0, like text that holds no number.
        return 0;
    }
    (void)end;
    return negative ? -value : value;
}

std::optional<KQRadarTermTable> KQRadarTermsReader::parse(std::string_view text) {
    if (text.empty() || text.size() > kMaxFileSize || !NestingLimit::xmlWithin(text, kMaxDepth)) {
        return std::nullopt;
    }
    static std::once_flag once;
    // The parser's global set-up runs once, even when two threads parse at the same time.
    std::call_once(once, [] { xmlInitParser(); });
    const std::unique_ptr<xmlDoc, RadarXmlDocFree> doc(
        xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, kRadarXmlOptions));
    // A text that is not well formed gives no document. One with a DOCTYPE is refused as well, so
    // no entity declarations get as far as the terms.
    if (!doc || doc->intSubset || doc->extSubset) {
        return std::nullopt;
    }
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root || !isNamed(root, "terms")) {
        return std::nullopt;
    }
    KQRadarTermTable table{};
    size_t next = 0;
    // Records follow the order of the file, not their wIndex; the first one is what
    // readRadarAlertConfig tests to see whether the table is loaded. Terms beyond the table's size
    // are ignored, and with fewer terms the remaining records stay default-made.
    for (const xmlNode* child = root->children; child && next < table.size(); child = child->next) {
        if (isNamed(child, "term")) {
            table[next++] = termOf(child);
        }
    }
    return table;
}

std::optional<KQRadarTermTable> KQRadarTermsReader::readFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    if (ec || size > kMaxFileSize) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank after its size was taken comes up short here and is refused rather than
    // parsed with trailing zero bytes.
    if (in.gcount() != static_cast<std::streamsize>(text.size())) {
        return std::nullopt;
    }
    return parse(text);
}

}  // namespace kq
