#pragma once

#include "features/recommend/core/SubjectInList.h"
#include "features/recommend/ui/SubjectListTable.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/NSLabel.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace kq {

class ReferencePort;

// What the recommendations screen hears from its list column.
class KQRecommendsStockViewDelegate {
public:
    virtual ~KQRecommendsStockViewDelegate() = default;
    virtual void hadTableViewSelectionDidChange(SubjectListTable& table) = 0;
    // The classic list was scrolled to its end and rested there.
    virtual void scrollToDownIntableView() = 0;
};

// The 320-point list column of the recommendations screen: "今日推荐" with exactly three rows' room over
// "经典推荐", which fills the rest and scrolls. 0.3 s after the classic list stops within 5 points of its
// end, the delegate is asked for more. Main thread only.
class KQRecommendsStockView : public QWidget {
public:
    using Subjects = std::vector<std::shared_ptr<SubjectInList>>;

    static constexpr int kWidth = 320;
    static constexpr int kCaptionHeight = 20;
    static constexpr int kTodayHeight = 270;
    static constexpr int kSpinnerSize = 60;
    static constexpr int kLoadMoreSlack = 5;
    static constexpr int kLoadMoreDelayMs = 300;
    static constexpr std::string_view kColumnToday = "columnToday";
    static constexpr std::string_view kColumnJingdian = "columnJingdian";
    static constexpr std::string_view kTodayCaption = "今日推荐";
    static constexpr std::string_view kClassicCaption = "经典推荐";

    // The lists name the leaders from `reference` (required).
    explicit KQRecommendsStockView(std::shared_ptr<const ReferencePort> reference, QWidget* parent = nullptr);
    ~KQRecommendsStockView() override;

    void setDelegate(KQRecommendsStockViewDelegate* delegate) { m_delegate = delegate; }
    // No list leaves the table as it was.
    void showData_today(const std::optional<Subjects>& subjects);
    void showData_jingDian(const std::optional<Subjects>& subjects);
    void reFlshseSelectTableViewWithTOday(bool today, int row);
    void startLoading();
    void stopLoading();

    SubjectListTable* tableView_toDay() const { return m_today; }
    SubjectListTable* tableView_jingDian() const { return m_classic; }
    KQIndicatorView* mProgressIndicator1() const { return m_spinner; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    NSLabel* makeCaption(std::string_view text);
    void scrollViewDidScroll();
    void startRequest();

    KQRecommendsStockViewDelegate* m_delegate = nullptr;  // the screen, which owns this view
    QPointer<NSLabel> m_todayCaption;
    QPointer<SubjectListTable> m_today;
    QPointer<NSLabel> m_classicCaption;
    QPointer<SubjectListTable> m_classic;
    QPointer<KQIndicatorView> m_spinner;
    QTimer m_loadMore;
};

}  // namespace kq
