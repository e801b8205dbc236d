/*
 * Puts a notice list into a vertically scrolling page and hands out a pointer to that list.
 */
#include "features/notices/ui/KQNoticShowViewController.h"

#include "features/notices/ui/KQNoticShowView.h"

#include <QScrollArea>

namespace kq {

KQNoticShowView* KQNoticShowViewController::mKQNoticShowView() {
    // Asking for the view comes first because loadView is what sets m_list.
    view();
    return m_list;
}

std::unique_ptr<QWidget> KQNoticShowViewController::loadView() {
    auto scroll = std::make_unique<QScrollArea>();
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto list = std::make_unique<KQNoticShowView>();
    m_list = list.get();
    // The scroll area owns the list from here on; m_list only watches it.
    scroll->setWidget(list.release());
    return scroll;
}

}  // namespace kq
