/*
 * Keeps a row of panels in one root view and grows the window around them. The grid decides
 * whether another panel fits and how large the whole becomes; this class then resizes view and
 * window, creates the panel and places it. Codes go to the first panel without one. The view must
 * be loaded before panels are added or codes handed out, as loading creates the first panel, so
 * the public entries call view() first.
 */
#include "features/brokerqueue/ui/KQMultipleDalishiViewController.h"

#include "ui/ThemeColors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kq {

KQMultipleDalishiViewController::KQMultipleDalishiViewController(std::shared_ptr<MarketDataPort> port,
                                                                 AppUser& user, const AppSetting& setting,
                                                                 KQDalishiViewController::Hooks hooks,
                                                                 VisibleArea visibleArea)
    : m_port(std::move(port)),
      m_user(user),
      m_setting(setting),
      m_hooks(std::move(hooks)),
      m_visibleArea(std::move(visibleArea)) {}

KQMultipleDalishiViewController::~KQMultipleDalishiViewController() = default;

std::unique_ptr<QWidget> KQMultipleDalishiViewController::loadView() {
    auto root = std::make_unique<QWidget>();
    root->resize(static_cast<int>(DalishiGrid::kPanelWidth), static_cast<int>(DalishiGrid::kPanelHeight));
    return root;
}

void KQMultipleDalishiViewController::setBackgroundColor() {
    // Shows in the gaps between the panels.
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-seperator"));
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);
}

void KQMultipleDalishiViewController::addSubViews() {
    addOneMoreView();
}

void KQMultipleDalishiViewController::addOneMoreView() {
    auto made = std::make_unique<KQDalishiViewController>(m_port, m_user, m_setting, m_hooks);
    KQDalishiViewController* panel = made.get();
    // The parent controller takes ownership; m_panels keeps plain pointers in the order of
    // creation.
    addChildViewController(std::move(made));
    m_panels.push_back(panel);
    QWidget* panelView = panel->view();
    panelView->setParent(view());
    // Places are numbered from 1, and the new panel is already in m_panels: the second panel asks
    // for place 2.
    const auto place = DalishiGrid::placeOf(static_cast<int>(m_panels.size()), m_grid.frame().width);
    panelView->setGeometry(static_cast<int>(place.x), static_cast<int>(place.y),
                           static_cast<int>(DalishiGrid::kPanelWidth),
                           static_cast<int>(DalishiGrid::kPanelHeight));
    // A child added to a visible parent stays hidden until it is shown. One added earlier appears
    // together with its parent.
    if (view()->isVisible()) panelView->show();
}

DalishiGrid::Size KQMultipleDalishiViewController::visibleArea() {
    QWidget* window = view()->window();
    if (m_visibleArea) return m_visibleArea(window);
    // The screen the window is on, which need not be the primary one.
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all, the grid is asked with a default size.
    if (!screen) return {};
    const QRect area = screen->availableGeometry();
    return {static_cast<double>(area.width()), static_cast<double>(area.height())};
}

bool KQMultipleDalishiViewController::addMoreView() {
    view();
    // The grid counts the new panel itself when it agrees; on a refusal neither window nor panels
    // change.
    if (!m_grid.addPanel(visibleArea())) return false;
    // Grown first: panel 6 keeps to the grown window's right edge.
    expandWindowFrame();
    addOneMoreView();
    return true;
}

void KQMultipleDalishiViewController::expandWindowFrame() {
    const QSize size(static_cast<int>(m_grid.frame().width), static_cast<int>(m_grid.frame().height));
    QWidget* window = view()->window();
    view()->resize(size);
    // A view without a window around it is its own window() and needs only the resize above. An
    // unchanged size leaves the window where the user put it.
    if (!window || window == view() || window->size() == size) return;
    window->setFixedSize(size);
    if (QScreen* screen = window->screen()) {
        // The frame includes the title bar, and move() takes the frame's corner, so the window is
        // centred with its decoration.
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void KQMultipleDalishiViewController::onItemChangeWithStockCode(const std::string& code) {
    view();
    if (code.empty()) return;
    // All panels are searched for the code before an empty one is looked for. With panels holding
    // X, nothing and nothing, a request for X changes nothing and one for Y goes to the second.
    // When no panel is empty the code is dropped.
    for (const auto* panel : m_panels) {
        if (panel->stockCode() == code) return;
    }
    for (auto* panel : m_panels) {
        if (panel->stockCode().empty()) {
            // The panel takes up only a Hong Kong code; any other leaves it empty for the next.
            panel->onItemChangeWithStockCode(code);
            return;
        }
    }
}

}  // namespace kq
