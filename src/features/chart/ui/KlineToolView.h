#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

class QLabel;

namespace kq {

class NSSelectedButton;
class StockBaseInfroManager;

// The one-row period tool bar across the top of the full chart screen: a left-pane button, the security's
// display code, nine period tabs (time-sharing, day, week, month, year, 15-, 30- and 60-minute bars, ticks)
// and, at the right edge, the adjustment, full-screen and right-pane buttons. It owns their look and the
// radio behaviour of the period tabs; what a click means is the owner's business. Every click reaches one
// owner, held weakly, with the clicked button; the arrows of the time-sharing and minute tabs reach a second
// one. Buttons are told apart by their view tag. Main thread only.
class KlineToolView : public QWidget {
public:
    static constexpr int kTagHiddenLeft = 1000;
    static constexpr int kTagFS = 1001;
    static constexpr int kTagDay = 1002;
    static constexpr int kTagWeek = 1003;
    static constexpr int kTagMonth = 1004;
    static constexpr int kTagYear = 1005;
    static constexpr int kTagFifteen = 1006;
    static constexpr int kTagThirty = 1007;
    static constexpr int kTagSixty = 1008;
    static constexpr int kTagTick = 1009;
    static constexpr int kTagFuquan = 1010;
    static constexpr int kTagZoom = 1011;
    static constexpr int kTagHiddenRight = 1012;

    // Geometry of the row, in points.
    static constexpr int kEdgeInset = 6;
    static constexpr int kGap = 4;
    static constexpr int kSmallButtonSide = 18;
    static constexpr int kTabHeight = 18;
    static constexpr int kCodeMaxWidth = 120;
    static constexpr int kFuquanWidth = 54;
    static constexpr int kFuquanZoomGap = 10;
    static constexpr int kMaskOverhang = 2;
    static constexpr double kCornerRadius = 3;
    static constexpr double kTitleFontSize = 12;
    static constexpr double kCodeFontSize = 12;
    // The code's own blue, the same in every skin.
    static inline const QColor kCodeColor{0x15, 0x86, 0xFF};

    static constexpr std::string_view kBackgroundKey = "g-background1";
    static constexpr std::string_view kSelectedKey = "kline-toolbarselected";
    static constexpr std::string_view kTitleKey = "g-appColor";
    static constexpr std::string_view kSeparatorKey = "g-seperator";

    using Action = std::function<void(NSSelectedButton*)>;

    // The code field reads a US security's market from `securities`; the bar's built-in texts are in the
    // language `setting` has as it is made; both outlive the bar.
    KlineToolView(const StockBaseInfroManager& securities, const AppSetting& setting,
                  QWidget* parent = nullptr);
    ~KlineToolView() override;

    // Body clicks; a later call replaces the earlier pair; nothing is sent once `target` is gone.
    void addTarget(QObject* target, Action action);
    // Arrow clicks of the time-sharing and minute tabs, held the same way.
    void addIconTarget(QObject* target, Action action);

    // Shows the code's display form (with the exchange for US codes) and the exchange's full name as the
    // field's tool tip. The name is not shown.
    void setStockCode(const std::string& code, const std::string& name);
    // Marks that control selected; the others keep their state.
    void setDefaultTab(int tag);
    void setButtonSelected(bool selected, int tag);
    // Over 1001 to 1010: the tab gets `selected`, every other selected one its negation.
    void setButtonReverseSelected(bool selected, int tag);
    // Period tabs 1001 to 1009 only.
    void setButtonTitle(const QString& title, int tag);
    // 1000 to 1012 only; the adjustment button moves the masks with it.
    void setButtonHidden(bool hidden, int tag);
    void setDefaultFuqanTitle(const QString& title);

    static std::unique_ptr<NSSelectedButton> buttonOfTitle(const QString& title, int tag);
    // A drop-down arrow of the bar's look: "nav3_jt", "pc_xl" or "jiantou_highlight".
    static QImage arrowImage(std::string_view key);
    // The normal title in "g-appColor", the selected one in white, both 12-point and centred.
    static void setButtonTitle(const QString& title, NSSelectedButton* button);

    // The body of a button was clicked (also what a mouse press on it does).
    void buttonClicked(NSSelectedButton* sender);
    // The arrow of 1001 or 1008 was clicked.
    void iconAction(NSSelectedButton* sender);

    // Null for a tag outside 1000 to 1012.
    NSSelectedButton* buttonWithTag(int tag) const;
    QLabel* stockCodeTextfield() const { return m_stockCodeTextfield; }
    QWidget* backgroundView() const { return m_backgroundView; }
    QWidget* backgroundView2() const { return m_backgroundView2; }
    QWidget* horizontalLine() const { return m_horizontalLine; }
    // The tab widths follow the interface language of the moment the bar was built.
    bool builtInEnglish() const { return m_english; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kFirstTag = kTagHiddenLeft;
    static constexpr int kLastTag = kTagHiddenRight;

    void layoutSubViews();
    int tabWidth(int tag) const;
    NSSelectedButton* addButton(std::unique_ptr<NSSelectedButton> button, int tag);

    const StockBaseInfroManager& m_securities;
    std::array<NSSelectedButton*, kLastTag - kFirstTag + 1> m_buttons{};
    QLabel* m_stockCodeTextfield = nullptr;
    // The period tabs the owner hid; the others show where they fit whole.
    std::set<int> m_hiddenTabs;
    QWidget* m_backgroundView = nullptr;
    QWidget* m_backgroundView2 = nullptr;
    QWidget* m_horizontalLine = nullptr;
    QPointer<QObject> m_target;
    Action m_selector;
    QPointer<QObject> m_iconTarget;
    Action m_iconSelector;
    bool m_english = false;
};

}  // namespace kq
