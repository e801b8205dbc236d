/*
 * Asks for the brief of a stock and shows the answer as rows of the inner table.
 * onItemChangeWithStockCode stores the code, starts the spinner and sends the request; success and
 * failure both end in one callback, which compares the answer's code with m_code before it touches
 * the table.
 */
#include "features/ipo/ui/KQIPO_A_Market_ContentViewController.h"

#include "features/ipo/core/NewStockBriefIZViewModel.h"
#include "ui/LocalizedText.h"

#include <QGridLayout>

namespace kq {

KQIPO_A_Market_ContentViewController::KQIPO_A_Market_ContentViewController(const ReferencePort& reference,
                                                                           BlockStocksTableMaker blockStocks)
    : m_contentView(
          std::make_unique<KQIPO_A_MarketContentViewController>(reference, std::move(blockStocks))) {}

KQIPO_A_Market_ContentViewController::~KQIPO_A_Market_ContentViewController() = default;

void KQIPO_A_Market_ContentViewController::viewDidLoad() {
    auto* grid = new QGridLayout(view());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_contentView->view(), 0, 0);
}

// Both headings are added even when the reply has no data, giving two rows. With 8 issue rows and
// 5 profile rows the result is 1 + 8 + 1 + 5 = 15.
std::vector<ANewStockInstitutioninfoModel> KQIPO_A_Market_ContentViewController::rowsOf(
    const ResponseANewStockBrief& reply) {
    std::vector<ANewStockInstitutioninfoModel> rows;
    const auto& data = reply.dataModel();
    rows.push_back(ANewStockInstitutioninfoModel::heading(localizedText("NewStock_fxzl").toStdString()));
    if (data && data->issuanceinfo)
        rows.insert(rows.end(), data->issuanceinfo->begin(), data->issuanceinfo->end());
    rows.push_back(ANewStockInstitutioninfoModel::heading(localizedText("NewStock_gsgk").toStdString()));
    if (data && data->institutioninfo)
        rows.insert(rows.end(), data->institutioninfo->begin(), data->institutioninfo->end());
    return rows;
}

void KQIPO_A_Market_ContentViewController::removeDataSource() {
    m_contentView->removeDataSource();
}

void KQIPO_A_Market_ContentViewController::onItemChangeWithStockCode(const std::string& code) {
    if (code.empty()) return;
    view();
    m_code = code;
    m_contentView->startLoading();
    // The request can outlast this controller; m_alive goes with it, and the callback then returns
    // before using this.
    std::weak_ptr<int> alive = m_alive;
    const auto settle = [this, alive](const std::shared_ptr<ResponseANewStockBrief>& reply, bool succeeded) {
        if (alive.expired()) return;
        ++m_answers;
        // Only the brief of the code shown counts; the spinner is its exchange's.
        if (reply->askedCode() != m_code) return;
        // If A is asked and then B, the answer for A does not get here, so the spinner keeps
        // turning until B is answered.
        m_contentView->stopLoading();
        // A failed request stops the spinner but leaves the rows as they are.
        if (succeeded) m_contentView->showData(rowsOf(*reply));
    };
    NewStockBriefIZViewModel::acquireANewStockBrief(
        code, [settle](std::shared_ptr<ResponseANewStockBrief> reply) { settle(reply, true); },
        [settle](std::shared_ptr<ResponseANewStockBrief> reply) { settle(reply, false); });
}

}  // namespace kq
