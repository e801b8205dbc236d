/*
 * Shows a question or an alert in a panel of its own and reports OK or Cancel. The run functions
 * block in a modal loop and return the answer, while showWithTitle() returns at once and answers
 * through a callback. Buttons, keys and the closing of the window lead to the same two responses,
 * and answer() ends the loop or calls the callback. The view lays itself out by hand: a change of
 * text, form or size goes through layoutSubViews(), and the painted separators take their place
 * from the OK button.
 */
#include "ui/controls/JZVConfirmView.h"

#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/TextFieldHelpers.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>

#include <utility>

namespace kq {

namespace {

// Titled with a full-size content view: the title bar is there, hidden and transparent.
constexpr uint64_t kPanelStyle = Panel::kStyleTitled | Panel::kStyleFullSizeContentView;

void setTextColor(QLabel* label, std::string_view key) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(key));
    label->setPalette(palette);
}

// The panel's own ways out answer as the view's keys do: Return is OK; Escape and closing the window are
// Cancel. Without this a dialog would hide itself on Escape and leave its loop with no answer.
class PanelAnswers : public QObject {
public:
    // A modeless filter belongs to the view and dies with it. The modal one has no parent, because
    // it lives on the stack of runModalWithTitle().
    explicit PanelAnswers(JZVConfirmView* view, bool modeless = false)
        : QObject(modeless ? view : nullptr), m_view(view), m_modeless(modeless) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close && m_modeless) {
            // Closed by its box: the answer is Cancel, and no loop of anyone else's ends with it.
            m_view->cancelButtonAction();
        } else if (event->type() == QEvent::Close && ModalLoop::isRunning()) {
            // A loop is stopped only if one is running. The event is then let through, so the
            // panel still closes.
            ModalLoop::stop(JZVConfirmView::kResponseCancel);
        } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            // True keeps the key from the panel, which would otherwise act on Escape itself; keys
            // that answer nothing go on as usual.
            return m_view->answerKey(static_cast<QKeyEvent*>(event));
        }
        return false;
    }

private:
    JZVConfirmView* m_view;
    bool m_modeless;
};

}  // namespace

// A length equal to the limit already takes the tall panel.
int JZVConfirmView::panelHeightForLength(qsizetype length) {
    return length < kShortContentLength ? kShortHeight : kTallHeight;
}

// Longer texts get a smaller font, and each limit belongs to the smaller size: 89 characters give
// 14, 90 give 13, 139 give 11 and 140 give 10.
double JZVConfirmView::contentFontSizeForLength(qsizetype length) {
    if (length < 90) {
        return 14;
    }
    if (length < 115) {
        return 13;
    }
    if (length < 125) {
        return 12;
    }
    if (length < 140) {
        return 11;
    }
    return 10;
}

int JZVConfirmView::runModalWithTitle(const std::optional<QString>& title,
                                      const std::optional<QString>& content) {
    // Missing button titles leave the localized ones that addSubViews() gave the buttons.
    return runModalWithTitle(title, content, false, std::nullopt, std::nullopt, nullptr, QPoint(), nullptr);
}

int JZVConfirmView::runModalWithTitle(const std::optional<QString>& title,
                                      const std::optional<QString>& content,
                                      const std::optional<QString>& cancelButton,
                                      const std::optional<QString>& okButton) {
    return runModalWithTitle(title, content, false, cancelButton, okButton, nullptr, QPoint(), nullptr);
}

int JZVConfirmView::runAlertWithTitle(const std::optional<QString>& title,
                                      const std::optional<QString>& content) {
    return runModalWithTitle(title, content, true, std::nullopt, std::nullopt, nullptr, QPoint(), nullptr);
}

int JZVConfirmView::runAlertWithTitle(const std::optional<QString>& title,
                                      const std::optional<QString>& content,
                                      const std::optional<QString>& cancelButton,
                                      const std::optional<QString>& okButton) {
    // The form follows from the Cancel title: with one given, both buttons show; without it, this
    // is an alert with OK alone.
    return runModalWithTitle(title, content, !cancelButton.has_value(), cancelButton, okButton, nullptr,
                             QPoint(), nullptr);
}

int JZVConfirmView::runModalWithTitle(const std::optional<QString>& title,
                                      const std::optional<QString>& content, bool alert,
                                      const std::optional<QString>& cancelButton,
                                      const std::optional<QString>& okButton, QWidget* parentView,
                                      QPoint anchor, const PositionAdjuster& handlePosition,
                                      const std::function<void(JZVConfirmView*)>& opened) {
    // The panel's height is chosen once from the length of the text; missing content counts as
    // length 0 and gets the short panel.
    const QSize size(kWidth, panelHeightForLength(content ? content->size() : 0));
    auto view = std::make_unique<JZVConfirmView>(QRect(QPoint(0, 0), size), alert);
    view->setTitle(title);
    view->setContentString(content);
    if (cancelButton) {
        view->cancelButton()->updateAttributedTitle(*cancelButton, std::nullopt);
    }
    if (okButton) {
        view->OKButton()->updateAttributedTitle(*okButton, std::nullopt);
    }
    // The panel takes the view over below, so a plain pointer is kept for the focus and the
    // callback.
    JZVConfirmView* shown = view.get();

    std::unique_ptr<Panel> panel = Panel::customPanelWithStyle(kPanelStyle);
    panel->setContentView(std::move(view));
    panel->setFixedSize(size);
    // Declared after the panel, so it is destroyed before it; it has to stay alive for the whole
    // of the loop.
    PanelAnswers answers(shown);
    panel->installEventFilter(&answers);

    QPoint topLeft;
    // The anchor is in the coordinates of the view's parent. A view with no parent has its own
    // position taken off first: at (100, 50), an anchor of (120, 80) becomes (20, 30) within the
    // view.
    if (parentView) {
        // An anchor view in no window converts to the screen origin.
        topLeft = parentView->window()->windowHandle() || parentView->isVisible()
                      ? (parentView->parentWidget() ? parentView->parentWidget()->mapToGlobal(anchor)
                                                    : parentView->mapToGlobal(anchor - parentView->pos()))
                      : QPoint();
        // The adjuster receives the point already in screen coordinates, along with the panel's
        // size, and its result is used as it is. It is not asked when the panel is centred on the
        // screen.
        if (handlePosition) {
            topLeft = handlePosition(topLeft, size);
        }
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        topLeft = screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2);
    }
    panel->move(topLeft);
    // The keys are answered by the view, so it takes the focus rather than a button.
    shown->setFocus(Qt::OtherFocusReason);
    if (opened) {
        // Called before the loop starts, while the caller can still change the view, for example
        // with becomeAlert() or setPanelHeight().
        opened(shown);
    }
    // Blocks until something stops the loop; the panel and the view in it are destroyed when this
    // function returns.
    const int response = ModalLoop::run(panel.get());
    panel->removeEventFilter(&answers);
    // Callers take any answer but 0 as a yes: a loop ended any other way (stopped from outside, the window
    // gone) is a no.
    return response == kResponseOK ? kResponseOK : kResponseCancel;
}

// Returns without waiting for the answer. The pointer it gives turns null once the view is
// deleted, so a caller can keep it and test it later.
QPointer<JZVConfirmView> JZVConfirmView::showWithTitle(const std::optional<QString>& title,
                                                       const std::optional<QString>& content, bool alert,
                                                       const std::optional<QString>& cancelButton,
                                                       const std::optional<QString>& okButton, QWidget* over,
                                                       std::function<void(int)> answered) {
    if (!qApp) return nullptr;
    const QSize size(kWidth, panelHeightForLength(content ? content->size() : 0));
    auto view = std::make_unique<JZVConfirmView>(QRect(QPoint(0, 0), size), alert);
    view->setTitle(title);
    view->setContentString(content);
    if (cancelButton) view->cancelButton()->updateAttributedTitle(*cancelButton, std::nullopt);
    if (okButton) view->OKButton()->updateAttributedTitle(*okButton, std::nullopt);
    view->m_modeless = true;
    // A missing callback becomes one that does nothing, because answer() takes an empty m_answered
    // to mean that the answer was already given; the panel could then not be dismissed by its
    // buttons.
    view->m_answered = answered ? std::move(answered) : [](int) {};
    JZVConfirmView* shown = view.get();

    // Owned by the window it shows over, so that it stays above it; it deletes itself once answered.
    std::unique_ptr<Panel> made = Panel::customPanelWithStyle(kPanelStyle);
    Panel* panel = made.release();
    // The window flags are passed along because setParent() without them would make the panel an
    // embedded child instead of a window.
    if (over) panel->setParent(over->window(), panel->windowFlags());
    panel->setContentView(std::move(view));
    panel->setFixedSize(size);
    panel->installEventFilter(new PanelAnswers(shown, true));
    // Centred on the frame of the window it belongs to, or on the primary screen's free area when
    // there is none.
    const QRect around = over ? over->window()->frameGeometry()
                         : QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect();
    panel->move(around.center() - QPoint(size.width() / 2, size.height() / 2));
    panel->show();
    shown->setFocus(Qt::OtherFocusReason);
    return shown;
}

// The geometry is set first because the layout works from width() and height(). Qt holds back the
// resize event of a hidden widget until it is shown, so the first layout is asked for directly.
JZVConfirmView::JZVConfirmView(const QRect& frame, bool alert) : m_alert(alert) {
    setGeometry(frame);
    setFocusPolicy(Qt::StrongFocus);
    addSubViews();
    layoutSubViews();
}

void JZVConfirmView::addSubViews() {
    m_titleLabel = adoptByParent(TextFieldHelpers::labelWithString(std::nullopt), this);
    setTextColor(m_titleLabel, kTextKey);
    m_titleLabel->setFont(Fonts::labelFontOfSize(kTitleFontSize));
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    m_contentLabel = adoptByParent(TextFieldHelpers::labelWithString(std::nullopt), this);
    setTextColor(m_contentLabel, kTextKey);
    // The size for an empty text, 14, until setContentString() picks one by the real length.
    m_contentLabel->setFont(Fonts::labelFontOfSize(contentFontSizeForLength(0)));
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Lets the user select the message with the mouse, to copy it.
    m_contentLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    TextAttributes okAttributes{Fonts::labelFontOfSize(kButtonFontSize),
                                ThemeColors::colorWithName(kOKTitleKey)};
    m_OKButton = adoptByParent(
        XQButton::highlightButtonWithTitle(localizedText(kOKKey), std::nullopt, okAttributes), this);
    m_OKButton->addTarget([this] { OKButtonAction(); });

    TextAttributes cancelAttributes{Fonts::labelFontOfSize(kButtonFontSize),
                                    ThemeColors::colorWithName(kCancelTitleKey)};
    m_cancelButton = adoptByParent(
        XQButton::highlightButtonWithTitle(localizedText(kCancelKey), std::nullopt, cancelAttributes), this);
    m_cancelButton->addTarget([this] { cancelButtonAction(); });
    // The alert form keeps its Cancel button for Escape, never on screen.
    m_cancelButton->setVisible(!m_alert);
}

// Needs the labels and both buttons to exist, and runs again after a change of size, content or
// form.
void JZVConfirmView::layoutSubViews() {
    const int w = width();
    const int h = height();
    const int titleHeight = m_titleLabel->sizeHint().height();
    m_titleLabel->setGeometry(kMargin, kMargin, w - 2 * kMargin, titleHeight);

    const int contentWidth = w - 2 * kMargin;
    const int contentHeight = m_contentLabel->heightForWidth(contentWidth);
    // The text is centred a little above the middle of the view, by a quarter of the margin, and
    // grows evenly up and down from there.
    const int contentCentre = h / 2 - kMargin / 4;
    m_contentLabel->setGeometry(kMargin, contentCentre - contentHeight / 2, contentWidth, contentHeight);

    // Takes the centre of a button, not its left edge, so titles of different widths stay
    // balanced. In a view 400 wide the buttons are centred at 100 and 300, or the single one at
    // 200.
    auto place = [&](XQButton* button, int centreX) {
        const QSize size = button->sizeHint();
        button->setGeometry(centreX - size.width() / 2, h - kMargin / 2 - size.height(), size.width(),
                            size.height());
    };
    if (m_alert) {
        place(m_OKButton, w / 2);
    } else {
        place(m_cancelButton, w / 4);
        place(m_OKButton, w * 3 / 4);
    }
    // The separators are painted from the OK button's position, so they have to be drawn again
    // once it has moved.
    update();
}

// No title leaves the present one; an empty string clears it.
void JZVConfirmView::setTitle(const std::optional<QString>& title) {
    if (!title) {
        return;
    }
    m_title = *title;
    // Long titles lose their middle.
    const QFontMetrics metrics(m_titleLabel->font());
    // Cut to the width that layoutSubViews() gives the label. The whole title stays in m_title and
    // in the tooltip.
    m_titleLabel->setText(metrics.elidedText(m_title, Qt::ElideMiddle, width() - 2 * kMargin));
    m_titleLabel->setToolTip(plainToolTip(m_title));
}

// No content leaves the present text. The font and the layout change with the new text, but the
// panel's height does not; that is for setPanelHeight().
void JZVConfirmView::setContentString(const std::optional<QString>& content) {
    if (!content) {
        return;
    }
    m_contentString = *content;
    const double size = contentFontSizeForLength(m_contentString.size());
    m_contentLabel->setFont(Fonts::labelFontOfSize(size));
    // An address takes a line of its own, in a smaller size where it needs one and shortened in its middle
    // where even the smallest is too wide: wrapped, a line would break it after a slash ("https://" at the
    // end of one line and the host on the next reads as two texts).
    static const QRegularExpression addressPattern(QStringLiteral("https?://\\S+"));
    // Finds the first address only; a second one stays in the ordinary text after it.
    const QRegularExpressionMatch address = addressPattern.match(m_contentString);
    if (!address.hasMatch()) {
        // Set explicitly, so that text which looks like markup is shown as written, also after an
        // earlier content switched the label to rich text.
        m_contentLabel->setTextFormat(Qt::PlainText);
        m_contentLabel->setText(m_contentString);
        layoutSubViews();
        return;
    }
    // A pixel or two for the rich text's own rounding of the advances.
    const int lineWidth = width() - 2 * kMargin - 2;
    constexpr double kSmallestAddressSize = 9;
    double addressSize = size;
    // Goes down by half a point while the address is too wide, and stops at 9: from 14 that is ten
    // steps at most, from 10 two.
    while (addressSize > kSmallestAddressSize &&
           QFontMetrics(Fonts::labelFontOfSize(addressSize)).horizontalAdvance(address.captured()) >
               lineWidth) {
        addressSize -= 0.5;
    }
    const QFont addressFont = Fonts::labelFontOfSize(addressSize);
    const QString shownAddress =
        QFontMetrics(addressFont).elidedText(address.captured(), Qt::ElideMiddle, lineWidth);
    // The label is about to read rich text, so the message is escaped first and its line breaks,
    // which HTML would treat as spaces, become tags. The other order would escape the tags too.
    const auto html = [](const QString& text) {
        return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    };
    // Trimmed because a break is added before the address: a message that already has a line break
    // there would otherwise show an empty line.
    const QString before = m_contentString.left(address.capturedStart()).trimmed();
    const QString after = m_contentString.mid(address.capturedEnd());
    m_contentLabel->setTextFormat(Qt::RichText);
    // The address is filled in by the last arg(), so a percent sign in it, as in "%20", is not
    // taken for a place to fill.
    m_contentLabel->setText(html(before) + (before.isEmpty() ? QString() : QStringLiteral("<br>")) +
                            QStringLiteral("<span style=\"font-size:%1pt; white-space:pre\">%2</span>")
                                .arg(addressFont.pointSizeF())
                                .arg(shownAddress.toHtmlEscaped()) +
                            html(after));
    layoutSubViews();
}

// For a view already built with two buttons. The OK button moves to the middle, the vertical
// separator goes with the next paint, and Escape still answers Cancel.
void JZVConfirmView::becomeAlert() {
    m_alert = true;
    m_cancelButton->setVisible(false);
    layoutSubViews();
}

void JZVConfirmView::setPanelHeight(int height) {
    QWidget* panel = window();
    // A view that is its own window has no panel around it and is simply resized.
    if (panel == this) {
        resize(width(), height);
        return;
    }
    if (panel->height() == height) return;
    // Read before the size changes, so the panel can grow or shrink around its middle: from 200 to
    // 300 high, its top moves up by about 50.
    const QPoint centre = panel->geometry().center();
    panel->setFixedSize(panel->width(), height);
    resize(width(), height);
    panel->move(centre - QPoint(panel->width() / 2, height / 2));
}

QRect JZVConfirmView::horizontalSeparator() const {
    // Sits 8 pixels above the OK button and 12 in from both sides; with the button at y 150 the
    // line is at y 142.
    return QRect(12, m_OKButton->y() - 8, width() - 24, 1);
}

QRect JZVConfirmView::verticalSeparator() const {
    const QRect line = horizontalSeparator();
    // Leaves 6 pixels free below the horizontal line and 6 at the bottom. In a view 200 high with
    // that line at y 142, it starts at 149 and is 45 high, ending before 194.
    return QRect(width() / 2, line.y() + 1 + 6, 1, height() - line.y() - 1 - 12);
}

void JZVConfirmView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), ThemeColors::colorWithName(kBackgroundKey));
    painter.fillRect(horizontalSeparator(), kSeparatorColor);
    if (!m_alert) {
        painter.fillRect(verticalSeparator(), kSeparatorColor);
    }
}

void JZVConfirmView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void JZVConfirmView::keyPressEvent(QKeyEvent* event) {
    // A key that answers nothing goes to the base class, which lets it travel on to the parent.
    if (!answerKey(event)) QWidget::keyPressEvent(event);
}

void JZVConfirmView::keyReleaseEvent(QKeyEvent* event) {
    if (!answerKey(event)) QWidget::keyReleaseEvent(event);
}

// Reached from the view's own key events and from the panel's filter, so one stroke is judged
// alike wherever it arrives. True means the key was one of the answering ones and is used up, even
// if it gave no answer.
bool JZVConfirmView::answerKey(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
    event->accept();
    // The key that opened the panel, still down or repeating, comes up here too: only a stroke that went
    // down on the panel answers it, as it comes up.
    if (event->isAutoRepeat()) return true;
    if (event->type() == QEvent::KeyPress) {
        // Remembers the key that went down; the answer waits for its release.
        m_strokeKey = key;
        return true;
    }
    // The remembered key is cleared by any release that gets here, matching or not. If Escape goes
    // down and Return comes up, nothing is answered, and the later release of Escape finds 0 and
    // does nothing either.
    if (event->type() != QEvent::KeyRelease || std::exchange(m_strokeKey, 0) != key) return true;
    // With m_returnCancels set, Return and Enter give the same answer as Escape.
    if (key == Qt::Key_Escape || m_returnCancels) {
        cancelButtonAction();
    } else {
        OKButtonAction();
    }
    return true;
}

void JZVConfirmView::OKButtonAction() {
    answer(kResponseOK);
}

void JZVConfirmView::cancelButtonAction() {
    answer(kResponseCancel);
}

void JZVConfirmView::answer(int code) {
    if (m_modeless) {
        // Once: the close that follows answers nothing more.
        if (!m_answered) return;
        // The callback is taken out before the window is hidden, so a second answer on the way
        // finds none. Held in a local, it also stays alive if the view goes while it runs.
        const auto answered = std::exchange(m_answered, nullptr);
        if (window() != this) {
            window()->hide();
            // Deleted later because this runs inside a button's or a key's handler, whose objects
            // belong to that window.
            window()->deleteLater();
        }
        answered(code);
        return;
    }
    // The answer stops the loop before the window goes, so the close does not answer again.
    ModalLoop::stop(code);
    if (window() != this) {
        window()->hide();
    }
}

}  // namespace kq
