#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QObject;
class QPainter;
class QTextLayout;
class QRegion;
class QWidget;

namespace kq {

// Texts that only show a caption or a figure, drawn by the widget they sit on rather than by a label each:
// a label is a widget to make, polish and paint on its own. Each text is drawn as a label with the same
// font, colour, geometry and left, vertically centred alignment would draw it, under the host's children;
// a changed text repaints only its own rectangle.
class DrawnCaptions {
public:
    struct Text {
        QString value;
        QRect rect;
        QFont font;  // as set on a label: resolved against the host's font when drawn
        QColor color;
        bool shown = true;

        // Read as a label's.
        const QString& text() const { return value; }
        const QRect& geometry() const { return rect; }
        int width() const { return rect.width(); }
        bool isVisible() const { return shown; }

        // The text laid out for the font it was last drawn in.
        struct KeptLine;
        mutable std::shared_ptr<const KeptLine> kept;
        // What a pointer resting on the text shows: the whole of a text shortened to its place.
        QString toolTip;
    };

    explicit DrawnCaptions(QWidget& host);
    ~DrawnCaptions();
    DrawnCaptions(const DrawnCaptions&) = delete;
    DrawnCaptions& operator=(const DrawnCaptions&) = delete;

    QWidget& host() const { return m_host; }
    // The captions drawn on `host`, in the order they were made: assistive tools read them as its children.
    static std::vector<const DrawnCaptions*> ofHost(const QObject* host);
    static bool isHost(const QObject* object);

    // Adds a text and answers its index.
    size_t add(const QString& text, const QFont& font, const QColor& color);

    const Text& at(size_t index) const { return m_texts.at(index); }
    size_t size() const { return m_texts.size(); }

    void setText(size_t index, const QString& text);
    void setColor(size_t index, const QColor& color);
    void setFont(size_t index, const QFont& font);
    void setGeometry(size_t index, const QRect& rect);
    void setShown(size_t index, bool shown);
    void setToolTip(size_t index, const QString& toolTip);
    // Shows `text` in `index`'s place, ended by an ellipsis where it is wider than the place in its font,
    // with the whole text as the tooltip then.
    void setElidedText(size_t index, const QString& text);
    // The tooltip of the shown text at `point` of the host; empty where none has one. The host answers its
    // tooltip events with it.
    QString toolTipAt(const QPoint& point) const;
    // The size a label of this text asks for.
    QSize sizeHint(size_t index) const;
    // The texts shown, from first added to last.
    QStringList shownTexts() const;

    // Draws the shown texts that meet `exposed` (the host's paint region).
    void paint(QPainter& painter, const QRegion& exposed) const;

private:
    void repaint(const Text& text) const;
    static void drawKept(QPainter& painter, int dpi, const Text& text);

    QWidget& m_host;
    std::vector<Text> m_texts;
    // Every live set of captions in one list on the main thread, linked through themselves: being found
    // by assistive tools costs a build two links and nothing made.
    static DrawnCaptions* s_firstLive;
    DrawnCaptions* m_previousLive = nullptr;
    DrawnCaptions* m_nextLive;
};

}  // namespace kq
