/*
 * Shows a search bar over a four-column table of contracts and opens a terms panel for one of
 * them. The bar's items and queries read the warrant or the bull/bear links in the group file's
 * snapshot, as m_type selects. A query of the bar and a condition search both end in showCodes,
 * which stores the codes in m_codes and writes one row per code, so a row number is also an index
 * into m_codes. Clicks turn that index back into a code for cellAction. The two panels are built
 * at first use and kept.
 */
#include "features/warrant/ui/WarrantSpecialtyViewController.h"

#include "features/warrant/core/VQTermsDataModel.h"
#include "features/warrant/core/VQWarrantColumns.h"
#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "features/warrant/core/WarrantSearchConditions.h"
#include "features/warrant/core/WarrantTermsOfCode.h"
#include "features/warrant/ui/VQSearchCorrectStockViewController.h"
#include "features/warrant/ui/VQTermsDataViewController.h"
#include "features/warrant/ui/VQWarrantSearchView.h"
#include "foundation/AppSetting.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/IndicatorsWarrantTerms.h"
#include "marketdata/service/KQCacheProtocol.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kq {

namespace {

constexpr int kDialogWidth = 430;
constexpr int kDialogHeight = 470;

std::optional<std::string> securityName(const std::string& code) {
    const auto row = StockBaseInfroManager::shareService().searchStockByCode(code);
    return row ? std::optional<std::string>(row->stockName) : std::nullopt;
}

// The result points into the snapshot, so the caller has to hold the snapshot for as long as it
// walks the links. A type other than kBullBearType gets the warrant links, so the pointer is not
// null.
const std::vector<CorrStock>* linksOf(const CGroupFile::Data& data, int type) {
    return type == VQWarrantSearchView::kBullBearType ? &data.bullBealCorrStock : &data.warrantCorrStock;
}

}  // namespace

WarrantSpecialtyViewController::WarrantSpecialtyViewController(int type,
                                                               std::shared_ptr<KQRDSDataManager> manager)
    : m_type(type), m_manager(std::move(manager)) {}

// Defined here because Panel is only forward-declared in the header, and a unique_ptr needs the
// complete type to delete it.
WarrantSpecialtyViewController::~WarrantSpecialtyViewController() = default;

std::unique_ptr<QWidget> WarrantSpecialtyViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    ViewHelpers::setBackgroundColor(view.get(), ThemeColors::colorWithName("main-windowBG"));
    auto* layout = new QVBoxLayout(view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_searchView = new VQWarrantSearchView(m_type, view.get());
    m_searchView->setFixedHeight(VQWarrantSearchView::kHeight);
    m_searchView->setIssuerPageAddress(m_issuerPageAddress);
    m_searchView->setDelegate({[this](const std::optional<VQWarrantSearchModel>& model, bool one, bool two) {
                                   searchViewDidSelected(model, one, two);
                               },
                               [this] { searchButtonAction(); }});
    layout->addWidget(m_searchView);
    m_list = new QTableWidget(view.get());
    m_list->setColumnCount(4);
    m_list->setHorizontalHeaderLabels(
        {localizedText("warrant_code"), localizedText("名称"), localizedText("类别"), localizedText("详细")});
    m_list->verticalHeader()->hide();
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->horizontalHeader()->setStretchLastSection(true);
    // The table itself is the context object, so the connection goes when the table does. The
    // range test keeps a row without a code from indexing past m_codes.
    QObject::connect(m_list, &QTableWidget::cellClicked, m_list, [this](int row, int column) {
        if (column == kDetailColumn && row >= 0 && static_cast<size_t>(row) < m_codes.size()) {
            cellAction(m_codes[static_cast<size_t>(row)]);
        }
    });
    QObject::connect(m_list, &QTableWidget::cellDoubleClicked, m_list, [this](int row, int) {
        if (row >= 0 && static_cast<size_t>(row) < m_codes.size()) {
            cellAction(m_codes[static_cast<size_t>(row)]);
        }
    });
    layout->addWidget(m_list, 1);
    // Filled last, when the delegate and the table are in place, so a selection reported while the
    // items go in would already have a list to land in.
    m_searchView->addItems(getSearchItems());
    return view;
}

std::vector<VQWarrantSearchModel> WarrantSpecialtyViewController::getSearchItems() const {
    std::vector<VQWarrantSearchModel> items;
    const auto cache = m_manager ? m_manager->cache() : nullptr;
    const auto group = cache ? cache->groupFile() : nullptr;
    const auto data = group ? group->snapshot() : nullptr;
    if (!data) {
        return items;
    }
    for (const CorrStock& link : *linksOf(*data, m_type)) {
        items.emplace_back(link.stockCode, securityName(link.stockCode));
    }
    return items;
}

void WarrantSpecialtyViewController::searchViewDidSelected(const std::optional<VQWarrantSearchModel>& model,
                                                           bool checkBox1, bool checkBox2) {
    std::vector<std::string> codes;
    const auto cache = m_manager ? m_manager->cache() : nullptr;
    const auto group = cache ? cache->groupFile() : nullptr;
    const auto data = group ? group->snapshot() : nullptr;
    // A snapshot can only have come through the manager and its cache, so both are dereferenced
    // below without a test of their own.
    if (model && model->stockCode() && data) {
        for (const CorrStock& link : *linksOf(*data, m_type)) {
            if (link.stockCode != *model->stockCode()) {
                continue;
            }
            for (const std::string& code : link.itemsArray) {
                const auto info = cache->warrantInfoOfStockCode(code);
                if (!info) {
                    continue;
                }
                // Runs for each contract that has a record, before the boxes are looked at, so
                // those filtered out are calculated too.
                IndicatorsWarrantTerms::calcWarrantInfo(*cache, *m_manager, code);
                const int16_t kind = info->isGouOrBull();
                // A kind other than 1 or 0 passes neither box. With only the first box ticked,
                // contracts of kinds 1, 0, 1 leave the first and the third; with neither ticked
                // the list comes out empty.
                if ((kind == 1 && checkBox1) || (kind == 0 && checkBox2)) {
                    codes.push_back(code);
                }
            }
            // The first link of the underlying ends the search; a second one with the same code
            // would not be read.
            break;
        }
    }
    // Reached on each path, so a query without a model, a snapshot or a matching link clears the
    // table.
    showCodes(std::move(codes));
}

void WarrantSpecialtyViewController::showCodes(std::vector<std::string> codes) {
    m_codes = std::move(codes);
    if (!m_list) {
        return;
    }
    // Rows beyond the new count are dropped with their items; in the rows that stay, setItem
    // deletes the item it replaces.
    m_list->setRowCount(static_cast<int>(m_codes.size()));
    for (size_t i = 0; i < m_codes.size(); ++i) {
        const std::string& code = m_codes[i];
        const int row = static_cast<int>(i);
        // The cell shows the code without its prefix, while m_codes keeps the full one that
        // cellAction needs.
        m_list->setItem(
            row, kCodeColumn,
            new QTableWidgetItem(QString::fromStdString(ReportBase::getRemovePrefixStockCode(code))));
        m_list->setItem(row, 1,
                        new QTableWidgetItem(QString::fromStdString(securityName(code).value_or(""))));
        const auto cache = m_manager ? m_manager->cache() : nullptr;
        const auto info = cache ? cache->warrantInfoOfStockCode(code) : nullptr;
        m_list->setItem(row, 2,
                        new QTableWidgetItem(QString::fromStdString(info ? info->strType(false) : "-")));
        auto* detail = new QTableWidgetItem(localizedText(VQWarrantColumns::kDetailTitleKey));
        detail->setForeground(QColor(48, 143, 255));
        m_list->setItem(row, kDetailColumn, detail);
    }
}

void WarrantSpecialtyViewController::searchButtonAction() {
    if (m_type != VQWarrantSearchView::kWarrantType) {
        return;
    }
    // The issuers and the underlyings are gathered on this first opening only; later ones show the
    // same dialog again.
    if (!m_searchPanel) {
        std::vector<std::string> issuers;
        const auto cache = m_manager ? m_manager->cache() : nullptr;
        const auto group = cache ? cache->groupFile() : nullptr;
        if (const auto data = group ? group->snapshot() : nullptr) {
            issuers = WarrantSearchConditions::issuersOf(data->warrantCorrStock, securityName);
        }
        auto content = std::make_unique<VQSearchCorrectStockViewController>(m_manager, std::move(issuers));
        m_dialogContent = content.get();
        m_dialogContent->addItems(getSearchItems());
        m_dialogContent->windowFrameView()->titleLabel()->setText(localizedText("认股证搜寻"));
        m_dialogContent->setCallBack(
            [this](const std::string& code, const std::string&, const std::vector<std::string>& items) {
                // The bar is told first and the found codes are written last, so they replace a
                // list that the bar's own query may have shown.
                if (m_searchView) {
                    m_searchView->queryActionWithStockCode(code);
                }
                showCodes(items);
            });
        m_searchPanel = Panel::panelWithViewController(std::move(content), QRect());
        m_searchPanel->resize(kDialogWidth, kDialogHeight);
        m_searchPanel->setWindowTitle(localizedText("认股证搜寻"));
        m_searchPanel->setModal(true);
        // Set once the panel exists, because the handler captures its raw pointer. Hiding instead
        // of deleting lets the next opening reuse it.
        m_dialogContent->setClose([panel = m_searchPanel.get()] { panel->hide(); });
    }
    m_searchPanel->show();
    m_searchPanel->raise();
}

void WarrantSpecialtyViewController::cellAction(const std::string& code) {
    if (!m_manager) {
        return;
    }
    const auto terms = WarrantTermsOfCode::gather(*m_manager, code, securityName,
                                                  static_cast<int64_t>(AppSetting::defaultSetting().lang()));
    if (!m_termsPanel) {
        auto content = std::make_unique<VQTermsDataViewController>();
        m_termsContent = content.get();
        m_termsContent->windowFrameView()->titleLabel()->setText(localizedText("条款数据"));
        m_termsPanel = Panel::panelWithViewController(std::move(content), QRect());
        m_termsPanel->setWindowTitle(localizedText("条款数据"));
        m_termsPanel->setModal(true);
    }
    // The size is set at each opening, since the language may have changed after the panel was
    // built.
    const bool english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
    m_termsPanel->resize(
        english ? VQTermsDataViewController::kWidthEnglish : VQTermsDataViewController::kWidth,
        VQTermsDataViewController::kHeight);
    // The model goes in before show(), so a reused panel does not come up with the previous
    // contract's terms.
    m_termsContent->setModel(*terms.model, nullptr, m_type, terms.lookups);
    m_termsPanel->show();
    m_termsPanel->raise();
}

}  // namespace kq
