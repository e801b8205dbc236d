/*
 * Builds a page from a search bar, a header and a contract list, and passes the chosen underlying
 * to the feeds of both. The bar's queries arrive at searchViewDidSelected, and a code named by
 * another screen goes through the bar to the same place. A condition search instead hands its
 * found codes straight to the list. The search and terms panels are built on first use and then
 * reused. The child widgets exist only after loadView, so many entry points test their pointers
 * first.
 */
#include "features/warrant/ui/WarrantFeatureViewController.h"

#include "features/warrant/core/VQTermsDataModel.h"
#include "features/warrant/core/VQWarrantColumns.h"
#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "features/warrant/core/WarrantCorrStockFeed.h"
#include "features/warrant/core/WarrantExtHisFile.h"
#include "features/warrant/core/WarrantExtHisSync.h"
#include "features/warrant/core/WarrantRelatedFeed.h"
#include "features/warrant/core/WarrantSearchConditions.h"
#include "features/warrant/core/WarrantTermsOfCode.h"
#include "features/warrant/ui/VQSearchCorrectStockBullBearViewController.h"
#include "features/warrant/ui/VQSearchCorrectStockViewController.h"
#include "features/warrant/ui/VQTermsDataViewController.h"
#include "features/warrant/ui/VQWarrantCorrectStockView.h"
#include "features/warrant/ui/VQWarrantRelatedStockView.h"
#include "features/warrant/ui/VQWarrantSearchView.h"
#include "foundation/AppSetting.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/IndicatorsWarrantTerms.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kq {

namespace {

constexpr int kDialogWidth = 430;
constexpr int kDialogHeight = 470;

// Names from the security master of the screen's port.
std::function<std::optional<std::string>(const std::string&)> securityNames(
    std::shared_ptr<const ReferencePort> port) {
    // The lambda holds its own share of the port, so it can outlive this call. A code the security
    // master does not know gives no name rather than an empty one.
    return [port = std::move(port)](const std::string& code) -> std::optional<std::string> {
        const auto row = port->securities().searchStockByCode(code);
        return row ? std::optional<std::string>(row->stockName) : std::nullopt;
    };
}

// The result points into data, so it may be used only while the caller still holds the snapshot.
// It is never null, which is why callers dereference it unchecked.
const std::vector<CorrStock>* linksOf(const CGroupFile::Data& data, int type) {
    return type == VQWarrantSearchView::kBullBearType ? &data.bullBealCorrStock : &data.warrantCorrStock;
}

}  // namespace

// m_extHis is created from the member, not from the parameter, which has been moved from by then.
// This relies on m_port being declared before m_extHis.
WarrantFeatureViewController::WarrantFeatureViewController(int type, std::shared_ptr<MarketDataPort> port)
    : m_type(type),
      m_port(requirePort(std::move(port), "WarrantFeatureViewController")),
      m_extHis(WarrantExtHisSync::create(m_port)) {}

// Defined here, where Panel is a complete type, because the unique_ptr members have to delete it.
WarrantFeatureViewController::~WarrantFeatureViewController() = default;

std::unique_ptr<QWidget> WarrantFeatureViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    ViewHelpers::setBackgroundColor(view.get(), ThemeColors::colorWithName("main-windowBG"));
    auto* layout = new QVBoxLayout(view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The view owns the bar, the header and the list as their Qt parent; the members are plain
    // pointers to them.
    m_searchView = new VQWarrantSearchView(m_type, view.get());
    m_searchView->setFixedHeight(VQWarrantSearchView::kHeight);
    // The page's setter only stores the address and the bar receives it here, so it has to be set
    // before the view is loaded.
    m_searchView->setIssuerPageAddress(m_issuerPageAddress);
    m_searchView->setDelegate({[this](const std::optional<VQWarrantSearchModel>& model, bool one, bool two) {
                                   searchViewDidSelected(model, one, two);
                               },
                               [this] { searchButtonAction(); }});
    layout->addWidget(m_searchView);
    m_header = new VQWarrantCorrectStockView(m_type, m_port, view.get());
    layout->addWidget(m_header);
    m_related = new VQWarrantRelatedStockView(m_type, m_port, view.get());
    m_related->setTitle(
        localizedText(m_type == VQWarrantSearchView::kBullBearType ? "相关牛熊证" : "相关认股证")
            .toStdString());
    m_related->addTarget(
        [this](const std::shared_ptr<VQWarrantTableViewModel>& model) { cellAction(model); });
    m_related->setOpenStock(m_openStock);
    // The stretch factor gives the list the height left over by the bar and the header.
    layout->addWidget(m_related, 1);
    // Must come last: addItems queries at once through the delegate, and searchViewDidSelected
    // returns without effect while the header or the list is null.
    m_searchView->addItems(getSearchItems());
    return view;
}

void WarrantFeatureViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    addNotification();
}

void WarrantFeatureViewController::viewWillAppear() {
    play();
}

void WarrantFeatureViewController::viewWillDisappear() {
    stop();
}

bool WarrantFeatureViewController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && isViewLoaded() && watched == view()) {
        focus(view()->window());
    }
    // The activation is only observed; the base class handles the event in either case.
    return KQBaseViewController::eventFilter(watched, event);
}

// Both feeds are started before onUpdateCmd asks either for data. stop closes both channels before
// it stops either feed.
void WarrantFeatureViewController::play() {
    if (!m_header || !m_related) {
        return;
    }
    m_header->feed()->play();
    m_related->feed()->play();
    onUpdateCmd();
}

void WarrantFeatureViewController::stop() {
    if (!m_header || !m_related) {
        return;
    }
    closeChannel();
    m_header->feed()->stop();
    m_related->feed()->stop();
}

void WarrantFeatureViewController::openChannel() {
    if (m_header && m_related) {
        m_header->feed()->openChannel();
        m_related->feed()->openChannel();
    }
}

void WarrantFeatureViewController::closeChannel() {
    if (m_header && m_related) {
        m_header->feed()->closeChannel();
        m_related->feed()->closeChannel();
    }
}

void WarrantFeatureViewController::onUpdateCmd() {
    if (m_header && m_related) {
        m_header->feed()->onUpdateCmd();
        m_related->feed()->onUpdateCmd();
    }
}

void WarrantFeatureViewController::focus(QWidget* window) {
    // isAncestorOf holds only within one window, so nothing happens when the list belongs to a
    // different window or when window is null.
    if (m_related && window && window->isAncestorOf(m_related->tableView())) {
        m_related->tableView()->setFocus(Qt::OtherFocusReason);
    }
}

void WarrantFeatureViewController::setOpenStock(
    std::function<void(const std::vector<std::shared_ptr<SnapShotInternet>>& snapShots, int64_t index)>
        openStock) {
    // Kept as well as passed on: a handler set before the view is loaded reaches the list in
    // loadView.
    m_openStock = std::move(openStock);
    if (m_related) {
        m_related->setOpenStock(m_openStock);
    }
}

int32_t WarrantFeatureViewController::lastDate() const {
    return m_extHis->lastDate();
}

std::vector<std::string> WarrantFeatureViewController::codes() const {
    std::vector<std::string> out;
    if (m_related) {
        for (const auto& row : m_related->feed()->rows().rows()) {
            out.push_back(row->stockCode());
        }
    }
    return out;
}

std::vector<VQWarrantSearchModel> WarrantFeatureViewController::getSearchItems() const {
    std::vector<VQWarrantSearchModel> items;
    const auto group = m_port->groupFile();
    const auto data = group ? group->snapshot() : nullptr;
    // Without a group file or a snapshot the list is empty, and the bar then neither chooses an
    // underlying nor queries.
    if (!data) {
        return items;
    }
    const auto names = securityNames(m_port);
    for (const CorrStock& link : *linksOf(*data, m_type)) {
        // Items keep the order of the links, which decides the bar's fallback to the first one. An
        // underlying without a known name is still listed by its code.
        items.emplace_back(link.stockCode, names(link.stockCode));
    }
    return items;
}

void WarrantFeatureViewController::searchViewDidSelected(const std::optional<VQWarrantSearchModel>& model,
                                                         bool checkBox1, bool checkBox2) {
    if (!model || !m_header || !m_related) {
        return;
    }
    m_header->setTitle(model->stockName().value_or(""));
    // The first box gives the kCalls bit and the second the kPuts bit, also for bulls and bears;
    // with neither selected the filter is 0. It is set before the list's feed gets the new code,
    // so the new rows meet the right filter.
    m_related->feed()->rows().setFilter((checkBox1 ? WarrantRelatedRows::kCalls : 0) |
                                        (checkBox2 ? WarrantRelatedRows::kPuts : 0));
    const std::string code = model->stockCode().value_or("");
    m_header->feed()->onItemChangeWithStockCode(code);
    m_related->feed()->onItemChangeWithStockCode(code);
}

void WarrantFeatureViewController::onItemChangeWithStockCode(const std::string& code) {
    // A code that arrives while the page is hidden is dropped, not kept for the next time it is
    // shown.
    if (code.empty() || !m_searchView || !isViewLoaded() || !view()->isVisible()) {
        return;
    }
    // Going through the bar keeps its shown underlying in step with the header and the list.
    m_searchView->queryActionWithStockCode(code);
}

void WarrantFeatureViewController::searchButtonAction() {
    const bool bullBear = m_type == VQWarrantSearchView::kBullBearType;
    const QString title = localizedText(bullBear ? "搜寻牛熊证" : "认股证搜寻");
    // The dialog is built on the first press only. Its issuers, underlyings and timeout are those
    // of that moment; later presses just show it again.
    if (!m_searchPanel) {
        std::vector<std::string> issuers;
        const auto group = m_port->groupFile();
        if (const auto data = group ? group->snapshot() : nullptr) {
            issuers = WarrantSearchConditions::issuersOf(*linksOf(*data, m_type), securityNames(m_port));
        }
        // Both kinds are held by the base type, so the set-up below is the same for either.
        std::unique_ptr<VQSearchCorrectStockViewController> content =
            bullBear
                ? std::make_unique<VQSearchCorrectStockBullBearViewController>(m_port, std::move(issuers))
                : std::make_unique<VQSearchCorrectStockViewController>(m_port, std::move(issuers));
        // The plain pointer is taken before content is moved into the panel, and it is valid as
        // long as m_searchPanel lives.
        m_dialogContent = content.get();
        m_dialogContent->addItems(getSearchItems());
        m_dialogContent->setSearchTimeout(m_searchTimeout);
        m_dialogContent->windowFrameView()->titleLabel()->setText(title);
        m_dialogContent->setCallBack(
            [this](const std::string& code, const std::string& name, const std::vector<std::string>& items) {
                // The header and the list show what was found, and the bar names its underlying: a bar still
                // naming the one queried before would read over another's contracts. The boxes stay.
                if (m_searchView) m_searchView->showUnderlyingWithStockCode(code);
                m_header->setTitle(name);
                m_header->feed()->onItemChangeWithStockCode(code);
                // The list gets the found codes themselves. The bar was updated by the call that
                // does not query, because a query would send the list's feed back to the
                // underlying's code.
                m_related->feed()->onSearchResults(items);
            });
        m_searchPanel = Panel::panelWithViewController(std::move(content), QRect());
        m_searchPanel->resize(kDialogWidth, kDialogHeight);
        m_searchPanel->setWindowTitle(title);
        m_searchPanel->setModal(true);
        // Closing only hides the panel, so m_dialogContent stays valid and the same dialog comes
        // back on the next press.
        m_dialogContent->setClose([panel = m_searchPanel.get()] { panel->hide(); });
    }
    m_searchPanel->show();
    m_searchPanel->raise();
}

void WarrantFeatureViewController::cellAction(const std::shared_ptr<VQWarrantTableViewModel>& row) {
    if (!row) {
        return;
    }
    const auto terms = WarrantTermsOfCode::gather(*m_port, row->stockCode(), securityNames(m_port),
                                                  static_cast<int64_t>(AppSetting::defaultSetting().lang()));
    // Remembers which contract was opened last, so that a late history result can tell whether the
    // panel still shows its contract.
    m_termsModel = terms.model;
    m_termsLookups = terms.lookups;
    // The outstanding figures of the contract's history file: at once when it is current, else when the
    // transfer it starts has left a file, refreshing the panel if it still shows this contract.
    const auto records = m_extHis->syncFile(row->stockCode(), [this, model = terms.model](
                                                                  const WarrantExtHisSync::Records& fetched) {
        // No records means there is nothing to apply, so the panel stays as it was first filled.
        if (!fetched) {
            return;
        }
        // The page's last date goes in and the result replaces it, so the date carries over from
        // one contract to the next.
        m_extHis->setLastDate(WarrantExtHisFile::calWarrantExtHis(*model, *fetched, m_extHis->lastDate()));
        if (m_termsModel == model && m_termsPanel && m_termsPanel->isVisible()) {
            m_termsContent->setModel(*model, m_header ? m_header->feed()->model().get() : nullptr, m_type,
                                     m_termsLookups);
        }
    });
    // Records already at hand are applied before setModel below, so the panel opens with them and
    // needs no refresh.
    if (records) {
        m_extHis->setLastDate(
            WarrantExtHisFile::calWarrantExtHis(*terms.model, *records, m_extHis->lastDate()));
    }
    // Built once and reused for each contract; m_termsContent points into the panel, which owns
    // it.
    if (!m_termsPanel) {
        auto content = std::make_unique<VQTermsDataViewController>();
        m_termsContent = content.get();
        m_termsContent->windowFrameView()->titleLabel()->setText(localizedText("条款数据"));
        m_termsPanel = Panel::panelWithViewController(std::move(content), QRect());
        m_termsPanel->setWindowTitle(localizedText("条款数据"));
        m_termsPanel->setModal(true);
    }
    const bool english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
    // Sized on each opening, because the width depends on the language in force at that time.
    m_termsPanel->resize(
        english ? VQTermsDataViewController::kWidthEnglish : VQTermsDataViewController::kWidth,
        VQTermsDataViewController::kHeight);
    // The header's model is passed as null when there is no header or its feed has no model. The
    // content is replaced before show, so a reused panel does not come up with the previous
    // contract.
    m_termsContent->setModel(*terms.model, m_header ? m_header->feed()->model().get() : nullptr, m_type,
                             terms.lookups);
    m_termsPanel->show();
    m_termsPanel->raise();
}

}  // namespace kq
