#pragma once

#include "features/activities/core/ResponseActivePageList.h"
#include "features/activities/ui/KQPopularActivitiesView.h"
#include "ui/KQBaseViewController.h"

#include <QSize>

#include <functional>
#include <memory>
#include <string>

namespace kq {

class Panel;

// The popular-activities window: it fetches the first page as soon as it is made, shows the cards, fetches
// the next page when the list is scrolled to its end, and on a click opens the card's page in the desktop's
// browser (http and https addresses only) and closes its window, which ends its modal run.
class KQPopularActivitiesViewContriller : public KQBaseViewController {
public:
    static constexpr int64_t kPageSize = 20;
    static constexpr std::string_view kType = "all";
    static constexpr std::string_view kTitleKey = "热门活动";
    static constexpr std::string_view kRequestFailedKey = "请求失败！！！";
    static constexpr int kWindowWidth = 420;
    static constexpr int kWindowHeight = 640;

    using UrlOpener = std::function<bool(const std::string& url)>;

    // The cards' pictures come through `pictures`.
    explicit KQPopularActivitiesViewContriller(std::shared_ptr<ActivityPictureCache> pictures);
    ~KQPopularActivitiesViewContriller() override;

    // Makes the window and runs it modally; returns when it closes.
    static void runModal(std::shared_ptr<ActivityPictureCache> pictures, UrlOpener opener = {});

    KQPopularActivitiesView* mKQPopularActivitiesView();
    void requestData();
    void showData(const ResponseActivePageList::Activities& activities);
    // The window to close after a click; set by the opener.
    void setWindow(QWidget* window) { m_window = window; }
    // The desktop browser unless set.
    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }
    size_t requestsSent() const { return m_requestsSent; }
    // Replies handled so far, of either outcome.
    size_t repliesHandled() const { return m_repliesHandled; }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void rowClicked(const std::string& url);

    std::shared_ptr<ActivityPictureCache> m_pictures;
    KQPopularActivitiesView* m_activitiesView = nullptr;
    QWidget* m_window = nullptr;
    UrlOpener m_urlOpener;
    size_t m_requestsSent = 0;
    size_t m_repliesHandled = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kq
