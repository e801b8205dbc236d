/*
 * Connects a brief loader to the view that shows its rows. A code change starts the spinner and
 * the load; the loader's callbacks then stop the spinner, show the rows and pass the reply to the
 * owner's handler.
 */
#include "features/ipo/ui/KQIPO_HK_MarketContentViewController.h"

#include "features/ipo/ui/KQIPO_A_MarketContentViewController.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

namespace kq {

KQIPO_HK_MarketContentViewController::KQIPO_HK_MarketContentViewController(const ReferencePort& reference,
                                                                           BlockStocksTableMaker blockStocks)
    : m_allView(std::make_unique<KQIPO_A_MarketContentViewController>(reference, std::move(blockStocks))) {
    m_loader.setEnded([this] { m_allView->stopLoading(); });
    m_loader.setShown(
        [this](const HkBriefLoader::Rows& rows, const std::shared_ptr<ResponseNewStockBrief>& reply) {
            m_allView->showData(rows);
            // Looked up when a reply arrives, so a handler set after construction still counts. It
            // runs after the rows have been handed to the view.
            if (m_onResponse) m_onResponse(reply);
        });
}

// Defined here, where the content view's type is complete, as the unique_ptr needs it for
// deletion.
KQIPO_HK_MarketContentViewController::~KQIPO_HK_MarketContentViewController() = default;

void KQIPO_HK_MarketContentViewController::viewDidLoad() {
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("g-background1"));
    ViewHelpers::addFullSubview(view(), m_allView->view());
}

void KQIPO_HK_MarketContentViewController::setOpenDocument(std::function<void(const std::string&)> open) {
    m_allView->setOpenDocument(std::move(open));
}

void KQIPO_HK_MarketContentViewController::onItemChangeWithStockCode(const std::string& code) {
    if (code.empty()) return;
    // Started before the load, so an end reported during the call would still find the spinner
    // running and stop it.
    m_allView->startLoading();
    m_loader.load(code);
}

void KQIPO_HK_MarketContentViewController::removeDataSource() {
    // Whatever is still on its way belongs to the code being left.
    m_loader.clear();
    m_allView->stopLoading();
    m_allView->removeDataSource();
}

}  // namespace kq
