/*
 * Shows one of three offers in a narrow strip, with an integer tag as the single state behind the
 * text, icon, button caption and action. Choosing an offer sets the tag and calls applyState,
 * which paints nothing before the view is loaded; viewDidLoad paints it again, so the last choice
 * wins. Resizes of the root view reach layoutSubViews through an event filter. Both a new size and
 * a new text end in fitTips, which picks the font size. A press opens the application window for
 * the free offer and calls the openLV2 service for the others.
 */
#include "features/account/ui/KQApplyPkgViewController.h"

#include "features/account/ui/KQApplyPkgInfoViewController.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

#include <stdexcept>

namespace kq {

namespace {

constexpr int kOfferStripIconSize = 16;
constexpr int kOfferStripMargin = 8;

}  // namespace

KQApplyPkgViewController::KQApplyPkgViewController(PackageOfferServices services)
    : m_services(std::move(services)) {
    // The application window it opens reads the user: a strip without one would fail only when pressed.
    if (!m_services.user) throw std::invalid_argument("KQApplyPkgViewController needs the signed-in user");
}

void KQApplyPkgViewController::showOffer(Offer offer) {
    switch (offer) {
    case Offer::applyHK:
        changeToApplyLv2();
        break;
    case Offer::buyHK:
        changeToBuyLv2();
        break;
    case Offer::buyUS:
        changeToBuyUSLv2();
        break;
    }
}

void KQApplyPkgViewController::changeToApplyLv2() {
    m_tag = kTagApplyHK;
    applyState();
}

void KQApplyPkgViewController::changeToBuyLv2() {
    m_tag = kTagBuyHK;
    applyState();
}

void KQApplyPkgViewController::changeToBuyUSLv2() {
    m_tag = kTagBuyUS;
    applyState();
}

// Creates the button on first use, so it can be asked for before the view exists. Until
// addSubViews gives it a parent nothing owns it, and later calls return the same button.
XQButton* KQApplyPkgViewController::applyButton() {
    if (!m_applyButton) {
        TextAttributes attributes;
        attributes.foregroundColor = ThemeColors::colorWithName("apply_lv2_textColor");
        QFont font;
        font.setPixelSize(12);
        attributes.font = font;
        auto button = XQButton::highlightButtonWithTitle(localizedText("免费申请"), std::nullopt, attributes);
        button->setStyleSheet(QStringLiteral("border: 1px solid %1; border-radius: 2px;")
                                  .arg(ThemeColors::colorWithName("apply_lv2_textColor").name()));
        button->addTarget([this] { applyButtonAction(); });
        m_applyButton = button.release();  // adopted by the view in addSubViews
    }
    return m_applyButton;
}

void KQApplyPkgViewController::setBackgroundColor() {
    QWidget* root = view();
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("apply_lv2_BGColor"));
    root->setPalette(palette);
    // Qt fills a child widget with its palette's window colour only when this is on; without it
    // the colour set above would not show.
    root->setAutoFillBackground(true);
}

void KQApplyPkgViewController::addSubViews() {
    QWidget* root = view();
    m_iconImageView = adoptByParent(std::make_unique<QLabel>(), root);
    m_tipsLabel = adoptByParent(std::make_unique<QLabel>(), root);
    QPalette palette = m_tipsLabel->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("apply_lv2_textColor"));
    m_tipsLabel->setPalette(palette);
    applyButton()->setParent(root);
    // The root view is a separate object, so its resize events arrive here only through the
    // filter.
    root->installEventFilter(this);
}

void KQApplyPkgViewController::layoutSubViews() {
    QWidget* root = view();
    const int height = root->height();
    m_iconImageView->setGeometry(kOfferStripMargin, (height - kOfferStripIconSize) / 2, kOfferStripIconSize,
                                 kOfferStripIconSize);
    // For a strip 400 wide the text starts at 8 * 2 + 16 = 32 and the button at 400 - 10 - 58 =
    // 332, which leaves the text 332 - 32 - 8 = 292. Below a width of 108 that sum turns negative,
    // hence the floor of 0.
    const int textLeft = kOfferStripMargin * 2 + kOfferStripIconSize;
    const int buttonLeft = root->width() - kButtonRightInset - kButtonWidth;
    m_tipsLabel->setGeometry(textLeft, 0, std::max(0, buttonLeft - textLeft - kOfferStripMargin), height);
    m_applyButton->setGeometry(buttonLeft, (height - kButtonHeight) / 2, kButtonWidth, kButtonHeight);
    fitTips();
}

// Starts again from the largest size on each call, so a text shrunk in a narrow strip grows back
// when the strip widens. If no size fits, the loop runs out and leaves the least size with
// wrapping on.
void KQApplyPkgViewController::fitTips() {
    const QString text = m_tipsLabel->text();
    const QRect room = m_tipsLabel->contentsRect();
    QFont font = m_tipsLabel->font();
    bool wrap = false;
    // The strip is one line high by its nature: a longer text (as in English) is set a little smaller, on
    // one line while it fits there, else on two, rather than being cut.
    for (int size = kTipsFontSize; size >= kLeastTipsFontSize; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        wrap = metrics.horizontalAdvance(text) > room.width();
        if (!wrap) break;
        // The height of 1000 leaves the wrapped text free to show how tall it really gets. The
        // width is tested too, because a single word longer than the room cannot be wrapped and
        // would stick out.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, room.width(), 1000), Qt::TextWordWrap | Qt::AlignLeft, text);
        if (needed.height() <= room.height() && needed.width() <= room.width()) break;
    }
    m_tipsLabel->setWordWrap(wrap);
    m_tipsLabel->setFont(font);
}

bool KQApplyPkgViewController::eventFilter(QObject* watched, QEvent* event) {
    // The loaded check comes first, so view() is not asked for before there is one. The event
    // still goes on to the base class and is not consumed here.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) layoutSubViews();
    return PackageOfferStrip::eventFilter(watched, event);
}

void KQApplyPkgViewController::viewDidLoad() {
    PackageOfferStrip::viewDidLoad();
    applyState();
}

void KQApplyPkgViewController::applyState() {
    // The tag is already set at this point, so returning loses nothing. The label test covers a
    // view that is loaded while its parts are not yet built.
    if (!isViewLoaded() || !m_tipsLabel) return;
    const bool apply = m_tag == kTagApplyHK;
    m_applyButton->updateAttributedTitle(localizedText(apply ? "免费申请" : "立即购买"), std::nullopt);
    m_tipsLabel->setText(localizedText(m_tag == kTagBuyUS ? "购买美股实时行情"
                                       : apply            ? "免费获取港股实时行情"
                                                          : "购买港股实时行情"));
    // Has to follow setText, since it measures the label's current text; a new offer can need
    // another size without any resize.
    fitTips();
    // Both Hong Kong offers share one icon. An image that cannot be loaded clears the pixmap, so
    // the icon of the previous offer does not stay behind.
    const QImage icon =
        m_tag == kTagBuyUS ? ImageUtils::imageNamed("usa") : ImageUtils::imageWithName("apply_lv2");
    m_iconImageView->setPixmap(
        icon.isNull() ? QPixmap()
                      : QPixmap::fromImage(icon.scaled(kOfferStripIconSize, kOfferStripIconSize,
                                                       Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void KQApplyPkgViewController::applyButtonAction() {
    // Both buying offers take the same way out, and without an openLV2 service the press does
    // nothing.
    if (m_tag != kTagApplyHK) {
        if (m_services.openLV2) m_services.openLV2();
        return;
    }
    openApplyWindow();
}

void KQApplyPkgViewController::openApplyWindow() {
    if (m_applyWindowRunner) {
        m_applyWindowRunner();
        return;
    }
    // The services are passed by value, so the window works on its own copy and the strip keeps
    // its set for the next press. The call returns once the window has closed.
    KQApplyPkgInfoViewController::runModal(m_services);
}

}  // namespace kq
