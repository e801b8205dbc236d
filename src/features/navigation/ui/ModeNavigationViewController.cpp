/*
 * Runs the navigation column: the head image, the tab strip and the switching of mode screens in
 * the content container. A tab press goes from the strip to the model as an index, and the model
 * answers through two callbacks, one moving the strip's highlight and one swapping screens in
 * modeChanged(). Changes by index, by identifier or from the main-menu notification enter at the
 * same model. Strip, model and screens share one index order, set by defaultItems(). Hints wait in
 * a queue and show one at a time, with first-run flags kept in the settings and the user's
 * preferences.
 */
#include "features/navigation/ui/ModeNavigationViewController.h"

#include "features/navigation/core/LV2ExpiryNotices.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/OwnerTimers.h"
#include "ui/Popover.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <stdexcept>

#include <utility>

namespace kq {

namespace {

// The head image takes clicks.
class HeadImageView : public QLabel {
public:
    explicit HeadImageView(std::function<void()> clicked) : m_clicked(std::move(clicked)) {}

protected:
    // The base handler is not called and the event stays accepted, so presses of the other buttons
    // end here too.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && m_clicked) {
            m_clicked();
        }
    }

private:
    std::function<void()> m_clicked;
};

// A text beside a button; when it closes the next queued text shows.
class HintPopover : public Popover {
public:
    HintPopover(const QString& text, std::function<void()> closed) : m_closed(std::move(closed)) {
        auto label = std::make_unique<QLabel>(text);
        label->setContentsMargins(8, 6, 8, 6);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
        label->setPalette(palette);
        label->adjustSize();
        // The popover takes its size from the label, which has to be read before the label is
        // moved away on the next line.
        resize(label->size());
        setContentView(adoptByParent(std::move(label), this));
        ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName("g-background2"));
    }

protected:
    void hideEvent(QHideEvent* event) override {
        Popover::hideEvent(event);
        // The callback is taken out before it is called, so a second hide of the same popover
        // reports nothing.
        if (auto closed = std::exchange(m_closed, nullptr)) {
            closed();
        }
    }

private:
    std::function<void()> m_closed;
};

// Where the head image keeps the picture it was given: the label shows a small copy of it.
constexpr const char* kHeadImageProperty = "kqHeadImage";

QImage placeholderHead() {
    return ImageUtils::imageWithName("personnalIcon");
}

}  // namespace

ModeNavigationViewController::ModeNavigationViewController(Environment environment)
    : m_environment(std::move(environment)) {
    // The checks come first because the model is bound to this history below, and the user and
    // settings are later dereferenced without a test.
    if (!m_environment.undoManager) {
        throw std::invalid_argument("ModeNavigationViewController needs the window's back history");
    }
    if (!m_environment.user || !m_environment.setting) {
        throw std::invalid_argument("ModeNavigationViewController needs the signed-in user and the settings");
    }
    std::vector<ModeNavigationModel::Mode> modes;
    const std::array<std::string_view, kModeCount> identifiers = {"", "", "", kIdentifierIPO,
                                                                  kIdentifierTrade};
    for (int i = 0; i < kModeCount; ++i) {
        // An empty slot gets a plain screen, so m_screens has no gaps and its positions remain the
        // mode indexes.
        auto& screen = m_environment.screens[static_cast<size_t>(i)];
        if (!screen) {
            screen = std::make_unique<ViewController>();
        }
        m_screens.push_back(addChildViewController(std::move(screen)));
    }
    // The model's titles come from the same list as the strip's, since a mode and its tab find
    // each other by title.
    const auto items = defaultItems();
    for (int i = 0; i < kModeCount; ++i) {
        modes.push_back(
            {items[static_cast<size_t>(i)].title, std::string(identifiers[static_cast<size_t>(i)])});
    }
    m_model = ModeNavigationModel::create(std::move(modes), *m_environment.undoManager);
}

ModeNavigationViewController::~ModeNavigationViewController() {
    m_observers.clear();
    // The popover's close may queue the next hint: it goes first, then every call the bar holds.
    m_hints.clear();
    m_hintPopover.reset();
    OwnerTimers::cancelAll(this);
    // The back steps that lead here end with the bar.
    if (m_model) {
        // Both callbacks capture `this`, so they are removed from the model while the bar's
        // members still exist.
        m_model->setModeChanged(nullptr);
        m_model->setStripSelectionChanged(nullptr);
    }
}

// The order is the mode index used throughout: the identifiers, the screens and the window indexes
// 0 to 2 in currentMainMarketHandle() depend on it. Just the first item starts selected, matching
// the screen that initModenagigationTableview() puts up.
std::vector<MainTabItem> ModeNavigationViewController::defaultItems() {
    return {
        MainTabItem(LocalizedString("个股"), "nav_shendu", "nav_shendu_xz", true),
        MainTabItem(LocalizedString("市场"), "nav_shichang", "nav_shichang_xz", false),
        MainTabItem(LocalizedString("特色"), "nav_ts", "nav_ts_click", false),
        MainTabItem(LocalizedString("新股"), "nav_IPO", "nav_IPO_2", false),
        MainTabItem(LocalizedString("交易"), "nav_jy", "nav_jy_xz", false),
    };
}

// The head view, strip and line must be made before layoutSubviews(), which uses them without a
// null test.
void ModeNavigationViewController::viewDidLoad() {
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("main-blue"));
    initHeadView();
    initModenagigationTableview();
    auto line = std::make_unique<QWidget>();
    ViewHelpers::setBackgroundColor(line.get(), ThemeColors::colorWithName("g-line"));
    m_lineView = adoptByParent(std::move(line), view());
    layoutSubviews();
    // The bar fills the navigation column, whose size the main window sets.
    view()->installEventFilter(this);
    m_observers.clear();
    // Delivered on the poster's thread (the main thread), while the posted security is alive.
    m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationCurrentSelectedMainMenu), [this](const Notification& notification) {
            if (const auto* security = static_cast<const StockBaseInfor*>(notification.object)) {
                currentMainMarketHandle(*security);
            }
        }));
    // Logout brings back the placeholder and drops the kept original; otherwise headImageOf()
    // would go on returning the former user's picture.
    m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationLogout), [this](const Notification&) {
            if (m_imageView) {
                m_imageView->setPixmap(QPixmap::fromImage(placeholderHead()));
                m_imageView->setProperty(kHeadImageProperty, QVariant());
            }
        }));
    tellUserTheRemaingLV2Days();
    auto preference = AppUserPreference::defaultPreference();
    // The purchase hint needs an open purchase and a flag not yet set. lv2ButtonAction() sets that
    // flag, so the hint can return at later loads until the button has been used. Without
    // preferences there is no hint.
    if (m_environment.user->isOpenPurchase() && preference && !preference->notFirstTime()) {
        OwnerTimers::after(kLv2HintDelay, this, [this] { delayShowLv2(); });
    }
    if (!m_environment.setting->notFirstTime()) {
        OwnerTimers::after(kFeedbackHintDelay, this, [this] { delayShowFeedback(); });
    }
}

void ModeNavigationViewController::delayShowLv2() {
    if (m_tabView) {
        queueHint(m_tabView->lv2Button(), kLv2Hint);
    }
}

// Unlike the purchase hint, this one is marked as seen as soon as it is queued, whether or not the
// user reacts to it.
void ModeNavigationViewController::delayShowFeedback() {
    if (m_tabView) {
        queueHint(m_tabView->feedbackButton(), kFeedbackHint);
    }
    m_environment.setting->setNotFirstTime(true);
    m_environment.setting->save();
}

// A hint that has closed stays in m_hintPopover until the next replaces it, so visibility decides,
// not the pointer.
QWidget* ModeNavigationViewController::hintPopover() const {
    return m_hintPopover && m_hintPopover->isVisible() ? m_hintPopover.get() : nullptr;
}

// Shows the text at once when no hint is up; otherwise it waits for the visible one to close.
void ModeNavigationViewController::queueHint(QWidget* anchor, std::string_view text) {
    m_hints.push_back({anchor, LocalizedString(text)});
    if (!hintPopover()) {
        showNextHint();
    }
}

void ModeNavigationViewController::showNextHint() {
    while (!m_hints.empty()) {
        Hint hint = std::move(m_hints.front());
        m_hints.erase(m_hints.begin());
        // A hint whose anchor is null or not visible is dropped, not kept for later, and the loop
        // tries the next one.
        if (!hint.anchor || !hint.anchor->isVisible()) {
            continue;
        }
        // The finished popover goes once its hide has been handled.
        if (m_hintPopover) {
            m_hintPopover.release()->deleteLater();
        }
        // The zero delay lets the closing popover finish its hide event first, because
        // showNextHint() disposes of that very popover.
        auto popover = std::make_unique<HintPopover>(QString::fromStdString(hint.text), [this] {
            OwnerTimers::after(0, this, [this] { showNextHint(); });
        });
        popover->showRelativeToRect(hint.anchor->rect(), hint.anchor, Popover::Edge::MaxX);
        m_hintPopover = std::move(popover);
        return;
    }
}

// Draws the picture centred in a transparent square with rounded corners. Larger pictures are
// shrunk in proportion and smaller ones keep their size: one of 2 × kHeadSide by kHeadSide is
// shown half as high as the square, starting at kHeadSide / 4 from the top. A null image leaves
// the square transparent.
void ModeNavigationViewController::showHeadImage(QLabel& imageView, const QImage& image) {
    // A style sheet's radius does not clip a label's picture: the corners are cut into the picture itself.
    const qreal scale = imageView.devicePixelRatioF();
    // The pixmap is made in device pixels and then told its ratio, so the painting below works in
    // kHeadSide units and stays sharp. At a ratio of 2 it has twice the pixels along each side.
    QPixmap head(QSize(kHeadSide, kHeadSide) * scale);
    head.setDevicePixelRatio(scale);
    head.fill(Qt::transparent);
    if (!image.isNull()) {
        const QSizeF fitted = QSizeF(image.size()).scaled(QSizeF(kHeadSide, kHeadSide), Qt::KeepAspectRatio);
        const QSizeF shown =
            image.width() > kHeadSide || image.height() > kHeadSide ? fitted : QSizeF(image.size());
        QPainter painter(&head);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath corners;
        corners.addRoundedRect(QRectF(0, 0, kHeadSide, kHeadSide), kHeadCornerRadius, kHeadCornerRadius);
        painter.setClipPath(corners);
        const QPointF origin((kHeadSide - shown.width()) / 2, (kHeadSide - shown.height()) / 2);
        painter.drawImage(QRectF(origin, shown), image);
    }
    imageView.setPixmap(head);
    // The full picture is kept beside the small copy so that headImageOf() can return it without
    // loss.
    imageView.setProperty(kHeadImageProperty, image);
}

// Until showHeadImage() has stored a picture, and again after logout, the property is unset and
// the label's own pixmap is returned.
QImage ModeNavigationViewController::headImageOf(const QLabel& imageView) {
    const QVariant kept = imageView.property(kHeadImageProperty);
    return kept.canConvert<QImage>() ? kept.value<QImage>() : imageView.pixmap().toImage();
}

void ModeNavigationViewController::initHeadView() {
    // The action is looked up at the click, so it may be set or replaced after the view has
    // loaded.
    auto image = std::make_unique<HeadImageView>([this] {
        if (m_imageViewAction) {
            m_imageViewAction();
        }
    });
    image->setPixmap(QPixmap::fromImage(placeholderHead()));
    m_imageView = adoptByParent(std::move(image), view());
    m_imageView->setScaledContents(true);
    m_imageView->setStyleSheet(QStringLiteral("border-radius: 12px;"));
    auto caption = std::make_unique<QLabel>(QString::fromStdString(LocalizedString("我的")));
    caption->setFont(Fonts::labelFontOfSize(12));
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("main-navTitle"));
    caption->setPalette(palette);
    // layoutSubviews() centres the caption by its width, which therefore has to fit the text
    // beforehand.
    caption->adjustSize();
    m_headTitleTextField = adoptByParent(std::move(caption), view());
}

void ModeNavigationViewController::initModenagigationTableview() {
    auto items = defaultItems();
    for (int i = 0; i < kModeCount; ++i) {
        items[static_cast<size_t>(i)].viewController = m_screens[static_cast<size_t>(i)];
    }
    m_tabView =
        adoptByParent(std::make_unique<MainTabView>(std::move(items), m_environment.showsNotice), view());
    // The strip has already moved its highlight when this runs; the model is told the index and
    // decides on the mode change.
    m_tabView->addTarget(
        [this](const std::string& title) { m_model->selectTabAtIndex(indexOfTitle(title)); });
    // Covers selections that start in the model. setSelectedItemWithTitle() does not send the
    // strip's action, so the change cannot loop back into the model.
    m_model->setStripSelectionChanged([this](int64_t index) {
        if (const auto* mode = m_model->modeAtIndex(index); mode && m_tabView) {
            m_tabView->setSelectedItemWithTitle(mode->title);
        }
    });
    m_model->setModeChanged([this](int64_t index) { modeChanged(index); });
    // With `this` as context the connection ends with the controller, so the lambda cannot run
    // after it.
    QObject::connect(m_tabView->feedbackButton(), &QAbstractButton::clicked, this, [this] {
        if (m_feedbackAction) {
            m_feedbackAction();
        }
    });
    QObject::connect(m_tabView->lv2Button(), &QAbstractButton::clicked, this, [this] { lv2ButtonAction(); });
    QObject::connect(m_tabView->pushMsgButton(), &QAbstractButton::clicked, this, [this] {
        if (m_pushMsgAction) {
            m_pushMsgAction();
        }
    });
    auto preference = AppUserPreference::defaultPreference();
    // The dot shows until the purchase button has been used once; without preferences it shows as
    // well.
    m_tabView->hidRedDot(preference && preference->notFirstTime());
    const AppUser& user = *m_environment.user;
    // The dot is a sibling of the button, not its child, so it has to be hidden separately. This
    // comes after the line that may have just shown it.
    if (user.isMacAppStoreSpecialAccount() && !user.isOpenPurchase()) {
        m_tabView->hidLv2Button(true);
        m_tabView->hidRedDot(true);
    }
    // The first screen is placed directly, as its tab starts out selected and no mode change
    // announces it.
    if (QWidget* content = m_environment.contentContainer) {
        ViewHelpers::addFullSubview(content, m_screens[0]->view());
    }
}

void ModeNavigationViewController::layoutSubviews() {
    const int width = view()->width();
    const int height = view()->height();
    m_imageView->setGeometry((width - kHeadSide) / 2, kHeadTop, kHeadSide, kHeadSide);
    m_headTitleTextField->move((width - m_headTitleTextField->width()) / 2,
                               kHeadTop + kHeadSide + kCaptionGap);
    // A column shorter than kStripTop gives the strip height 0 instead of a negative one.
    m_tabView->setGeometry(0, kStripTop, width, std::max(0, height - kStripTop));
    m_lineView->setGeometry(width - 1, 0, 1, height);
}

// The resize is only observed: the event still goes to the base class and on to the view.
bool ModeNavigationViewController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view()) {
        layoutSubviews();
    }
    return ViewController::eventFilter(watched, event);
}

void ModeNavigationViewController::changeSelectedWithTabIndex(int64_t index) {
    m_model->changeSelectedWithTabIndex(index);
}

void ModeNavigationViewController::changeSelectedWithIdentifier(std::string_view identifier) {
    m_model->changeSelectedWithIdentifier(identifier);
}

// Null for an index the model does not know or before the strip exists. The pointer leads into the
// strip's own items, and a change made through it appears after MainTabView::updateItems().
MainTabItem* ModeNavigationViewController::tabItemOfIndex(int64_t index) {
    const auto* mode = m_model->modeAtIndex(index);
    if (!mode || !m_tabView) {
        return nullptr;
    }
    return m_tabView->itemWithTitle(mode->title);
}

ViewController* ModeNavigationViewController::viewControllerAtIndex(int64_t index) {
    if (index < 0 || index >= kModeCount) {
        return nullptr;
    }
    return m_screens[static_cast<size_t>(index)];
}

ViewController* ModeNavigationViewController::viewControllerForIdentifier(std::string_view identifier) {
    const int64_t index = m_model->indexOfIdentifier(identifier);
    return index == ModeNavigationModel::kNotFound ? nullptr : viewControllerAtIndex(index);
}

// A dot is not put on the tab already in front; hiding one is passed on for any index.
void ModeNavigationViewController::hidRedDot(bool hidden, int64_t index) {
    if (!hidden && index == selecteIndex()) {
        return;
    }
    if (m_tabView) {
        m_tabView->hidRedDot(hidden, index);
    }
}

// Swaps the visible screen, sets the window title and clears the new tab's dot. Without a content
// container the screens are left alone, but title and dot are still updated.
void ModeNavigationViewController::modeChanged(int64_t index) {
    QWidget* content = m_environment.contentContainer;
    if (content) {
        // A prompt laid over the main view belongs to the mode that is leaving.
        if (QWidget* main = content->parentWidget()) {
            for (QObject* child : main->children()) {
                if (auto* prompt = dynamic_cast<XQPromptView*>(child)) {
                    prompt->hide();
                    // deleteLater() leaves the children() list unchanged while it is being walked.
                    // The first prompt found is the one removed.
                    prompt->deleteLater();
                    break;
                }
            }
        }
        // findChildren() returns its own list, so children can be detached during the loop. They
        // are detached and not deleted, because m_screens hands out the same views when a mode
        // comes back.
        for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            child->hide();
            child->setParent(nullptr);
        }
        ViewHelpers::addFullSubview(content, m_screens[static_cast<size_t>(index)]->view());
        // A widget hidden explicitly stays hidden when it gets a new parent, so a returning screen
        // must be shown again.
        m_screens[static_cast<size_t>(index)]->view()->show();
    }
    const auto* mode = m_model->modeAtIndex(index);
    if (m_environment.windowTitleLabel && mode) {
        m_environment.windowTitleLabel->setText(QString::fromStdString(mode->title));
    }
    hidRedDot(true, index);
}

// Window index 0 hands over the stock code before switching, so the screen has been told its
// security when it comes to the front. 1 and 2 only switch, and other values are ignored.
void ModeNavigationViewController::currentMainMarketHandle(const StockBaseInfor& security) {
    switch (security.WindowIndex) {
    case 0:
        if (m_showSecurity) {
            m_showSecurity(security.stockCode);
        }
        changeSelectedWithTabIndex(0);
        break;
    case 1:
    case 2:
        changeSelectedWithTabIndex(security.WindowIndex);
        break;
    default:
        break;
    }
}

void ModeNavigationViewController::tellUserTheRemaingLV2Days() {
    const AppUser& user = *m_environment.user;
    auto preference = AppUserPreference::defaultPreference();
    const auto packages = user.servicePackages();
    if (!preference || !packages) {
        return;
    }
    // This is a local copy of the stored days, written back once notices have been handed out.
    // When there are none the method returns earlier and the preferences stay as they were.
    auto leftDays = preference->lv2LeftDays();
    const auto notices =
        LV2ExpiryNotices::noticesForPackages(*packages, leftDays, m_environment.setting->lang(),
                                             user.isMacAppStoreSpecialAccount() && !user.isOpenPurchase());
    if (notices.empty()) {
        return;
    }
    for (const auto& notice : notices) {
        if (m_deliverNotification) {
            auto notification = UserNotification::notificationWithTitle(
                LocalizedString(LV2ExpiryNotices::kTitleKey), notice.text);
            // A click on the notification runs the same action as a click on the head image.
            m_deliverNotification(notification, notice.key, [this] {
                if (m_imageViewAction) {
                    m_imageViewAction();
                }
            });
        }
    }
    preference->setLv2LeftDays(std::move(leftDays));
    preference->save();
}

// Closes the open hint, runs the action and, on the first use, retires the dot. The flag saved
// here is the one read at load for both the dot and the purchase hint, so neither comes back. If
// the dot is already hidden, nothing is written.
void ModeNavigationViewController::lv2ButtonAction() {
    if (m_hintPopover) {
        m_hintPopover->hide();
    }
    if (m_lv2Action) {
        m_lv2Action();
    }
    if (m_tabView && m_tabView->isRedDotShow()) {
        m_tabView->hidRedDot(true);
        if (auto preference = AppUserPreference::defaultPreference()) {
            preference->setNotFirstTime(true);
            preference->save();
        }
    }
}

}  // namespace kq
