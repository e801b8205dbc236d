/*
 * Answers look-ups of security and broker names by passing each to the reference port's tables,
 * and hands the answerer out behind its interface.
 */
#include "app/AppReferenceNames.h"

#include "marketdata/messages/history/KQReferenceNames.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {
namespace {

class ReferenceDataNames final : public KQReferenceNames {
public:
    explicit ReferenceDataNames(std::shared_ptr<const ReferencePort> reference)
        : m_reference(std::move(reference)) {}

    std::optional<std::string> stockNameOfCode(std::string_view code) const override {
        if (code.empty()) return std::nullopt;
        const auto stock = m_reference->securities().searchStockByCode(code);
        // An unknown code and a security with a blank name give the same answer, nullopt, so a
        // returned name is never empty.
        if (!stock || stock->stockName.empty()) return std::nullopt;
        return stock->stockName;
    }
    std::optional<std::string> brokerEnNameOfCnName(std::string_view cnName) const override {
        return m_reference->brokerNames().brokerEnNameOfCnName(cnName);
    }

private:
    // Asked at each reply: the tables are the current run's, not those of the run that made the screens.
    const std::shared_ptr<const ReferencePort> m_reference;
};

}  // namespace

std::shared_ptr<const KQReferenceNames> makeReferenceNames(std::shared_ptr<const ReferencePort> reference) {
    // A null port gives no answerer at all; the methods above rely on this and dereference
    // `m_reference` unchecked.
    if (!reference) return nullptr;
    return std::make_shared<ReferenceDataNames>(std::move(reference));
}

}  // namespace kq
