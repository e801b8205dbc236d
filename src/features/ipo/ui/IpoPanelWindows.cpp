#include "features/ipo/ui/IpoPanelWindows.h"

#include "features/ipo/core/IpoPanelFrames.h"
#include "features/ipo/ui/KQIPO_HK_MarketMoreAlrealyShowViewController.h"
#include "features/ipo/ui/KQIPO_HK_newRequestViewController.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"

#include <QGuiApplication>
#include <QScreen>

namespace kq {
namespace {

void placePanel(Panel& panel, const IpoPanelFrames::Size& size) {
    panel.resize(size.width, size.height);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        panel.move(area.center() - QPoint(size.width / 2, size.height / 2));
    }
}

}  // namespace

QSize IpoPanelWindows::visibleSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1280, 800);
}

IpoPanelWindows::FullList IpoPanelWindows::openFullList(bool isHK, Picked picked) {
    auto panel = Panel::customPanelWithStyle(kPanelStyle);
    const QString title = localizedText("已上市");
    panel->setWindowTitle(title);
    auto list = std::make_unique<KQIPO_HK_MarketMoreAlrealyShowViewController>(isHK, true);
    list->didSelectedAtRow = std::move(picked);
    list->windowFrameView()->setTitle(title);
    QWidget* view = list->view();
    panel->setContentView(std::unique_ptr<QWidget>(view));
    auto* shown = list.get();
    // The panel owns its list: both go when it closes.
    list.release()->setParent(panel.get());
    const QSize visible = visibleSize();
    placePanel(*panel, IpoPanelFrames::fullList(visible.width(), visible.height()));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    Panel* open = panel.release();
    open->show();
    open->raise();
    open->activateWindow();
    return {open, shown};
}

IpoPanelWindows::Filings IpoPanelWindows::makeFilings() {
    Filings filings;
    filings.panel = Panel::customPanelWithStyle(kPanelStyle);
    const QString title = localizedText("最新递表");
    filings.panel->setWindowTitle(title);
    auto controller = std::make_unique<KQIPO_HK_newRequestViewController>(true);
    QWidget* view = controller->view();
    controller->windowFrameView()->setTitle(title);
    filings.panel->setContentView(std::unique_ptr<QWidget>(view));
    filings.controller = controller.get();
    controller.release()->setParent(filings.panel.get());
    filings.panel->setWindowShouldClose([] {
        if (ModalLoop::isRunning()) ModalLoop::stopModal();
        return true;
    });
    const QSize visible = visibleSize();
    placePanel(*filings.panel, IpoPanelFrames::filings(visible.width(), visible.height()));
    return filings;
}

void IpoPanelWindows::runFilings() {
    auto filings = makeFilings();
    ModalLoop::run(filings.panel.get());
}

}  // namespace kq
