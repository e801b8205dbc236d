#include "ScreenTest.h"

#include "app/AppBrokerSeats.h"
#include "features/brokerqueue/ui/KQDalishiTitleView.h"
#include "features/navigation/ui/NSSearchStockCodeField.h"
#include "foundation/AppUser.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "support/QuietPort.h"
#include "ui/Popover.h"
#include "ui/controls/XQSearchField.h"

#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

void addDalishiSecurity(StockBaseInfroManager& securities, std::string code, std::string name) {
    auto row = std::make_shared<StockBaseInfor>();
    row->stockCode = std::move(code);
    row->stockName = std::move(name);
    row->SecurityType = "A";
    securities.insertStockBaseInfo(std::move(row));
}

// The broker-queue title bar with the program's search field over the master of its port.
class DalishiSearchTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        addDalishiSecurity(m_securities, "E00700", "腾讯控股");
        addDalishiSecurity(m_securities, "NAAPL", "苹果");
        m_port->useSecurities(m_securities);
        // The shell's search field reads the port's master: the bar names its rows from it too.
        m_title = std::make_unique<KQDalishiTitleView>(m_securities, AppUser::defaultUser(),
                                                       AppBrokerSeats::dalishiSearchField(m_port));
        KQDalishiTitleView::Delegate delegate;
        delegate.didSelectStockCode = [this](const std::string& code) { m_chosen.push_back(code); };
        m_title->setDelegate(std::move(delegate));
        m_title->resize(592, 30);
        m_title->show();
        m_title->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_title.get()));
        for (QObject* child : m_title->findChildren<QObject*>()) {
            if (auto* field = dynamic_cast<NSSearchStockCodeField*>(child)) m_field = field;
        }
        ASSERT_NE(m_field, nullptr);
    }
    void TearDown() override {
        m_title.reset();
        ScreenTest::TearDown();
    }

    StockBaseInfroManager m_securities;
    std::shared_ptr<QuietPort> m_port = std::make_shared<QuietPort>();
    std::unique_ptr<KQDalishiTitleView> m_title;
    NSSearchStockCodeField* m_field = nullptr;
    std::vector<std::string> m_chosen;
};

// The bar searches every market, so that a US code can be chosen there and answered by the panel.
TEST_F(DalishiSearchTest, AUSCodeTypedInTheTitleBarIsFoundAndPassedOn) {
    m_field->textField()->setFocus();
    QTest::keyClicks(m_field->textField(), "AAPL");
    ASSERT_TRUE(m_field->stockSearchPopover()->isShown());
    QTest::keyClick(m_field->textField(), Qt::Key_Return);
    EXPECT_EQ(m_chosen, std::vector<std::string>{"NAAPL"});

    QTest::keyClicks(m_field->textField(), "700");
    QTest::keyClick(m_field->textField(), Qt::Key_Return);
    EXPECT_EQ(m_chosen, (std::vector<std::string>{"NAAPL", "E00700"}));
}

}  // namespace
}  // namespace kq::test
