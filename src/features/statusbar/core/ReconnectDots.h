#pragma once

#include <optional>
#include <string>

namespace kq {

// The reconnect banner's text: the message followed by one, two, three and then no full stops, one step a
// tick. Without a message the text stays empty and the count stands still.
class ReconnectDots {
public:
    static constexpr int kMaxDots = 3;

    // Shows the message at once without dots; the count runs on.
    void setContentString(std::optional<std::string> message);
    const std::optional<std::string>& contentString() const { return m_message; }
    void onTimer();
    int count() const { return m_count; }
    const std::string& text() const { return m_text; }

private:
    std::optional<std::string> m_message;
    std::string m_text;
    int m_count = 0;
};

}  // namespace kq
