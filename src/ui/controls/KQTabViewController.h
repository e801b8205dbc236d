#pragma once

#include "ui/ViewController.h"
#include "ui/controls/PortfolioTabButtonViewItem.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace kq {

class KQTabView;

// A screen whose whole view is one tab container. Each page that is a base screen learns which tab controller
// holds it. The container's action is not joined to tabViewAction(): a subclass that wants it adds it.
// Main thread only.
class KQTabViewController : public ViewController {
public:
    explicit KQTabViewController(const std::vector<PortfolioTabButtonViewItem>& items);
    ~KQTabViewController() override;

    KQTabView* tabView() const { return m_tabView; }
    // An empty hook for subclasses.
    virtual void tabViewAction(KQTabView* /*sender*/) {}

protected:
    std::unique_ptr<QWidget> loadView() override;

private:
    std::unique_ptr<KQTabView> m_ownedTabView;  // until the view adopts it
    QPointer<KQTabView> m_tabView;
};

}  // namespace kq
