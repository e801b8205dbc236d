#pragma once

#include "features/stockdetail/core/DetailCardFrame.h"
#include "features/stockdetail/ui/DetailPanel.h"
#include "ui/KQBaseViewController.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace kq {

class AppUser;
class MarketDataPort;

// A card's own view: it lays its children out by the card's rule at every size change.
class DetailCardView : public QWidget {
public:
    using Layout = std::function<void(QWidget& view)>;
    void setLayoutRule(Layout layout) {
        m_layout = std::move(layout);
        relayout();
    }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout() {
        if (m_layout) {
            m_layout(*this);
        }
    }
    Layout m_layout;
};

// The screen side of a stock page list card: it passes the view's window changes, the page's show and hide,
// the security and the system notifications to the card's shared life cycle (DetailCardFrame), and gives
// the card the screens' owner-bound timers, so nothing calls a card whose screen has gone. A card screen
// makes its core card in its constructor and builds its views in viewDidLoad().
class DetailCardViewController : public KQBaseViewController, public DetailPanel {
public:
    explicit DetailCardViewController(double high);
    ~DetailCardViewController() override;

    QWidget* panelView() override { return view(); }
    double high() const override { return m_high; }
    void onItemChangeWithStockCode(const std::string& code) override;
    void _viewWillAppear() override;
    void _viewWillDisappear() override;

    void onUpdateCmd() override;
    void openChannel() override;
    void closeChannel() override;
    void clean() override;
    void serverDidReLogin() override;
    void serverDidDisConnected() override;
    void willResetSystem() override;
    void didResetSystem() override;

    // The card's life cycle.
    virtual DetailCardFrame& card() = 0;

protected:
    // The card's view is a DetailCardView.
    std::unique_ptr<QWidget> loadView() override { return std::make_unique<DetailCardView>(); }
    // The environment of a card made by this screen: its port, the signed-in user (who outlives the card) and
    // the screens' timers.
    DetailCardFrame::Environment cardEnvironment(std::shared_ptr<MarketDataPort> port, const AppUser& user);
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    double m_high;
};

}  // namespace kq
