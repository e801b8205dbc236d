#pragma once

#include "marketdata/port/QuoteChannel.h"
#include "marketdata/quotes/QuoteRowFeed.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class JZVFavorContractModel;
class QuotesPort;

// The watchlist's live rows: the level-0 channel of each row in view, and while the screen shows the pushed
// price and change laid over the row of their code. Of the single fields only the price and the close count;
// the close measures the change and the row keeps its own. The screen says which codes are in view and when
// it shows. Main thread.
class JZVFavorContractFeed {
public:
    using Codes = std::vector<std::string>;
    using RowOf = std::function<std::shared_ptr<JZVFavorContractModel>(const std::string& code)>;

    static constexpr int16_t kChannelType = QuoteChannel::kLevel0;

    // `rowOf` finds the row of a code (null for none); `landed` hears the code of a row a push changed. The
    // port outlives the feed (the screen holds both).
    JZVFavorContractFeed(QuotesPort& port, RowOf rowOf, std::function<void(const std::string& code)> landed);

    void setShown(bool shown) { m_feed.setListening(shown); }
    // Moves the channels to the codes in view; a view without codes closes them all.
    void followVisibleCodes(Codes codes);
    void closeChannels() { m_feed.closeAllChannels(); }
    const Codes& channelCodes() const { return m_feed.channelCodes(); }

private:
    QuoteRowFeed m_feed;
};

}  // namespace kq
