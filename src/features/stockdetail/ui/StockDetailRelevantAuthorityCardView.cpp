/*
 * Shows the related codes of a security in a three-column table and tells its delegate which codes
 * are in view. A change of security fills the rows, reloads the table and asks at once; scrolling
 * only schedules a request, and each new schedule replaces the one waiting. Answers come back
 * through showData(). The table reads its cells straight from m_rows, so every change to the rows
 * must be followed by reloadData().
 */
#include "features/stockdetail/ui/StockDetailRelevantAuthorityCardView.h"

#include "features/stockdetail/core/DifferentStockTypeReponse.h"
#include "features/stockdetail/ui/DetailCardTable.h"
#include "features/stockdetail/ui/DetailCardTitleView.h"
#include "platform/Bundle.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"

#include <QScrollBar>

namespace kq {

namespace {

QString localized(std::string_view key) {
    return QString::fromStdString(LocalizedString(key));
}

}  // namespace

StockDetailRelevantAuthorityCardView::StockDetailRelevantAuthorityCardView(
    const StockBaseInfroManager& securities, const AppSetting& setting, RelatedCodes related, QWidget* parent)
    : QWidget(parent), m_securities(securities), m_related(std::move(related)) {
    if (!m_related) {
        m_related = [](const std::string&, int32_t) { return std::optional<std::vector<std::string>>(); };
    }
    m_title = adoptByParent(std::make_unique<DetailCardTitleView>(localized("相关权证")), this);
    m_table = adoptByParent(std::make_unique<DetailCardTable>(kRowHeight, setting), this);
    std::vector<TableColumn> columns;
    for (const auto& [identifier, key, width] :
         {std::tuple{"StockCode", "代码", 84}, std::tuple{"StockZF", "涨幅", 132},
          std::tuple{"StockCGE", "成交额", 96}}) {
        TableColumn column;
        column.identifier = identifier;
        column.title = localized(key);
        // Equal minimum and maximum pin each column, 312 points over the three.
        column.width = column.minWidth = column.maxWidth = width;
        column.headerAlignment = Qt::AlignHCenter;
        columns.push_back(column);
    }
    m_table->setColumns(std::move(columns), {Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter});
    m_table->setDataSource({
        [this] { return static_cast<int>(m_rows.dataSource().size()); },
        [this](int row, const std::string& identifier) {
            // The index is not checked here: the table must ask only for rows below the count
            // given by the function above.
            const auto& model = m_rows.dataSource()[static_cast<size_t>(row)];
            if (identifier == "StockCode") {
                return DetailCardTable::Cell{QString::fromStdString(RelevantAuthorityRows::codeText(model))};
            }
            if (identifier == "StockZF") {
                return DetailCardTable::Cell{QString::fromStdString(RelevantAuthorityRows::changeText(model)),
                                             std::string(RelevantAuthorityRows::changeColorKey(model))};
            }
            // Any identifier other than the two above gets the turnover text.
            return DetailCardTable::Cell{QString::fromStdString(RelevantAuthorityRows::turnoverText(model))};
        },
    });
    QScrollBar* bar = m_table->verticalScroller();
    connect(bar, &QScrollBar::sliderPressed, this, [this] { scrollViewWillStartLiveScroll(); });
    connect(bar, &QScrollBar::sliderReleased, this, [this] { scrollViewDidEndLiveScroll(); });
    // Qt also emits actionTriggered for the moves of a drag, not just for arrow and page steps.
    // m_willScroll, set between press and release, tells the two apart.
    connect(bar, &QScrollBar::actionTriggered, this, [this](int) { scrollViewDidLiveScroll(); });
    m_table->setWheelScrolled([this] { scrollViewDidLiveScroll(); });
}

StockDetailRelevantAuthorityCardView::~StockDetailRelevantAuthorityCardView() {
    // A waiting request captures this view, so it must not outlive it.
    OwnerTimers::cancelAll(this);
}

void StockDetailRelevantAuthorityCardView::resizeEvent(QResizeEvent* /*event*/) {
    // The title reaches one point past each side, and the table overlaps its bottom by one point.
    // At a height of 270 the table starts at 19 and is 251 high, ending exactly at 270.
    m_title->setGeometry(-1, 0, width() + 2, kTitleHeight);
    m_table->setGeometry(0, kTitleHeight - 1, width(), height() - kTitleHeight + 1);
}

void StockDetailRelevantAuthorityCardView::changeCode(const std::string& code) {
    const int32_t type = DifferentStockTypeReponse::stokChangeToStockBaseInforWithCode(m_securities, code);
    // A type without a title key leaves the previous title standing.
    if (const auto key = RelevantAuthorityRows::titleKeyOf(type)) {
        m_title->setText(localized(*key));
    }
    const auto codes = m_related(code, type);
    // No answer and an empty answer both leave the table without rows.
    m_rows.preloadDaraArray(codes.value_or(std::vector<std::string>{}));
    // The order matters: startRequest() reads the rows in view, so the table must first be back at
    // the top and know its new rows, or the request would cover the old position.
    m_table->verticalScroller()->setValue(0);
    m_table->reloadData();
    startRequest();
}

void StockDetailRelevantAuthorityCardView::showData(const std::vector<RelevantAuthorityCardModel>& models) {
    m_rows.showData(models);
    m_table->reloadData();
}

void StockDetailRelevantAuthorityCardView::removeDataSource() {
    m_rows.removeDataSource();
    m_table->reloadData();
}

void StockDetailRelevantAuthorityCardView::startRequest() {
    const auto [location, length] = m_table->rowsInRect();
    // A negative first row means none is in view. It is mapped to kNotFound before the cast, which
    // would turn it into a huge unsigned row number.
    const auto range = m_rows.makeRequestRange(
        location < 0 ? RelevantAuthorityRows::kNotFound : static_cast<uint64_t>(location),
        static_cast<uint64_t>(length));
    if (m_degate) {
        m_degate(m_rows.getArrayWithRange(range));
    }
}

// Restarts the wait on each call, so a burst makes one request. Wheel steps at 0, 0.2 and 0.4 s
// lead to a single request at 1.0 s.
void StockDetailRelevantAuthorityCardView::scheduleRequest(double seconds) {
    OwnerTimers::cancel(m_pendingRequest);
    m_pendingRequest = OwnerTimers::after(seconds, this, [this] {
        m_pendingRequest = 0;
        startRequest();
    });
}

void StockDetailRelevantAuthorityCardView::scrollViewWillStartLiveScroll() {
    m_willScroll = true;
}

void StockDetailRelevantAuthorityCardView::scrollViewDidLiveScroll() {
    // Steps inside a drag schedule nothing; the end of the drag does.
    if (!m_willScroll) {
        scrollViewDidScroll();
    }
}

void StockDetailRelevantAuthorityCardView::scrollViewDidEndLiveScroll() {
    m_willScroll = false;
    scheduleRequest(kLiveScrollDelay);
}

void StockDetailRelevantAuthorityCardView::scrollViewDidScroll() {
    scheduleRequest(kWheelDelay);
}

}  // namespace kq
