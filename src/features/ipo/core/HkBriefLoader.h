#pragma once

#include "features/ipo/core/ANewStockInstitutioninfoModel.h"
#include "features/ipo/core/ResponseNewStockBrief.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

// Loads the Hong Kong brief of the code shown and turns it into detail rows. Only the reply for the code
// shown now counts: a reply for a code the owner has moved away from is dropped when it arrives, so a slow
// brief never lands under another stock's title. Main thread only; the callbacks never run after the
// loader is gone.
class HkBriefLoader {
public:
    using Rows = std::vector<ANewStockInstitutioninfoModel>;
    using Shown = std::function<void(const Rows& rows, const std::shared_ptr<ResponseNewStockBrief>& reply)>;
    using Ended = std::function<void()>;

    HkBriefLoader();
    ~HkBriefLoader();
    HkBriefLoader(const HkBriefLoader&) = delete;
    HkBriefLoader& operator=(const HkBriefLoader&) = delete;

    // `shown` gets the rows of a successful brief for the current code; `ended` runs when the current
    // code's exchange is over, whatever its outcome.
    void setShown(Shown shown);
    void setEnded(Ended ended);

    // Asks for the brief of `code`, which becomes the current code. An empty code asks nothing and returns
    // false.
    bool load(const std::string& code);
    // No code is current any more; replies on their way are dropped.
    void clear();

    const std::string& code() const;
    bool isLoading() const;
    // Exchanges asked for and not yet answered, dropped ones included.
    size_t inFlight() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace kq
