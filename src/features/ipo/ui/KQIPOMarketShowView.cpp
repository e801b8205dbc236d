/*
 * Builds the three stock tables of the IPO page into one widget and routes picks between them, the
 * windows opened from the two buttons, and the delegate. showData splits one reply over the
 * tables. A pick in a table arrives in tableVC, a pick in a full list in didSelectedAtRow; both
 * tidy the selections before they tell the delegate. The full lists are windows of their own, so
 * their callback checks a life token before it touches this object.
 */
#include "features/ipo/ui/KQIPOMarketShowView.h"

#include "features/ipo/ui/IpoLinkButton.h"
#include "foundation/AppSetting.h"
#include "marketdata/port/ReferencePort.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kq {
namespace {

// The colour is read from the theme once, when the label is built, and set on a copy of the
// palette, so its other roles stay as they were.
QLabel* panelTitle(std::string_view key, QWidget* parent) {
    auto* label = new QLabel(localizedText(key), parent);
    label->setFixedHeight(KQIPOMarketShowView::kHeaderHeight);
    label->setContentsMargins(6, 0, 0, 0);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    label->setPalette(palette);
    return label;
}

// A title with a button at its right end.
QWidget* titleWithButton(std::string_view key, QPushButton* button, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setFixedHeight(KQIPOMarketShowView::kHeaderHeight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 6, 0);
    // The stretch of 1 gives the title all spare width, which pushes the button to the right end.
    line->addWidget(panelTitle(key, row), 1);
    // The button moves from the panel's widget into this row, which owns it from here on.
    button->setParent(row);
    line->addWidget(button, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace

KQIPOMarketShowView::KQIPOMarketShowView(const ReferencePort& reference, const AppSetting& setting,
                                         std::function<bool(const std::string&)> hasChannelPermission,
                                         std::function<void(const std::string&)> openStock,
                                         BlockStocksTableMaker blockStocks)
    : m_reference(reference),
      m_blockStocks(std::move(blockStocks)),
      m_hasChannelPermission(std::move(hasChannelPermission)),
      m_openStock(std::move(openStock)) {
    // The tables are built in the body because makeTable reads the reference and the two
    // callbacks, which the initialiser list has set by now. Each table has exactly one of the
    // three flags on.
    m_apply = makeTable(kApplyTag, true, false, false);
    m_listing = makeTable(kListingTag, false, true, false);
    m_listed = makeTable(kListedTag, false, false, true);
    m_view = new QWidget();
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The listed table takes about half the height, the other two a quarter each.
    m_moreButton1 = IpoLinkButton::make("最新递表", m_view);
    m_moreButton1->adjustSize();
    // The widget is the connection's context: once it is deleted, Qt drops the connection and the
    // captured this is no longer called.
    QObject::connect(m_moreButton1, &QPushButton::clicked, m_view, [this] { moreButtonAction1(); });
    m_moreButton = IpoLinkButton::make("更多", m_view);
    m_moreButton->setFixedSize(
        setting.lang() == KQIPOMarketShowView_basetableView::kEnglishLanguage ? 40 : 30, 15);
    QObject::connect(m_moreButton, &QPushButton::clicked, m_view, [this] { moreButtonAction(); });
    layout->addWidget(titleWithButton("NewStock_jrsg", m_moreButton1, m_view));
    // The stretches add up to 1000. At a height of 1060 the three titles take 60 and the tables
    // get 246, 246 and 508, as far as their own size limits allow.
    layout->addWidget(m_apply->view(), 246);
    layout->addWidget(panelTitle("NewStock_daishangshi", m_view));
    layout->addWidget(m_listing->view(), 246);
    layout->addWidget(titleWithButton("NewStock_yishangshi", m_moreButton, m_view));
    layout->addWidget(m_listed->view(), 508);
}

KQIPOMarketShowView::~KQIPOMarketShowView() {
    // The tables' views live in this view: they go with it, before their controllers. A parent that went
    // first has taken it along already.
    delete m_view.data();
}

// Each table gets its own copies of the callbacks and a plain pointer back to this object. That
// pointer holds because this object owns the tables and cannot be copied. The tag is what tableVC
// later tells the subscription table by.
std::unique_ptr<KQIPOMarketShowView_basetableView> KQIPOMarketShowView::makeTable(int32_t tag,
                                                                                  bool hiddenLeftDay,
                                                                                  bool aleardDay,
                                                                                  bool canSelect) {
    auto table = std::make_unique<KQIPOMarketShowView_basetableView>(m_reference.securities());
    table->tag = tag;
    table->isHiddenLaftDay = hiddenLeftDay;
    table->isAleardDay = aleardDay;
    table->canSelect = canSelect;
    table->hasChannelPermission = m_hasChannelPermission;
    table->openStock = m_openStock;
    table->setDelegate(this);
    return table;
}

void KQIPOMarketShowView::showData(const ResponseNewStocksHome& reply) {
    // Stands in for the lists of a reply without data, so that each table is still given a result
    // and none is skipped. It is static, so the reference to it stays valid.
    static const std::optional<std::vector<ListedstocksModel>> kNone;
    const auto& data = reply.data();
    m_apply->showData(ResponseNewStocksHome::rows(data ? data->applystocks : kNone));
    m_listing->showData(ResponseNewStocksHome::rows(data ? data->listingstocks : kNone));
    m_listed->showData(ResponseNewStocksHome::rows(data ? data->listedstocks : kNone));
}

void KQIPOMarketShowView::tableVC(KQIPOMarketShowView_basetableView& table, int64_t row,
                                  const ListedstocksModel& model) {
    // A row without a code does nothing: the other tables keep their selection and the delegate
    // hears nothing.
    if (model.codeText().empty()) return;
    for (auto* other : {m_apply.get(), m_listing.get(), m_listed.get()}) {
        // Tables are compared by address, so the picked one keeps its selection.
        if (other != &table) other->tableView()->clearSelection();
    }
    // True for the subscription table alone: its row 3 reaches the delegate as (3, model, true), a
    // row of the other two with false.
    const bool hidden = table.tag == kApplyTag;
    // A copy: the delegate may reload the tables.
    const ListedstocksModel picked = model;
    if (m_delegate) m_delegate->didSelectedAtRow(row, picked, hidden);
}

void KQIPOMarketShowView::moreButtonAction() {
    // The list window may still stand when this object is gone. The token dies with m_alive, so
    // the callback must test it before using the captured this. The test needs no lock, as all of
    // this runs on the main thread.
    std::weak_ptr<int> alive = m_alive;
    m_opened.push_back(IpoPanelWindows::openFullList(
        m_reference, true, [this, alive](int64_t row, const ListedStocksDataModel& model) {
            if (!alive.expired()) didSelectedAtRow(row, model);
        }));
}

void KQIPOMarketShowView::moreButtonAction1() {
    // No callback into this object is handed over, so no life token is needed here.
    IpoPanelWindows::runFilings(m_reference, m_blockStocks);
}

void KQIPOMarketShowView::didSelectedAtRow(int64_t, const ListedStocksDataModel& model) {
    // The pick comes from a separate window, so no table here keeps a selection.
    for (auto* table : {m_apply.get(), m_listing.get(), m_listed.get()})
        table->tableView()->clearSelection();
    // A missing code goes on as an empty string, whereas tableVC drops such a row. The row number
    // is not passed on.
    if (m_delegate) m_delegate->returnSelectStock(model.code.value_or(std::string()), false);
}

// The method is const, so m_opened keeps its entries; the filtering shows only in the returned
// list.
std::vector<IpoPanelWindows::FullList> KQIPOMarketShowView::openLists() const {
    return IpoPanelWindows::stillOpen(m_opened);
}

}  // namespace kq
