#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq {

// One element of a trade document, held apart from the XML library so that messages build and read
// documents without it. Attributes keep their order; `text` is all the character data inside the element,
// its descendants' included, unescaped and untrimmed.
class TradeXmlElement {
public:
    TradeXmlElement() = default;
    explicit TradeXmlElement(std::string name, std::string text = {});

    const std::string& name() const { return m_name; }
    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    const std::vector<std::pair<std::string, std::string>>& attributes() const { return m_attributes; }
    const std::vector<TradeXmlElement>& children() const { return m_children; }

    // Adding an attribute whose name the element already has is ignored.
    void addAttribute(std::string name, std::string value);
    void addChild(TradeXmlElement child);
    void reserveChildren(size_t count) { m_children.reserve(count); }
    void reserveAttributes(size_t count) { m_attributes.reserve(count); }

    // The first direct child of that name, or null.
    const TradeXmlElement* firstChild(std::string_view name) const;
    // The text of the first direct child of that name; nothing when there is none.
    std::optional<std::string> childText(std::string_view name) const;
    std::optional<std::string> attribute(std::string_view name) const;

private:
    std::string m_name;
    std::string m_text;
    std::vector<std::pair<std::string, std::string>> m_attributes;
    std::vector<TradeXmlElement> m_children;
};

}  // namespace kq
