/*
 * Builds a strip of child widgets from a list of items and places them by hand, without a Qt
 * layout. A rebuild turns the items into controls, sorts them into a left group, a centre view and
 * a right group, and ends in a layout pass; a resize, an image change or a text of another size
 * runs that pass again. Later updates find their control among the direct children by the object
 * name set at creation. Button clicks and right presses leave through callbacks the owner sets.
 */
#include "features/statusbar/ui/BottomStatesBarView.h"

#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/ViewController.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/NSTrackingButton.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>

namespace kq {

namespace {

// The key is kept beside the image, because the name can't be read back from a picture; whoever
// changes one must change the other.
constexpr const char* kImageProperty = "statusBarImage";
constexpr int kTextFontSize = 12;
constexpr int kButtonSide = 20;

// A control's own size: a fixed one, else what it asks for, within the bar's height.
QSize naturalSize(const QWidget* view, int height) {
    // Equal minimum and maximum sizes are what setFixedSize leaves behind. In a bar 16 high, a 20
    // by 20 button comes out as 20 by 16, and an invalid size hint of -1 by -1 becomes 1 by 1.
    const QSize size = view->minimumSize() == view->maximumSize() ? view->minimumSize() : view->sizeHint();
    return size.expandedTo(QSize(1, 1)).boundedTo(QSize(10000, std::max(1, height)));
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Whether the two texts differ only in digits, place for place.
bool differOnlyInDigits(const QString& a, const QString& b) {
    // "10:59" against "11:00" passes, while "9:59" against "10:00" fails here on length.
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && !(isAsciiDigit(a[i]) && isAsciiDigit(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

BottomStatesBarView::BottomStatesBarView(QWidget* parent) : QWidget(parent) {}

std::unique_ptr<QWidget> BottomStatesBarView::controlWithItem(const BottomStatesBarItem& item) {
    std::unique_ptr<QWidget> control;
    switch (item.kind) {
    case BottomStatesBarItem::Kind::kButton: {
        auto button = NSTrackingButton::buttonWithNormalImage(
            ImageUtils::imageWithName(item.imageName), ImageUtils::imageWithName(item.trackingImageName));
        button->setProperty(kImageProperty, QString::fromStdString(item.imageName));
        button->setFixedSize(kButtonSide, kButtonSide);
        NSTrackingButton* raw = button.get();
        // The action is read at the click, not now, so replacing it also reaches buttons that
        // already exist. The captured pointer can't outlive its button, as the connection ends
        // with the sender.
        QObject::connect(raw, &QAbstractButton::clicked, this, [this, raw] {
            if (m_action) {
                m_action(raw);
            }
        });
        control = std::move(button);
        break;
    }
    case BottomStatesBarItem::Kind::kText: {
        auto label = std::make_unique<QLabel>(QString::fromStdString(item.title));
        label->setAlignment(item.alignment | Qt::AlignVCenter);
        QFont font = label->font();
        font.setPixelSize(kTextFontSize);
        // Only a hint for font matching: it doesn't guarantee digits of one width, which is why
        // digitsShareOneWidth measures them.
        font.setStyleHint(QFont::Monospace);
        label->setFont(font);
        if (item.textColor) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, *item.textColor);
            label->setPalette(palette);
        }
        control = std::move(label);
        break;
    }
    case BottomStatesBarItem::Kind::kCustom:
        if (item.contentViewController) {
            QWidget* view = item.contentViewController->view();
            // The view is taken out of its former parent and held here only in passing. The caller
            // must release the pointer, since letting it expire would delete the controller's
            // view.
            view->setParent(nullptr);
            control.reset(view);
        }
        break;
    case BottomStatesBarItem::Kind::kLine:
        control = std::make_unique<KQLineView>();
        break;
    }
    if (!control) {
        return nullptr;
    }
    control->setObjectName(QString::fromStdString(item.identifier));
    if (!item.tooltips.empty()) {
        control->setToolTip(plainToolTip(QString::fromStdString(item.tooltips)));
    }
    // Negative tags are stored as 0, the same value viewWithTag reads from a child without the
    // property.
    control->setProperty(kTagProperty, QVariant::fromValue<qlonglong>(item.tag > 0 ? item.tag : 0));
    return control;
}

void BottomStatesBarView::setUpStatesBarViewWithItems(std::vector<BottomStatesBarItem> items) {
    m_items = std::move(items);
    // The centre view belongs to its controller: it leaves the bar rather than being deleted with it.
    if (m_centerView) {
        m_centerView->hide();
        m_centerView->setParent(nullptr);
    }
    // Runs only after the centre view is detached, or that view would be deleted too. Pointers
    // from earlier lookups are dead after this loop.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        delete child;
    }
    m_leftViews.clear();
    m_rightViews.clear();
    m_centerView = nullptr;
    // The custom item is the divider: text, line, custom, button gives two views on the left and
    // one on the right. It switches sides even when it yields no view, and without one everything
    // goes left.
    bool right = false;
    for (const BottomStatesBarItem& item : m_items) {
        auto control = controlWithItem(item);
        if (item.kind == BottomStatesBarItem::Kind::kCustom) {
            right = true;
            if (control) {
                control->setParent(this);
                control->show();
                m_centerView = control.release();
            }
            continue;
        }
        if (!control) {
            continue;
        }
        QWidget* added = adoptByParent(std::move(control), this);
        // A child given to a parent that is already visible stays hidden until shown, and the
        // layout skips hidden views.
        added->show();
        (right ? m_rightViews : m_leftViews).push_back(added);
    }
    layoutStatesBarView();
}

QWidget* BottomStatesBarView::buttonWithIdentifier(const std::string& identifier) const {
    const QString name = QString::fromStdString(identifier);
    // Direct children only, so a widget nested in the centre view can't match by chance.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName() == name) {
            return child;
        }
    }
    return nullptr;
}

QWidget* BottomStatesBarView::viewWithTag(int64_t tag) const {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->property(kTagProperty).toLongLong() == tag) {
            return child;
        }
    }
    return nullptr;
}

void BottomStatesBarView::updateLabelWithIdentifier(const std::string& identifier, const QString& title) {
    auto* label = qobject_cast<QLabel*>(buttonWithIdentifier(identifier));
    if (!label || label->text() == title) {
        return;  // the clock asks twice a second, and every other time its text is the same
    }
    // The clock's tick changes digits only: in a font whose digits are all as wide, its text keeps its width,
    // and measuring it would lay the text out for nothing.
    const bool sameWidth = differOnlyInDigits(label->text(), title) && digitsShareOneWidth(label->font());
    // Must be measured before setText, because the size hint follows the text.
    const QSize before = sameWidth ? QSize() : naturalSize(label, height());
    label->setText(title);
    if (sameWidth) {
        return;
    }
    // A text as wide as the last (the clock's digits are) moves nothing: no layout, so the views beside it
    // are not repainted.
    if (naturalSize(label, height()) != before) {
        layoutStatesBarView();
    }
}

void BottomStatesBarView::updateImageWithIdentififer(const std::string& identifier,
                                                     const std::string& imageName,
                                                     const std::optional<QString>& toolTips) {
    auto* button = dynamic_cast<NSTrackingButton*>(buttonWithIdentifier(identifier));
    if (!button) {
        return;
    }
    button->setNormalImage(ImageUtils::imageWithName(imageName));
    button->setProperty(kImageProperty, QString::fromStdString(imageName));
    if (toolTips) {
        button->setToolTip(plainToolTip(*toolTips));
    }
    layoutStatesBarView();
}

bool BottomStatesBarView::digitsShareOneWidth(const QFont& font) {
    if (!m_digitsFont || *m_digitsFont != font) {
        const QFontMetricsF metrics(font);
        const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
        m_digitsShareOneWidth = true;
        for (char digit = '1'; digit <= '9'; ++digit) {
            // One differing digit settles the answer. The exact comparison errs towards false,
            // which merely costs a measurement.
            m_digitsShareOneWidth =
                m_digitsShareOneWidth && metrics.horizontalAdvance(QLatin1Char(digit)) == zero;
        }
        m_digitsFont = font;
    }
    return m_digitsShareOneWidth;
}

std::string BottomStatesBarView::imageNameOf(const QWidget* button) {
    return button ? button->property(kImageProperty).toString().toStdString() : std::string();
}

void BottomStatesBarView::layoutStatesBarView() {
    // Controls hidden by their owner take no room.
    std::vector<QWidget*> left;
    std::vector<QWidget*> rightViews;
    for (const auto& view : m_leftViews) {
        // isHidden rather than isVisible: before the bar itself is shown, no child counts as
        // visible and the row would come out empty.
        if (view && !view->isHidden()) {
            left.push_back(view);
        }
    }
    for (const auto& view : m_rightViews) {
        if (view && !view->isHidden()) {
            rightViews.push_back(view);
        }
    }
    const int h = height();
    const auto centred = [h](QWidget* view, int x) {
        const QSize size = naturalSize(view, h);
        view->setGeometry(x, (h - size.height()) / 2, size.width(), size.height());
    };
    int leftEnd = 0;
    // A first view 20 wide covers 5 to 24, so the next starts at 24 + 1 + 10 = 35; QRect::right()
    // is the last pixel inside, hence the 1. A separator that isn't first stands at its fixed x,
    // whatever precedes it.
    for (size_t i = 0; i < left.size(); ++i) {
        QWidget* view = left[i];
        if (i == 0) {
            centred(view, kLeftMargin);
        } else if (dynamic_cast<KQLineView*>(view)) {
            view->setGeometry(kLineLeft, 0, 1, h);
        } else {
            centred(view, left[i - 1]->geometry().right() + 1 + kLeftGap);
        }
        leftEnd = view->geometry().right() + 1;
    }
    // Filled from the right: at width 400 a last button 20 wide starts at 367, and a label 30 wide
    // before it at 367 - 4 - 30 = 333.
    int right = width() - kRightMargin;
    for (size_t i = rightViews.size(); i-- > 0;) {
        QWidget* view = rightViews[i];
        if (i + 1 < rightViews.size()) {
            const bool text = qobject_cast<QLabel*>(view) || qobject_cast<QLabel*>(rightViews[i + 1]);
            right -= text ? kTextGap : kRightGap;
        }
        const int w = naturalSize(view, h).width();
        centred(view, right - w);
        right -= w;
    }
    if (m_centerView) {
        // With no right view shown, the centre runs to the very edge, without the margin.
        const int rightStart = rightViews.empty() ? width() : right;
        m_centerView->setGeometry(leftEnd, 0, std::max(0, rightStart - leftEnd), h);
    }
}

void BottomStatesBarView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutStatesBarView();
}

void BottomStatesBarView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        if (m_rightMouseDown) {
            m_rightMouseDown(event->position().toPoint());
        }
        // Accepted even without a handler, so a right press never travels on to the parent widget.
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace kq
