/*
 * Turns a press into one of two flows chosen by the delegate's share type: the address flow goes
 * straight to the QR popover, while every other type opens a menu whose items all end in
 * menuItemAction(). That method takes the picture first and only then branches on the item's tag
 * to copy, save, hand over or upload it. An upload finishes asynchronously and rejoins the address
 * flow at p_showQRCodeInButton(). The delegate is asked anew at each stage, so its answers may
 * differ between the press and the menu choice. The menu and popover stay in members because both
 * outlive the call that shows them.
 */
#include "ui/KQShareButton.h"

#include "foundation/KQAppHaveRead.h"
#include "foundation/Tools.h"
#include "http/RequestShareLogic.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/QRCode.h"
#include "ui/QtOwnership.h"
#include "ui/SharePicture.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QStandardPaths>

#include <utility>

namespace kq {
namespace {

// Bridges the QString that localizedText() gives to the UTF-8 std::string that the alerts and the
// upload title take.
std::string shareText(std::string_view key) {
    return localizedText(key).toStdString();
}

// Encodes in memory through a QBuffer over `data`. QBuffer writes straight into the array, so the
// bytes are complete before the buffer closes. An image that can't be encoded, such as a null one,
// gives an empty result rather than an error.
Bytes sharePngBytesOf(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(data.begin(), data.end());
}

}  // namespace

KQShareButton::KQShareButton(QWidget* parent) : QWidget(parent) {
    auto button = XQButton::highlightButtonWithImage(defaultShareImage());
    button->setToolTip(localizedText(kToolTipKey));
    m_shareButton = adoptByParent(std::move(button), this);
    // The filter sees the inner button's mouse events before the button does, which is how
    // eventFilter() can act on the press.
    m_shareButton->installEventFilter(this);
    auto loading = std::make_unique<KQIndicatorView>();
    loading->setControlSize(KQIndicatorView::kSmallControlSize);
    loading->setDrawBackground(false);
    m_loadingView = adoptByParent(std::move(loading), this);
    // Both children cover the same middle area, so the spinner has to be above the button in
    // stacking order.
    m_loadingView->raise();
    m_loadingView->hide();
    // Comes after both children exist, because resizeEvent() positions them without a null check.
    resize(kDefaultSide, kDefaultSide);
}

KQShareButton::~KQShareButton() = default;

// The result has no parent, so the caller owns it until it is placed in a widget. Tooltip, filter
// and spinner come from the constructor; only the picture is replaced.
std::unique_ptr<KQShareButton> KQShareButton::shareButtonWithImage(const QImage& image) {
    auto button = std::make_unique<KQShareButton>();
    button->m_shareButton->setImage(image);
    return button;
}

// Prefers the bundled picture and draws one only when that is null. The drawing is laid out for a
// side of 20: dots of radius 2.5 centred at x 5 and 15, with half of the 1.5 pen outside, span
// 1.75 to 18.25 and so stay inside the image.
QImage KQShareButton::defaultShareImage() {
    QImage image = ImageUtils::imageWithName(kShareImage);
    if (!image.isNull()) return image;
    // Three linked dots, the usual mark of sharing, where the bundle has no picture.
    image = QImage(QSize(kDefaultSide, kDefaultSide), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = ThemeColors::colorWithName("g-appColor");
    painter.setPen(QPen(color, 1.5));
    const QPointF a(5, 10), b(15, 5), c(15, 15);
    painter.drawLine(a, b);
    painter.drawLine(a, c);
    painter.setBrush(color);
    for (const QPointF& point : {a, b, c})
        painter.drawEllipse(point, 2.5, 2.5);
    return image;
}

// Always returns a 16 by 16 picture: the bundled one scaled into that square, or a plain blue
// rounded square when there is none.
QImage KQShareButton::dingTalkImage() {
    QImage source = ImageUtils::imageWithName(kDingTalkImage);
    QImage image(QSize(kMenuIconSide, kMenuIconSide), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (!source.isNull()) {
        painter.drawImage(QRect(0, 0, kMenuIconSide, kMenuIconSide), source);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1E, 0x8C, 0xFF));
        painter.drawRoundedRect(QRectF(0, 0, kMenuIconSide, kMenuIconSide), 4, 4);
    }
    return image;
}

void KQShareButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The inner button fills the widget, while the spinner keeps its fixed side and is only
    // centred. At the default side of 20 its origin is (20 - 28) / 2 = -4 on both axes, so it
    // reaches past the widget's edges.
    m_shareButton->setGeometry(rect());
    m_loadingView->setGeometry((width() - kLoadingSide) / 2, (height() - kLoadingSide) / 2, kLoadingSide,
                               kLoadingSide);
}

bool KQShareButton::eventFilter(QObject* watched, QEvent* event) {
    // The action goes on the left button's press, not on its release.
    if (watched == m_shareButton && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        shareButtonAction();
        // Returning true consumes the press, so the inner button never handles it itself. Presses
        // of other mouse buttons fall through to the base class.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void KQShareButton::shareButtonAction() {
    if (!m_delegate) return;
    const auto type = m_delegate->shareTypeForShareButton(this);
    if (!type) return;
    // Only the address type is singled out. View, image and even unknown values open the menu, and
    // imageToShared() sorts them out once an item is chosen.
    if (*type == kShareTypeURL) {
        p_shareByURLWithButton();
    } else {
        customerShareInButton();
    }
}

// Reached only from shareButtonAction(), which has already checked m_delegate; a new caller must
// do the same. A missing address and an empty one are treated alike.
void KQShareButton::p_shareByURLWithButton() {
    const auto url = m_delegate->urlForShareButton(this);
    if (!url || url->empty()) {
        showErrorPrompt(localizedText(kMsgNoLink));
        return;
    }
    p_showQRCodeInButton(*url);
}

void KQShareButton::customerShareInButton() {
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QString::fromUtf8(kMenuName.data(), static_cast<qsizetype>(kMenuName.size())));
    const auto addTagged = [&](const QString& title, int tag, const QImage& icon = QImage()) {
        QAction* item = menu->addAction(title);
        // The tag travels in the action's data, and menuItemAction() reads it back to pick the
        // operation, so a new item needs both a tag here and a case there.
        item->setData(tag);
        if (!icon.isNull()) item->setIcon(QIcon(QPixmap::fromImage(icon)));
        QObject::connect(item, &QAction::triggered, this, [this, item] { menuItemAction(item); });
        return item;
    };
    addTagged(localizedText(kCopyKey), kTagCopy);
    addTagged(localizedText(kSaveKey), kTagSave);
    // WeChat and QQ are offered only when an installed entry is found, with a fixed name if the
    // entry has none. DingTalk is listed unconditionally, so its absence shows up only when
    // p_shareBy3rdWithMenuItem() looks for it.
    if (const auto weChat = ChatApplications::installedEntry(ChatApplications::App::WeChat)) {
        addTagged(weChat->name.isEmpty() ? QStringLiteral("WeChat") : weChat->name, kTagWeChat);
    }
    if (const auto qq = ChatApplications::installedEntry(ChatApplications::App::QQ)) {
        addTagged(qq->name.isEmpty() ? QStringLiteral("QQ") : qq->name, kTagQQ);
    }
    addTagged(localizedText(kDingTalkKey), kTagDingTalk, dingTalkImage());
    menu->addSeparator();
    addTagged(localizedText(kQRCodeKey), kTagQRCode);
    // popup() returns at once, so the menu must live in the member. The assignment also destroys
    // the menu of the previous presentation along with its actions.
    m_menu = std::move(menu);
    // Just past the button's lower edge, no item under the pointer.
    m_menu->popup(m_shareButton->mapToGlobal(QPoint(0, m_shareButton->height() + kMenuGap)));
}

// Each source is tried only while the image is still null: the delegate's view or picture, the
// bundled application icon, the window icon, and last a blank white square. A null view, an absent
// or null picture, or any other share type therefore falls through to the icon.
QImage KQShareButton::imageToShared() {
    QImage image;
    if (m_delegate) {
        if (const auto type = m_delegate->shareTypeForShareButton(this)) {
            if (*type == kShareTypeView) {
                if (QWidget* view = m_delegate->viewForShareButton(this))
                    image = SharePicture::imageFromView(view);
            } else if (*type == kShareTypeImage) {
                if (auto given = m_delegate->imageForShareButton(this)) image = std::move(*given);
            }
        }
    }
    // An owner that gives no picture shares the application icon, as other types do.
    if (image.isNull()) image = ImageUtils::imageNamed(kAppIconImage);
    if (image.isNull()) image = QApplication::windowIcon().pixmap(QSize(128, 128)).toImage();
    if (image.isNull()) {
        image = QImage(QSize(kQRSide, kQRSide), QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    return image;
}

void KQShareButton::menuItemAction(QAction* item) {
    if (!item) return;
    // Hidden while the picture is taken, so a capture never shows the button itself.
    m_shareButton->hide();
    const QImage image = imageToShared();
    m_shareButton->show();
    // An action without data reads as 0, which matches no tag and ends in the default case.
    const int tag = item->data().toInt();
    switch (tag) {
    case kTagWeChat:
    case kTagQQ:
    case kTagDingTalk:
        p_shareBy3rdWithMenuItem(tag, image);
        break;
    case kTagQRCode:
        p_shareByQRCodeWithButton(image);
        break;
    case kTagCopy:
        copyImage(image);
        break;
    case kTagSave:
        saveImage(image);
        break;
    default:
        break;
    }
}

// Offers the picture in two forms, encoded PNG bytes and a Qt image, so that a receiving
// application can take whichever it understands.
void KQShareButton::copyImage(const QImage& image) {
    const Bytes png = sharePngBytesOf(image);
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("image/png"),
                  QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size())));
    data->setImageData(image);
    QGuiApplication::clipboard()->clear();
    // The clipboard owns what it is given.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void KQShareButton::saveImage(const QImage& image) {
    QString path;
    if (m_savePathChooser) {
        path = m_savePathChooser(window());
    } else {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        path = QFileDialog::getSaveFileName(window(), localizedText(kSaveKey),
                                            folder + QStringLiteral("/share.png"),
                                            QStringLiteral("PNG (*.png)"));
    }
    // An empty path means the user cancelled, so nothing is saved and no prompt appears.
    if (path.isEmpty()) return;
    // The test ignores case: "chart" becomes "chart.png", while "chart.PNG" is kept as it is.
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) path += QStringLiteral(".png");
    if (image.save(path, "PNG")) {
        showSuccessPrompt(localizedText(kMsgSaved));
    } else {
        showErrorPrompt(localizedText(kMsgShareFailed));
    }
}

void KQShareButton::p_shareBy3rdWithMenuItem(int tag, const QImage& image) {
    KQAppHaveRead& flags = KQAppHaveRead::defaultRead();
    if (!flags.objectForKey(kTipsFlagKey)) {
        const int answer = Tools::showAlertWithWarnMsg(shareText(kTipsKey), shareText("提示"),
                                                       shareText("知道了"), shareText("不再提示"));
        // Answer 1 leaves the flag unstored, so the tip appears again on the next hand-off. Any
        // other answer stores it.
        if (answer != 1) flags.saveWithKey(kTipsFlagKey, kTipsFlagOff);
    }
    const ChatApplications::App app = tag == kTagWeChat ? ChatApplications::App::WeChat
                                      : tag == kTagQQ   ? ChatApplications::App::QQ
                                                        : ChatApplications::App::DingTalk;
    // The clipboard is the hand-over itself, since launch() is given only the application's entry.
    // It is filled before the launch, so the picture is ready to paste when the application opens,
    // and it stays there even if the launch fails.
    copyImage(image);
    const auto entry = ChatApplications::installedEntry(app);
    if (!entry || !ChatApplications::launch(*entry)) {
        // This failure is shown as an alert, not through showErrorPrompt(), so lastPrompt() has to
        // be updated by hand.
        m_lastPrompt = localizedText(kNotInstalledKey);
        Tools::showAlertWithErrorMsg(shareText(kNotInstalledKey), shareText("提示"), shareText("确定"));
    }
}

void KQShareButton::p_shareByQRCodeWithButton(const QImage& image) {
    std::string title;
    if (m_delegate) title = m_delegate->shareTitleForShareButton(this).value_or(std::string());
    // Covers a missing delegate, a delegate without a title and an empty title with one fallback.
    if (title.empty()) title = shareText(kTitleKey);
    p_uploadImageToServer(image, title);
}

void KQShareButton::p_uploadImageToServer(const QImage& image, const std::string& title) {
    m_shareButton->hide();
    startLoading();
    // The reply may arrive after the button is destroyed. The callbacks hold this guarded pointer
    // instead of `this`, and finish() returns early once it has become null.
    QPointer<KQShareButton> self(this);
    const auto finish = [self](const std::shared_ptr<ResponseShareService>& reply, bool succeeded) {
        if (!self) return;
        // The button is restored before the outcome is examined, so all three branches leave it
        // usable, and the QR popover has a visible button to anchor to.
        self->m_shareButton->show();
        self->stopLoading();
        if (!succeeded) {
            // A failure may come without a reply or with an empty message; both then show the
            // general failure text. A success without an address is reported as a missing link
            // instead.
            const std::string& msg = reply ? reply->msg() : std::string();
            self->showErrorPrompt(msg.empty() ? localizedText(kMsgShareFailed) : QString::fromStdString(msg));
        } else if (!reply || reply->m_ShareUrl().empty()) {
            self->showErrorPrompt(localizedText(kMsgNoLink));
        } else {
            self->p_showQRCodeInButton(reply->m_ShareUrl());
        }
    };
    RequestShareLogic::shareImg(
        sharePngBytesOf(image), title, std::string(kShareTypeTrade),
        [finish](std::shared_ptr<ResponseShareService> reply) { finish(reply, true); },
        [finish](std::shared_ptr<ResponseShareService> reply) { finish(reply, false); });
}

void KQShareButton::p_showQRCodeInButton(const std::string& url) {
    m_lastQRAddress = url;
    auto popover = std::make_unique<Popover>();
    auto label = std::make_unique<QLabel>();
    label->setFixedSize(kQRSide, kQRSide);
    label->setPixmap(QPixmap::fromImage(QRCode::generateQRCodeWithInfo(url, QSize(kQRSide, kQRSide), "L")));
    // A label doesn't paint its palette's window colour unless this is set; together they put
    // white behind the code whatever the skin.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    popover->setContentView(adoptByParent(std::move(label), popover.get()));
    popover->resize(kQRSide, kQRSide);
    // Replaces and destroys the previous popover, together with the label it owns, so at most one
    // QR popover exists per button.
    m_popover = std::move(popover);
    m_popover->showRelativeToRect(m_shareButton->rect(), m_shareButton, Popover::Edge::MaxY);
}

void KQShareButton::startLoading() {
    // A repeated call leaves a running spinner alone instead of starting it again.
    if (m_loadingView->isLoading()) return;
    m_loadingView->startLoading();
}

void KQShareButton::stopLoading() {
    m_loadingView->stopLoading();
}

// Records the text before showing it, so lastPrompt() reports the latest message, successes
// included through showSuccessPrompt().
void KQShareButton::showErrorPrompt(const QString& text) {
    m_lastPrompt = text;
    XQPromptView::showError(text);
}

void KQShareButton::showSuccessPrompt(const QString& text) {
    m_lastPrompt = text;
    XQPromptView::showSuccess(text);
}

}  // namespace kq
