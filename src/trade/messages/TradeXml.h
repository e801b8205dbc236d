#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "trade/messages/TradeXmlElement.h"

namespace kq {

// Writing and reading the trade link's documents with libxml2.
//
// Reading trusts nothing the server sends: no network, no entity substitution, no DTD loading, and a
// document that declares a DOCTYPE at all is refused, as no trade document has one. Nesting is bounded.
class TradeXml {
public:
    static constexpr size_t kMaxDepth = 64;

    // The declaration (version "1.0", encoding "UTF-8") and the root element, unindented. Characters XML
    // cannot carry (control characters other than tab, line feed and carriage return, U+FFFE, U+FFFF,
    // broken UTF-8) are left out of every name, value and text; reserved characters are escaped.
    static std::string serialize(const TradeXmlElement& root);
    // The root element of a UTF-8 document (any encoding it declares is ignored); nothing when it is not
    // well-formed, is nested too deep or has a DOCTYPE.
    static std::optional<TradeXmlElement> parse(std::string_view text);
    // `text` without the characters serialize() leaves out.
    static std::string removeIllegalCharacters(std::string_view text);
    // `text` as it stands in a document: & < > escaped, and " too in an attribute value.
    static std::string escaped(std::string_view text, bool attribute);
    // The text of a reply document: its bytes when they are UTF-8, else read as GB 18030 (some back
    // offices answer so); nothing when they are neither. Pushes are UTF-8 only and never come here.
    static std::optional<std::string> decodeReply(std::string_view bytes);
    // Whether `bytes` are well-formed UTF-8.
    static bool isValidUtf8(std::string_view bytes);
};

}  // namespace kq
