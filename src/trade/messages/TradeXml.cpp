/*
 * Converts between TradeXmlElement trees and UTF-8 XML text by way of a short-lived libxml2
 * document. Writing strips characters XML cannot carry, builds the library's nodes recursively and
 * dumps them. Reading checks size and nesting first, parses, refuses a DOCTYPE and copies
 * everything into elements, so no library pointer outlives the call. One UTF-8 decoder serves both
 * the stripping and the validity check that decides how a reply's bytes are read.
 */
#include "trade/messages/TradeXml.h"

#include "platform/Bytes.h"
#include "platform/NestingLimit.h"
#include "platform/TextCodec.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <memory>
#include <mutex>

namespace kq {
namespace {

// No XML_PARSE_NOENT (entities stay unsubstituted), no XML_PARSE_DTDLOAD or DTDATTR: nothing outside the
// document is read and nothing it declares is expanded.
// COMPACT keeps short texts inside their nodes: the tree is read once and dropped.
constexpr int kReadOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC | XML_PARSE_COMPACT;

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

// Strings allocated by libxml2 must go back through its own xmlFree, not delete.
struct XmlCharFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlCharPtr = std::unique_ptr<xmlChar, XmlCharFree>;

// Both serialize() and parse() call this before touching the library; call_once makes concurrent
// first calls wait for the one initialisation.
void initialize() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// The pointer borrows the string's buffer. A temporary passed here lives until the end of the full
// expression, long enough for the library call to copy it.
const xmlChar* xml(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

std::string text(const xmlChar* chars) {
    return chars ? std::string(reinterpret_cast<const char*>(chars)) : std::string();
}

// Decodes the UTF-8 sequence at `at`; 0 length when it is malformed (overlong, surrogate, beyond U+10FFFF).
struct CodePoint {
    uint32_t value = 0;
    size_t length = 0;
};

// `at` must be inside `bytes`. For E4 B8 AD the lead gives 4 and length 3, then 4 << 6 | 0x38 =
// 0x138, and 0x138 << 6 | 0x2D = 0x4E2D.
CodePoint decodeAt(std::string_view bytes, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) {
        return {lead, 1};
    }
    size_t length = 0;
    uint32_t value = 0;
    uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return {};
    }
    // A sequence cut off by the end of the input is refused before its missing bytes are read.
    if (at + length > bytes.size()) {
        return {};
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return {};
        }
        value = value << 6 | (byte(at + i) & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence
    // must reach.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {};
    }
    return {value, length};
}

// Needs no upper bound, as decodeAt() has already refused values above 0x10FFFF.
bool isXmlCharacter(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           c >= 0x10000;
}

xmlNode* buildNode(xmlDoc* doc, const TradeXmlElement& element) {
    const std::string name = TradeXml::removeIllegalCharacters(element.name());
    // Content is left null here because xmlNewDocNode would interpret entity references in it;
    // xmlNodeAddContentLen below takes raw text, so a literal "&" survives.
    xmlNode* node = xmlNewDocNode(doc, nullptr, xml(name), nullptr);
    for (const auto& [key, value] : element.attributes()) {
        // xmlNewProp keeps the value as plain text; the writer escapes it.
        xmlNewProp(node, xml(TradeXml::removeIllegalCharacters(key)),
                   xml(TradeXml::removeIllegalCharacters(value)));
    }
    if (!element.text().empty()) {
        const std::string content = TradeXml::removeIllegalCharacters(element.text());
        xmlNodeAddContentLen(node, xml(content), static_cast<int>(content.size()));
    }
    for (const auto& child : element.children()) {
        // Linking hands the child to its parent, so freeing the document releases the whole tree.
        xmlAddChild(node, buildNode(doc, child));
    }
    return node;
}

// All the character data inside `node`, as the reply readers take an element's text.
void appendText(const xmlNode* node, std::string& out) {
    // Recursing in place keeps document order: <a>1<b>2</b>3</a> gives "123" for a. Comments and
    // unexpanded entity references add nothing.
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            if (child->content) {
                out += reinterpret_cast<const char*>(child->content);
            }
        } else if (child->type == XML_ELEMENT_NODE) {
            appendText(child, out);
        }
    }
}

std::string attributeValue(const xmlAttr* attribute) {
    // Nearly every value is one text node: read it in place rather than have the library copy it.
    const xmlNode* value = attribute->children;
    if (!value) {
        return {};
    }
    if (!value->next && value->type == XML_TEXT_NODE) {
        return text(value->content);
    }
    // A value made of several nodes, or of one that is not text, is joined by the library into a
    // new string that has to be freed.
    const XmlCharPtr joined(xmlNodeListGetString(attribute->doc, value, 1));
    return text(joined.get());
}

// Copies the node and its descendants by recursion, whose depth parse() has bounded beforehand.
// Attributes and child elements are counted first so that their vectors are allocated once.
TradeXmlElement readNode(const xmlNode* node) {
    TradeXmlElement element(text(node->name));
    std::string content;
    appendText(node, content);
    element.setText(std::move(content));
    size_t attributes = 0;
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        ++attributes;
    }
    element.reserveAttributes(attributes);
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        element.addAttribute(text(attribute->name), attributeValue(attribute));
    }
    size_t count = 0;
    for (const xmlNode* child = node->children; child; child = child->next) {
        count += child->type == XML_ELEMENT_NODE ? 1 : 0;
    }
    element.reserveChildren(count);
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            element.addChild(readNode(child));
        }
    }
    return element;
}

}  // namespace

std::string TradeXml::serialize(const TradeXmlElement& root) {
    initialize();
    const XmlDocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlDocSetRootElement(doc.get(), buildNode(doc.get(), root));
    xmlChar* buffer = nullptr;
    int size = 0;
    // The final 0 turns indentation off, which would otherwise add white space to the text. On
    // failure the buffer stays null and the result is "".
    xmlDocDumpFormatMemoryEnc(doc.get(), &buffer, &size, "UTF-8", 0);
    const XmlCharPtr owned(buffer);
    return buffer ? std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(size)) : std::string();
}

std::optional<TradeXmlElement> TradeXml::parse(std::string_view text) {
    initialize();
    // The size limit keeps the cast to int below exact. Nesting is checked on the raw text, before
    // the parser or the recursive readers see it.
    if (text.empty() || text.size() > static_cast<size_t>(INT32_MAX) || !NestingLimit::xmlWithin(text, kMaxDepth)) {
        return std::nullopt;
    }
    const XmlDocPtr doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kReadOptions));
    // A DOCTYPE leaves an internal subset on the document, which is how it is noticed here.
    if (!doc || doc->intSubset || doc->extSubset) {
        return std::nullopt;
    }
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) {
        return std::nullopt;
    }
    return readNode(root);
}

std::string TradeXml::removeIllegalCharacters(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const CodePoint point = decodeAt(text, at);
        // Only one byte is skipped, so decoding resumes at the next possible start: 'a', E4, 'b'
        // gives "ab".
        if (point.length == 0) {
            ++at;
            continue;
        }
        if (isXmlCharacter(point.value)) {
            clean.append(text.substr(at, point.length));
        }
        at += point.length;
    }
    return clean;
}

// Works bytewise, since bytes of multi-byte UTF-8 sequences never equal these ASCII characters. A
// carriage return is always escaped because parsers normalise line ends; line feed and tab only in
// attributes, where they would be read back as spaces.
std::string TradeXml::escaped(std::string_view text, bool attribute) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        default: out += c;
        }
    }
    return out;
}

// Empty input is valid. Control characters pass too, as only the encoding is judged.
bool TradeXml::isValidUtf8(std::string_view bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
        const CodePoint point = decodeAt(bytes, at);
        if (point.length == 0) {
            return false;
        }
        at += point.length;
    }
    return true;
}

std::optional<std::string> TradeXml::decodeReply(std::string_view bytes) {
    // UTF-8 is tried first and wins whenever it fits. The bytes D6 D0 fail, as D0 is no
    // continuation byte, and go to the GB 18030 decoder.
    if (isValidUtf8(bytes)) {
        return std::string(bytes);
    }
    return TextCodec::decode(asBytes(bytes), TextEncoding::GB18030);
}

}  // namespace kq
