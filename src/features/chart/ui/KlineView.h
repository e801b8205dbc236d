#pragma once

#include "features/chart/core/KLineWindow.h"
#include "features/chart/core/KlineItem.h"
#include "features/chart/core/KlineMarkHost.h"
#include "features/chart/core/KlinePrompt.h"
#include "marketdata/model/records/VQMinutesData.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace kq {

class KlineItemFS;
class KlineViewDelegate;
class KQIndicatorView;
class KQKlineItemTick;
class ScaleView;
class KlineItemKline;
class Popover;
class VQPowerDataContentViewContoller;
class XQTipsView;

// The host view of one chart item: runs the item's drawing hooks in their fixed order on every paint and
// hands pointer, wheel and key input to it, redrawing only when the item says something changed. It keeps
// the candlestick window across items so that the next item of the same screen keeps zoom and scroll.
class KlineView : public QWidget, public KlineMarkHost {
    Q_OBJECT

public:
    // Mode 0: the full chart screen; 1 the compact charts.
    explicit KlineView(int32_t viewMode = 1, QWidget* parent = nullptr);
    ~KlineView() override;

    const std::shared_ptr<KlineItem>& klineItem() const { return m_klineItem; }
    // Does not redraw by itself.
    void setKlineItem(std::shared_ptr<KlineItem> item);
    const std::shared_ptr<KLineWindow>& klineWindow() const { return m_klineWindow; }
    void setKlineWindow(std::shared_ptr<KLineWindow> window) { m_klineWindow = std::move(window); }
    int32_t klineMode() const { return m_klineMode; }
    // Forgets the drag start and leaves cross-hair mode.
    void reset();
    bool isDoubleClicked() const { return m_isDoubleClicked; }

    // --- Input passed on to the screen
    // Non-owning; the screen that installs itself clears it before it goes.
    void setDelegate(KlineViewDelegate* delegate) { m_delegate = delegate; }
    // Vertical wheel and swipes switch the stock instead of scrolling an enclosing view.
    bool responsePrevAndNext() const { return m_responsePrevAndNext; }
    void setResponsePrevAndNext(bool on) { m_responsePrevAndNext = on; }
    // Wheel and trackpad deltas in the units the routing rules use: a mouse notch is 0.1, ten pixels of a
    // trackpad 1.0.
    static double wheelDelta(const QPoint& pixelDelta, const QPoint& angleDelta, bool vertical);

    // --- The last-price marker of the time-sharing chart
    // Places the marker on the last point now, or after `seconds` (replacing a placement already asked for).
    void showScaleView();
    void showScaleViewAfter(double seconds);
    void hiddenScaleView();
    ScaleView* priceScaleView() const { return m_priceScaleView.get(); }
    // Whether the marker pulses: the security's market is open. Unset: never.
    void setMarketOpenHandler(std::function<bool()> handler) { m_marketOpen = std::move(handler); }
    // How many times the marker was placed; tests count the placements after a burst of resizes.
    int scaleViewPlacements() const { return m_scaleViewPlacements; }
    // How many drawing passes ran, on screen or for the marker's backdrop; tests count them.
    int drawPasses() const { return m_drawPasses; }

    // --- Spinner, prompt and grey-market sign over the chart
    // The spinner stops by itself kLoadingTimeout seconds after the last start: a reply that never comes
    // cannot leave it running.
    static constexpr double kLoadingTimeout = 8.0;
    void startLoading();
    void stopLoading();
    void delayStopLoading();
    bool isLoading() const;
    KQIndicatorView* loadingView() const { return m_loadingView; }
    void showErrorView();
    void showNothingView();
    // The security master does not know the code: there is nothing to chart.
    void showUnknownSecurityView();
    void showBuildingView();
    // The US chart of a user without real-time rights: the compliance notice or the purchase offer.
    void showBuyView();
    void hidErrorView();
    // The prompt shown now; None while hidden.
    KlinePrompt::Kind promptKind() const { return m_promptKind; }
    QLabel* promptLabel() const { return m_promptLabel; }
    // A click on the prompt label at `x` points from its left edge (the purchase link's live end).
    void clickNumber(double x);
    // Where the purchase link goes, as the chart's owner hands it. Unset: nowhere.
    void setPurchaseAction(std::function<void()> action) { m_purchaseAction = std::move(action); }

    // The grey-market logo, or the session caption when `openTime` is given; `info` null keeps the image.
    void showAnPan(bool show, const std::optional<std::string>& info,
                   const std::optional<std::string>& openTime);
    bool isAnPanShown() const;
    QLabel* anpanImageView() const { return m_anpanImageView; }
    // The marker beside the grey-market bar: sign and leader line together.
    void showAnPanSign(bool show);
    bool isAnPanSignShown() const;
    QWidget* anPanSignImg() const { return m_anPanSignImg; }
    // Places or hides the marker; the candlestick item calls it while it draws the grey-market bar.
    void kLineAnPanViewShow(bool hide, bool above, float x, float y, float width);

    // The drawing pass on any painter; `scaleFactor` device pixels per point.
    void drawPass(QPainter& painter, double scaleFactor);
    // A frame as the view paints it: over the kept layer where the item keeps one, else the whole pass.
    void drawFrame(QPainter& painter, double scaleFactor);
    // Redraws what the item's new points change: on a time-sharing chart whose size, sessions and pointer
    // stayed, only the columns from the first changed minute on, and on a new scale the columns of all its
    // minutes and the labels the scale moves; anything else, the whole chart.
    void redrawChanged();
    // How many redraws asked for a part of the chart only; tests count them.
    int partialRedraws() const { return m_partialRedraws; }
    // How many times the kept layer under the plot (background, grid, axis texts; the tick chart's lines and
    // sub-charts) was drawn.
    int layerDraws() const { return m_layerDraws; }

    // --- The candlestick marks' tips and ex-rights table
    void showTipsView(const ChartRect& rect, const std::string& text, double minX, double maxX) override;
    void removeTipsView() override;
    void setPointingCursor(bool pointing) override;
    void showPowerDataTable(const std::string& stockCode, bool hongKong, int64_t selectedIndex,
                            const ChartPoint& location) override;
    // The bubble shown last (null once it has gone), and the ex-rights pop-over opened last.
    XQTipsView* powerDataTipsView() const;
    Popover* powerDataPopover() const { return m_powerDataPopover.get(); }
    VQPowerDataContentViewContoller* powerDataContent() const { return m_powerDataContent.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    KlineItemKline* candlestickItem() const;
    KlineItemFS* timeSharingItem() const;
    KQKlineItemTick* tickItem() const;
    void magnify(double deltaZ);
    // The left and right keys: on a candlestick chart outside cross-hair mode they turn it on at an edge.
    void moveSideways(bool right);
    void returnKeyDown();
    void redrawIf(bool changed);
    // The pass over the kept layer, drawing the layer first when its key changed; false when the item keeps
    // no layer or has nothing calculated (the plain pass then draws).
    bool drawOverKeptLayer(QPainter& painter, double scaleFactor, QImage::Format format);
    // Where a time-sharing layer about to be drawn again differs from the one it replaces (`sameLayer`: of
    // the same item and surface): on a new scale alone, only where the old and new scale marks fall; none
    // when it is drawn whole.
    std::optional<QRegion> rescaledLayerArea(bool sameLayer);
    // Copies into the layer its base as the item's `key` draws it, drawing that first when the key changed;
    // within `only` alone when given.
    void copyKeptBase(KlineItem& kept, const std::vector<double>& key, const ChartSize& bounds,
                      const std::optional<QRegion>& only);
    // A repaint of the see-through marker's square alone: the chart under it as the last full pass left it.
    void drawUnderMarker(QPainter& painter);
    // The chart under the marker's square as the last full pass left it, drawn again (the square only) once
    // after each such pass: the underlay of the pulsing marker, and what a repaint of its square alone shows.
    const QImage& backdropUnderMarker();
    static QImage::Format surfaceFormatOf(QPainter& painter);
    // After a paint of `painted`: what the screen shows now, when the paint covered everything asked for.
    void notePainted(const QRegion& painted);
    // Where the time-sharing chart's marks that move with its scale fall now.
    QRegion scaleMarksArea(KlineItemFS& minutes) const;
    void showPrompt(KlinePrompt::Kind kind, const QString& text, double fontSize, bool visible);

    std::shared_ptr<KlineItem> m_klineItem;
    std::shared_ptr<KLineWindow> m_klineWindow;
    int32_t m_klineMode;
    bool m_dragging = false;
    QPointF m_beginLoc;
    QPointF m_lastDragLoc;
    bool m_isDoubleClicked = false;
    double m_scrollingDeltaY = 0;
    bool m_responsePrevAndNext = false;
    KlineViewDelegate* m_delegate = nullptr;
    std::unique_ptr<ScaleView> m_priceScaleView;
    std::function<bool()> m_marketOpen;
    uint64_t m_scaleViewCall = 0;
    int m_scaleViewPlacements = 0;
    int m_drawPasses = 0;
    // The chart under the marker's square as the last full pass drew it: the pulse frames, which repaint
    // only the square, copy it from here instead of drawing the chart again. Made afresh by the first frame
    // after each full pass, in the format of the surface that pass drew on.
    QImage m_backdrop;
    QRect m_backdropSquare;
    bool m_backdropStale = true;
    QImage::Format m_surfaceFormat = QImage::Format_ARGB32_Premultiplied;
    // What the paint under way repaints on screen; none while a backdrop or an image is drawn.
    std::optional<QRegion> m_paintRegion;
    // The layer under a time-sharing or tick chart's plot as its key last drew it, blitted under each pass.
    QImage m_layer;
    std::vector<double> m_layerKey;
    const KlineItem* m_layerItem = nullptr;
    int m_layerDraws = 0;
    // A time-sharing layer's key beside its scale, and where its scale marks fall.
    std::vector<double> m_layerKeyBesideScale;
    QRegion m_layerScaleMarks;
    // The layer's base (background, frame, grids) as its own key last drew it: each drawing of the layer
    // starts from a copy.
    QImage m_layerBase;
    std::vector<double> m_layerBaseKey;
    const KlineItem* m_layerBaseItem = nullptr;
    // What the screen shows: the item, points, layer and scale keys, scale marks and size of the last paint
    // that covered all that was asked for; the parts asked for since (all of it, or the damaged area).
    const KlineItem* m_paintedItem = nullptr;
    std::shared_ptr<const std::vector<VQMinutesData>> m_paintedPoints;
    std::vector<double> m_paintedLayerKey;
    std::vector<double> m_paintedScaleKey;
    QRegion m_paintedScaleMarks;
    // The layer key of the pass just drawn; empty after a plain pass.
    std::vector<double> m_lastPassKey;
    QSize m_paintedSize;
    bool m_pendingWhole = false;
    QRegion m_pendingDamage;
    int m_partialRedraws = 0;
    QPointer<XQTipsView> m_powerDataTipsView;
    // Each click on a mark makes a new pop-over and content; the one before goes with it.
    std::unique_ptr<VQPowerDataContentViewContoller> m_powerDataContent;
    KQIndicatorView* m_loadingView = nullptr;  // children of the view
    QLabel* m_promptLabel = nullptr;
    QLabel* m_anpanImageView = nullptr;
    QWidget* m_anPanSignImg = nullptr;
    QWidget* m_anpanDirImg = nullptr;
    uint64_t m_delayedStop = 0;
    KlinePrompt::Kind m_promptKind = KlinePrompt::Kind::None;
    bool m_purchaseHidden = false;
    std::function<void()> m_purchaseAction;
    std::unique_ptr<Popover> m_powerDataPopover;
};

}  // namespace kq
