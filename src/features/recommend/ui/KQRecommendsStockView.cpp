/*
 * Shows two subject lists one above the other and reports selections and the wish for more rows to
 * a delegate. Both tables feed the same selection callback, which passes on the table concerned.
 * Scrolling the lower list restarts a one-shot timer, and only when it runs out does startRequest
 * check whether the end is near. Changes made by code to the selection or to the lower list's
 * contents are muted, so that they do not come back to the delegate as user actions.
 */
#include "features/recommend/ui/KQRecommendsStockView.h"

#include "features/recommend/ui/SubjectListTable.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/NSLabel.h"

#include <QItemSelectionModel>
#include <QScrollBar>

namespace kq {

KQRecommendsStockView::KQRecommendsStockView(std::shared_ptr<const ReferencePort> reference, QWidget* parent)
    : QWidget(parent) {
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName("g-background1"));
    m_todayCaption = makeCaption(kTodayCaption);
    // The first table gets a copy of the pointer and the second one takes it over; moving it here
    // already would leave the second table with null.
    m_today = adoptByParent(std::make_unique<SubjectListTable>(reference, std::string(kColumnToday)), this);
    // Three rows of 90 points fill the 270 of kTodayHeight exactly, so no bar is needed.
    m_today->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_classicCaption = makeCaption(kClassicCaption);
    m_classic = adoptByParent(
        std::make_unique<SubjectListTable>(std::move(reference), std::string(kColumnJingdian)), this);
    m_spinner = adoptByParent(std::make_unique<KQIndicatorView>(), this);
    m_spinner->setDrawBackground(false);
    m_spinner->resize(kSpinnerSize, kSpinnerSize);
    for (SubjectListTable* table : {m_today.data(), m_classic.data()}) {
        QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                         [this, table] {
                             if (m_delegate) m_delegate->hadTableViewSelectionDidChange(*table);
                         });
    }
    // Each scroll step restarts the countdown, so a long drag leads to one check after it ends
    // instead of one per step.
    m_loadMore.setSingleShot(true);
    m_loadMore.setInterval(kLoadMoreDelayMs);
    QObject::connect(&m_loadMore, &QTimer::timeout, this, [this] { startRequest(); });
    QObject::connect(m_classic->verticalScrollBar(), &QScrollBar::valueChanged, this,
                     [this] { scrollViewDidScroll(); });
}

KQRecommendsStockView::~KQRecommendsStockView() = default;

NSLabel* KQRecommendsStockView::makeCaption(std::string_view text) {
    NSLabel* label = adoptByParent(std::make_unique<NSLabel>(), this);
    label->setFont(Fonts::systemFontOfSize(12));
    label->setTextColor(ThemeColors::colorWithName("g-appColor"));
    label->setBackgroundColor(ThemeColors::colorWithName("g-background3"));
    label->setTextAlignment(NSLabel::kAlignmentLeft);
    label->setPaddingLeft(4);
    label->setIsVerticaltextAlignment(true);
    label->setNumberOfLines(1);
    label->setText(localizedText(text));
    // The 1-point border in the separator colour on all four sides.
    label->setStyleSheet(QStringLiteral("border: 1px solid %1;")
                             .arg(ThemeColors::colorWithName("g-seperator").name(QColor::HexRgb)));
    return label;
}

void KQRecommendsStockView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The today caption's top border lies one point above the view.
    m_todayCaption->setGeometry(0, -1, kWidth, kCaptionHeight);
    // The captions and tables follow without gaps: this table spans 19 to 289, the second caption
    // 289 to 309, and the classic list starts at 309. In a view 700 high that list gets 391.
    m_today->setGeometry(0, kCaptionHeight - 1, kWidth, kTodayHeight);
    const int classicCaptionTop = kCaptionHeight - 1 + kTodayHeight;
    m_classicCaption->setGeometry(0, classicCaptionTop, kWidth, kCaptionHeight);
    const int classicTop = classicCaptionTop + kCaptionHeight;
    m_classic->setGeometry(0, classicTop, kWidth, std::max(0, height() - classicTop));
    m_spinner->move((width() - kSpinnerSize) / 2, (height() - kSpinnerSize) / 2);
    // Keeps the spinner above the tables it overlaps.
    m_spinner->raise();
}

void KQRecommendsStockView::showData_today(const std::optional<Subjects>& subjects) {
    if (subjects) m_today->setSubjects(*subjects);
}

void KQRecommendsStockView::showData_jingDian(const std::optional<Subjects>& subjects) {
    if (!subjects) return;
    // Appending pages keeps the reader's place in the list.
    const int offset = m_classic->verticalScrollBar()->value();
    // Filling the list and restoring the offset would otherwise emit valueChanged and start the
    // load-more timer without any scrolling by the user. The block ends when the function returns.
    const QSignalBlocker quiet(m_classic->verticalScrollBar());
    m_classic->setSubjects(*subjects);
    m_classic->verticalScrollBar()->setValue(offset);
}

// Moves the selection to one row of one table and clears the other, so the two lists never show a
// choice side by side after this call.
void KQRecommendsStockView::reFlshseSelectTableViewWithTOday(bool today, int row) {
    SubjectListTable* chosen = today ? m_today.data() : m_classic.data();
    SubjectListTable* other = today ? m_classic.data() : m_today.data();
    // Without the blockers the delegate would hear of both changes as if the user had made them.
    // The views do not hear of them either, which is why both viewports are repainted by hand
    // below.
    const QSignalBlocker quietOther(other->selectionModel());
    const QSignalBlocker quietChosen(chosen->selectionModel());
    other->deselectAll();
    chosen->selectRow(row);
    other->viewport()->update();
    chosen->viewport()->update();
}

void KQRecommendsStockView::startLoading() {
    // Repeated calls do not start a spinner that is already running.
    if (!m_spinner->isLoading()) m_spinner->startLoading();
}

void KQRecommendsStockView::stopLoading() {
    m_spinner->stopLoading();
}

void KQRecommendsStockView::scrollViewDidScroll() {
    m_loadMore.start();
}

void KQRecommendsStockView::startRequest() {
    const QScrollBar* bar = m_classic->verticalScrollBar();
    const int visibleBottom = bar->value() + m_classic->viewport()->height();
    // The height is computed from 90 points per row and has to follow the row height. With 20 rows
    // it is 1800, so a viewport of 391 asks for more from a scroll value of 1404 (1404 + 391 =
    // 1795).
    const int tableHeight = static_cast<int>(m_classic->subjects().size()) * 90;
    if (visibleBottom >= tableHeight - kLoadMoreSlack && m_delegate) m_delegate->scrollToDownIntableView();
}

}  // namespace kq
