#pragma once

#include "ScreenTest.h"

#include "app/AppTradeWindow.h"
#include "app/ClassOperations.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "support/QuietPort.h"
#include "support/TradeEnvironments.h"
#include "trade/link/TradeInstancetype.h"

#include <QWidget>
#include <QWindow>

#include <memory>

namespace kq::test {

// The trading window as the program makes it (every area's children), shown at a desktop size.
class ProgramTradeWindowTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        // Its watchlist tab shows the process-wide store, which the shell makes over its port.
        shell::JZVFavorContractService::makeShared(quietPort());
    }
    void TearDown() override {
        m_window.reset();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    QWidget* open(bool english) {
        settings().setLang(english ? AppSetting::kLangEnglish : AppSetting::kLangSimplifiedChinese);
        m_window =
            makeAppTradeWindow({}, KQRDSDataManager::create(), test::tradeLoginEnvironment(m_sessions), {});
        QWidget* view = m_window->view();
        view->resize(1400, 860);
        view->show();
        EXPECT_TRUE(
            pumpEventsUntil([view] { return view->isVisible() && view->windowHandle()->isExposed(); }));
        return view;
    }

    // The brokers' sessions the window trades over, the test's own; they outlive the window.
    TradeInstancetype m_sessions;
    std::unique_ptr<MainTradeViewController> m_window;
};

}  // namespace kq::test
