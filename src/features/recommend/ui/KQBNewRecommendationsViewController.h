#pragma once

#include "features/recommend/core/SubjectInList.h"
#include "features/recommend/ui/KQBNewRecommendationsViewCell.h"
#include "ui/Popover.h"
#include "ui/ViewController.h"
#include "ui/controls/KQIndicatorView.h"

#include <QListWidget>
#include <QPointer>

#include <memory>
#include <vector>

namespace kq {

class KQBNewRecommendationsViewController;

// A panel in its popover; the popover closes by itself when the user works elsewhere in the window.
struct NewRecommendationsPopover {
    std::unique_ptr<KQBNewRecommendationsViewController> panel;
    std::unique_ptr<Popover> popover;
};

// The new-recommendations panel shown in a popover beside a nearly empty watchlist: the newest subjects, each
// with a button that adds its stocks to the watchlist. It loads its list once, when its view loads, and keeps
// nothing between openings. Main thread only.
class KQBNewRecommendationsViewController : public ViewController {
public:
    using Subjects = std::vector<std::shared_ptr<SubjectInList>>;

    static constexpr int64_t kPageSize = 15;
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 460;
    static constexpr int kRowSpacing = 2;

    explicit KQBNewRecommendationsViewController(KQBNewRecommendationsViewCell::AddStocks addStocks);
    ~KQBNewRecommendationsViewController() override;

    // A new panel in a new popover at `button`, on its right-hand side.
    static NewRecommendationsPopover showBeside(QWidget* button,
                                                KQBNewRecommendationsViewCell::AddStocks addStocks);

    void requestData();
    // Appends the records and shows them.
    void showData(const Subjects& subjects);
    const Subjects& dataSource() const { return m_dataSource; }
    QListWidget* tableView() const { return m_table; }
    KQIndicatorView* mProgressIndicator1() const { return m_spinner; }
    KQBNewRecommendationsViewCell* cellAtRow(int row) const;

protected:
    void viewDidLoad() override;

private:
    KQBNewRecommendationsViewCell::AddStocks m_addStocks;
    Subjects m_dataSource;
    QPointer<QListWidget> m_table;
    QPointer<KQIndicatorView> m_spinner;
    std::shared_ptr<KQBNewRecommendationsViewController*> m_alive;
};

}  // namespace kq
