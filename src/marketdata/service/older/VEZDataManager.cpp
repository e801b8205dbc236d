// Set-up, loading, look-ups and upkeep of the older data manager.

#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/login/AppLoginObject.h"
#include "marketdata/login/VEZBrokerRelated.h"

#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "foundation/INIParser.h"
#include "foundation/StringUtils.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BROKERSLISTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_DOUBLE_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_INT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/BlockLayer.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBlockLayer.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/CExtDataFile.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/KQCBlock_AHReader.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/VEZDownloadFileObj.h"
#include "marketdata/service/older/HandleResult.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/AtomicFile.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Immortal.h"
#include "platform/MainQueue.h"
#include "platform/SystemClock.h"
#include "platform/TextCodec.h"

#include <filesystem>
#include <system_error>

namespace kq {
namespace {

// Both fractions stay below the 1.0 reported after initSystem(), so the progress does not look
// finished while the model is still being built: 149/150 is about 0.993, 29/30 about 0.967.
constexpr float kInitSystemAfterDownload = 149.0f / 150.0f;
constexpr float kInitSystemFromDisk = 29.0f / 30.0f;
constexpr char kHongKongMarket = 'E';
constexpr char kClassFileName[] = "class.ini";
// Must stay in upper case, because it is compared with the folder name after upper-casing; a
// folder called "usgroup" matches too.
constexpr char kUSGroupFolder[] = "USGROUP";
constexpr char kUSGroupName[] = "美股";

}  // namespace

const std::shared_ptr<VEZDataManager>& VEZDataManager::defaultManager() {
    // Never destroyed, as the proxy it listens to.
    static const std::shared_ptr<VEZDataManager>& manager =
        makeImmortal<std::shared_ptr<VEZDataManager>>(create(VEZProxy::shareProxy()));
    return manager;
}

// The wiring is done here and not in the constructor because the delegates and the weak pointer
// need the owning shared_ptr, which exists only once make_shared has returned.
std::shared_ptr<VEZDataManager> VEZDataManager::create(std::shared_ptr<VEZProxy> proxy,
                                                       std::shared_ptr<Clock> clock,
                                                       std::shared_ptr<NotificationCenter> center) {
    // The clock must not be moved yet: it is handed to the manager further down as well.
    if (!proxy) {
        proxy = VEZProxy::create(clock);
    }
    auto manager =
        std::make_shared<VEZDataManager>(Private(), std::move(proxy), std::move(clock), std::move(center));
    manager->m_proxy->setDelegate(manager);
    manager->m_downloader->setDelegate(manager);
    NotificationCenter& observed =
        manager->m_center ? *manager->m_center : NotificationCenter::defaultCenter();
    // The observers capture a weak pointer, since a strong one would let the registered callbacks
    // keep the manager alive. Each callback locks it first and does nothing once the manager is
    // gone.
    const std::weak_ptr<VEZDataManager> weak = manager;
    manager->m_observers.push_back(observed.addObserver(std::string(kNotificationFileHasChanged),
                                                        [weak](const Notification& notification) {
                                                            if (const auto self = weak.lock()) {
                                                                self->fileHasChanged(notification);
                                                            }
                                                        }));
    manager->m_observers.push_back(
        observed.addObserver(std::string(kNotificationOtherDay), [weak](const Notification&) {
            if (const auto self = weak.lock()) {
                self->theOtherDay();
            }
        }));
    return manager;
}

// m_downloader is built from m_tables, which is not in this list, so the class must declare
// m_tables, with its own initialiser, before m_downloader: members are initialised in declaration
// order. A null clock becomes the system clock, while a null notification centre is stored as null
// and replaced by the default one on use.
VEZDataManager::VEZDataManager(Private, std::shared_ptr<VEZProxy> proxy, std::shared_ptr<Clock> clock,
                               std::shared_ptr<NotificationCenter> center)
    : m_proxy(std::move(proxy)),
      m_clock(clock ? std::move(clock) : SystemClock::shared()),
      m_center(std::move(center)),
      m_dispatchManager(std::make_shared<DispatchManager>()),
      m_downloader(std::make_shared<VEZDownloadFileObj>(m_tables)),
      m_groupFile(std::make_shared<CGroupFile>()),
      m_extDataFile(std::make_shared<CExtDataFile>()),
      m_marketGroup(std::make_shared<CMarketGroup>()) {
    // Making it again runs its set-up, which creates any missing default data folders.
    FileManager::manager();
}

VEZDataManager::~VEZDataManager() = default;

// --- Fields

std::shared_ptr<CMarketGroup> VEZDataManager::marketGroup() const {
    // The caller gets its own shared_ptr, so the group it works on stays alive even when
    // setMarketGroup() puts another in place meanwhile. The lock covers the pointer, not the
    // contents of the group.
    std::lock_guard lock(m_mutex);
    return m_marketGroup;
}

// Null is turned into an empty group. Together with the constructor this keeps the pointer
// non-null, which the look-ups rely on when they dereference marketGroup() without a check.
void VEZDataManager::setMarketGroup(std::shared_ptr<CMarketGroup> group) {
    std::lock_guard lock(m_mutex);
    m_marketGroup = group ? std::move(group) : std::make_shared<CMarketGroup>();
}

void VEZDataManager::setChannelPermission(ChannelPermission permission) {
    std::lock_guard lock(m_mutex);
    m_channelPermission = std::move(permission);
}

void VEZDataManager::setShowResetWindow(std::function<void()> show) {
    std::lock_guard lock(m_mutex);
    m_showResetWindow = std::move(show);
}

void VEZDataManager::setSimulatedDayPause(std::chrono::milliseconds pause) {
    std::lock_guard lock(m_mutex);
    m_simulatedDayPause = pause;
}

NotificationCenter& VEZDataManager::center() const {
    return m_center ? *m_center : NotificationCenter::defaultCenter();
}

// The task captures the centre and not the manager, so a queued notification is still posted when
// the manager has been destroyed in the meantime.
void VEZDataManager::postLater(std::string name, nlohmann::json userInfo) const {
    MainQueue::shared().async([center = m_center, name = std::move(name), userInfo = std::move(userInfo)] {
        (center ? *center : NotificationCenter::defaultCenter()).post(name, nullptr, userInfo);
    });
}

// The warning is posted while the old model is still in place, then the data is emptied;
// resetSystem() merely schedules the reset window for later.
void VEZDataManager::resetForNewDay() {
    center().post(std::string(kNotificationWillResetSystem));
    clean();
    resetSystem();
}

void VEZDataManager::scheduleMain(std::function<void()> task) {
    MainQueue::shared().async(std::move(task));
}

// The time-out counts on the manager's clock and runs on the main queue, where the completions run.
void VEZDataManager::scheduleTimeOut(std::function<void()> task) {
    // The task is moved out when the timer fires, so the scheduled function is good for a single
    // run.
    m_clock->schedule(m_clock->now() + kResponseTimeOut,
                      [task = std::move(task)]() mutable { MainQueue::shared().async(std::move(task)); });
}

// --- Set-up and loading

int16_t VEZDataManager::requestFileWithReq(VEZFileWithTimeRequest& request) {
    return m_proxy->requestFileWithReq(request);
}

// The callback and text are copied into the queued task, because the caller's references may be
// gone by the time it runs. An empty callback queues nothing.
void VEZDataManager::showText(const std::string& text, float percent, const ProgressCallBack& callBack) {
    if (callBack) {
        scheduleMain([callBack, text, percent] { callBack(text, percent); });
    }
}

// All three downloads come before any loading, and the group file is read before initSystem(),
// whose loadDatas() takes its contents. The proxy is told of success last, when the model has been
// built.
bool VEZDataManager::downloadAllFilesWithCallBack(const ProgressCallBack& callBack) {
    // Holds callBack by reference, so it may be used only while this function runs.
    const auto step = [&callBack](const std::string& text, float percent, float /*stepPercent*/) {
        if (callBack) {
            callBack(text, percent);
        }
    };
    m_downloader->downloadBaseFileWithCallBack(step);
    m_downloader->downloadBlockFileWithCallBack(step);
    m_downloader->downloadSpecialFileWithCallBack(step);
    loadGroupFile();
    m_extDataFile->openFile();
    m_downloader->loadSystemAfterDownloadWithCallBack([&callBack](const std::string& text, float percent) {
        if (callBack) {
            callBack(text, percent);
        }
    });
    // showText() goes through the main queue, whereas the earlier steps call callBack directly.
    // When this function itself runs on the main queue, this message and the next one arrive after
    // it has returned.
    showText(LocalizedString("正在初始化系统..."), kInitSystemAfterDownload, callBack);
    initSystem();
    showText(LocalizedString("进入系统..."), 1.0f, callBack);
    m_proxy->initSystemSuccess();
    return true;
}

// The same loading sequence as after a download, but from the files already on disk and without
// telling the proxy that the system is ready.
void VEZDataManager::loadFilesSystem(const ProgressCallBack& callBack) {
    loadGroupFile();
    m_extDataFile->openFile();
    m_downloader->loadSystemAfterDownloadWithCallBack([&callBack](const std::string& text, float percent) {
        if (callBack) {
            callBack(text, percent);
        }
    });
    showText(LocalizedString("正在初始化系统..."), kInitSystemFromDisk, callBack);
    initSystem();
    showText(LocalizedString("进入系统..."), 1.0f, callBack);
}

// clean() must come before loadGroupFile(), as it also empties m_groupFile and would otherwise
// discard what was just read. Both notifications are queued, so they keep their order but are not
// tied to the moment at which the cleaning or loading happens on the calling thread.
void VEZDataManager::loadSystem() {
    postLater(std::string(kNotificationWillResetSystem));
    clean();
    loadGroupFile();
    m_extDataFile->openFile();
    m_downloader->loadSystemAfterDownloadWithCallBack(nullptr);
    initSystem();
    postLater(std::string(kNotificationDidResetSystem));
}

// The markets have to exist before loadDatas(), which fills whichever group is current. The broker
// names and the AH reader are read again here because cleanLocked() empties both.
void VEZDataManager::initSystem() {
    createMarketGroups();
    loadDatas();
    m_tables->brokerNames->initBrkName();
    KQCBlock_AHReader::reader().readFile();
}

// The markets are created in a local group that is published afterwards, so other threads never
// see a half-built market list. The stock data is loaded later, into the published group.
void VEZDataManager::createMarketGroups() {
    auto group = std::make_shared<CMarketGroup>();
    group->createMarketGroups();
    setMarketGroup(std::move(group));
}

void VEZDataManager::loadDatas() {
    marketGroup()->loadData(*m_groupFile, *m_tables);
}

// No path and an unreadable file end alike: readData() runs with empty input, and loading goes on
// without an error for the caller.
void VEZDataManager::loadGroupFile() {
    if (const auto path = FileManager::getUnZipFilePathWithFileName(kDataFileHKStock)) {
        if (const auto bytes = AtomicFile::readAll(*path)) {
            m_groupFile->readData(*bytes);
            return;
        }
    }
    m_groupFile->readData({});
}

void VEZDataManager::readBlockFileWithCompletion(std::function<void(std::optional<BlockTree>)> completion) {
    readBlockFileAtPath(FileManager::blocksPath(), std::move(completion));
}

// Failure and success complete differently: when the folder cannot be listed or class.ini cannot
// be read or decoded, the completion runs at once on the calling thread with nullopt; otherwise it
// runs later on the main queue with the tree. The completion must be callable, as it is not
// tested.
void VEZDataManager::readBlockFileAtPath(const std::string& folder,
                                         std::function<void(std::optional<BlockTree>)> completion) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> entries;
    // The error_code forms report failure without throwing. An error part-way ends the loop and
    // stays set, so a partial listing counts as a failure below instead of giving an incomplete
    // tree.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path());
    }
    const auto classBytes = error ? std::nullopt : AtomicFile::readAll(fs::path(folder) / kClassFileName);
    const auto classText =
        classBytes ? TextCodec::decode(*classBytes, TextEncoding::GB18030) : std::optional<std::string>();
    if (!classText) {
        completion(std::nullopt);
        return;
    }
    // The whole text is upper-cased first, so sections and keys are found whatever their case.
    DispatchQueue::global()->async([entries = std::move(entries), text = INIParser::upperCased(*classText),
                                    completion = std::move(completion)] {
        BlockTree tree;
        // The nodes follow the order in which the directory iterator gave the entries, which the
        // standard leaves unspecified.
        for (const auto& entry : entries) {
            const std::string name = entry.filename().string();
            std::error_code failed;
            // An entry whose type cannot be determined counts as no directory and is skipped,
            // because this overload returns false on error.
            if (name == ".DS_Store" || name == "blocks.dir" || name == kClassFileName ||
                !fs::is_directory(entry, failed)) {
                continue;
            }
            // A folder that cannot be read is left out and the others are still delivered. The
            // tree may therefore be empty, which is different from the nullopt given when the
            // set-up files fail.
            CBlockLayer reader;
            if (!reader.readFileFromPath(entry)) {
                continue;
            }
            // The name must be upper-cased like the text it is looked up in. A folder "abc" takes
            // the value of key "GB" in section "ABC"; the US folder has a fixed name and needs no
            // section.
            const std::string section = INIParser::upperCased(name);
            auto node = std::make_shared<BlockLayer>();
            node->setName(section == kUSGroupFolder ? std::string(kUSGroupName)
                                                    : StringUtils::valueForSection(text, section, "GB"));
            for (const auto& child : reader.m_objs()) {
                node->childNodes().push_back(child);
            }
            tree.push_back(std::move(node));
        }
        MainQueue::shared().async([completion, tree = std::move(tree)] { completion(tree); });
    });
}

// --- Look-ups

std::shared_ptr<VEZBrokerRelated> VEZDataManager::brokerRelated() {
    // Created on the first call with the site chosen at that moment. The lock keeps two
    // simultaneous first calls from creating two objects.
    std::lock_guard guard(m_lock);
    if (!m_brokerRelated) {
        m_brokerRelated = VEZBrokerRelated::create(AppLoginObject::shared()->vezChooseSiteObj());
    }
    return m_brokerRelated;
}

// The returned stock is shared, so it outlives a later replacement of the group; the caller then
// holds a stock of the old model.
std::shared_ptr<CStock> VEZDataManager::getStockWithStockCode(const std::string& code) const {
    return marketGroup()->findStockWithStockCode(code);
}

std::shared_ptr<CStock> VEZDataManager::stockOf(const std::optional<std::string>& code) const {
    return code ? getStockWithStockCode(*code) : nullptr;
}

// An unknown code, a stock without base information and a missing type all give nullopt.
std::optional<std::string> VEZDataManager::getStockTypeWithStockCode(const std::string& code) const {
    const auto stock = getStockWithStockCode(code);
    const auto info = stock ? stock->baseInfo() : nullptr;
    return info ? info->szSecurityType() : std::nullopt;
}

std::shared_ptr<ItemBaseInfo> VEZDataManager::itemBaseInfoOfStockCode(const std::string& code) const {
    const auto stock = code.empty() ? nullptr : getStockWithStockCode(code);
    return stock ? stock->baseInfo() : nullptr;
}

std::shared_ptr<ItemReport> VEZDataManager::itemReportOfStockCode(const std::string& code) const {
    const auto stock = code.empty() ? nullptr : getStockWithStockCode(code);
    return stock ? stock->reportData() : nullptr;
}

// nullopt means that the code is unknown; a known stock gives its list, even if that is empty.
std::optional<VEZDataManager::TickList> VEZDataManager::getTodayItemTradeTicksCacheData(
    const std::string& code) const {
    const auto stock = getStockWithStockCode(code);
    return stock ? std::optional<TickList>(stock->getTickData()) : std::nullopt;
}

std::shared_ptr<VQWarrantInfo> VEZDataManager::warrantInfoOfStockCode(const std::string& code) const {
    const auto stock = code.empty() ? nullptr : getStockWithStockCode(code);
    return stock ? stock->warrantInfo() : nullptr;
}

// The shared history engine may be null, so it is tested like the stock; either one missing gives
// nullopt.
std::optional<CHistoryFile::Bars> VEZDataManager::getItemFSDataWithStockCode(const std::string& code) const {
    const auto stock = getStockWithStockCode(code);
    const auto history = CHistoryFile::shared();
    return stock && history ? history->getMinutesData(*stock) : std::nullopt;
}

std::optional<CHistoryFile::MoneyFlowSeries> VEZDataManager::getItemMoneyFlowWithStockCode(
    const std::string& code) const {
    const auto stock = getStockWithStockCode(code);
    const auto history = CHistoryFile::shared();
    return stock && history ? history->getMoneyFlowOL(*stock) : std::nullopt;
}

std::optional<TradingSessions::SessionList> VEZDataManager::getOpenTimeWithStockCode(
    const std::string& code) const {
    const auto stock = getStockWithStockCode(code);
    return stock ? std::optional(TradingSessions().getOpenTimeHHmmss(*stock, false)) : std::nullopt;
}

namespace {

// The neighbour `step` places away in the market's code order.
std::optional<std::string> neighbourOf(const CMarketGroup& group, const std::string& code, int step) {
    // The first character of the code's prefix selects the market. A code without a prefix, of an
    // unknown market or not in the group has no neighbour.
    const auto letter = ReportBase::getPrefixStockCode(code);
    const auto market = letter && !letter->empty() ? group.findMarketWithType((*letter)[0]) : nullptr;
    if (!market || !group.findStockWithStockCode(code)) {
        return std::nullopt;
    }
    // A local copy, so the iterators below stay valid even if the market's own map changes.
    const auto stocks = market->stockMap();
    const auto at = stocks.find(code);
    if (at == stocks.end()) {
        return std::nullopt;
    }
    // Only the sign of the step counts, and the ends do not wrap. With the codes A, B, C, a step
    // of -1 from B gives A and from A gives nothing; a step of 1 from B gives C and from C gives
    // nothing.
    if (step < 0) {
        return at == stocks.begin() ? std::nullopt : std::optional(std::prev(at)->first);
    }
    const auto next = std::next(at);
    return next == stocks.end() ? std::nullopt : std::optional(next->first);
}

}  // namespace

// The temporary shared_ptr lives until neighbourOf() has returned, so the group cannot be freed
// under it when another thread replaces the model.
std::optional<std::string> VEZDataManager::getPrevStockWithStockCode(const std::string& code) const {
    return neighbourOf(*marketGroup(), code, -1);
}

std::optional<std::string> VEZDataManager::getNextStockWithStockCode(const std::string& code) const {
    return neighbourOf(*marketGroup(), code, 1);
}

// --- Upkeep

void VEZDataManager::clean() {
    // m_lock is taken first and m_mutex inside it, by way of setMarketGroup(). Code that holds
    // m_mutex must therefore not call clean(), or two threads could block each other.
    std::lock_guard lock(m_lock);
    cleanLocked();
}

// The caller must already hold m_lock; checkOtherDayWithTime() calls this directly for that
// reason, where clean() would take the lock again.
void VEZDataManager::cleanLocked() {
    // The old model stays whole for whoever still holds it, as the current manager's cache does; emptying the
    // new one clears the shared history engine.
    auto empty = std::make_shared<CMarketGroup>();
    empty->removeAllData();
    setMarketGroup(std::move(empty));
    m_tables->blockTree->cleanCache();
    // Waiting requests are forgotten without their completions being called, and the channel
    // subscriptions go too, so subscribers have to register again after a clean.
    m_dispatchManager->clean();
    m_tables->brokerNames->clean();
    m_tables->securities->clean();
    m_downloader->clean();
    m_groupFile->clean();
    KQCBlock_AHReader::reader().clean();
    m_pendingTicks.reset();
}

// Only schedules the window. The weak pointer lets the manager be destroyed during the delay, in
// which case nothing is shown.
void VEZDataManager::resetSystem() {
    const std::weak_ptr<VEZDataManager> weak = weak_from_this();
    MainQueue::shared().asyncAfter(kResetDelay, [weak] {
        if (const auto self = weak.lock()) {
            self->m_resetSystem();
        }
    });
}

void VEZDataManager::m_resetSystem() {
    std::function<void()> show;
    {
        // The function is copied under the lock and called outside it, so it may itself call
        // setShowResetWindow() or a look-up that takes m_mutex without blocking itself.
        std::lock_guard lock(m_mutex);
        show = m_showResetWindow;
    }
    if (show) {
        show();
    }
}

// Runs on the day-change notification. The data is emptied after kOtherDayDelay, and the window
// follows a further kResetDelay later, through resetForNewDay() and resetSystem().
void VEZDataManager::theOtherDay() {
    const std::weak_ptr<VEZDataManager> weak = weak_from_this();
    MainQueue::shared().asyncAfter(kOtherDayDelay, [weak] {
        if (const auto self = weak.lock()) {
            self->resetForNewDay();
        }
    });
}

// True tells the caller that the day has changed and the model has just been emptied, so a look-up
// of the same code now searches the new, empty group. An unknown code or a day that setToday()
// does not report as new changes nothing here.
bool VEZDataManager::checkOtherDayWithTime(int32_t /*time*/, int32_t newDay, const std::string& itemCode) {
    const auto stock = getStockWithStockCode(itemCode);
    if (!stock || !stock->setToday(newDay)) {
        return false;
    }
    // Emptied here, under the caller's lock, so that no later frame of the old day is applied; the warning
    // and
    // the reset window follow on the main queue.
    cleanLocked();
    const std::weak_ptr<VEZDataManager> weak = weak_from_this();
    // Queued so that the observers do not run while the caller's lock is held. Unlike in
    // resetForNewDay(), the data is already gone when they get the warning.
    scheduleMain([weak] {
        if (const auto self = weak.lock()) {
            self->center().post(std::string(kNotificationWillResetSystem));
            self->resetSystem();
        }
    });
    return true;
}

// Decides by frame type alone whether a frame goes on to the screens. The listed types always
// pass, serial ticks are thinned out by time, and an unlisted type is refused.
bool VEZDataManager::isPushToUI(int16_t type, const std::shared_ptr<CStock>& /*stock*/) {
    switch (type) {
    case VEZ_TTFRAME_DATA_FLOAT_Response::kType:
    case VEZ_TTFRAME_DATA_DOUBLE_Response::kType:
    case VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType:
    case VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType:
    case RDSTTFRAME_DATA_BID_ASK_1Response::kTypeQuantities:
    case kFrameTypeBidAsk5Push:
    case RDSTTFRAME_DATA_BROKERSLISTResponse::kType:
    case RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kType:
    case VEZ_TTFRAME_DATA_INT_Response::kType:
    case RDSTTFRAME_DATA_BID_ASK_10Response::kType:
    case RDSTTFRAME_DATA_ZQXXResponse::kType:
    case RESPONSEIndexDataExt::kIndexDataPushType:
    case RESPONSEIndexDataExt::kElementDataPushType:
        return true;
    case VEZItemTodayTradeTicksExtResponse::kSerialPushType: {
        const auto now = m_clock->now();
        std::lock_guard lock(m_mutex);
        // The first tick push passes because no time is stored yet. The time is stored only when a
        // push passes, so refused ones do not prolong the wait: after one at time 0, those up to
        // and including kTickPushInterval are refused and the next later one passes. The one
        // stored time serves all stocks together.
        if (m_time_TTFRAME_DATA_TRADETICK_EXT &&
            now - *m_time_TTFRAME_DATA_TRADETICK_EXT <= kTickPushInterval) {
            return false;
        }
        m_time_TTFRAME_DATA_TRADETICK_EXT = now;
        return true;
    }
    default:
        return false;
    }
}

void VEZDataManager::onReceiveLogout() {
    clean();
}

// A lost connection clears only the registry of waiting callers and subscriptions; the loaded
// model stays readable, unlike after a logout.
void VEZDataManager::socketDidDisConnectWithStates(int32_t /*state*/, Communication& /*comm*/) {
    m_dispatchManager->clean();
}

void VEZDataManager::onReceiveFileChanged(const std::string& fileName) {
    // With no markets loaded there is nothing to refresh, so the change is not announced.
    // Otherwise the notification comes back to fileHasChanged() through the observer registered in
    // create().
    if (marketGroup()->getAllMarketsCount() == 0) {
        return;
    }
    postLater(std::string(kNotificationFileHasChanged), {{"fileName", fileName}});
}

void VEZDataManager::fileHasChanged(const Notification& notification) {
    // find() gives end() for JSON that is no object, so a notification without user information is
    // ignored just like one whose file name is missing or not a string.
    const auto name = notification.userInfo.find("fileName");
    if (name == notification.userInfo.end() || !name->is_string()) {
        return;
    }
    const auto darkPool = FileManager::getFilePathWithFileName(kDataFileDarkpool);
    // Only the last path component is compared, so the notification has to carry the bare file
    // name; one with a folder in front does not match.
    if (!darkPool || name->get<std::string>() != std::filesystem::path(*darkPool).filename().string()) {
        return;
    }
    // The existing pool reads its file again in place, so the rest of the model is left alone.
    // Without the market or its pool nothing happens.
    if (const auto market = marketGroup()->findMarketWithType(kHongKongMarket)) {
        if (const auto pool = market->darkPool()) {
            pool->readData();
        }
    }
}

// Deletes what is not listed, depth first, then the folder itself if it is empty. With "a/b/x" on
// disk, path "a" and an empty list, x, "a/b" and "a" all go; with "a/b/x" listed, all three stay.
void VEZDataManager::removeRedundantFileWithPath(const std::string& path,
                                                 const std::vector<std::string>& arrFolders) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<std::string> names;
    // The names are collected before anything is deleted, so removals cannot disturb the
    // iteration. If the listing fails, the folder is left untouched.
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    if (error) {
        return;
    }
    for (const auto& name : names) {
        // The entries of arrFolders must be spelled exactly as this line builds them: a path
        // "data/" gives "data//x", which does not equal a listed "data/x".
        const std::string full = path + "/" + name;
        if (!fs::exists(fs::symlink_status(full, error))) {
            continue;
        }
        // symlink_status() looks at a link itself and not at its target. A link to a folder is
        // therefore not entered but treated like a file, and removing it leaves the target alone.
        if (fs::is_directory(fs::symlink_status(full, error))) {
            removeRedundantFileWithPath(full, arrFolders);
        } else if (std::find(arrFolders.begin(), arrFolders.end(), full) == arrFolders.end()) {
            fs::remove(full, error);
        }
    }
    // Reached after the subfolders have been handled, so a folder whose contents have all been
    // removed counts as empty here. This applies to the starting folder too, and listing a folder
    // in arrFolders does not keep it.
    if (fs::is_empty(path, error) && !error) {
        fs::remove(path, error);
    }
}

}  // namespace kq
