/*
 * Loads a page of recommended subjects and lists them as rows in a small panel, which showBeside()
 * can open in a popover next to a button. viewDidLoad() builds the list and the spinner, then
 * starts the request. The reply goes to showData(), which adds a row for each subject. Callbacks
 * reach the panel through the shared m_alive box, so a reply that arrives after the panel is gone
 * does nothing.
 */
#include "features/recommend/ui/KQBNewRecommendationsViewController.h"

#include "features/recommend/core/RequestSubjectLogic.h"
#include "features/recommend/core/RequestSubjectsList.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QVBoxLayout>

namespace kq {

// m_alive is a shared box holding this object's address; the callbacks keep a weak reference to
// the box and never the address itself.
KQBNewRecommendationsViewController::KQBNewRecommendationsViewController(
    KQBNewRecommendationsViewCell::AddStocks addStocks)
    : m_addStocks(std::move(addStocks)),
      m_alive(std::make_shared<KQBNewRecommendationsViewController*>(this)) {}

// Clearing the box covers a callback that has locked it at this moment; for later ones the weak
// reference has expired.
KQBNewRecommendationsViewController::~KQBNewRecommendationsViewController() {
    *m_alive = nullptr;
}

void KQBNewRecommendationsViewController::viewDidLoad() {
    QWidget* root = view();
    root->resize(kWidth, kHeight);
    ViewHelpers::setBackgroundColor(root, ThemeColors::colorWithName("g-background1"));
    auto* column = adoptByParent(std::make_unique<QVBoxLayout>(), root);
    root->setLayout(column);
    column->setContentsMargins(0, 0, 0, 0);
    m_table = adoptByParent(std::make_unique<QListWidget>(), root);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setSpacing(0);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setStyleSheet(
        QStringLiteral("QListWidget { background: %1; } QListWidget::item { border-bottom: 2px "
                       "dashed %2; }")
            .arg(ThemeColors::colorWithName("g-background1").name(),
                 ThemeColors::colorWithName("g-seperator").name()));
    column->addWidget(m_table);
    m_spinner = adoptByParent(std::make_unique<KQIndicatorView>(), root);
    m_spinner->setDrawBackground(false);
    // The spinner is not in the layout, so it is centred by hand from the panel's fixed size.
    m_spinner->setGeometry((kWidth - 60) / 2, (kHeight - 60) / 2, 60, 60);
    // Stays last: requestData() uses the spinner at once, and its reply fills the table.
    requestData();
}

void KQBNewRecommendationsViewController::requestData() {
    m_spinner->startLoading();
    // Lifts the spinner above the list, which shares its parent.
    m_spinner->raise();
    const std::weak_ptr<KQBNewRecommendationsViewController*> alive = m_alive;
    // Looks the panel up when a reply arrives, not when the request starts, and gives null once it
    // has been destroyed.
    const auto panel = [alive]() -> KQBNewRecommendationsViewController* {
        const auto held = alive.lock();
        return held ? *held : nullptr;
    };
    RequestSubjectLogic::serialno(
        "", std::string(RequestSubjectsList::kTypeRecommend), 1, kPageSize,
        [panel](std::shared_ptr<ResponseSubjectsList> reply) {
            auto* self = panel();
            if (!self) return;
            // An empty page adds no rows, but the spinner still stops.
            if (!reply->m_subjects().empty()) self->showData(reply->m_subjects());
            self->m_spinner->stopLoading();
        },
        [panel](std::shared_ptr<ResponseSubjectsList>) {
            if (auto* self = panel()) self->m_spinner->stopLoading();
        });
}

void KQBNewRecommendationsViewController::showData(const Subjects& subjects) {
    // m_table is set in viewDidLoad(), so the view is asked for before any row is added.
    view();
    for (const auto& subject : subjects) {
        // Rows are appended, never replaced, so a second call continues below the first. The data
        // source grows in step with the table.
        m_dataSource.push_back(subject);
        auto owned = std::make_unique<QListWidgetItem>();
        // The list takes a row's height from this hint and not from the widget placed in it, so
        // the gap between rows is added here.
        owned->setSizeHint(QSize(kWidth, KQBNewRecommendationsViewCell::kHeight + kRowSpacing));
        // Keeps the address for setItemWidget(), as release() below empties the pointer.
        QListWidgetItem* item = owned.get();
        m_table->addItem(owned.release());  // the list owns its items
        auto cell = std::make_unique<KQBNewRecommendationsViewCell>(m_addStocks);
        cell->showDataWithModel(subject);
        // Has to follow addItem(), because a widget can be set only for an item already in the
        // list.
        m_table->setItemWidget(item, cell.release());  // adopted by the list
    }
}

KQBNewRecommendationsViewCell* KQBNewRecommendationsViewController::cellAtRow(int row) const {
    // m_table is null until the view has loaded, so asking for a row earlier gives null, as does a
    // row outside the list.
    if (!m_table || row < 0 || row >= m_table->count()) return nullptr;
    return dynamic_cast<KQBNewRecommendationsViewCell*>(m_table->itemWidget(m_table->item(row)));
}

// The result owns the panel and the popover, so the caller must keep it for as long as the popover
// is to stay up. A null button gives a result with neither.
NewRecommendationsPopover KQBNewRecommendationsViewController::showBeside(
    QWidget* button, KQBNewRecommendationsViewCell::AddStocks addStocks) {
    NewRecommendationsPopover shown;
    if (!button) return shown;
    shown.panel = std::make_unique<KQBNewRecommendationsViewController>(std::move(addStocks));
    shown.popover = std::make_unique<Popover>();
    shown.popover->setContentView(shown.panel->view());
    ViewHelpers::setBackgroundColor(shown.popover.get(), ThemeColors::colorWithName("g-background1"));
    shown.popover->showRelativeToRect(button->rect(), button, Popover::Edge::MaxX);
    return shown;
}

}  // namespace kq
