/*
 * Stacks five titled tables, gives each its own list from the home reply and lets one table at a
 * time hold the selection. A click in a table arrives at returnSelectStock with that table's tag,
 * clears the other tables and goes to the delegate as a code. A pick in a full list window arrives
 * at didSelectedAtRow instead, which clears all five. The order of kAShareTables also fixes the
 * tags, the indexes into m_tables and the lists in showData, so these have to change together.
 */
#include "features/ipo/ui/KQIPO_A_MarketShowView.h"

#include "features/ipo/core/AShareIpoColumns.h"
#include "features/ipo/ui/IpoLinkButton.h"
#include "features/ipo/ui/IpoTableTones.h"
#include "marketdata/port/ReferencePort.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kq {
namespace {

struct AShareTable {
    std::string_view titleKey;
    uint32_t kind;
    int height;  // 0: the rest of the view
};

// The four fixed tables take 100 + 75 + 75 + 100 = 350 points and the five title rows 5 x 25 =
// 125, so the last table gets what the view has beyond 475. Entry i gets tag 101 + i.
constexpr std::array<AShareTable, 5> kAShareTables = {{
    {"NewStock_jrsg", AShareIpoColumns::kKindApply, 100},
    {"NewStock_jrss", AShareIpoColumns::kKindListingToday, 75},
    {"NewStock_jjfx", AShareIpoColumns::kKindUpcoming, 75},
    {"NewStock_daishangshi", AShareIpoColumns::kKindAwaiting, 100},
    {"NewStock_yishangshi", AShareIpoColumns::kKindListed, 0},
}};

QLabel* aShareTitle(std::string_view key, QWidget* parent) {
    auto* label = new QLabel(localizedText(key), parent);
    label->setFixedHeight(KQIPO_A_MarketShowView::kTitleHeight);
    label->setContentsMargins(6, 0, 0, 0);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    label->setPalette(palette);
    return label;
}

}  // namespace

KQIPO_A_MarketShowView::KQIPO_A_MarketShowView(const ReferencePort& reference,
                                               std::function<void(const std::string&)> openStock)
    : m_reference(reference) {
    m_view = new QWidget();
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (size_t i = 0; i < kAShareTables.size(); ++i) {
        auto table = std::make_unique<KQIPO_A_MarketShowView_basetableView>(m_reference.securities());
        // The kind has to be set before table->view() below, since the table picks its columns
        // from modelType when it initializes.
        table->modelType = kAShareTables[i].kind;
        table->tag = kFirstTag + static_cast<int32_t>(i);
        table->setDelegate(this);
        table->canSelect = kAShareTables[i].kind == AShareIpoColumns::kKindListed;
        table->openStock = openStock;
        auto* title = aShareTitle(kAShareTables[i].titleKey, m_view);
        if (kAShareTables[i].kind == AShareIpoColumns::kKindListed) {
            // "更多" sits at the right end of the listed panel's title row.
            auto* row = new QWidget(m_view);
            row->setFixedHeight(kTitleHeight);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 6, 0);
            title->setParent(row);
            line->addWidget(title, 1);
            m_moreButton = IpoLinkButton::make("更多", row);
            m_moreButton->setFixedSize(IpoTableTones::englishInterface() ? 40 : 30, 15);
            // With m_view as the context object the connection ends when the view is deleted, so
            // the captured this is not used after that.
            QObject::connect(m_moreButton, &QPushButton::clicked, m_view, [this] { moreButtonAction(); });
            line->addWidget(m_moreButton, 0, Qt::AlignVCenter);
            layout->addWidget(row);
        } else {
            layout->addWidget(title);
        }
        QWidget* tableView = table->view();
        if (kAShareTables[i].height > 0) tableView->setFixedHeight(kAShareTables[i].height);
        // A table of fixed height gets stretch 0 and the one with height 0 gets stretch 1, so it
        // alone grows with the view.
        layout->addWidget(tableView, kAShareTables[i].height > 0 ? 0 : 1);
        m_tables[i] = std::move(table);
    }
}

// If a parent widget has already deleted the view, the QPointer is null and the delete does
// nothing.
KQIPO_A_MarketShowView::~KQIPO_A_MarketShowView() {
    // The tables' views live in this view: they go with it, before their controllers.
    delete m_view.data();
}

void KQIPO_A_MarketShowView::showData(const ResponseNewStocksHome& reply) {
    // Stands for each list when the reply carries no data, so all five tables are still refilled
    // and none keeps rows of an earlier reply.
    static const std::optional<std::vector<ListedstocksModel>> kNone;
    const auto& data = reply.data();
    m_tables[0]->showData(ResponseNewStocksHome::rows(data ? data->applystocks : kNone));
    m_tables[1]->showData(ResponseNewStocksHome::rows(data ? data->listedtodaystocks : kNone));
    m_tables[2]->showData(ResponseNewStocksHome::rows(data ? data->upcomingissuestocks : kNone));
    m_tables[3]->showData(ResponseNewStocksHome::rows(data ? data->listingstocks : kNone));
    m_tables[4]->showData(ResponseNewStocksHome::rows(data ? data->listedstocks : kNone));
}

void KQIPO_A_MarketShowView::returnSelectStock(const ListedstocksModel& model, int32_t tag) {
    // A row without a code stops here: the delegate hears nothing and the other tables keep their
    // selection.
    if (model.codeText().empty()) return;
    reflshSelectTableViewWihtTag(tag);
    if (m_delegate) m_delegate->returnSelectStock(model.codeText(), false);
}

void KQIPO_A_MarketShowView::reflshSelectTableViewWihtTag(int32_t tag) {
    // Only tags 101 to 105 name a table; with another tag no selection is cleared, where the loop
    // alone would clear them all.
    if (tag < kFirstTag || tag >= kFirstTag + static_cast<int32_t>(m_tables.size())) return;
    for (auto& table : m_tables) {
        if (table->tag != tag) table->tableView()->clearSelection();
    }
}

void KQIPO_A_MarketShowView::didSelectedAtRow(int64_t, const ListedStocksDataModel& model) {
    // The picked row is in a separate window and belongs to none of the five tables, so none is
    // spared.
    for (auto& table : m_tables)
        table->tableView()->clearSelection();
    // A missing code is passed on as an empty string, which the page ignores.
    if (m_delegate) m_delegate->returnSelectStock(model.code.value_or(std::string()), false);
}

void KQIPO_A_MarketShowView::moreButtonAction() {
    // The full list window can outlive this view. m_alive goes with the view, so the weak pointer
    // then reads as expired and a late pick is dropped before this is touched.
    std::weak_ptr<int> alive = m_alive;
    auto opened = IpoPanelWindows::openFullList(
        m_reference, false, [this, alive](int64_t row, const ListedStocksDataModel& model) {
            if (!alive.expired()) didSelectedAtRow(row, model);
        });
    m_opened.push_back(opened);
}

std::vector<IpoPanelWindows::FullList> KQIPO_A_MarketShowView::openLists() const {
    // Filters at each call, so a list closed since the last one is left out.
    return IpoPanelWindows::stillOpen(m_opened);
}

}  // namespace kq
