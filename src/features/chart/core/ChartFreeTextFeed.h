#pragma once

#include "marketdata/port/KQSubscription.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

class QuotesPort;

// The free text a security's report carries (the exchange's teletext line under a chart). The service
// stores a pushed message as the report's free text before the push is heard, so each push reads it anew.
class ChartFreeTextFeed {
public:
    using TextHandler = std::function<void(const std::string& text)>;

    // The report's free text of `code` now; empty without one.
    static std::string textOf(const QuotesPort& port, const std::string& code);

    // `onText` hears the free text of `code` after each of its pushes, until stop() or the next follow().
    // The port outlives the feed.
    void follow(const std::shared_ptr<QuotesPort>& port, const std::string& code, TextHandler onText);
    void stop() { m_pushes.reset(); }
    bool isFollowing() const { return static_cast<bool>(m_pushes); }

private:
    KQSubscription m_pushes;
};

}  // namespace kq
