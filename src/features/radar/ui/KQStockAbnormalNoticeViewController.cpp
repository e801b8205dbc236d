/*
 * Runs the radar window: builds the panel and its view, and starts or stops the engine's feed as
 * the window opens, closes and scrolls. startRadarAlert copies the user's settings into the engine
 * and registers this controller as its delegate; alerts then come back through
 * onReceiveNewRadarInfo and go to the notice view. The panel is made once and kept, so closing it
 * only stops the feed and opening it again resumes it. The engine may be null, in which case the
 * window works without a feed.
 */
#include "features/radar/ui/KQStockAbnormalNoticeViewController.h"

#include "features/radar/core/KQRadarManager.h"
#include "features/radar/ui/KQStockAbnormalNoticeView.h"
#include "features/radar/ui/KQStockAbnormalNotice_settingViewController.h"
#include "foundation/AppUserPreference.h"
#include "foundation/KQLeiDaSetting.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "platform/Bundle.h"
#include "ui/ImageUtils.h"
#include "ui/KQWindowFrameView.h"
#include "ui/Panel.h"
#include "ui/controls/NSTrackingButton.h"

#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kq {

KQStockAbnormalNoticeViewController::KQStockAbnormalNoticeViewController(
    std::shared_ptr<KQRadarManager> engine, std::shared_ptr<const ReferencePort> reference,
    KQStockAbnormalNoticeView::Hooks hooks)
    : m_engine(std::move(engine)),
      m_reference(requirePort(std::move(reference), "KQStockAbnormalNoticeViewController")),
      m_hooks(std::move(hooks)) {}

KQStockAbnormalNoticeViewController::~KQStockAbnormalNoticeViewController() {
    if (m_engine && m_engine->delegate().get() == this) {
        m_engine->setDelegate({});
    }
}

void KQStockAbnormalNoticeViewController::openRadarWindow(QWidget* mainWindow, int clearAtRight) {
    Panel* panel = radarPanel(mainWindow, clearAtRight);
    panel->show();
    panel->raise();
    panel->activateWindow();
    startRadarAlert();
}

// The arguments count only on the call that creates the panel; later calls return it where it
// stands, without moving it.
Panel* KQStockAbnormalNoticeViewController::radarPanel(QWidget* mainWindow, int clearAtRight) {
    if (m_panel) {
        return m_panel.get();
    }
    // Its strip bears the title and reaches under the title bar: where no window manager draws one, the close
    // control stands in the strip's corner and no second title shows.
    m_panel = std::make_unique<Panel>(Panel::kStyleTitled | Panel::kStyleClosable | Panel::kStyleResizable |
                                      Panel::kStyleFullSizeContentView);
    m_panel->setWindowTitle(QString::fromStdString(LocalizedString(kTitle)));
    m_panel->setMinimumSize(kWindowSize, kWindowSize);
    QWidget* content = view();
    // Ownership of the view passes to the panel here; content must not be deleted elsewhere.
    m_panel->setContentView(std::unique_ptr<QWidget>(content));
    m_panel->setWindowShouldClose([this] { return windowShouldClose(); });
    m_mainWindow = mainWindow;
    QRect frame(0, 0, kWindowSize, kWindowSize);
    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        // Lines up the bottom right corners, then moves left and up by the two margins: with the
        // main window's right edge at 1919 and clearAtRight 300, the panel's right edge is at
        // 1619. Without a main window the panel stays at the origin.
        frame.moveBottomRight(QPoint(main.right() - clearAtRight, main.bottom() - kAboveMainBottom));
    }
    m_panel->setGeometry(frame);
    return m_panel.get();
}

// The strip, the notice view and the button are kept as plain pointers because their parent
// widgets, under root, own them.
std::unique_ptr<QWidget> KQStockAbnormalNoticeViewController::loadView() {
    auto root = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(root.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_windowFrameView = new KQWindowFrameView(root.get());
    m_windowFrameView->setFixedHeight(kFrameStripHeight);
    m_windowFrameView->setTitle(QString::fromStdString(LocalizedString(kTitle)));
    m_noticeView = new KQStockAbnormalNoticeView(m_reference, m_hooks, root.get());
    layout->addWidget(m_windowFrameView);
    layout->addWidget(m_noticeView, 1);
    auto button =
        NSTrackingButton::buttonWithNormalImage(ImageUtils::imageWithName("shezhi_bottom"), QImage());
    m_setButton = button.release();
    // Takes over the ownership given up by release() above, so the strip deletes the button.
    m_setButton->setParent(m_windowFrameView);
    m_setButton->setToolTip(QString::fromStdString(LocalizedString("设置")));
    m_setButton->setFixedSize(16, 16);
    QObject::connect(m_setButton, &QAbstractButton::clicked, this, [this] { setButtonAction(); });
    return root;
}

// Needs the widgets loadView creates, so it has to run after it.
void KQStockAbnormalNoticeViewController::viewDidLoad() {
    // The button keeps to the strip's right end as the window is resized.
    m_windowFrameView->installEventFilter(this);
    // The filter sees only later resizes, so the first placement is done by hand.
    placeSetButton();
    QObject::connect(m_noticeView->tableView()->verticalScrollBar(), &QScrollBar::valueChanged, this,
                     [this](int) { scrollViewDidScroll(); });
}

bool KQStockAbnormalNoticeViewController::eventFilter(QObject* watched, QEvent* event) {
    // The type first: while the frame is being destroyed it still sends events, and looking at the typed
    // pointer to it then is undefined.
    if (event->type() == QEvent::Resize && watched == m_windowFrameView) {
        placeSetButton();
    }
    return ViewController::eventFilter(watched, event);
}

void KQStockAbnormalNoticeViewController::placeSetButton() {
    if (m_setButton && m_windowFrameView) {
        // Leaves 8 pixels at the right: in a strip 400 wide the 16 pixel button goes to x 376.
        // Raising it keeps the strip's other children from covering it.
        m_setButton->move(m_windowFrameView->width() - 8 - m_setButton->width(), 3);
        m_setButton->raise();
    }
}

// Calling view() first makes sure the view is loaded and m_noticeView set, even when an alert
// arrives before the window has been opened.
KQStockAbnormalNoticeView* KQStockAbnormalNoticeViewController::noticeView() {
    view();
    return m_noticeView;
}

void KQStockAbnormalNoticeViewController::startRadarAlert() {
    if (!m_engine) {
        return;
    }
    // Read afresh each time: the settings window may have changed it. Without a user's preferences every
    // value reads as off or 0, as an archive lacking its keys does.
    const auto preference = AppUserPreference::defaultPreference();
    const auto record = preference ? preference->leiDaSetting() : nullptr;
    const uint16_t filter = record ? record->filterIndex() : 0;
    const bool stocks = record && record->Stock();
    const bool futures = record && record->Qihuo();
    // Needs both the sound switch and a count of at least 1; otherwise the engine gets a frequency
    // of 0. It is also false without a record, which keeps the later record->NumberOfBi() from
    // dereferencing null.
    const bool sound = record && record->IsHaveSound() && record->NumberOfBi() >= 1;
    m_engine->setFilterIndex(filter);
    // Starts from the engine's present value, so only the stock and future bits change and any
    // other bits are kept.
    int64_t kinds = m_engine->secType();
    kinds = stocks ? (kinds | KQRadarManager::kSecTypeStock) : (kinds & ~KQRadarManager::kSecTypeStock);
    kinds = futures ? (kinds | KQRadarManager::kSecTypeFuture) : (kinds & ~KQRadarManager::kSecTypeFuture);
    m_engine->setSecType(kinds);
    m_engine->setSoundFrequency(sound ? record->NumberOfBi() : 0);
    // weak_from_this() is empty unless a shared_ptr owns this controller, so it must be held by
    // one to receive alerts. The weak pointer keeps the engine from prolonging its life.
    m_engine->setDelegate(std::weak_ptr<KQRadarManagerDelegate>(weak_from_this()));
    // Comes last, so the feed starts with the filter, security types, sound and delegate already
    // in place.
    m_engine->start();
}

void KQStockAbnormalNoticeViewController::stopLeida() {
    if (m_engine) {
        m_engine->stop();
    }
}

void KQStockAbnormalNoticeViewController::onReceiveNewRadarInfo(const std::shared_ptr<ItemTradeTick>& tick) {
    if (tick) {
        noticeView()->addAlert(tick);
    }
}

void KQStockAbnormalNoticeViewController::scrollViewDidScroll() {
    // Away from the newest row the feed stops: alerts of that time are not shown at all.
    if (noticeView()->tableView()->rowAt(0) <= 0) {
        startRadarAlert();
    } else {
        stopLeida();
    }
}

// Returning true lets the close go ahead; openRadarWindow starts the feed again.
bool KQStockAbnormalNoticeViewController::windowShouldClose() {
    stopLeida();
    return true;
}

void KQStockAbnormalNoticeViewController::setButtonAction() {
    // A handler in m_openSettings replaces the built-in settings panel entirely.
    if (m_openSettings) {
        m_openSettings();
        return;
    }
    // Prefers the panel's own parent and falls back to the main window remembered when the panel
    // was created.
    QWidget* main = m_panel ? m_panel->parentWidget() : nullptr;
    KQStockAbnormalNotice_settingViewController::runSettingsPanel(m_engine,
                                                                  main ? main : m_mainWindow.data());
}

}  // namespace kq
