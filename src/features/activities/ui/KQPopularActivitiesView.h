#pragma once

#include "features/activities/core/ActiveDetailData.h"
#include "features/activities/ui/KQPopularActivitiesVieModel.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScrollArea;

namespace kq {

class ActivityPictureCache;
class KQIndicatorView;
class KQPopularActivitiesViewCell;
class NSLabel;

// The list of activity cards, its empty-state panel and its loading indicator. Rows are only ever appended
// (or all removed). A click on a card hands its page address to the click handler; a scroll to the end asks
// for the next page while the server has more.
class KQPopularActivitiesView : public QWidget {
public:
    static constexpr int kRowSpacing = 2;
    static constexpr int kIndicatorSide = 60;
    static constexpr double kEmptyFontSize = 14;
    static constexpr std::string_view kNoActivitiesKey = "暂无活动，敬请期待！！！";
    static constexpr std::string_view kNoTipsKey = "暂无提示";

    using Activities = std::vector<std::shared_ptr<const ActiveDetailData>>;

    // The cards' pictures come through `pictures`.
    explicit KQPopularActivitiesView(std::shared_ptr<ActivityPictureCache> pictures,
                                     QWidget* parent = nullptr);

    // 1 while unset.
    int32_t numberOfPage();
    // A new value is reported to the page observer.
    void setNumberOfPage(int32_t page);
    void setPageObserver(std::function<void(int32_t)> observer) { m_pageObserver = std::move(observer); }
    // How many pages the server has; the end of the list asks for the next page only below it.
    void setPageCount(int32_t count) { m_pageCount = count; }
    // Runs with the row's page address (possibly empty) after a click on a row.
    void setClickHandler(std::function<void(const std::string&)> handler) {
        m_clickHandler = std::move(handler);
    }

    void showData(const std::optional<Activities>& activities);
    static std::vector<KQPopularActivitiesVieModel> changeTOKQPopularActivitiesVieModel(
        const std::optional<Activities>& activities);
    void reloadActivies(const std::optional<QString>& text);
    void removeDataSource();
    void startLoading();
    void stopLoading();
    // Clicking the row at `row`; out of range does nothing.
    void tableViewSlectAction(int64_t row);
    // Asks for the next page when the list shows its end and the server has more.
    void loadMoreIfAtEnd();
    // A later page did not come: the page number steps back (without a new fetch), so that the next scroll
    // to the end asks for it again.
    void pageRequestFailed(int32_t page);

    const std::vector<KQPopularActivitiesVieModel>& dataSource() const { return m_dataSource; }
    size_t numberOfRowsInTableView() const { return m_dataSource.size(); }
    KQPopularActivitiesViewCell* cellAt(size_t row) const;
    QWidget* noAactiviesView() const { return m_noAactiviesView; }
    NSLabel* noAactiviesLabel() const { return m_noAactiviesLabel; }
    KQIndicatorView* progressIndicator() const { return m_mProgressIndicator1; }
    QScrollArea* tableViewScrollView() const { return m_tableViewScrollView; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reloadData();
    void layoutRows();

    std::shared_ptr<ActivityPictureCache> m_pictures;
    std::vector<KQPopularActivitiesVieModel> m_dataSource;
    int32_t m_numberOfPage = 0;
    int32_t m_pageCount = 0;
    bool m_waitingForPage = false;
    std::function<void(int32_t)> m_pageObserver;
    std::function<void(const std::string&)> m_clickHandler;
    QScrollArea* m_tableViewScrollView = nullptr;
    QWidget* m_tableView = nullptr;
    std::vector<KQPopularActivitiesViewCell*> m_cells;
    QWidget* m_noAactiviesView = nullptr;
    NSLabel* m_noAactiviesLabel = nullptr;
    KQIndicatorView* m_mProgressIndicator1 = nullptr;
};

}  // namespace kq
