#pragma once

#include "features/warrant/core/VQWarrantSearchModel.h"
#include "features/warrant/core/WarrantSearchConditions.h"
#include "marketdata/port/KQSubscription.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class QuotesPort;

// The search of the warrant search dialog: the chosen underlying and the conditions go out as one 18007
// through the market-data port; the answer (18008) for that same underlying goes to the callback once
// and ends the search. An answer for another underlying is not this search's. Main thread.
class WarrantSearchQuery : public std::enable_shared_from_this<WarrantSearchQuery> {
public:
    // Underlying code, its name, the codes of the warrants found.
    using CallBack = std::function<void(const std::string& stockCode, const std::string& stockName,
                                        const std::vector<std::string>& itemCodes)>;

    // Over the market-data port (required).
    explicit WarrantSearchQuery(std::shared_ptr<QuotesPort> port);

    WarrantSearchConditions& conditions() { return m_conditions; }
    const WarrantSearchConditions& conditions() const { return m_conditions; }
    const std::optional<VQWarrantSearchModel>& model() const { return m_model; }
    void setModel(std::optional<VQWarrantSearchModel> model) { m_model = std::move(model); }
    void setCallBack(CallBack callBack) { m_callBack = std::move(callBack); }

    // Sends the search; false, sending nothing, without an underlying code.
    bool requestFromServer();
    bool isSearching() const { return static_cast<bool>(m_replies); }
    // Stops hearing the answer (the dialog went away).
    void cancel() { m_replies.reset(); }

private:
    void onAnswer(const std::string& stockCode, char warrantType, const std::vector<std::string>& itemCodes);

    std::shared_ptr<QuotesPort> m_port;
    WarrantSearchConditions m_conditions;
    std::optional<VQWarrantSearchModel> m_model;
    CallBack m_callBack;
    KQSubscription m_replies;
};

}  // namespace kq
