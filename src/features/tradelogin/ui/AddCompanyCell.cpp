#include "features/tradelogin/ui/AddCompanyCell.h"
#include "features/tradelogin/ui/TradeLoginStyle.h"

#include "features/tradelogin/core/KQBrokerCerefListReader.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"
#include "trade/brokers/KQBrokerDifferencePresenter.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLoopView.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kq {
AddCompanyCell::AddCompanyCell(const AppUser& user, const AppSetting& setting, QWidget* parent)
    : AddCompanyCell(user, setting, KQBrokerCerefListReader::reader(), parent) {}

AddCompanyCell::AddCompanyCell(const AppUser& user, const AppSetting& setting,
                               KQBrokerCerefListReader& directory, QWidget* parent)
    : QWidget(parent), m_setting(setting), m_directory(directory) {
    m_loop = adoptByParent(std::make_unique<KQLoopView>(), this);
    m_title = new QLabel(localizedText("券商中央编号"), this);
    tradelogin::styleLabel(*m_title, "g-appColor", Fonts::boldSystemFontOfSize(13));
    m_explain = adoptByParent(XQButton::highlightButtonWithImage(ImageUtils::imageNamed("wenhao")), this);
    m_explain->setToolTip(localizedText("什么是券商中央编号？"));
    m_explain->addTarget([this] { explainButtonAction(); });
    m_tips = new QLabel(localizedText("BrokerCenterTips"), this);
    m_tips->setWordWrap(true);
    tradelogin::styleLabel(*m_tips, "g-appSecondColor", Fonts::systemFontOfSize(11));
    m_searchTips = new QLabel(localizedText("Search_nkysszybh"), this);
    tradelogin::styleLabel(*m_searchTips, "g-appSecondColor", Fonts::systemFontOfSize(12));
    m_searchTips->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (user.isLedrinox()) {
        if (m_directory.cerefList()) {
            readFile();
        } else {
            m_directory.downloadFileWithCompletion([this, alive = m_alive] {
                m_directory.readFile();
                if (*alive) {
                    readFile();
                }
            });
        }
    }
}

AddCompanyCell::~AddCompanyCell() {
    *m_alive = false;
}

QString AddCompanyCell::marqueeLine(const QStringList& names) {
    QString line = localizedText("现已支持：");
    for (const auto& name : names) {
        line += name + QStringLiteral("、");
    }
    line.chop(1);
    line += QStringLiteral("。") + localizedText("更多券商接入中，敬请期待....");
    return line;
}

void AddCompanyCell::readFile() {
    QStringList names;
    const bool simplified = m_setting.lang() == AppSetting::kLangSimplifiedChinese;
    for (const auto& ceref : m_directory.supportBrokersArray()) {
        if (const auto record = m_directory.modelOfCeref(ceref)) {
            names << QString::fromStdString((simplified ? record->Name_CHS : record->Name_CHT).value_or(""));
        }
    }
    m_marquee = marqueeLine(names);
    m_loop->setText(m_marquee);
}

void AddCompanyCell::explainButtonAction() {
    tradelogin::openCerefHelpPage(m_presenter);
}

void AddCompanyCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void AddCompanyCell::layoutControls() {
    const int w = width();
    m_loop->setGeometry(0, 0, w, 20);
    const QSize titleSize = m_title->sizeHint();
    m_title->setGeometry(8, 20 + 22, titleSize.width(), titleSize.height());
    m_explain->setGeometry(m_title->geometry().right() + 1 + 2, m_title->y() + 4 - 16, 16, 16);
    const int tipsWidth = std::max(0, w - 16);
    const int tipsHeight = m_tips->heightForWidth(tipsWidth);
    m_tips->setGeometry(8, m_title->geometry().bottom() + 1 + 8, tipsWidth, std::max(tipsHeight, 0));
    m_searchTips->setGeometry(12, m_tips->geometry().bottom() + 1 + 16, std::max(0, w - 24),
                              m_searchTips->sizeHint().height());
}

void AddCompanyCell::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ThemeColors::colorWithName("g-blue"));
    pen.setDashPattern({3, 3});
    painter.setPen(pen);
    const QRectF frame = QRectF(m_searchTips->geometry()).adjusted(-2, -4, 2, 4);
    painter.drawRoundedRect(frame, 10, 10);
}

void AddCompanyCell::mouseReleaseEvent(QMouseEvent* event) {
    if (m_searchTips->geometry().contains(event->position().toPoint()) && m_action) {
        m_action();
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace kq
