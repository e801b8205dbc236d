/*
 * Empties the container and then fills it with the given screen; a null screen leaves it empty,
 * and a destroyed container makes the call do nothing.
 */
#include "features/navigation/ui/OnClickNavigationTablviewRowDelegate.h"

#include "ui/ViewController.h"
#include "ui/ViewHelpers.h"

namespace kq {

OnClickNavigationTablviewRowDelegate::OnClickNavigationTablviewRowDelegate(QWidget* contentContainer)
    : m_contentContainer(contentContainer) {}

void OnClickNavigationTablviewRowDelegate::onclick(ViewController* viewController) {
    if (!m_contentContainer) {
        return;
    }
    for (QWidget* child : m_contentContainer->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        // Detached, not deleted: the view can be shown again later.
        child->setParent(nullptr);
    }
    if (viewController) {
        ViewHelpers::addFullSubview(m_contentContainer, viewController->view());
        // Needed because hide() above leaves a returning view explicitly hidden.
        viewController->view()->show();
    }
}

}  // namespace kq
