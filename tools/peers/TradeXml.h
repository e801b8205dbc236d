#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq::peers {

// One element of a trade document, as the trade server reads and writes them: a root with child
// elements holding text, an "extra" or "row" element holding attributes.
struct TradeXmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes{};
    std::string text{};
    std::vector<TradeXmlElement> children{};

    // The value of an attribute; nothing when it is missing.
    std::optional<std::string> attribute(std::string_view attributeName) const;
    // Sets an attribute, replacing one of the same name.
    TradeXmlElement& set(std::string attributeName, std::string value);
    // The first direct child of that name, or null.
    const TradeXmlElement* child(std::string_view childName) const;
    TradeXmlElement* child(std::string_view childName);
    // The text of the first direct child of that name; empty when it is missing.
    std::string childText(std::string_view childName) const;
    // Appends a child with text content and returns this element, for chains.
    TradeXmlElement& add(std::string childName, std::string childText);
    TradeXmlElement& add(TradeXmlElement element);
};

class TradeXml {
public:
    // A document in UTF-8 (or the encoding its declaration names). Nothing for text that is not
    // well-formed XML and for a document with a DOCTYPE: a trade peer never needs one, and entities would
    // let a hostile peer reach files or swell the document.
    static std::optional<TradeXmlElement> parse(std::string_view document);
    // The declaration (version "1.0", encoding `encoding`) and the root, without indentation; reserved
    // characters escaped.
    static std::string serialize(const TradeXmlElement& root, std::string_view encoding = "UTF-8");
    static std::string escape(std::string_view text, bool attribute);
};

}  // namespace kq::peers
