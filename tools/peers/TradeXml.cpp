#include "peers/TradeXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace kq::peers {
namespace {

struct DocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

std::string text(const xmlChar* value) {
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}

TradeXmlElement convert(xmlNode* node) {
    TradeXmlElement element{text(node->name)};
    for (xmlAttr* attr = node->properties; attr; attr = attr->next) {
        xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
        element.attributes.emplace_back(text(attr->name), text(value));
        xmlFree(value);
    }
    for (xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            element.children.push_back(convert(child));
        } else if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            element.text += text(child->content);
        }
    }
    return element;
}

void write(const TradeXmlElement& element, std::string& out) {
    out += '<';
    out += element.name;
    for (const auto& [name, value] : element.attributes) {
        out += ' ';
        out += name;
        out += "=\"";
        out += TradeXml::escape(value, true);
        out += '"';
    }
    if (element.children.empty() && element.text.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    out += TradeXml::escape(element.text, false);
    for (const auto& child : element.children) write(child, out);
    out += "</";
    out += element.name;
    out += '>';
}

}  // namespace

std::optional<std::string> TradeXmlElement::attribute(std::string_view attributeName) const {
    for (const auto& [name, value] : attributes) {
        if (name == attributeName) return value;
    }
    return std::nullopt;
}

TradeXmlElement& TradeXmlElement::set(std::string attributeName, std::string value) {
    for (auto& [name, old] : attributes) {
        if (name == attributeName) {
            old = std::move(value);
            return *this;
        }
    }
    attributes.emplace_back(std::move(attributeName), std::move(value));
    return *this;
}

const TradeXmlElement* TradeXmlElement::child(std::string_view childName) const {
    for (const auto& element : children) {
        if (element.name == childName) return &element;
    }
    return nullptr;
}

TradeXmlElement* TradeXmlElement::child(std::string_view childName) {
    for (auto& element : children) {
        if (element.name == childName) return &element;
    }
    return nullptr;
}

std::string TradeXmlElement::childText(std::string_view childName) const {
    const auto* found = child(childName);
    return found ? found->text : std::string();
}

TradeXmlElement& TradeXmlElement::add(std::string childName, std::string childText) {
    children.push_back(TradeXmlElement{std::move(childName), {}, std::move(childText)});
    return *this;
}

TradeXmlElement& TradeXmlElement::add(TradeXmlElement element) {
    children.push_back(std::move(element));
    return *this;
}

std::optional<TradeXmlElement> TradeXml::parse(std::string_view document) {
    if (document.empty() || document.size() > (1u << 24)) return std::nullopt;
    // No network, no entity substitution, no DTD loading, and quiet: the text comes from the wire.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, DocDeleter> doc(xmlReadMemory(document.data(), static_cast<int>(document.size()),
                                                          nullptr, nullptr, options));
    if (!doc || doc->intSubset || doc->extSubset) return std::nullopt;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) return std::nullopt;
    return convert(root);
}

std::string TradeXml::serialize(const TradeXmlElement& root, std::string_view encoding) {
    std::string out = "<?xml version=\"1.0\" encoding=\"";
    out += encoding;
    out += "\"?>\n";
    write(root, out);
    out += '\n';
    return out;
}

std::string TradeXml::escape(std::string_view text, bool attribute) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace kq::peers
