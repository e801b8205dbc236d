#pragma once

#include <QPointer>
#include <QWidget>

namespace kq {

class ViewController;

// Puts the screen of a clicked mode row into the main window's content area, alone.
class OnClickNavigationTablviewRowDelegate {
public:
    explicit OnClickNavigationTablviewRowDelegate(QWidget* contentContainer);

    void onclick(ViewController* viewController);

private:
    QPointer<QWidget> m_contentContainer;
};

}  // namespace kq
