#pragma once

#include "marketdata/model/records/BuyOrSellBean.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPainter;

namespace kq {

// One cell of the trading window's depth table: the side mark ("买" or "卖"), the level number, the level's
// price coloured against the previous close and its volume in the side's colour. The volume area flashes
// for 0.6 s when the level's volume or broker count changed since the last value of the same level and
// stock. A click on the price or the volume (where the button is released) is reported with the row and
// the column.
//
// Not a widget: the depth view draws its twenty cells itself and hands them its mouse events, since twenty
// widgets were a large part of making and repainting the panel. A cell asks its host to repaint the part of
// its geometry whose look changed. Main thread only.
class TradingOfBuySell_MiniViewCell {
public:
    static constexpr int kHeight = 20;
    static constexpr int kFlashX = 88;
    static constexpr int kFlashWidth = 85;
    static constexpr int kFlashMilliseconds = 600;
    static constexpr int kMarkWidth = 14;
    static constexpr int kMarkWidthEnglish = 22;

    // row, column identifier, true for the price.
    using ClickHandler = std::function<void(int64_t row, const std::string& identifier, bool isPrice)>;
    // A rectangle of the host (the cell's geometry or part of it) to draw again.
    using RepaintHandler = std::function<void(const QRect& area)>;

    explicit TradingOfBuySell_MiniViewCell(std::string identifier, RepaintHandler repaint = {});
    ~TradingOfBuySell_MiniViewCell();
    TradingOfBuySell_MiniViewCell(const TradingOfBuySell_MiniViewCell&) = delete;
    TradingOfBuySell_MiniViewCell& operator=(const TradingOfBuySell_MiniViewCell&) = delete;

    void setClickHandler(ClickHandler handler) { m_onClick = std::move(handler); }
    const std::string& identifer() const { return m_identifer; }
    int64_t row() const { return m_row; }
    void setRow(int64_t row) { m_row = row; }

    // Shows one level of `bean` (nothing: every value reads 0) for `row`.
    void setValue(const std::optional<BuyOrSellBean>& bean, int64_t row, const std::string& identifier);
    void startFlashByRise(bool rise);
    // Ends a press highlight.
    void clearHighlight();

    static QColor riseColor();
    static QColor fallColor();
    static QColor riseBorderColor();
    static QColor fallBorderColor();

    // Where the cell lies in its host, and whether it shows there.
    const QRect& geometry() const { return m_geometry; }
    void setGeometry(const QRect& geometry);
    void resize(int width, int height) { setGeometry(QRect(m_geometry.topLeft(), QSize(width, height))); }
    int width() const { return m_geometry.width(); }
    int height() const { return m_geometry.height(); }
    bool isHidden() const { return m_hidden; }
    void setVisible(bool visible);

    // What the cell shows now.
    const QString& sideText() const { return m_sideText; }
    const QString& priceText() const { return m_priceText; }
    const QString& volumeText() const { return m_volumeText; }
    const QString& levelImageName() const { return m_imageName; }
    int levelNumber() const { return m_levelNumber; }
    const QColor& priceColor() const { return m_priceColor; }
    const QColor& volumeColor() const { return m_volumeColor; }
    bool isFlashing() const { return m_flash.has_value(); }
    // The flash's fill and border while it lasts.
    std::optional<std::pair<QColor, QColor>> flashColors() const { return m_flash; }
    bool isPricePressed() const { return m_pressed == Pressed::Price; }
    bool isVolumePressed() const { return m_pressed == Pressed::Volume; }
    // In the cell's own coordinates.
    QRect priceRect() const;
    QRect volumeRect() const;
    // Where the level number is drawn, on a tile of the side's colour when the theme has no level image,
    // and the number's colour there.
    QRect levelRect() const;
    static QColor levelNumberColor();
    static int markWidth();

    // Draws the cell at its geometry; `painter` is in the host's coordinates.
    void paint(QPainter& painter) const;
    // The cell's drawing as kept for its size, look and skin, made when none is kept.
    const QPixmap& keptDrawing(qreal pixelRatio) const;
    bool isDrawingKept(qreal pixelRatio) const;
    // The cell drawn on its own, as its host shows it.
    QPixmap grab() const;

    // The host's mouse events, at points in the cell's own coordinates. The cell that took the press takes
    // the release, wherever it is.
    void mousePress(const QPoint& at);
    void mouseRelease(const QPoint& at);

private:
    // What a drawing of the cell depends on besides its values: the skin's colours and level image, the
    // language's mark width, the size and the screen's pixel ratio.
    struct DrawnKey {
        uint64_t look = 0;
        QSize size;
        qreal pixelRatio = 0;
        QRgb background = 0;
        QRgb mark = 0;
        int markWidth = 0;
        qint64 image = 0;
        bool operator==(const DrawnKey&) const = default;
    };
    struct Drawn {
        DrawnKey key;
        QPixmap pixmap;
    };

    void repaint(const QRect& area) const;
    // The look changed: what was drawn is drawn again at the next paint.
    void lookChanged(const QRect& area);
    // `pixelRatio` is that of the painter's device.
    void paintInside(QPainter& painter, qreal pixelRatio) const;
    DrawnKey drawnKey(qreal pixelRatio) const;
    const QPixmap* findKept(const DrawnKey& key) const;
    const QPixmap& makeKept(const DrawnKey& key) const;

    const std::string m_identifer;
    RepaintHandler m_repaint;
    QRect m_geometry{0, 0, 0, kHeight};
    bool m_hidden = false;
    int64_t m_row = 0;
    std::optional<BuyOrSellBean> m_oldValue;
    QString m_sideText;
    // The string tables' generation the side text was looked up in; a push asks again only when it moved.
    uint64_t m_sideTextGeneration = 0;
    bool m_sideIsBid = false;
    QString m_priceText;
    QString m_volumeText;
    // The texts' widths in the bold figure font, measured when they change rather than at each paint.
    int m_priceAdvance = 0;
    int m_volumeAdvance = 0;
    QString m_imageName;
    int m_levelNumber = 0;
    QColor m_priceColor;
    QColor m_volumeColor;
    // The flash's fill and border while it lasts; each flash schedules its own end, the first ends it.
    std::optional<std::pair<QColor, QColor>> m_flash;
    enum class Pressed { None, Price, Volume } m_pressed = Pressed::None;
    ClickHandler m_onClick;
    // The cell as last drawn at each of the two column widths a depth switch goes between: a switch repaints
    // the whole panel, and shaping the cell's texts again was most of its paint.
    uint64_t m_look = 0;
    mutable std::array<Drawn, 2> m_drawn;
    mutable size_t m_drawnNext = 0;
    // A look drawn once is drawn straight: only one drawn again (a switch's repaint) is kept, so making the
    // window draws no pixmaps.
    mutable std::array<std::optional<DrawnKey>, 2> m_drawnOnce;
    mutable size_t m_drawnOnceNext = 0;
    // Lets a scheduled flash end tell whether the cell still lives.
    std::shared_ptr<TradingOfBuySell_MiniViewCell*> m_alive;
};

}  // namespace kq
