#pragma once

#include <optional>
#include <string>
#include <utility>

// Accessors of the trade records' and messages' many plain fields, so that each field is one line. A text
// field is unset (nothing) or holds text, the attribute's text exactly as received; its setter stores a copy.
#define KQ_TRADE_TEXT(getter, setter)                                                                  \
public:                                                                                                \
    const std::optional<std::string>& getter() const { return m_##getter; }                            \
    void setter(std::optional<std::string> value) { m_##getter = std::move(value); }                    \
                                                                                                       \
private:                                                                                               \
    std::optional<std::string> m_##getter;

#define KQ_TRADE_VALUE(type, getter, setter, initial)                                                  \
public:                                                                                                \
    type getter() const { return m_##getter; }                                                         \
    void setter(type value) { m_##getter = value; }                                                    \
                                                                                                       \
private:                                                                                               \
    type m_##getter = initial;
