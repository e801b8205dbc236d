/*
 * Requests a stock's brief and passes on a reply only when it still matches. The shared state
 * holds the wanted code, the loading flag and the callbacks; a request keeps just a weak pointer
 * to it, so a reply that outlives the loader finds nothing to call. load() sets the code and the
 * flag, and the first matching reply clears the flag before the callbacks run.
 */
#include "features/ipo/core/HkBriefLoader.h"

#include "features/ipo/core/HkBriefRows.h"
#include "features/ipo/core/NewStockBriefIZViewModel.h"

namespace kq {

struct HkBriefLoader::State {
    std::string code;
    bool loading = false;
    size_t inFlight = 0;
    Shown shown;
    Ended ended;
};

HkBriefLoader::HkBriefLoader() : m_state(std::make_shared<State>()) {}

HkBriefLoader::~HkBriefLoader() = default;

void HkBriefLoader::setShown(Shown shown) {
    m_state->shown = std::move(shown);
}

void HkBriefLoader::setEnded(Ended ended) {
    m_state->ended = std::move(ended);
}

bool HkBriefLoader::load(const std::string& code) {
    if (code.empty()) return false;
    m_state->code = code;
    m_state->loading = true;
    ++m_state->inFlight;
    std::weak_ptr<State> weak = m_state;
    // The reply is the current one only while the loader lives and still shows the code it was asked for.
    const auto current =
        [weak](const std::shared_ptr<ResponseNewStockBrief>& reply) -> std::shared_ptr<State> {
        auto state = weak.lock();
        if (!state) return nullptr;
        // Counted down before the checks, so that dropped replies leave the count too.
        --state->inFlight;
        // Loading the same code twice sends two requests: the first reply clears the flag and the
        // second is dropped here.
        if (!state->loading || state->code != reply->askedCode()) return nullptr;
        state->loading = false;
        return state;
    };
    NewStockBriefIZViewModel::acquireNewStockBrief(
        code,
        [current](std::shared_ptr<ResponseNewStockBrief> reply) {
            const auto state = current(reply);
            if (!state) return;
            const Rows rows = reply->data() ? HkBriefRows::rows(*reply->data()) : Rows();
            // Copies: a callback may replace the callbacks or drop the loader.
            const auto shown = state->shown;
            const auto ended = state->ended;
            // A successful reply reports its end first and its rows second, even when it has no
            // data and the rows are empty.
            if (ended) ended();
            if (shown) shown(rows, reply);
        },
        [current](std::shared_ptr<ResponseNewStockBrief> reply) {
            const auto state = current(reply);
            if (!state) return;
            const auto ended = state->ended;
            if (ended) ended();
        });
    return true;
}

void HkBriefLoader::clear() {
    m_state->code.clear();
    m_state->loading = false;
}

const std::string& HkBriefLoader::code() const {
    return m_state->code;
}

bool HkBriefLoader::isLoading() const {
    return m_state->loading;
}

size_t HkBriefLoader::inFlight() const {
    return m_state->inFlight;
}

}  // namespace kq
