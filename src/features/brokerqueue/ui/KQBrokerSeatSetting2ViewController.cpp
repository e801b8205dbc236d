#include "features/brokerqueue/ui/KQBrokerSeatSetting2ViewController.h"

#include "features/brokerqueue/core/BrokerSeatSearch.h"
#include "features/brokerqueue/core/EconomySeatsTexts.h"
#include "features/brokerqueue/ui/KQBrokerPickerGridView.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingSearchResultView.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingSeatSetView.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingTableView.h"
#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "platform/DispatchQueue.h"
#include "ui/LocalizedText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kq {

KQBrokerSeatSetting2ViewController::KQBrokerSeatSetting2ViewController(Environment environment,
                                                                       QWidget* parent)
    : KQBrokerSeatSettingForm(std::move(environment), parent) {
    resize(kWidth, kHeight);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QHBoxLayout();
    m_titleLabel = new QLabel(localizedText("经纪席位监察设置"), this);
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_titleMenu = new QToolButton(this);
    m_titleMenu->setText(QStringLiteral("…"));
    m_titleMenu->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_titleMenu);
    QObject::connect(menu->addAction(localizedText("精简设置")), &QAction::triggered, this, [this] {
        if (m_openCompactForm) m_openCompactForm();
    });
    m_titleMenu->setMenu(menu);
    title->addWidget(m_titleLabel);
    title->addStretch();
    title->addWidget(m_titleMenu);
    layout->addLayout(title);

    auto* seatRow = new QHBoxLayout();
    seatRow->addWidget(new QLabel(localizedText("经纪席位"), this));
    m_seat = new QLineEdit(this);
    m_seat->setFixedWidth(80);
    m_broker = new QLabel(this);
    seatRow->addWidget(m_seat);
    seatRow->addWidget(m_broker, 1);
    layout->addLayout(seatRow);
    layout->addWidget(makeTypeChoice());

    auto* buttons = new QHBoxLayout();
    m_add = new QPushButton(localizedText("添加"), this);
    m_delete = new QPushButton(localizedText("删除"), this);
    m_delete->setEnabled(false);
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addLayout(makePicker(), 2);
    m_recordView->initTableView();
    layout->addWidget(m_recordView, 1);
    m_recordView->setItems(m_env.storedFilters().value_or(Filters{}));

    QObject::connect(m_seat, &QLineEdit::textChanged, this,
                     [this](const QString& text) { seatTextChanged(text); });
    QObject::connect(m_add, &QPushButton::clicked, this, [this] { add(); });
    QObject::connect(m_delete, &QPushButton::clicked, this, [this] { m_recordView->deleteSelectedRows(); });
    QObject::connect(m_recordView->tableView(), &QTableWidget::itemSelectionChanged, this,
                     [this] { m_delete->setEnabled(m_recordView->deleteButtonEnable()); });
    m_recordView->setDelegate({[this](size_t, const KQBrokerSeatSettingModel&) { complete(); },
                               [this](const std::vector<size_t>&) {
                                   m_delete->setEnabled(false);
                                   complete();
                               }});
}

QLayout* KQBrokerSeatSetting2ViewController::makePicker() {
    auto* picker = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    m_searchBand = new QWidget(this);
    auto* band = new QHBoxLayout(m_searchBand);
    band->setContentsMargins(16, 0, 16, 0);
    m_search = new QLineEdit(m_searchBand);
    m_search->setPlaceholderText(localizedText("KQBrokerSeatSettingSearchView_placeholder"));
    m_search->setFixedHeight(24);
    m_search->installEventFilter(this);
    m_cancel = new QPushButton(localizedText("取消"), m_searchBand);
    m_cancel->setFlat(true);
    QPalette cancel = m_cancel->palette();
    cancel.setColor(QPalette::ButtonText, QColor(48, 143, 255));
    m_cancel->setPalette(cancel);
    m_cancel->setEnabled(false);
    band->addWidget(m_search, 1);
    band->addWidget(m_cancel);
    left->addWidget(m_searchBand);
    m_brokers = new KQBrokerPickerGridView(this);
    m_brokers->setEnglish(m_env.setting->lang() == AppSetting::kLangEnglish);
    m_brokers->setItems(m_env.brokerNames());
    m_brokers->setSelectionDidChanged([this](const std::string& name) { selectionDidChanged(name); });
    left->addWidget(m_brokers, 1);
    picker->addLayout(left, 1);
    auto* right = new QVBoxLayout();
    m_seats = new KQBrokerSeatSettingSeatSetView(this);
    m_addSeats = new QPushButton(localizedText("添加"), this);
    m_addSeats->setEnabled(false);
    m_seats->setButtonEnableChanged([this](bool enable) { m_addSeats->setEnabled(enable); });
    right->addWidget(m_seats, 1);
    right->addWidget(m_addSeats, 0, Qt::AlignRight);
    picker->addLayout(right, 1);

    m_results = new KQBrokerSeatSettingSearchResultView(this);
    m_results->hide();
    m_results->setSelectionChange([this](const std::string& name) { didSelectionChange(name); });
    m_results->setDismissed([this] { cancelSearchAction(); });
    QObject::connect(m_search, &QLineEdit::textEdited, this,
                     [this](const QString& text) { searchTextChanged(text); });
    QObject::connect(m_cancel, &QPushButton::clicked, this, [this] { cancelSearchAction(); });
    QObject::connect(m_addSeats, &QPushButton::clicked, this, [this] { addSelectedSeats(); });

    BrokerSeatSearch::Names names;
    names.chineseShortNames = m_env.chineseShortNames();
    names.englishNames = m_env.englishNames();
    names.brokerOfSeat = m_env.brokerName;
    names.lang = m_env.setting->lang();
    names.toSimplified = [](std::string_view text) { return OBCConvertor::getInstance().t2s(text); };
    names.toTraditional = [](std::string_view text) { return OBCConvertor::getInstance().s2t(text); };
    m_seatSearch = BrokerSeatSearch::create(std::move(names));
    // Built on the pool; a form closed meanwhile never gets it.
    m_seatSearch->buildJianPinMap(DispatchQueue::global());
    return picker;
}

void KQBrokerSeatSetting2ViewController::searchTextChanged(const QString& text) {
    if (text.isEmpty()) {
        // An overlay that is up stays up, with nothing found.
        m_results->addItems(std::nullopt);
        return;
    }
    const QRect band = m_searchBand->geometry();
    m_results->setGeometry(0, band.bottom() - kOverlayOverlap, width(),
                           height() - band.bottom() + kOverlayOverlap);
    m_results->show();
    m_results->raise();
    m_cancel->setEnabled(true);
    m_results->addItems(m_seatSearch->arrayMatchItem(text.toStdString()));
}

void KQBrokerSeatSetting2ViewController::cancelSearchAction() {
    m_search->clear();
    m_results->hide();
    m_cancel->setEnabled(false);
    m_search->clearFocus();
}

void KQBrokerSeatSetting2ViewController::didSelectionChange(const std::string& name) {
    const std::string typed = m_search->text().toStdString();
    const bool seatTyped = EconomySeatsTexts::seatInput(typed) == EconomySeatsTexts::SeatInput::kComplete &&
                           EconomySeatsTexts::seatValue(typed) != 0;
    cancelSearchAction();
    selectionDidChanged(name);
    m_brokers->selectItem(name);
    if (seatTyped) m_seats->selectItem(typed);
}

void KQBrokerSeatSetting2ViewController::selectionDidChanged(const std::string& name) {
    m_seats->setItems(m_env.seatsOfBroker(name));
    m_seats->setFilterArray(m_recordView->dataSource(), settingType());
}

void KQBrokerSeatSetting2ViewController::addSelectedSeats() {
    bool added = false;
    for (const auto& title : m_seats->selectionsArray()) {
        const int32_t seat = EconomySeatsTexts::seatValue(title);
        auto record = std::make_shared<KQBrokerSeatSettingModel>(seat, m_env.brokerName(seat), settingType());
        bool held = false;
        for (const auto& row : m_recordView->dataSource())
            held = held || row->isEqual(*record);
        if (held) continue;
        m_recordView->addItems({std::move(record)});
        added = true;
    }
    m_seats->deleteCurrentSelections();
    if (added) complete();
}

void KQBrokerSeatSetting2ViewController::recordsChanged() {
    if (m_seats) m_seats->setFilterArray(m_recordView->dataSource(), settingType());
}

bool KQBrokerSeatSetting2ViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_search && event->type() == QEvent::KeyPress && !m_results->isHidden()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down) {
            m_results->focusList();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_results->insertNewline();
            return true;
        }
    }
    return KQBrokerSeatSettingForm::eventFilter(watched, event);
}

void KQBrokerSeatSetting2ViewController::resizeEvent(QResizeEvent* event) {
    KQBrokerSeatSettingForm::resizeEvent(event);
    if (m_results && !m_results->isHidden()) {
        const QRect band = m_searchBand->geometry();
        m_results->setGeometry(0, band.bottom() - kOverlayOverlap, width(),
                               height() - band.bottom() + kOverlayOverlap);
    }
}

void KQBrokerSeatSetting2ViewController::seatTextChanged(const QString& text) {
    const std::string typed = text.toStdString();
    switch (EconomySeatsTexts::seatInput(typed)) {
    case EconomySeatsTexts::SeatInput::kInvalid:
        m_seat->clear();
        m_broker->clear();
        showError(localizedText("无此席位,请重输！"));
        return;
    case EconomySeatsTexts::SeatInput::kComplete: {
        const auto name = m_env.brokerName(EconomySeatsTexts::seatValue(typed));
        if (!name) {
            m_seat->clear();
            m_broker->clear();
            showError(localizedText("无此席位,请重输！"));
            return;
        }
        m_broker->setText(QString::fromStdString(*name));
        return;
    }
    case EconomySeatsTexts::SeatInput::kPartial:
        m_broker->clear();
        return;
    }
}

void KQBrokerSeatSetting2ViewController::add() {
    const std::string typed = m_seat->text().toStdString();
    if (EconomySeatsTexts::seatInput(typed) != EconomySeatsTexts::SeatInput::kComplete) {
        showError(localizedText("无此席位,请重输！"));
        return;
    }
    const int32_t seat = EconomySeatsTexts::seatValue(typed);
    if (addFilterForSeat(seat, m_env.brokerName(seat))) m_seat->clear();
}

}  // namespace kq
