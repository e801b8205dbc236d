/*
 * Links the Hong Kong tables to the detail pane and to the page's delegate. A home reply fills the
 * tables first and then settles which stock to show: the remembered code, or else row 0 of the
 * listed table. Picks by row and picks by code both end in getNewStockCode, which stores the code,
 * updates the detail pane and then tells the delegate. The hidden flag has to be in m_hiddenRight
 * before that, because the last step passes it on.
 */
#include "features/ipo/ui/KQIPOMarketShowViewController.h"

#include "features/ipo/core/NewStockTongViewModel.h"
#include "features/ipo/ui/KQIPO_HK_MarketViewController.h"

namespace kq {

KQIPOMarketShowViewController::KQIPOMarketShowViewController(const IpoCentreHooks& hooks)
    : IpoMarketPage(NewStockTongViewModel::kMarketHongKong),
      m_panels(std::make_unique<KQIPOMarketShowView>(
          *hooks.reference, *hooks.setting, hooks.hasChannelPermission, hooks.showStock, hooks.blockStocks)),
      m_detail(std::make_unique<KQIPO_HK_MarketViewController>(*hooks.reference, *hooks.user, *hooks.setting,
                                                               hooks.blockStocks)) {
    m_panels->setDelegate(this);
    m_detail->setOpenDocument(hooks.openDocument);
    m_detail->setPlacingResultBase(hooks.placingResultBase);
}

KQIPOMarketShowViewController::~KQIPOMarketShowViewController() = default;

QWidget* KQIPOMarketShowViewController::tablesView() {
    return m_panels->view();
}

QWidget* KQIPOMarketShowViewController::detailView() {
    return m_detail->view();
}

void KQIPOMarketShowViewController::showHome(const ResponseNewStocksHome& reply) {
    m_panels->showData(reply);
    requestCodeConten(reply);
}

void KQIPOMarketShowViewController::requestCodeConten(const ResponseNewStocksHome& reply) {
    if (!reply.data() || ResponseNewStocksHome::rows(reply.data()->listedstocks).empty()) return;
    // Once a code is remembered, later replies show it again without looking it up in the new
    // rows.
    if (!m_stockCode.empty()) {
        returnSelectStock(m_stockCode, false);
        return;
    }
    // The table reports the selection as a click would.
    m_panels->alreadyListedView().tableView()->selectRow(0);
}

void KQIPOMarketShowViewController::didSelectedAtRow(int64_t, const ListedstocksModel& model, bool hidden) {
    m_hiddenRight = hidden;
    // Listed rows pass true; a row still listing passes true only with a grey market, and any
    // other type passes false.
    const bool placing = model.modelType == ListedstocksModel::kTypeListed ||
                         (model.modelType == ListedstocksModel::kTypeListing && model.hasGreyMarket());
    m_detail->showPeishoujieguo(placing);
    getNewStockCode(model.codeText());
}

void KQIPOMarketShowViewController::returnSelectStock(const std::string& code, bool hidden) {
    if (code.empty()) return;
    // There is no row model here to judge by, so the flag is simply true.
    m_detail->showPeishoujieguo(true);
    m_hiddenRight = hidden;
    getNewStockCode(code);
}

void KQIPOMarketShowViewController::getNewStockCode(const std::string& code) {
    m_stockCode = code;
    m_detail->onItemChangeWithStockCode(code);
    if (m_delegate) m_delegate->returnSelectStock_K(code, m_hiddenRight);
}

}  // namespace kq
