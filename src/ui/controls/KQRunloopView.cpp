/*
 * Turns notices into one scrolling line and maps a click back to the notice under it.
 * collectionShowDatas measures the entries and stores their rectangles in m_showDatas; the label
 * paints from that list and the release handler searches it, so both agree on where an entry
 * starts. Hovering pauses the animation and leaving resumes it.
 */
#include "ui/controls/KQRunloopView.h"

#include "foundation/DateUtils.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <QVariantAnimation>

namespace kq {

namespace {

// Draws each entry at the place it was measured for, so that a click finds the entry it lands on whatever
// the tabs between them would make of one run of text.
class EntriesLabel : public QLabel {
public:
    explicit EntriesLabel(const QList<KQRunloopView::Entry>* entries) : m_entries(entries) {}

    // Entries are laid left to right from 0, so the last one's right edge is the full width:
    // widths of 100 and 80 give 180.
    QSize sizeHint() const override {
        if (m_entries->isEmpty()) {
            return QLabel::sizeHint();
        }
        const QRectF& last = m_entries->back().rect;
        return QSize(qCeil(last.right()), qCeil(last.height()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        for (const KQRunloopView::Entry& entry : *m_entries) {
            painter.setPen(entry.color);
            painter.drawText(QRectF(entry.rect.x(), 0, entry.rect.width(), height()),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, entry.string);
        }
    }

private:
    const QList<KQRunloopView::Entry>* m_entries;
};

}  // namespace

// The label gets the address of m_showDatas before that member is constructed, so the list must
// not be read through it while the base constructor runs.
KQRunloopView::KQRunloopView(QWidget* parent)
    : KQLoopView(std::make_unique<EntriesLabel>(&m_showDatas), parent) {
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName("main-frame"));
    QPalette palette = m_contentLabel->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    m_contentLabel->setPalette(palette);
    // The entries are measured in this font: the label must draw in it for clicks to land on them.
    m_contentLabel->setFont(Fonts::systemFontOfSize(kEntryFontSize));
    // Presses and releases over the text then go to this view, in its own coordinates.
    m_contentLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeLabel();
}

void KQRunloopView::placeLabel() {
    m_contentLabel->setGeometry(width(), 0, m_contentLabel->width(), height());
}

void KQRunloopView::setDatas(QList<Message> datas, bool modify) {
    m_datas = std::move(datas);
    if (modify) {
        collectionShowDatas();
    }
}

void KQRunloopView::collectionShowDatas() {
    m_showDatas.clear();
    QString text;
    double x = 0;
    const QFontMetricsF metrics(Fonts::systemFontOfSize(kEntryFontSize));
    const QColor color = ThemeColors::colorWithName("g-appColor");
    for (const Message& message : m_datas) {
        const QString time =
            QString::fromStdString(DateUtils::convertTimeToStringWithIntValue(message.time, "HHmm", "HH:mm"));
        // One arg() call with three values replaces the markers in a single pass, so a "%1" inside
        // a headline stays as text. The closing tabs are measured with the entry and so belong to
        // its clickable width.
        const QString entry =
            QStringLiteral("%1 [%2] %3").arg(time, message.from, message.headLine) + QStringLiteral("\t\t");
        text += entry;
        const QSizeF size = metrics.size(Qt::TextExpandTabs, entry);
        m_showDatas.append(Entry{entry, QRectF(x, 0, size.width(), size.height()), color, message.object});
        x += size.width();
    }
    // Comes last because the label's sizeHint reads the finished m_showDatas.
    setText(text);
}

void KQRunloopView::pauseAnimation() {
    if (m_animation->state() == QAbstractAnimation::Running) {
        m_animation->pause();
    }
}

void KQRunloopView::resumeAnimation() {
    // A stopped animation is left alone: the pointer leaving must not start one.
    if (m_animation->state() == QAbstractAnimation::Paused) {
        m_animation->resume();
    }
}

void KQRunloopView::enterEvent(QEnterEvent* event) {
    KQLoopView::enterEvent(event);
    m_oldLocation = QPoint();
    if (isActiveWindow()) {
        pauseAnimation();
    }
}

void KQRunloopView::leaveEvent(QEvent* event) {
    KQLoopView::leaveEvent(event);
    m_oldLocation = QPoint();
    resumeAnimation();
}

void KQRunloopView::mousePressEvent(QMouseEvent* event) {
    m_oldLocation = event->position().toPoint();
}

void KQRunloopView::mouseReleaseEvent(QMouseEvent*) {
    if (m_oldLocation.isNull()) {
        return;
    }
    // Where the label is drawn now, not where its run ends.
    const double labelX = m_contentLabel->x();
    for (const Entry& entry : m_showDatas) {
        // With the label at -120, an entry spanning 150 to 250 shows at 30 to 130, so a press at x
        // = 40 falls within it.
        if (entry.rect.translated(labelX, 0).contains(m_oldLocation)) {
            if (m_delegate) {
                m_delegate->selectedWithModel(entry.object);
            }
            return;
        }
    }
}

}  // namespace kq
