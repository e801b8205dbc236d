#include "ui/controls/NSMyPopUpButton.h"

#include "foundation/AppSetting.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/TextCollation.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/ControlDrawing.h"
#include "ui/controls/KQLetterTableView.h"
#include "ui/controls/KQMyMenu.h"
#include "ui/controls/NSLoginTextField.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace kq {

namespace {

// In the order of the interface language, as its readers look for a name: the process's collation (the
// environment's locale, often none at all) would leave Chinese names in the order of their code points.
QStringList sortedLocalized(const QStringList& list) {
    const TextCollation collation(TextCollation::localeOfLanguage(AppSetting::defaultSetting().lang()));
    std::vector<std::pair<std::string, qsizetype>> keyed;
    keyed.reserve(static_cast<size_t>(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        keyed.emplace_back(list[i].toStdString(), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&collation](const auto& a, const auto& b) { return collation.less(a.first, b.first); });
    QStringList sorted;
    sorted.reserve(list.size());
    for (const auto& entry : keyed)
        sorted.append(list[entry.second]);
    return sorted;
}

}  // namespace

NSMyPopUpButton::NSMyPopUpButton(QWidget* parent, const OBCConvertor* convertor)
    : QWidget(parent), m_matcher(convertor) {
    setFocusPolicy(Qt::NoFocus);
    m_textField = adoptByParent(std::make_unique<NSLoginTextField>(), this);
    ControlDrawing::makeBorderless(*m_textField);
    m_textField->setReadOnly(true);
    connect(m_textField, &QLineEdit::textEdited, this, [this](const QString& text) { textDidChange(text); });
    m_textField->installEventFilter(this);
    connect(m_textField, &QLineEdit::textChanged, this, [this] { fitTitle(); });
    layoutSubViews();
    // The text as it stands counts as the first edit.
    textDidChange(m_textField->text());
}

NSMyPopUpButton::~NSMyPopUpButton() = default;

std::unique_ptr<NSMyPopUpButton> NSMyPopUpButton::popUpButtonWithTitleColor(const QColor& titleColor,
                                                                           const QColor& backgroundColor,
                                                                           const QColor& highlightColor,
                                                                           const QImage& icon) {
    auto button = std::make_unique<NSMyPopUpButton>();
    button->m_backgroundColor = backgroundColor;
    button->m_highlightColor = highlightColor;
    QPalette palette = button->m_textField->palette();
    palette.setColor(QPalette::Text, titleColor);
    button->m_textField->setPalette(palette);
    button->m_textField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    button->setImage(icon);
    return button;
}

// --- Filling and titles

void NSMyPopUpButton::addItems(const QStringList& items) {
    addItems(items, std::nullopt);
}

void NSMyPopUpButton::addItems(const QStringList& items, const std::optional<QStringList>& priorityItems) {
    QStringList list;
    std::optional<QStringList> priority;
    if (priorityItems) {
        priority = priorityItems->size() > 1 ? sortedLocalized(*priorityItems) : *priorityItems;
        list.append(*priority);
    }
    const QStringList plain = sortedLocalized(items);
    list.append(plain);
    if (plain.size() <= kLetterOrderMinimum) {
        m_letterOrder = false;
    }
    if (!m_customMenu) {
        makeCustomMenu();
    }
    // Before the new list is stored: the title's index is looked up in the list it replaces.
    if (!plain.isEmpty()) {
        setTitle(plain.front());
        m_oldlength = plain.front().size();
    }
    m_matcher.setItems(list);
    // The host made at the first fill stays; a list meant for the other host goes to the one there is.
    if (m_weakLetterView && (m_letterOrder || !m_weakTableView)) {
        m_weakLetterView->setItems(plain, priority);
    } else if (m_weakTableView) {
        m_weakTableView->addItems(list);
    }
    makeUpJianPinJianChengMap();
}

void NSMyPopUpButton::setTitle(const std::optional<QString>& title) {
    if (title) {
        m_oldlength = title->size();
    }
    m_setTitle(title);
}

void NSMyPopUpButton::m_setTitle(const std::optional<QString>& title) {
    if (!title) {
        return;
    }
    m_textField->QLineEdit::setText(*title);
    // A title longer than the face shows its beginning, as a menu's title does, not its end.
    m_textField->setCursorPosition(0);
    const int64_t index = indexOfTitle(*title);
    if (index != kNotFound) {
        m_selectedItemIndex = index;
        m_selectedTitle = title;
    } else {
        m_selectedItemIndex = 0;
        m_selectedTitle = items().isEmpty() ? std::nullopt : std::optional<QString>(items().front());
    }
}

int64_t NSMyPopUpButton::indexOfTitle(const QString& title) const {
    const qsizetype index = items().indexOf(title);
    return index < 0 ? kNotFound : index;
}

void NSMyPopUpButton::selectAtIndex(int64_t index) {
    if (index >= 0 && index < items().size()) {
        setTitle(items().at(index));
    }
}

void NSMyPopUpButton::setEditable(bool editable) {
    m_editable = editable;
    m_textField->setReadOnly(!editable);
}

void NSMyPopUpButton::makeUpJianPinJianChengMap() {
    if (!m_intelligentMatching || !m_editable) {
        return;
    }
    m_matcher.setJianPinMap({});
    const uint64_t generation = ++m_mapGeneration;
    QPointer<NSMyPopUpButton> self(this);
    DispatchQueue::global()->async([self, generation, list = items()] {
        QHash<QString, QString> map = PopUpItemMatcher::makeJianPinMap(list);
        MainQueue::shared().async([self, generation, map = std::move(map)]() mutable {
            // A newer fill has scheduled its own map: this one is for a list that is gone.
            if (self && self->m_mapGeneration == generation) {
                self->m_matcher.setJianPinMap(std::move(map));
            }
        });
    });
}

// --- Typing

void NSMyPopUpButton::textDidChange(const QString& text) {
    if (!m_intelligentMatching) {
        return;
    }
    const qsizetype length = text.size();
    if (length > 0 && length > m_oldlength) {
        const std::optional<QString> match = m_matcher.findItem(text);
        if (!match) {
            m_oldlength = length;
            return;
        }
        const PopUpItemMatcher::Range range = m_matcher.rangeOfString(*match, text);
        // A match through the initials has no typed part inside the item: the whole item is left selected.
        qsizetype end = range.location == PopUpItemMatcher::kNotFound ? 0 : range.location + range.length;
        end = std::min(end, match->size());
        m_oldlength = end;
        m_setTitle(match);
        m_textField->setSelection(static_cast<int>(match->size()), static_cast<int>(end - match->size()));
        sendAction();
    } else if (length > 0) {
        m_oldlength = length;
    } else {
        setTitle(QString());
    }
}

// --- The list

void NSMyPopUpButton::makeCustomMenu() {
    // A child menu would be shown with the page and cover the face with its list.
    m_customMenu = adoptWindowByParent(std::make_unique<KQMyMenu>(QStringLiteral("custom")), this);
    auto item = std::make_unique<QWidgetAction>(nullptr);
    if (m_letterOrder) {
        auto letters = std::make_unique<KQLetterTableView>();
        letters->addTarget([this](const QString& title) { selectAction(title); });
        m_weakLetterView = letters.get();
        item->setDefaultWidget(letters.release());  // the item owns its view
    } else {
        auto table = std::make_unique<KQMyPopUpButtonTableView>();
        const double width = m_menuWidth > 0 ? m_menuWidth : kDefaultMenuWidth;
        table->setFixedSize(static_cast<int>(width), kMenuHeight);
        table->setDelegate(this);
        m_weakTableView = table.get();
        item->setDefaultWidget(table.release());  // the item owns its view
    }
    m_customMenu->addAction(adoptByParent(std::move(item), m_customMenu));
}

void NSMyPopUpButton::popUp() {
    if (!m_customMenu) {
        return;
    }
    popUpButtonWillPopUp();
    m_customMenu->popup(mapToGlobal(QPoint(0, height())));
}

void NSMyPopUpButton::popUpButtonWillPopUp() {
    m_textField->clearFocus();
    if (!m_letterOrder && m_weakTableView && m_selectedTitle) {
        m_weakTableView->selectItem(*m_selectedTitle);
    } else if (m_letterOrder && m_weakLetterView) {
        m_weakLetterView->reloadData();
    }
}

void NSMyPopUpButton::closeMenu() {
    if (m_customMenu) {
        m_customMenu->hide();
    }
}

void NSMyPopUpButton::didSelected(const QString& title, int64_t index) {
    closeMenu();
    setTitle(title);
    m_selectedItemIndex = index;
    sendAction();
}

void NSMyPopUpButton::clickAtRow(int64_t row, int64_t selectionRow) {
    if (row == selectionRow) {
        closeMenu();
    }
}

void NSMyPopUpButton::selectAction(const std::optional<QString>& title) {
    closeMenu();
    if (title) {
        setTitle(*title);
    }
    sendAction();
}

void NSMyPopUpButton::sendAction() {
    if (m_action) {
        m_action(this);
    }
}

// --- The face

void NSMyPopUpButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ControlDrawing::applyFontSmoothing(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    if (m_backgroundColor.isValid()) {
        QPainterPath shape;
        shape.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
        painter.fillPath(shape, m_backgroundColor);
        if (AppSetting::defaultSetting().skinType() == AppSetting::kSkinWhite) {
            QPainterPath outline;
            outline.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), m_cornerRadius, m_cornerRadius);
            painter.setPen(QPen(ThemeColors::colorWithName("g-seperator"), 1));
            painter.drawPath(outline);
        }
    }
    if (!m_elidedTitle.isEmpty() && m_hiddenTextColor) {
        // Where the field would draw its text, which it hides meanwhile.
        constexpr int kLineEditMargin = 2;
        const QRect field = m_textField->geometry();
        painter.setFont(m_textField->font());
        painter.setPen(*m_hiddenTextColor);
        painter.drawText(field.adjusted(kLineEditMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         m_elidedTitle);
    }
    if (!m_image.isNull()) painter.drawImage(imageRect(), m_image);
}

QRectF NSMyPopUpButton::imageRect() const {
    if (m_image.isNull()) return {};
    const QSizeF size = m_image.size();
    return {QPointF(width() - size.width() - kImageInset, (height() - size.height()) / 2), size};
}

void NSMyPopUpButton::setImage(const QImage& image) {
    m_image = image;
    layoutSubViews();
    update();
}

bool NSMyPopUpButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_textField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        fitTitle();
    return QWidget::eventFilter(watched, event);
}

void NSMyPopUpButton::fitTitle() {
    // A field cannot end its text in an ellipsis: while nobody edits it, a title longer than the field
    // (an English broker's name) is drawn by the face, cut before the arrow, and the field hides its own.
    const QString title = m_textField->text();
    constexpr int kLineEditMargins = 4;
    const int room = m_textField->contentsRect().width() - kLineEditMargins;
    const QFontMetrics metrics(m_textField->font());
    const bool cut = !m_textField->hasFocus() && metrics.horizontalAdvance(title) > room;
    m_elidedTitle = cut ? metrics.elidedText(title, Qt::ElideRight, std::max(0, room)) : QString();
    QPalette palette = m_textField->palette();
    if (cut && !m_hiddenTextColor) {
        m_hiddenTextColor = palette.color(QPalette::Text);
        palette.setColor(QPalette::Text, Qt::transparent);
        m_textField->setPalette(palette);
    } else if (!cut && m_hiddenTextColor) {
        palette.setColor(QPalette::Text, *m_hiddenTextColor);
        m_textField->setPalette(palette);
        m_hiddenTextColor.reset();
    }
    m_textField->setToolTip(cut ? plainToolTip(title) : QString());
    update();
}

void NSMyPopUpButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        popUp();
        return;
    }
    QWidget::mousePressEvent(event);
}

void NSMyPopUpButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void NSMyPopUpButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && m_editable) {
        m_textField->setEnabled(isEnabled());
    }
}

void NSMyPopUpButton::layoutSubViews() {
    const int fieldHeight = m_textField->sizeHint().height();
    int right = width() - kFieldRightInset;
    // An arrow wider than the room kept for it (the skin's is 24 points) would stand over the title.
    if (!m_image.isNull())
        right = std::min(right, static_cast<int>(std::floor(imageRect().left())) - kImageGap);
    m_textField->setGeometry(kFieldLeft, (height() - fieldHeight) / 2, std::max(0, right - kFieldLeft),
                             fieldHeight);
    fitTitle();
}

}  // namespace kq
