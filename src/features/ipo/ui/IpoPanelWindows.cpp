/*
 * Builds the panels of the IPO pages. Each maker creates a controller or table, gives its view to
 * the panel as content and ties its life to the panel, then sizes the panel from the primary
 * screen's free area. The full list is shown at once and deletes itself on closing. The filings
 * and industry panels come back unshown and owned by the caller, and the two run functions keep
 * them alive through a modal loop that their close handler stops.
 */
#include "features/ipo/ui/IpoPanelWindows.h"

#include "features/ipo/core/IpoPanelFrames.h"
#include "features/ipo/ui/KQIPO_HK_MarketMoreAlrealyShowViewController.h"
#include "features/ipo/ui/KQIPO_HK_newRequestViewController.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/reference/BlockManager.h"
#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/quotes/BlockStocksTable.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <QGuiApplication>
#include <QScreen>

namespace kq {
namespace {

// Centres the panel in the free area; with no screen it is sized but not moved. In an area of 1920
// by 1040 at 0, 0 the centre is 959, 519, so a panel of 800 by 600 goes to 559, 219.
void placePanel(Panel& panel, const IpoPanelFrames::Size& size) {
    panel.resize(size.width, size.height);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        panel.move(area.center() - QPoint(size.width / 2, size.height / 2));
    }
}

// Holds the table for as long as its panel lives.
class TableKeeper : public QObject {
public:
    TableKeeper(std::unique_ptr<BlockStocksTable> table, QObject* panel)
        : QObject(panel), m_table(std::move(table)) {}

private:
    // The panel deletes its child objects, and the keeper takes the table with it.
    std::unique_ptr<BlockStocksTable> m_table;
};

}  // namespace

QSize IpoPanelWindows::visibleSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the panel sizes are still worked out from a usable area.
    return screen ? screen->availableGeometry().size() : QSize(1280, 800);
}

std::vector<IpoPanelWindows::FullList> IpoPanelWindows::stillOpen(const std::vector<FullList>& opened) {
    std::vector<FullList> open;
    for (const auto& list : opened) {
        // A closed panel has been deleted and its guarded pointer reads null. The plain `list`
        // pointer beside it does not, so test `panel` before using `list`.
        if (list.panel) open.push_back(list);
    }
    return open;
}

IpoPanelWindows::FullList IpoPanelWindows::openFullList(const ReferencePort& reference, bool isHK,
                                                        Picked picked) {
    auto panel = Panel::customPanelWithStyle(kPanelStyle);
    const QString title = localizedText("已上市");
    panel->setWindowTitle(title);
    auto list =
        std::make_unique<KQIPO_HK_MarketMoreAlrealyShowViewController>(reference.securities(), isHK, true);
    list->didSelectedAtRow = std::move(picked);
    list->windowFrameView()->setTitle(title);
    QWidget* view = list->view();
    panel->setContentView(std::unique_ptr<QWidget>(view));
    // Taken now, because the release below empties `list`.
    auto* shown = list.get();
    // The panel owns its list: both go when it closes.
    list.release()->setParent(panel.get());
    const QSize visible = visibleSize();
    placePanel(*panel, IpoPanelFrames::fullList(visible.width(), visible.height()));
    // From here the panel frees itself on closing, so the unique_ptr has to let go of it below.
    // The caller learns of the closing through the QPointer in the result.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    Panel* open = panel.release();
    open->show();
    open->raise();
    open->activateWindow();
    return {open, shown};
}

IpoPanelWindows::Filings IpoPanelWindows::makeFilings(const ReferencePort& reference,
                                                      BlockStocksTableMaker blockStocks) {
    Filings filings;
    filings.panel = Panel::customPanelWithStyle(kPanelStyle);
    const QString title = localizedText("最新递表");
    filings.panel->setWindowTitle(title);
    auto controller =
        std::make_unique<KQIPO_HK_newRequestViewController>(reference, true, std::move(blockStocks));
    QWidget* view = controller->view();
    controller->windowFrameView()->setTitle(title);
    filings.panel->setContentView(std::unique_ptr<QWidget>(view));
    filings.controller = controller.get();
    // The controller now goes with the panel, so `filings.controller` is valid only while the
    // panel lives.
    controller.release()->setParent(filings.panel.get());
    filings.panel->setWindowShouldClose([] {
        // The test lets the panel close outside a modal run too. The panel does not delete itself
        // on closing, since the unique_ptr in the result owns it.
        if (ModalLoop::isRunning()) ModalLoop::stopModal();
        return true;
    });
    const QSize visible = visibleSize();
    placePanel(*filings.panel, IpoPanelFrames::filings(visible.width(), visible.height()));
    return filings;
}

void IpoPanelWindows::runFilings(const ReferencePort& reference, BlockStocksTableMaker blockStocks) {
    auto filings = makeFilings(reference, std::move(blockStocks));
    // Returns only when the loop ends, so the local `filings` outlives the run and is freed after
    // it.
    ModalLoop::run(filings.panel.get());
}

IpoPanelWindows::Industry IpoPanelWindows::makeIndustry(const ReferencePort& reference,
                                                        const BlockStocksTableMaker& blockStocks,
                                                        const std::string& industryCode,
                                                        const std::string& title) {
    Industry industry;
    auto table = blockStocks ? blockStocks() : nullptr;
    // With no maker or no table the result holds two null pointers, which runIndustry() tests for.
    if (!table) return industry;
    industry.panel = Panel::customPanelWithStyle(kPanelStyle);
    const QString shown = QString::fromStdString(title);
    industry.panel->setWindowTitle(shown);
    table->setIsWindow(true);
    if (KQWindowFrameView* frame = table->windowFrameView()) frame->setTitle(shown);
    table->setPageNmuber(kIndustryPageRows);
    QWidget* view = table->tableController().view();
    industry.panel->setContentView(std::unique_ptr<QWidget>(view));
    // Read before the move on the next line empties `table`.
    industry.table = table.get();
    // Owned by the panel, its parent, so the bare new needs no delete.
    new TableKeeper(std::move(table), industry.panel.get());
    industry.panel->setWindowShouldClose([] {
        if (ModalLoop::isRunning()) ModalLoop::stopModal();
        return true;
    });
    const QSize visible = visibleSize();
    const auto size = IpoPanelFrames::industry(visible.width(), visible.height());
    industry.panel->resize(size.width, size.height);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        industry.panel->move(screen->availableGeometry().topLeft());
    }
    // The stocks are set last, when the page size is chosen and the view is in its panel.
    industry.table->onItemBlockLayer(reference.blockTree().getBlockLayerWithBlockID(industryCode));
    return industry;
}

void IpoPanelWindows::runIndustry(const ReferencePort& reference, const BlockStocksTableMaker& blockStocks,
                                  const std::string& industryCode, const std::string& title) {
    auto industry = makeIndustry(reference, blockStocks, industryCode, title);
    // A null panel means there was no table to show, and no loop is started.
    if (industry.panel) ModalLoop::run(industry.panel.get());
}

}  // namespace kq
