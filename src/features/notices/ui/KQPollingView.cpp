/*
 * Shows the notices one line at a time, turning through them by timer and sliding each new line up
 * into place. Changes to the set of items end in setUp, which picks one of three states: empty,
 * one still line, or rotation. Each turn goes through setStringValueWithModel, which starts the
 * slide, sets colour and text, and has the text cut to fit. Hiding the bar stops its timer and
 * slide but keeps the rotating state, so showing it again can resume.
 */
#include "features/notices/ui/KQPollingView.h"

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "ui/ImageUtils.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <utility>

namespace kq {

namespace {

constexpr std::string_view kIconImage = "notice_laba";

// Takes the clicks on the line and draws nothing: the line's slide frames paint no button over the text.
class LineClickArea : public QAbstractButton {
protected:
    void paintEvent(QPaintEvent* /*event*/) override {}
};

}  // namespace

KQPollingView::KQPollingView() {
    auto image = std::make_unique<QPushButton>();
    image->setFlat(true);
    image->setFocusPolicy(Qt::NoFocus);
    image->setIcon(QIcon(QPixmap::fromImage(ImageUtils::imageWithName(kIconImage))));
    image->setIconSize(QSize(kIconSize, kIconSize));
    m_imageButton = adoptByParent(std::move(image), this);

    auto text = std::make_unique<QLabel>();
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(false);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textField = adoptByParent(std::move(text), this);

    // Made after the label, so it is stacked above it and receives the clicks meant for the line.
    auto transparent = std::make_unique<LineClickArea>();
    transparent->setFocusPolicy(Qt::NoFocus);
    m_transparentButton = adoptByParent(std::move(transparent), this);

    auto more = std::make_unique<QPushButton>(QString::fromStdString(LocalizedString("更多")));
    more->setFlat(true);
    more->setFocusPolicy(Qt::NoFocus);
    QFont font = more->font();
    font.setBold(true);
    font.setPixelSize(kMoreFontSize);
    more->setFont(font);
    more->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(kMoreColor.name()));
    more->setHidden(true);
    m_moreButton = adoptByParent(std::move(more), this);

    connect(m_transparentButton, &QAbstractButton::clicked, this, [this] { transparentButtonAction(); });
    connect(m_moreButton, &QPushButton::clicked, this, [this] { moreButtonAction(m_moreButton); });
    connect(m_imageButton, &QPushButton::clicked, this, [this] { moreButtonAction(m_imageButton); });
    // Needs all four children, so it comes after the last of them is made.
    layoutSubviews();
}

KQPollingView::~KQPollingView() {
    // A slide may still be running, and its frame callback uses this object.
    MotionBeat::leave(m_slide);
}

void KQPollingView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void KQPollingView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_outOfSight = false;
    // The rotation goes on from the notice shown when it stopped.
    if (m_rotating && m_timer == 0) {
        m_timer = OwnerTimers::every(kRotationSeconds, this, [this] { onTimer(); });
    }
}

void KQPollingView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Nobody sees it turn: a terminal left minimized wakes for none of its turns and slides.
    m_outOfSight = true;
    // m_rotating is left as it is; together with the cleared timer it tells showEvent to start
    // again.
    OwnerTimers::cancel(std::exchange(m_timer, 0));
    if (isSliding()) {
        // Jumps to the end of the slide, so the line is not left partway when the bar returns.
        m_textField->move(m_slideTo);
        endSlide();
    }
}

void KQPollingView::layoutSubviews() {
    const int middle = height() / 2;
    const bool english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
    // "More" in a wider font than the bar was drawn for still shows whole: the button grows to its title.
    const int titleWidth = m_moreButton->fontMetrics().horizontalAdvance(m_moreButton->text());
    const int moreWidth = std::max(english ? kMoreWidthEnglish : kMoreWidth, titleWidth);
    m_imageButton->setGeometry(0, middle - kIconSize / 2, kIconSize, kIconSize);
    m_moreButton->setGeometry(width() - moreWidth, middle - kMoreHeight / 2, moreWidth, kMoreHeight);
    const int textLeft = kIconSize + kTextGap;
    // Never below zero: a bar narrower than the icon and the button leaves the line no room rather
    // than a negative width.
    const int textWidth = std::max(0, width() - moreWidth - textLeft);
    const int lineHeight = m_textField->sizeHint().height();
    m_textField->setGeometry(textLeft, middle - lineHeight / 2, textWidth, lineHeight);
    m_transparentButton->setGeometry(textLeft, middle - kTransparentButtonHeight / 2, textWidth,
                                     kTransparentButtonHeight);
    fitText();
}

void KQPollingView::fitText() {
    // Cut at its tail with an ellipsis, where it would run into the "more" button; whole in its tooltip.
    const QString shown =
        m_textField->fontMetrics().elidedText(m_fullText, Qt::ElideRight, std::max(0, m_textField->width()));
    m_textField->setText(shown);
    // The click area lies over the line and shows the tooltip; the line carries it too, for whoever reads
    // the line itself.
    const QString tip = shown == m_fullText ? QString() : m_fullText;
    // An empty tip clears the one left by an earlier, longer line.
    m_textField->setToolTip(plainToolTip(tip));
    m_transparentButton->setToolTip(plainToolTip(tip));
}

// Priority items and headlines do not share the bar here. With two headlines showing, a first
// notice clears both and stands alone; a headline that comes while it is there is refused with
// false. The cleared headlines do not return when the notice goes.
bool KQPollingView::addPollingModel(const std::shared_ptr<KQPollingModel>& model) {
    if (!model) {
        return false;
    }
    const bool priority = KQPollingModel::isPriorityType(model->type);
    if (!hasTodayAnpan() && priority) {
        removeAll();
    } else if (hasTodayAnpan() && !priority) {
        return false;
    }
    if (const auto held = modelOfIdentifier(model->identifier)) {
        // Only the text is taken over; the held item keeps its own colour, title and action.
        held->stringValue = model->stringValue;
        // A single item shows its new text at once; a rotating one when its turn comes.
        if (m_modelArray.size() == 1) {
            setStringValueWithModel(*held);
        }
    } else {
        m_modelArray.push_back(model);
    }
    setUp();
    return true;
}

// Replaces the whole set without the priority rule or the identifier check of addPollingModel;
// null entries are dropped, which the lookups rely on when they dereference each item.
void KQPollingView::addPollingModels(const std::vector<std::shared_ptr<KQPollingModel>>& models) {
    m_modelArray.clear();
    for (const auto& model : models) {
        if (model) {
            m_modelArray.push_back(model);
        }
    }
    setUp();
}

void KQPollingView::removeAll() {
    m_modelArray.clear();
    setUp();
}

// An unknown identifier is ignored. If the last item goes, setUp empties the line and hides the
// "more" button.
void KQPollingView::removeModelWithIdentifier(const std::string& identifier) {
    const int64_t at = indexOfIdentifier(identifier);
    if (at == kNotFound) {
        return;
    }
    m_modelArray.erase(m_modelArray.begin() + at);
    setUp();
}

// Changes the held item only; the line on screen keeps its old text until the item is next shown.
void KQPollingView::modifyModelWithIdentifier(const std::string& identifier, const std::string& stringValue) {
    if (const auto model = modelOfIdentifier(identifier)) {
        model->stringValue = stringValue;
    }
}

std::shared_ptr<KQPollingModel> KQPollingView::modelOfIdentifier(const std::string& identifier) const {
    const int64_t at = indexOfIdentifier(identifier);
    return at == kNotFound ? nullptr : m_modelArray[static_cast<size_t>(at)];
}

// Gives the position of the first match, or kNotFound.
int64_t KQPollingView::indexOfIdentifier(const std::string& identifier) const {
    const auto found = std::find_if(m_modelArray.begin(), m_modelArray.end(),
                                    [&](const auto& model) { return model->identifier == identifier; });
    return found == m_modelArray.end() ? kNotFound : static_cast<int64_t>(found - m_modelArray.begin());
}

// True for ordinary notices as well as the grey-market one, since it asks for either priority
// kind.
bool KQPollingView::hasTodayAnpan() const {
    return std::any_of(m_modelArray.begin(), m_modelArray.end(),
                       [](const auto& model) { return KQPollingModel::isPriorityType(model->type); });
}

void KQPollingView::setUp() {
    const size_t count = m_modelArray.size();
    if (count == 0) {
        m_fullText.clear();
        fitText();
        m_moreButton->setHidden(true);
        m_index = 0;
        stopTimer();
    } else if (count == 1) {
        stopTimer();
        setStringValueWithModel(*m_modelArray.front());
        m_moreButton->setHidden(false);
        m_index = 0;
    } else if (!isRotating()) {
        startTimer();
        m_moreButton->setHidden(false);
    }
    // The hand shows over the line only while there is a line to click.
    m_transparentButton->setCursor(m_textField->text().isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void KQPollingView::startTimer() {
    // Cancels a timer still held, so that there is one at most.
    stopTimer();
    // Set even while out of sight, where no timer is made; showEvent makes it later.
    m_rotating = true;
    if (!m_outOfSight) {
        m_timer = OwnerTimers::every(kRotationSeconds, this, [this] { onTimer(); });
    }
    // The first tick is at once.
    onTimer();
}

void KQPollingView::stopTimer() {
    // Cleared so that showEvent does not bring the rotation back.
    m_rotating = false;
    OwnerTimers::cancel(std::exchange(m_timer, 0));
}

void KQPollingView::onTimer() {
    if (m_modelArray.size() <= 1) {
        stopTimer();
        return;
    }
    // Steps before showing. When B joins a lone A at index 0, the immediate tick moves to 1 and
    // shows B; the next reaches 2, wraps to 0 and shows A. The wrap also catches an index left
    // past the end after items were removed.
    ++m_index;
    if (m_index >= static_cast<int64_t>(m_modelArray.size())) {
        m_index = 0;
    }
    setStringValueWithModel(*m_modelArray[static_cast<size_t>(m_index)]);
    m_transparentButton->setCursor(Qt::PointingHandCursor);
}

void KQPollingView::setStringValueWithModel(const KQPollingModel& model) {
    // An item without text leaves the present line, its colour and its place untouched.
    if (!model.stringValue) {
        return;
    }
    addAnimation();
    if (model.textColor.isValid()) {
        QPalette palette = m_textField->palette();
        palette.setColor(QPalette::WindowText, model.textColor);
        m_textField->setPalette(palette);
    }
    // Set after addAnimation, whose layout has settled the label's width; fitText then cuts the
    // new text to it.
    m_fullText = QString::fromStdString(*model.stringValue);
    fitText();
}

void KQPollingView::addAnimation() {
    // The new line slides up from below into its place, in a straight line over 0.4 s; a slide still running
    // gives way to it.
    endSlide();
    // The slide just ended may have left the label partway, so it is put back in its place before
    // that place is read as the goal.
    layoutSubviews();
    if (m_outOfSight) {
        return;  // in its place when it shows again
    }
    m_slideTo = m_textField->pos();
    // Starts one label height below its goal.
    m_slideFrom = QPoint(m_slideTo.x(), m_slideTo.y() + m_textField->height());
    m_slideStart = OwnerTimers::clock()->now();
    m_textField->move(m_slideFrom);
    m_slide = MotionBeat::join(this, kSlideFrameBeats, [this] { slideFrame(); });
}

void KQPollingView::slideFrame() {
    // Progress comes from the clock and not from counting frames, so late or dropped frames do not
    // lengthen the slide.
    const double elapsed =
        std::chrono::duration<double, std::milli>(OwnerTimers::clock()->now() - m_slideStart).count();
    // After 100 of 400 ms progress is 0.25: a label 16 high has travelled 4 pixels up and has 12
    // to go. The clamp keeps a late frame from overshooting, and at 1.0 the label lands exactly on
    // m_slideTo.
    const double progress = std::clamp(elapsed / kAnimationMilliseconds, 0.0, 1.0);
    const QPoint travel = m_slideTo - m_slideFrom;
    m_textField->move(m_slideFrom + QPoint(static_cast<int>(travel.x() * progress),
                                           static_cast<int>(travel.y() * progress)));
    if (progress >= 1.0) {
        endSlide();
    }
}

void KQPollingView::endSlide() {
    MotionBeat::leave(m_slide);
    m_slide = 0;
}

void KQPollingView::transparentButtonAction() {
    // The index can lie outside the list when the bar is empty or has shrunk since the last turn.
    if (m_index < 0 || m_index >= static_cast<int64_t>(m_modelArray.size())) {
        return;
    }
    // A shared copy, so the item survives an action that removes it from the bar.
    const auto model = m_modelArray[static_cast<size_t>(m_index)];
    if (model->actionHandle) {
        model->actionHandle(model->stringValue.value_or(std::string()));
    }
}

// Both the "more" button and the icon end here; the argument tells the handler which one was
// pressed.
void KQPollingView::moreButtonAction(QWidget* button) {
    if (m_moreHandler) {
        m_moreHandler(button);
    }
}

}  // namespace kq
