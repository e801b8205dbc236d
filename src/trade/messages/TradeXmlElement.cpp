/*
 * Stores an element's attributes and children by value in the order added, and looks them up by
 * linear search with exact, case-sensitive names, the first match winning.
 */
#include "trade/messages/TradeXmlElement.h"

#include <algorithm>

namespace kq {

TradeXmlElement::TradeXmlElement(std::string name, std::string text)
    : m_name(std::move(name)), m_text(std::move(text)) {}

void TradeXmlElement::addAttribute(std::string name, std::string value) {
    // The first value stays: adding "a" as "1" and then as "2" leaves "1".
    const bool present = std::any_of(m_attributes.begin(), m_attributes.end(),
                                     [&](const auto& attribute) { return attribute.first == name; });
    if (!present) {
        m_attributes.emplace_back(std::move(name), std::move(value));
    }
}

void TradeXmlElement::addChild(TradeXmlElement child) {
    // Growth may move the children, so pointers obtained from firstChild() must not be kept across
    // this call.
    m_children.push_back(std::move(child));
}

const TradeXmlElement* TradeXmlElement::firstChild(std::string_view name) const {
    for (const auto& child : m_children) {
        if (child.m_name == name) {
            return &child;
        }
    }
    return nullptr;
}

std::optional<std::string> TradeXmlElement::childText(std::string_view name) const {
    const TradeXmlElement* child = firstChild(name);
    return child ? std::optional<std::string>(child->m_text) : std::nullopt;
}

// Returns a copy, and keeps an empty value ("") distinct from a missing attribute (nothing).
std::optional<std::string> TradeXmlElement::attribute(std::string_view name) const {
    for (const auto& [key, value] : m_attributes) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace kq
