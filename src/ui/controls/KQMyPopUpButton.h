#pragma once

#include "ui/AttributedString.h"

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

namespace kq {

// The themed pop-up of the trading screens: a rounded face in its own colour with an outline, the title at
// the left and the arrow image at the right end, over the desktop's list. The drawn title changes only
// through setTitle() and addItemsWithTitles(), so the owner decides what a choice shows. Main thread only.
class KQMyPopUpButton : public QComboBox {
public:
    static constexpr double kDefaultCornerRadius = 3.0;
    static constexpr double kEdgeInset = 5;
    // The desktop's regular control text.
    static constexpr double kSystemFontSize = 13;

    explicit KQMyPopUpButton(QWidget* parent = nullptr);

    static std::unique_ptr<KQMyPopUpButton> popUpButtonWithTitleColor(const QColor& titleColor,
                                                                      const QColor& backgroundColor,
                                                                      const QColor& highlightColor,
                                                                      const QImage& icon);

    // Selects the item of that title; the drawn title takes the colour, font and line-break mode.
    void setTitle(const std::optional<QString>& title);
    void addItemsWithTitles(const QStringList& titles);
    // Runs on every choice from the list; the owner reads currentIndex().
    void addTarget(std::function<void(KQMyPopUpButton*)> action);

    // The title as drawn, and where: from the left inset to the arrow image, centred in the height.
    const std::optional<AttributedString>& attributedTitle() const { return m_drawnTitle; }
    QRectF titleFrame() const;
    // A title of data (an account and its holder's name) that its place may cut: each title set becomes the
    // tooltip too, so that the whole of it can be read.
    void setTitleAsToolTip(bool on) { m_titleAsToolTip = on; }
    void setTitleColor(const QColor& color) { m_titleColor = color; }
    const QColor& titleColor() const { return m_titleColor; }
    void setFont(const QFont& font) { m_font = font; }
    const QFont& font() const { return m_font; }
    void setLineBreakMode(Qt::TextElideMode mode) { m_lineBreakMode = mode; }
    Qt::TextElideMode lineBreakMode() const { return m_lineBreakMode; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    const QColor& backgroundColor() const { return m_backgroundColor; }
    // Kept for the owner; the drawing does not use it.
    void setHighlightColor(const QColor& color) { m_highlightColor = color; }
    const QColor& highlightColor() const { return m_highlightColor; }
    void setImage(const QImage& image) { m_image = image; }
    const QImage& image() const { return m_image; }
    // Outlines the face in every skin, not only the white one.
    void setDrawBoard(bool draw) { m_drawBoard = draw; }
    bool drawBoard() const { return m_drawBoard; }
    // Also turns drawBoard on.
    void setBoardColor(const QColor& color);
    const QColor& boardColor() const { return m_boardColor; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }
    double cornerRadius() const { return m_cornerRadius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_titleColor{Qt::black};
    QFont m_font;
    Qt::TextElideMode m_lineBreakMode = Qt::ElideRight;
    std::optional<AttributedString> m_drawnTitle;
    QColor m_backgroundColor;
    QColor m_highlightColor;
    QImage m_image;
    bool m_drawBoard = false;
    QColor m_boardColor;
    double m_cornerRadius = kDefaultCornerRadius;
    bool m_titleAsToolTip = false;
};

}  // namespace kq
