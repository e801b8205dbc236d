/*
 * Draws and hit-tests a row of three buttons around a line edit, and hands what the user does with
 * them to handlers that the owner sets. Mouse events look up the button under the cursor through
 * buttonRect(), keep the hover and press state, and on a completed click run a step handler or
 * open the menu. Painting reads that same geometry and state, so a change to either has to be
 * followed by an update() of the rectangle concerned. Menu choices go through chooseItem() to the
 * owner, which answers with GetItemTitle() to set the check mark, the lock and the padlock.
 */
#include "features/trade/ui/TradeOrderTicketStepperField.h"

#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>

#include <utility>
#include <vector>

namespace kq {

namespace {
// The focus border, fixed whatever the skin.
const QColor kFocusColor{48, 143, 255};

// The icon of a skin's image, made once per image: every ticket's three steppers show the same few images,
// and turning an image into an icon's pixmap was most of making a stepper. A skin's other image is another
// entry.
QIcon iconOf(const QImage& picture) {
    // Never destroyed: an icon's pixmap must not be let go after the application at exit.
    static auto& kept = *new std::vector<std::pair<qint64, QIcon>>;
    // The image's cache key stands for its contents, so the same loaded picture finds its icon
    // without comparing pixels. The list holds at most 16 entries, so a linear search is enough.
    for (const auto& [key, icon] : kept) {
        if (key == picture.cacheKey()) return icon;
    }
    constexpr size_t kMostIcons = 16;
    // A full store is emptied whole: with 16 icons kept, a new image leaves just its own entry.
    // Icons handed out before stay valid, as QIcon shares its data with its copies.
    if (kept.size() >= kMostIcons) kept.clear();
    return kept.emplace_back(picture.cacheKey(), QIcon(QPixmap::fromImage(picture))).second;
}

// A button's face: the skin's image, or a text where the skin has none.
std::pair<QString, QIcon> faceOf(const QString& fallback, std::string_view image) {
    const QImage picture = ImageUtils::imageWithName(image);
    if (picture.isNull()) return {fallback, QIcon()};
    return {QString(), iconOf(picture)};
}
}  // namespace

TradeOrderTicketStepperField::TradeOrderTicketStepperField(QWidget* parent)
    : QWidget(parent),
      m_minus(faceOf(QStringLiteral("-"), "jianshou")),
      m_textField(new QLineEdit(this)),
      m_plus(faceOf(QStringLiteral("+"), "jiashou")),
      m_menuButton(faceOf(QStringLiteral("▾"), "down_arrow")) {
    // The line edit goes without frame and background because paintEvent() draws the rounded
    // border and the fill beneath it; an opaque base would cover that fill.
    m_textField->setFrame(false);
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    m_textField->setPalette(palette);
    // The filter tells the field of focus changes, which alter the border it draws, and of the
    // mouse entering the line edit.
    m_textField->installEventFilter(this);
    // Moves over the buttons, for their raised look under the mouse.
    setMouseTracking(true);
    // The parts start 2 pixels down and are 18 high, and one pixel is left below them, which makes
    // 21.
    setMinimumHeight(kHeight + 3);
    layoutParts();
}

TradeOrderTicketStepperField::Face& TradeOrderTicketStepperField::face(Button button) {
    return button == Button::Minus ? m_minus : button == Button::Plus ? m_plus : m_menuButton;
}

const TradeOrderTicketStepperField::Face& TradeOrderTicketStepperField::face(Button button) const {
    return button == Button::Minus ? m_minus : button == Button::Plus ? m_plus : m_menuButton;
}

QString TradeOrderTicketStepperField::buttonText(Button button) const {
    return face(button).text;
}

QIcon TradeOrderTicketStepperField::buttonIcon(Button button) const {
    return face(button).icon;
}

// The rectangles follow from the current width, so nothing has to be stored on a resize. At a
// width of 127 the line edit gets 127 - 30 - 16 - 1 = 80 pixels: minus starts at 0, plus at 95 and
// the menu button at 110, which ends at 126 and leaves one pixel for the border. A field too
// narrow for its buttons gives the line edit 0, not a negative width.
QRect TradeOrderTicketStepperField::buttonRect(Button button) const {
    const int top = 2;
    const int fieldWidth = std::max(0, width() - 2 * kButtonWidth - kMenuButtonWidth - 1);
    switch (button) {
    case Button::Minus:
        return QRect(0, top, kButtonWidth, kHeight);
    case Button::Plus:
        return QRect(kButtonWidth + fieldWidth, top, kButtonWidth, kHeight);
    case Button::Menu:
        break;
    }
    return QRect(2 * kButtonWidth + fieldWidth, top, kMenuButtonWidth, kMenuButtonWidth);
}

void TradeOrderTicketStepperField::setMenuButtonShown(bool shown) {
    if (m_menuShown == shown) return;
    m_menuShown = shown;
    // A hidden button must not stay hovered or pressed, or the release of a press begun on it
    // would still open the menu.
    if (!shown && m_hovered == Button::Menu) m_hovered.reset();
    if (!shown && m_pressed == Button::Menu) m_pressed.reset();
    update(buttonRect(Button::Menu));
}

QMenu* TradeOrderTicketStepperField::customMenu() {
    if (!m_menu) {
        m_menu = new QMenu(QStringLiteral("custom"), this);
        m_menu->addActions(m_actions);
    }
    return m_menu;
}

void TradeOrderTicketStepperField::setItems(const QStringList& titles) {
    // The order matters: the menu lets go of the actions first, and as they are children of the
    // field, clear() does not delete them. qDeleteAll() then deletes each once. The new actions
    // carry no check mark until the next choice or GetItemTitle().
    if (m_menu) m_menu->clear();
    qDeleteAll(m_actions);
    m_actions.clear();
    for (int i = 0; i < titles.size(); ++i) {
        auto* action = new QAction(titles[i], this);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, i] { chooseItem(i); });
        m_actions.append(action);
    }
    if (m_menu) m_menu->addActions(m_actions);
}

void TradeOrderTicketStepperField::chooseItem(int index) {
    const auto& actions = m_actions;
    if (index < 0 || index >= actions.size()) return;
    // Qt toggles a checkable action before it emits triggered, so all marks are cleared first.
    // That also takes the mark off an item in a menu that shows none, and lets a repeated choice
    // of the marked item keep its mark.
    for (auto* action : actions)
        action->setChecked(false);
    m_selectedIndex = index;
    if (m_selectFlag) actions[index]->setChecked(true);
    // The handler runs last, so that it already finds the new index and mark when it reads the
    // field.
    if (m_choice) m_choice(index);
}

QString TradeOrderTicketStepperField::GetItemTitle(int index) {
    const auto& actions = m_actions;
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(i == index && m_selectFlag);
    m_selectedIndex = index;
    // Index 0 and an index past the items leave the field unlocked. With locking on, index 2 of
    // six items makes the text read-only and returns that item's title as the caption.
    const bool locked = index >= 1 && m_locks && index < actions.size();
    m_textField->setReadOnly(locked);
    const QImage padlock = ImageUtils::imageWithName(locked ? "suo" : "suo_kai");
    if (!padlock.isNull()) m_menuButton.icon = QIcon(QPixmap::fromImage(padlock));
    m_menuButton.text = locked ? QStringLiteral("🔒") : QStringLiteral("▾");
    update();
    return locked ? actions[index]->text() : localizedText("价格");
}

// An empty text is ignored here; clean() is the way to empty the field. setText() does not emit
// textEdited, so the owner does not hear its own text back as typing.
void TradeOrderTicketStepperField::setButtonTitle(const QString& text) {
    if (text.isEmpty()) return;
    m_textField->setText(text);
    if (m_textField->hasFocus()) m_textField->end(false);
}

void TradeOrderTicketStepperField::clean() {
    m_textField->clear();
}

// The buttons are no widgets, so disabling the line edit does not reach them: they have a flag of
// their own, which isButtonEnabled() joins with the state of the whole field.
void TradeOrderTicketStepperField::setFieldEnabled(bool enabled) {
    m_textField->setEnabled(enabled);
    m_buttonsEnabled = enabled;
    // A disabled button lets go of its press, as a disabled widget gets no release.
    if (!enabled) m_pressed.reset();
    update();
}

void TradeOrderTicketStepperField::layoutParts() {
    // The same sums as in buttonRect(); both have to change together, or the line edit would
    // overlap the buttons.
    const int top = 2;
    const int fieldWidth = std::max(0, width() - 2 * kButtonWidth - kMenuButtonWidth - 1);
    m_textField->setGeometry(kButtonWidth, top, fieldWidth, kHeight);
}

std::optional<TradeOrderTicketStepperField::Button> TradeOrderTicketStepperField::shownButtonAt(
    const QPoint& at) const {
    for (const Button button : {Button::Minus, Button::Plus, Button::Menu}) {
        if (isButtonShown(button) && buttonRect(button).contains(at)) return button;
    }
    return std::nullopt;
}

void TradeOrderTicketStepperField::setHovered(std::optional<Button> button) {
    if (m_hovered == button) return;
    if (m_hovered) update(buttonRect(*m_hovered));
    m_hovered = button;
    if (m_hovered) update(buttonRect(*m_hovered));
}

void TradeOrderTicketStepperField::click(Button button) {
    switch (button) {
    case Button::Minus:
        if (m_stepDown) m_stepDown();
        return;
    case Button::Plus:
        if (m_stepUp) m_stepUp();
        return;
    case Button::Menu:
        // popup() returns at once and the menu opens 4 pixels below the field, in line with its
        // left edge.
        customMenu()->popup(mapToGlobal(QPoint(buttonRect(Button::Minus).x(), height() + 4)));
        return;
    }
}

// As a button widget takes the mouse: a left press goes down on it, the mouse leaving it lifts it and coming
// back presses it again, and a release on it clicks. Presses elsewhere, or on disabled buttons, go on to
// the ticket as before.
void TradeOrderTicketStepperField::mousePressEvent(QMouseEvent* event) {
    const auto button = shownButtonAt(event->position().toPoint());
    if (!button || !isButtonEnabled() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = button;
    m_down = true;
    update(buttonRect(*button));
}

void TradeOrderTicketStepperField::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // While a press is held, Qt sends the field the moves outside it too. Only a crossing of the
    // button's edge repaints, and the hover state waits for the release.
    if (m_pressed) {
        const bool inside = buttonRect(*m_pressed).contains(at);
        if (inside != m_down) {
            m_down = inside;
            update(buttonRect(*m_pressed));
        }
        return;
    }
    setHovered(shownButtonAt(at));
    event->ignore();
}

void TradeOrderTicketStepperField::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The press is cleared before the click runs, so a handler that changes or disables the field
    // meets no half-finished press.
    const Button button = *std::exchange(m_pressed, std::nullopt);
    const bool clicked = m_down && buttonRect(button).contains(event->position().toPoint());
    m_down = false;
    update(buttonRect(button));
    // The mouse's crossings held back while the button was down, as Qt holds them for a pressed widget.
    setHovered(underMouse() ? shownButtonAt(event->position().toPoint()) : std::nullopt);
    if (clicked) click(button);
}

void TradeOrderTicketStepperField::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setHovered(std::nullopt);
}

void TradeOrderTicketStepperField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

bool TradeOrderTicketStepperField::eventFilter(QObject* watched, QEvent* event) {
    // The focus border belongs to the field, not to the line edit, so it needs its own repaint
    // here.
    if (watched == m_textField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    // The mouse went from a button onto the line edit, which the field hears no moves over.
    if (watched == m_textField && event->type() == QEvent::Enter) setHovered(std::nullopt);
    return QWidget::eventFilter(watched, event);
}

void TradeOrderTicketStepperField::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the one-pixel outline on pixel centres, where antialiasing keeps
    // it sharp.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(ThemeColors::colorWithName("specialty-searchStock"));
    const bool focused = m_textField->hasFocus() && m_textField->isEnabled();
    painter.setPen(focused ? kFocusColor : ThemeColors::colorWithName("g-seperator"));
    painter.drawRoundedRect(bounds, kCornerRadius, kCornerRadius);
    painter.end();

    // A second painter starts from default settings, without the antialiasing, pen and brush of
    // the frame. The first must have ended, as a widget takes one active painter at a time.
    QPainter buttons(this);
    for (const Button button : {Button::Minus, Button::Plus, Button::Menu}) {
        if (isButtonShown(button) && event->region().intersects(buttonRect(button)))
            paintButton(buttons, button);
    }
}

// What an auto-raised tool button of this face, place and state draws, in the style's own drawing.
void TradeOrderTicketStepperField::paintButton(QPainter& painter, Button button) const {
    const QRect place = buttonRect(button);
    const Face& shown = face(button);
    const bool enabled = isButtonEnabled();
    const bool down = isButtonDown(button);
    const bool hovered = m_hovered == button;

    QStyleOptionToolButton option;
    option.state = QStyle::State_None;
    if (enabled) option.state |= QStyle::State_Enabled;
    if (window()->testAttribute(Qt::WA_KeyboardFocusChange))
        option.state |= QStyle::State_KeyboardFocusChange;
    if (hovered) option.state |= QStyle::State_MouseOver;
    if (window()->isActiveWindow()) option.state |= QStyle::State_Active;
    option.direction = layoutDirection();
    // The style gets a rectangle at the origin, as for a real button widget, and the painter is
    // moved to the button's place instead.
    option.rect = QRect(QPoint(), place.size());
    option.palette = palette();
    if (!enabled) option.palette.setCurrentColorGroup(QPalette::Disabled);
    option.fontMetrics = fontMetrics();
    option.iconSize = QSize(style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this),
                            style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this));
    option.text = shown.text;
    option.icon = shown.icon;
    option.arrowType = Qt::NoArrow;
    option.state |= QStyle::State_AutoRaise;
    option.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
    option.subControls = QStyle::SC_ToolButton;
    option.activeSubControls = hovered ? QStyle::SC_ToolButton : QStyle::SC_None;
    if (down) option.activeSubControls |= QStyle::SC_ToolButton;
    option.features = QStyleOptionToolButton::PopupDelay;
    option.toolButtonStyle =
        shown.icon.isNull() && !shown.text.isEmpty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly;
    option.pos = place.topLeft();
    option.font = font();

    // The buttons share this painter, so the shift, clip, pen and font set for one must not reach
    // the next.
    painter.save();
    painter.translate(place.topLeft());
    painter.setClipRect(option.rect, Qt::IntersectClip);
    // A button's painter starts with its palette's text colour, as a widget's does.
    painter.setPen(QPen(option.palette.brush(QPalette::WindowText), 1));
    painter.setBrush(QBrush());
    painter.setFont(font());
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
    painter.restore();
}

}  // namespace kq
