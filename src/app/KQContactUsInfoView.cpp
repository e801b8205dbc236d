#include "app/KQContactUsInfoView.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QEvent>
#include <QLabel>

namespace kq {

namespace {

QLabel* contactField(QWidget* parent, std::string_view colourKey) {
    auto label = std::make_unique<QLabel>();
    label->setFont(Fonts::labelFontOfSize(KQContactUsInfoView::kFontSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(colourKey));
    label->setPalette(palette);
    return adoptByParent(std::move(label), parent);
}

std::string contactOrMissing(const std::string& value) {
    return value.empty() ? std::string(KQContactUsInfoView::kMissingValue) : value;
}

}  // namespace

std::vector<std::string> KQContactUsInfoView::companyInfoForOrg(const std::string& org, uint64_t lang,
                                                                const CompanyInfoSource& source) {
    if (org == kSimulatedTradingOrg) {
        return {};
    }
    const std::optional<CompanyInfo> info = source ? source(org) : std::nullopt;
    const auto fixedRows = [](const std::optional<CompanyInfo>& known) {
        const CompanyInfo none;
        const CompanyInfo& c = known ? *known : none;
        return std::vector<std::string>{localizedText("客服电话：").toStdString(), contactOrMissing(c.phone),
                                        localizedText("客服邮箱：").toStdString(), contactOrMissing(c.email),
                                        localizedText("公司网址：").toStdString(), contactOrMissing(c.url)};
    };
    if (!info) {
        return fixedRows(info);
    }
    if (lang == AppSetting::kLangTraditionalChinese && !info->extra_cht.empty()) {
        return info->extra_cht;
    }
    if (lang == AppSetting::kLangEnglish && !info->extra_en.empty()) {
        return info->extra_en;
    }
    if (!info->extra.empty()) {
        return info->extra;
    }
    return fixedRows(info);
}

void KQContactUsInfoView::runModel(const CompanyInfoSource& source) {
    const AppUser& user = AppUser::defaultUser();
    KQContactUsInfoView controller(
        companyInfoForOrg(user.org().value_or(std::string()), AppSetting::defaultSetting().lang(), source));
    auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
    panel->closedButtonOnly(true);
    panel->setWindowTitle(localizedText("联系我们"));
    QWidget* view = controller.view();
    panel->resize(view->size());
    panel->setContentView(std::unique_ptr<QWidget>(view));
    ModalLoop::run(panel.get());
    view->setParent(nullptr);  // the controller keeps its view
}

KQContactUsInfoView::KQContactUsInfoView(std::vector<std::string> contacts) : m_contacts(std::move(contacts)) {}

std::unique_ptr<QWidget> KQContactUsInfoView::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kWidth, kHeight);
    return view;
}

void KQContactUsInfoView::addSubViews() {
    QWidget* root = view();
    for (int row = 0; row < kRows; ++row) {
        QLabel* caption = contactField(root, "g-appSecondColor");
        caption->setTextInteractionFlags(Qt::NoTextInteraction);
        QLabel* value = contactField(root, "g-appColor");
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_labels[static_cast<size_t>(row)] = caption;
        m_values[static_cast<size_t>(row)] = value;
    }
    root->installEventFilter(this);
}

void KQContactUsInfoView::initialize() {
    for (size_t i = 0; i < m_contacts.size(); i += 2) {
        const size_t row = i / 2;
        if (row >= static_cast<size_t>(kRows)) {
            break;  // the panel has four rows
        }
        m_labels[row]->setText(QString::fromStdString(m_contacts[i]));
        m_values[row]->setText(i + 1 < m_contacts.size() ? QString::fromStdString(m_contacts[i + 1]) : QString());
        m_labels[row]->show();
        m_values[row]->show();
    }
    layoutRows();
}

bool KQContactUsInfoView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::Resize) {
        layoutRows();
    }
    return KQBaseViewController::eventFilter(watched, event);
}

void KQContactUsInfoView::layoutRows() {
    const int width = std::max(0, view()->width() - kValueLeft - kRightInset);
    int top = kFirstValueTop;
    for (size_t row = 0; row < static_cast<size_t>(kRows); ++row) {
        QLabel* value = m_values[row];
        // A long value wraps onto more lines and pushes the rows below down.
        const int height = std::max(value->fontMetrics().height(), value->heightForWidth(width));
        value->setGeometry(kValueLeft, top, width, height);
        QLabel* caption = m_labels[row];
        caption->adjustSize();
        caption->move(kCaptionLeft, top + (height - caption->height()) / 2);
        top += height + kRowGap;
    }
}

}  // namespace kq
