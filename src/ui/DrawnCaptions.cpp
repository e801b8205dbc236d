/*
 * Keeps a list of texts for a host widget and paints them straight onto it. Setters change one
 * entry and ask the host to update its rectangle; paint() then draws enabled one-line texts from a
 * kept layout and the rest through the style. Live sets are also linked in one static list, which
 * the accessibility code searches by host. Entries are never removed, so an index from add() stays
 * good as long as the set.
 */
#include "ui/DrawnCaptions.h"

#include "ui/DrawnCaptionsAccessible.h"
#include "ui/TextLineCache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QStringList>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace kq {

namespace {

constexpr Qt::Alignment kAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Texts the style's drawing lays out as one plain line: no line breaks or tabs.
bool isOneLine(const QString& text) {
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

}  // namespace

// A laid-out line with the text, font and resolution it was made for; drawKept() makes a new one
// when any of these three differs.
struct DrawnCaptions::Text::KeptLine {
    QString text;
    QFont font;
    int dpi = 0;
    std::shared_ptr<const QTextLayout> layout;
    qreal height = 0;
};

DrawnCaptions* DrawnCaptions::s_firstLive = nullptr;

// Links the new set in at the head, so after A and then B the list runs B, A.
DrawnCaptions::DrawnCaptions(QWidget& host) : m_host(host), m_nextLive(s_firstLive) {
    DrawnCaptionsAccessible::install();
    if (m_nextLive) m_nextLive->m_previousLive = this;
    s_firstLive = this;
}

// A set without a previous link is the head, so the static pointer moves on instead of a
// neighbour's link.
DrawnCaptions::~DrawnCaptions() {
    (m_previousLive ? m_previousLive->m_nextLive : s_firstLive) = m_nextLive;
    if (m_nextLive) m_nextLive->m_previousLive = m_previousLive;
}

// Only addresses are compared; the host is not dereferenced, and null finds nothing.
std::vector<const DrawnCaptions*> DrawnCaptions::ofHost(const QObject* host) {
    std::vector<const DrawnCaptions*> found;
    for (const DrawnCaptions* captions = s_firstLive; captions; captions = captions->m_nextLive) {
        if (&captions->m_host == host) found.push_back(captions);
    }
    // The list holds the newest first.
    std::reverse(found.begin(), found.end());
    return found;
}

bool DrawnCaptions::isHost(const QObject* object) {
    for (const DrawnCaptions* captions = s_firstLive; captions; captions = captions->m_nextLive) {
        if (&captions->m_host == object) return true;
    }
    return false;
}

size_t DrawnCaptions::add(const QString& text, const QFont& font, const QColor& color) {
    // The values follow the order of Text's fields. The rectangle starts empty, so the text is not
    // drawn until setGeometry() gives it a place.
    m_texts.push_back({text, {}, font, color, true, {}, {}});
    return m_texts.size() - 1;
}

void DrawnCaptions::setText(size_t index, const QString& text) {
    Text& entry = m_texts.at(index);
    if (entry.value == text) return;
    entry.value = text;
    // The kept line needs no reset here, since drawKept() compares its text. The notification
    // comes after the change, so a listener reads the new value.
    repaint(entry);
    DrawnCaptionsAccessible::notifyTextChanged(*this, index);
}

void DrawnCaptions::setColor(size_t index, const QColor& color) {
    Text& entry = m_texts.at(index);
    if (entry.color == color) return;
    // The colour is not part of the kept line; the pen is set at each draw.
    entry.color = color;
    repaint(entry);
}

void DrawnCaptions::setFont(size_t index, const QFont& font) {
    Text& entry = m_texts.at(index);
    if (entry.font == font) return;
    entry.font = font;
    entry.kept.reset();
    repaint(entry);
}

void DrawnCaptions::setGeometry(size_t index, const QRect& rect) {
    Text& entry = m_texts.at(index);
    if (entry.rect == rect) return;
    // Both the old and the new place need painting, or the text would stay visible where it was.
    repaint(entry);
    entry.rect = rect;
    repaint(entry);
}

void DrawnCaptions::setShown(size_t index, bool shown) {
    Text& entry = m_texts.at(index);
    if (entry.shown == shown) return;
    entry.shown = shown;
    // Asks the host directly because repaint() skips hidden entries, and a text just hidden would
    // stay on the screen.
    m_host.update(entry.rect);
}

void DrawnCaptions::setToolTip(size_t index, const QString& toolTip) {
    m_texts.at(index).toolTip = toolTip;
}

void DrawnCaptions::setElidedText(size_t index, const QString& text) {
    const Text& entry = m_texts.at(index);
    const QFontMetrics metrics(entry.font.resolve(m_host.font()));
    const bool cut = metrics.horizontalAdvance(text) > entry.rect.width();
    // In a place 100 wide, a text of 130 is shortened and keeps its whole as the tooltip, while
    // one of exactly 100 stays as it is and clears the tooltip. The rectangle must be set
    // beforehand; a later setGeometry() does not shorten again.
    setText(index, cut ? metrics.elidedText(text, Qt::ElideRight, entry.rect.width()) : text);
    setToolTip(index, cut ? text : QString());
}

QString DrawnCaptions::toolTipAt(const QPoint& point) const {
    for (const Text& entry : m_texts) {
        // Where rectangles overlap, the first added text that has a tooltip answers.
        if (entry.shown && entry.rect.contains(point) && !entry.toolTip.isEmpty()) return entry.toolTip;
    }
    return {};
}

QSize DrawnCaptions::sizeHint(size_t index) const {
    const Text& entry = m_texts.at(index);
    // A label measures its text in a 2000-point box, without the vertical part of its alignment.
    return TextLineCache::shared().labelSize(entry.font.resolve(m_host.font()), entry.value);
}

QStringList DrawnCaptions::shownTexts() const {
    QStringList texts;
    for (const Text& entry : m_texts) {
        if (entry.shown) texts << entry.value;
    }
    return texts;
}

void DrawnCaptions::paint(QPainter& painter, const QRegion& exposed) const {
    const QFont hostFont = m_host.font();
    QStyle* style = m_host.style();
    const bool enabled = m_host.isEnabled();
    // Asked once a paint: a host not yet shown asks which screen it is on at every such question.
    std::optional<int> dpi;
    for (const Text& entry : m_texts) {
        if (!entry.shown || entry.value.isEmpty() || entry.rect.isEmpty() || !exposed.intersects(entry.rect))
            continue;
        // Saved and restored around each text, so one entry's clip, font and pen do not reach the
        // next.
        painter.save();
        // A label draws inside its own rectangle only.
        painter.setClipRect(entry.rect, Qt::IntersectClip);
        painter.setFont(entry.font.resolve(hostFont));
        // A disabled text is left to the style, which decides how it looks greyed, and a text with
        // breaks or tabs needs more than the single line kept here.
        if (enabled && isOneLine(entry.value)) {
            if (!dpi) dpi = TextLineCache::dpiOf(painter);
            drawKept(painter, *dpi, entry);
        } else {
            QPalette palette;
            palette.setColor(QPalette::WindowText, entry.color);
            style->drawItemText(&painter, entry.rect, kAlignment | Qt::TextForceLeftToRight, palette, enabled,
                                entry.value, QPalette::WindowText);
        }
        painter.restore();
    }
}

// Draws a one-line text as the style's item text does, left-aligned and vertically centred in its
// rectangle, from a line laid out once for the process while the text and the font stay the same: laying the
// caption out again was most of its paint, and a window opened again shows the same captions.
void DrawnCaptions::drawKept(QPainter& painter, int dpi, const Text& text) {
    // This is the font already resolved against the host's, so a change of the host's font also
    // makes the kept line stale.
    const QFont font = painter.font();
    if (!text.kept || text.kept->text != text.value || text.kept->dpi != dpi || text.kept->font != font) {
        auto line = std::make_shared<Text::KeptLine>();
        line->text = text.value;
        line->font = font;
        line->dpi = dpi;
        line->layout = TextLineCache::shared().line(font, dpi, text.value, TextLineCache::Kind::Caption);
        const QTextLine laidOut = line->layout->lineAt(0);
        line->height = laidOut.ascent() + laidOut.descent();
        text.kept = std::move(line);
    }
    painter.setPen(QPen(QBrush(text.color), painter.pen().widthF()));
    const QRectF rect(text.rect);
    text.kept->layout->lineAt(0).draw(&painter,
                                      QPointF(rect.x(), rect.y() + (rect.height() - text.kept->height) / 2));
}

void DrawnCaptions::repaint(const Text& text) const {
    if (text.shown && !text.rect.isEmpty()) m_host.update(text.rect);
}

}  // namespace kq
