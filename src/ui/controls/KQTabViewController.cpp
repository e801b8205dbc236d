/*
 * Builds a tab container from the items, holds it until the screen's view is loaded, then hands it
 * to that view, which it fills without margins.
 */
#include "ui/controls/KQTabViewController.h"

#include "ui/KQBaseViewController.h"
#include "ui/QtOwnership.h"
#include "ui/controls/KQTabView.h"

#include <QVBoxLayout>

namespace kq {

KQTabViewController::KQTabViewController(const std::vector<PortfolioTabButtonViewItem>& items) {
    for (const auto& item : items) {
        if (auto* page = dynamic_cast<KQBaseViewController*>(item.viewController)) {
            // Set before the container is built, because building it calls view() on the
            // controllers. Tabs without a controller fail the cast and are skipped.
            page->setTabViewController(this);
        }
    }
    m_ownedTabView = std::make_unique<KQTabView>(items);
    m_tabView = m_ownedTabView.get();
}

KQTabViewController::~KQTabViewController() = default;

std::unique_ptr<QWidget> KQTabViewController::loadView() {
    auto view = ViewController::loadView();
    auto* layout = std::make_unique<QVBoxLayout>().release();
    view->setLayout(layout);  // the view owns its layout
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(adoptByParent(std::move(m_ownedTabView), view.get()));
    return view;
}

}  // namespace kq
