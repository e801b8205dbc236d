/*
 * Builds the bare one-column list and the loading spinner of an IPO pane. Both are placed on the
 * same root: the list fills it, and the spinner is raised above the list when it starts. An event
 * filter on the root keeps the spinner centred.
 */
#include "features/ipo/ui/IpoPaneList.h"

#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQIndicatorView.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>

namespace kq {

namespace {

// Watches the root but is a child of the spinner, so it goes with the spinner and Qt then drops it
// from the root's filters.
class CentreOnResize : public QObject {
public:
    CentreOnResize(QWidget* spinner, int size) : QObject(spinner), m_spinner(spinner), m_size(size) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && m_spinner) {
            const auto* root = static_cast<QWidget*>(watched);
            // A root of 300 by 200 with a spinner of 20 puts it at 140, 90.
            m_spinner->move((root->width() - m_size) / 2, (root->height() - m_size) / 2);
        }
        // False lets the root handle its own resize as well.
        return false;
    }

private:
    QPointer<QWidget> m_spinner;
    const int m_size;
};

}  // namespace

QTableWidget* IpoPaneList::makeList(QWidget* root, bool selectable) {
    auto* list = new QTableWidget(0, 1, root);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    list->setShowGrid(false);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (selectable) {
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    } else {
        list->setSelectionMode(QAbstractItemView::NoSelection);
        // This also shuts out the cell widgets, which are children of the viewport; switching off
        // selection alone would not.
        list->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    list->setAlternatingRowColors(true);
    list->setFocusPolicy(Qt::NoFocus);
    QPalette palette = list->palette();
    // Plain rows let the pane's background through and only every other row is painted. The
    // viewport must not fill itself either, hence the call below.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::AlternateBase, ThemeColors::colorWithName("g-background2"));
    list->setPalette(palette);
    list->viewport()->setAutoFillBackground(false);
    ViewHelpers::addFullSubview(root, list);
    return list;
}

KQIndicatorView* IpoPaneList::makeSpinner(QWidget* root, int size) {
    auto* spinner = new KQIndicatorView(root);
    spinner->setDrawBackground(false);
    spinner->hide();
    spinner->setFixedSize(size, size);
    root->installEventFilter(new CentreOnResize(spinner, size));
    return spinner;
}

void IpoPaneList::startSpinner(KQIndicatorView& spinner) {
    if (spinner.isLoading()) return;
    spinner.show();
    spinner.raise();
    spinner.startLoading();
}

void IpoPaneList::stopSpinner(KQIndicatorView& spinner) {
    spinner.stopLoading();
    spinner.hide();
}

}  // namespace kq
