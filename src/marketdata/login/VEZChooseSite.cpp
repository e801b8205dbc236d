/*
 * Loads the site lists, measures the sites and keeps the best one of each list, in memory and in
 * the user defaults. A speed test copies the lists, probes each in its own task, sets the winners
 * and has writeBestServer() store them; readBestServer() later maps the stored records back to
 * list entries, so the lists must be loaded before it runs. m_mutex guards the object's fields and
 * is held just for short copies or assignments, not while probing, reading files or archiving. It
 * is not recursive, so code that holds it must not call the accessors or userDefaults().
 */
#include "marketdata/login/VEZChooseSite.h"

#include "foundation/FileManager.h"
#include "foundation/INIParser.h"
#include "foundation/ServerHost.h"
#include "marketdata/login/VEZSiteListSource.h"
#include "marketdata/transport/VEZParser.h"
#include "marketdata/transport/VEZSpeedTest.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "platform/AtomicFile.h"
#include "platform/DispatchGroup.h"
#include "platform/DispatchQueue.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/ThreadAssert.h"
#include "platform/UserDefaults.h"

#include <atomic>
#include <limits>
#include <thread>
#include <utility>

#include <spdlog/fmt/fmt.h>

namespace kq {
namespace {

// One flag for the whole process, atomic because it is read without m_mutex from whichever thread
// stores or loads the best sites.
std::atomic<bool> g_testEnvironment{false};

// The dictionary stored under "kBestServer": each present best site under its key.
class BestServers : public KeyedCoding {
public:
    std::shared_ptr<ServerHost> real;
    std::shared_ptr<ServerHost> bmp;
    std::shared_ptr<ServerHost> delay;

    bool empty() const { return !real && !bmp && !delay; }
    // The archive records this name for the root object instead of the C++ class name.
    std::string classNameForCoder() const override { return "NSDictionary"; }
    // A site that is null gets no key at all, so the archive holds between one and three entries
    // when writeBestServer() makes it.
    void encodeWithCoder(KeyedArchiver& coder) const override {
        if (real) coder.encodeObject(real, VEZChooseSite::kBestRealServerKey);
        if (bmp) coder.encodeObject(bmp, VEZChooseSite::kBestBMPServerKey);
        if (delay) coder.encodeObject(delay, VEZChooseSite::kBestDelayServerKey);
    }
    bool initWithCoder(const KeyedUnarchiver& coder) override {
        real = coder.decodeObjectOfClass<ServerHost>(VEZChooseSite::kBestRealServerKey);
        bmp = coder.decodeObjectOfClass<ServerHost>(VEZChooseSite::kBestBMPServerKey);
        delay = coder.decodeObjectOfClass<ServerHost>(VEZChooseSite::kBestDelayServerKey);
        return true;
    }
};

// The list's entry that a stored site stands for: records read back are equal by key only.
std::shared_ptr<ServerHost> listedByKey(const VEZChooseSite::ServerList& list,
                                        const std::shared_ptr<ServerHost>& stored) {
    // Returning the list's own object matters: later tests write speedInfo into the list entries,
    // and a decoded copy would not see it. Null entries are skipped, and with a duplicate key the
    // first entry wins.
    if (!stored) {
        return nullptr;
    }
    for (const auto& site : list) {
        if (site && site->key() == stored->key()) {
            return site;
        }
    }
    return nullptr;
}

// The reference a site must beat to lead its list.
struct Leader {
    // The starting values lose to any site with a score of 0 or more, so the first such site that
    // answers takes the lead.
    int32_t total = -1;
    int32_t respTime = std::numeric_limits<int32_t>::max();
    int32_t userCount = std::numeric_limits<int32_t>::max();
};

// Against a leader with total 80, response time 30 and 500 users: 81/0/900 leads on score alone,
// 80/30/400 leads on users, 80/0/10 does not lead. A full tie returns false, so the site listed
// earlier stays in front.
bool takesLead(const VEZTestSpeed2Response& info, const Leader& leader) {
    if (info.total() != leader.total) {
        return info.total() > leader.total;
    }
    // A response time of 0 is no measurement: it never wins a tie, not even on fewer users.
    if (info.respTime() == 0) {
        return false;
    }
    return info.respTime() < leader.respTime ||
           (info.respTime() == leader.respTime && info.userCount() < leader.userCount);
}

// The steady clock keeps the result right when the system time is changed during a test.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Tests call shared_from_this() to stay alive while queued, which throws std::bad_weak_ptr on an
// object no shared_ptr owns. Create it here, not on the stack.
std::shared_ptr<VEZChooseSite> VEZChooseSite::create() {
    return std::make_shared<VEZChooseSite>();
}

bool VEZChooseSite::isTestEnvironment() {
    return g_testEnvironment.load();
}

void VEZChooseSite::setTestEnvironment(bool test) {
    g_testEnvironment.store(test);
}

bool VEZChooseSite::readFileWithPath(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const auto ini = FileManager::readVuv_Internet(path, true);
    if (!ini) {
        return false;
    }
    // The lists are built in locals without the lock and swapped in together at the end, so
    // another thread sees either the old three or the new three.
    ServerList real;
    ServerList bmp;
    ServerList delay;
    for (int number = 1;; ++number) {
        const std::string section = fmt::format("服务器_{}", number);
        const auto key = ini->get("key", section);
        // Sections count up from 1 without gaps: the first one with no key or an empty key ends
        // the list. If section 2 lacks its key, section 3 is not read.
        if (!key || key->empty()) {
            break;
        }
        auto site = std::make_shared<ServerHost>();
        site->setKey(*key);
        site->setServerName(ini->get("实时服务器名称", section).value_or(std::string()));
        site->setHost(ini->get("实时服务器IP", section).value_or(std::string()));
        site->setPort(ini->getInt("实时服务器端口", section));
        site->setHistoryServerName(ini->get("历史服务器名称", section).value_or(std::string()));
        site->setHistoryHost(ini->get("历史服务器IP", section).value_or(std::string()));
        site->setHistoryPort(ini->getInt("历史服务器端口", section));
        // Flags keep the low byte of the number, as the file's readers always have.
        site->setReal(static_cast<uint8_t>(ini->getInt("是否实时站", section)) != 0);
        site->setLevel1(static_cast<uint8_t>(ini->getInt("实时Level1", section)) != 0);
        // Level1 goes before real: a site with both flags lands in the BMP list only. A Level1
        // site that is not real is in both the BMP and the delayed list as the same object, so a
        // test of either list refreshes it for both. With neither flag it is delayed only.
        if (site->isLevel1()) {
            bmp.push_back(site);
        } else if (site->isReal()) {
            real.push_back(site);
        }
        if (!site->isReal()) {
            delay.push_back(site);
        }
    }
    // The best sites are left alone and keep pointing at the entries they were chosen from, even
    // if the new lists hold other objects for the same keys.
    std::lock_guard lock(m_mutex);
    m_realSites = std::move(real);
    m_bmpSites = std::move(bmp);
    m_delaySites = std::move(delay);
    return true;
}

bool VEZChooseSite::updateSiteListFrom(VEZSiteListSource& source, const std::string& path) {
    KQ_ASSERT_NOT_MAIN_QUEUE();
    // The result tells whether a list could be read, not whether the fetch worked: true may mean
    // the file from an earlier run. An empty fetched body counts as a failed fetch and does not
    // overwrite that file.
    if (const auto bytes = source.fetchSiteList(); bytes && !bytes->empty() && !path.empty()) {
        Error error;
        if (!AtomicFile::write(path, *bytes, &error)) {
            KQ_LOG_ERROR("VEZ: site list not kept: {}", error.description);
        }
    }
    return readFileWithPath(path);
}

void VEZChooseSite::setServerSites(ServerList sites, int authority) {
    std::lock_guard lock(m_mutex);
    if (authority == kAuthorityBMP) {
        m_bmpSites = std::move(sites);
    } else if (authority == kAuthorityDelay) {
        m_delaySites = std::move(sites);
    } else {
        m_realSites = std::move(sites);
    }
}

void VEZChooseSite::testSpeedWithCompletion2(TestCompletion completion) {
    syn_testSpeedWithCompletion1(std::move(completion));
}

// Returns as soon as the tasks are queued. The three lists are separate tasks, so where the queue
// runs them side by side the elapsed time is about that of the slowest list, not the sum.
void VEZChooseSite::syn_testSpeedWithCompletion1(TestCompletion completion) {
    const auto start = std::chrono::steady_clock::now();
    DispatchGroup group;  // the tasks keep it alive
    const auto queue = DispatchQueue::blocking();
    struct Winners {
        std::shared_ptr<ServerHost> real;
        std::shared_ptr<ServerHost> bmp;
        std::shared_ptr<ServerHost> delay;
    };
    // No lock is needed: each task writes only its own slot, and the slots are read after the
    // group has finished.
    auto winners = std::make_shared<Winners>();
    const auto self = shared_from_this();
    // The list is a copy taken now, so replacing the site lists during the test does not disturb
    // it. The inner lambda captures by value because it outlives this call; an empty list leaves
    // its slot null.
    const auto testList = [&](ServerList list, std::shared_ptr<ServerHost> Winners::*slot) {
        group.async(queue, [self, winners, slot, list = std::move(list)] {
            if (!list.empty()) {
                (*winners).*slot = self->syn_testSpeedWithServers1(list);
            }
        });
    };
    testList(realSites(), &Winners::real);
    testList(bmpSites(), &Winners::bmp);
    testList(delaySites(), &Winners::delay);
    // Must come after the three testList() calls: a group with no tasks yet could notify at once,
    // without winners.
    group.notify(queue, [self, winners, start, completion = std::move(completion)] {
        // A list without a winner keeps its earlier best site, and when no list has one nothing is
        // changed or stored.
        if (winners->real || winners->bmp || winners->delay) {
            {
                std::lock_guard lock(self->m_mutex);
                if (winners->real) self->m_bestRealSite = winners->real;
                if (winners->bmp) self->m_bestBmpSite = winners->bmp;
                if (winners->delay) self->m_bestDelaySite = winners->delay;
            }
            // Called after the lock is released, because writeBestServer() locks m_mutex itself
            // and would deadlock.
            self->writeBestServer();
        }
        // The time is set before the completion runs, also when no site answered, so a list
        // re-test started from the completion already counts as recent.
        MainQueue::shared().async([self, winners, start, completion] {
            {
                std::lock_guard lock(self->m_mutex);
                self->m_lastTest = Clock::now();
            }
            if (completion) {
                completion(winners->bmp, winners->real, winners->delay, secondsSince(start));
            }
        });
    });
}

void VEZChooseSite::testSpeedRealSiteWithComplition(Completion completion) {
    testSpeedWithServerArray(realSites(), std::move(completion));
}

void VEZChooseSite::testSpeedBMPSiteWithComplition(Completion completion) {
    testSpeedWithServerArray(bmpSites(), std::move(completion));
}

void VEZChooseSite::testSpeedDelaySiteWithComplition(Completion completion) {
    testSpeedWithServerArray(delaySites(), std::move(completion));
}

void VEZChooseSite::testSpeedWithServerArray(ServerList servers, Completion completion) {
    bool recent = false;
    {
        // One time stamp serves all lists: with the default 3600 s, a real-time test that ended
        // 1800 s ago also holds back a delayed-list test. Before the first test m_lastTest is
        // empty and nothing is held back.
        std::lock_guard lock(m_mutex);
        recent = m_lastTest &&
                 std::chrono::duration<double>(Clock::now() - *m_lastTest).count() < m_reTestInterval;
    }
    if (recent) {
        // Runs on the caller's thread, before this method returns.
        if (completion) {
            completion();
        }
        return;
    }
    DispatchQueue::blocking()->async(
        [self = shared_from_this(), servers = std::move(servers), completion = std::move(completion)] {
            // Only the refreshed speedInfo of every site matters here; the best sites stay.
            self->syn_testSpeedWithServers1(servers);
            {
                std::lock_guard lock(self->m_mutex);
                self->m_lastTest = Clock::now();
            }
            if (completion) {
                MainQueue::shared().async(completion);
            }
        });
}

void VEZChooseSite::testSpeedWithServerHost(std::shared_ptr<ServerHost> server, Completion completion) {
    if (!server) {
        return;
    }
    // Neither checks nor sets m_lastTest: a single site can be tested again at once, and doing so
    // does not hold back a list test.
    DispatchQueue::blocking()->async(
        [self = shared_from_this(), server = std::move(server), completion = std::move(completion)] {
            self->syn_testSpeedWithServers1({server});
            if (completion) {
                MainQueue::shared().async(completion);
            }
        });
}

std::shared_ptr<ServerHost> VEZChooseSite::syn_testSpeedWithServers1(const ServerList& servers) {
    KQ_ASSERT_NOT_MAIN_QUEUE();
    if (servers.empty()) {
        return nullptr;
    }
    // One client serves the whole list, so the sites are probed strictly one after another and
    // their probes do not compete with each other.
    const auto parser = VEZParser::create();
    parser->setConnectWait(connectWait());
    Leader leader;
    std::shared_ptr<ServerHost> best;
    for (const auto& site : servers) {
        if (!site) {
            continue;
        }
        if (parser->connectServer(site)) {
            auto info = testSpeedWithParser(*parser);
            // Set even when the probe gave null, which clears an old measurement. A site that
            // could not be connected is not touched and keeps its last speedInfo.
            site->setSpeedInfo(info);
            if (info && takesLead(*info, leader)) {
                leader = {info->total(), info->respTime(), info->userCount()};
                best = site;
            }
        }
        // Runs after a failed connect too, before the client is used for the next site.
        parser->disconnectServer();
        std::this_thread::yield();
    }
    parser->killComm();
    return best;
}

std::shared_ptr<VEZTestSpeed2Response> VEZChooseSite::testSpeedWithParser(VEZParser& parser) {
    return VEZSpeedTest::run(parser, probeWait());
}

void VEZChooseSite::writeBestServer() {
    BestServers best;
    {
        std::lock_guard lock(m_mutex);
        // The gaps are filled in the test environment as well; only the storing below is skipped
        // there. A first entry taken this way need not have been measured.
        if (!m_bestRealSite && !m_realSites.empty()) m_bestRealSite = m_realSites.front();
        if (!m_bestBmpSite && !m_bmpSites.empty()) m_bestBmpSite = m_bmpSites.front();
        if (!m_bestDelaySite && !m_delaySites.empty()) m_bestDelaySite = m_delaySites.front();
        best.real = m_bestRealSite;
        best.bmp = m_bestBmpSite;
        best.delay = m_bestDelaySite;
    }
    // The copies let the archiving and the write to the defaults run without the lock.
    if (best.empty() || isTestEnvironment()) {
        return;
    }
    Error error;
    auto data = KeyedArchiver::archivedDataWithRootObject(best, &error);
    // Empty data is the sign of a failed archive; returning here leaves the previously stored
    // sites in place.
    if (data.empty()) {
        KQ_LOG_ERROR("VEZ: best servers not archived: {}", error.description);
        return;
    }
    auto& defaults = userDefaults();
    defaults.setData(std::move(data), kBestServerKey);
    defaults.synchronize();
}

void VEZChooseSite::readBestServer() {
    if (isTestEnvironment()) {
        return;
    }
    {
        // One chosen site is enough to skip the stored ones for all three lists, so results of
        // this run are not mixed with those of the last.
        std::lock_guard lock(m_mutex);
        if (m_bestRealSite || m_bestBmpSite || m_bestDelaySite) {
            return;
        }
    }
    const auto data = userDefaults().dataForKey(kBestServerKey);
    if (!data) {
        return;
    }
    Error error;
    const auto stored = KeyedUnarchiver::unarchiveObjectWithData<BestServers>(*data, &error);
    if (!stored) {
        KQ_LOG_WARN("VEZ: the stored best servers are unreadable: {}", error.description);
        return;
    }
    std::lock_guard lock(m_mutex);
    // Needs the lists filled: against an empty list a stored key finds nothing and the best site
    // stays null.
    m_bestRealSite = listedByKey(m_realSites, stored->real);
    m_bestBmpSite = listedByKey(m_bmpSites, stored->bmp);
    m_bestDelaySite = listedByKey(m_delaySites, stored->delay);
}

UserDefaults& VEZChooseSite::userDefaults() const {
    std::lock_guard lock(m_mutex);
    return m_userDefaults ? *m_userDefaults : UserDefaults::standardUserDefaults();
}

void VEZChooseSite::setUserDefaults(UserDefaults* defaults) {
    std::lock_guard lock(m_mutex);
    m_userDefaults = defaults;
}

// Getters return copies, so a caller can walk a list without the lock while another thread
// replaces it. The ServerHost objects behind the pointers are shared, and m_mutex does not guard
// their contents.
#define KQ_SITE_ACCESSORS(Type, getter, setter, member)                                                      \
    Type VEZChooseSite::getter() const {                                                                     \
        std::lock_guard lock(m_mutex);                                                                       \
        return member;                                                                                       \
    }                                                                                                        \
    void VEZChooseSite::setter(Type value) {                                                                 \
        std::lock_guard lock(m_mutex);                                                                       \
        member = std::move(value);                                                                           \
    }

KQ_SITE_ACCESSORS(VEZChooseSite::ServerList, realSites, setRealSites, m_realSites)
KQ_SITE_ACCESSORS(VEZChooseSite::ServerList, bmpSites, setBmpSites, m_bmpSites)
KQ_SITE_ACCESSORS(VEZChooseSite::ServerList, delaySites, setDelaySites, m_delaySites)
KQ_SITE_ACCESSORS(std::shared_ptr<ServerHost>, bestRealSite, setBestRealSite, m_bestRealSite)
KQ_SITE_ACCESSORS(std::shared_ptr<ServerHost>, bestBmpSite, setBestBmpSite, m_bestBmpSite)
KQ_SITE_ACCESSORS(std::shared_ptr<ServerHost>, bestDelaySite, setBestDelaySite, m_bestDelaySite)
KQ_SITE_ACCESSORS(double, probeWait, setProbeWait, m_probeWait)
KQ_SITE_ACCESSORS(double, connectWait, setConnectWait, m_connectWait)
KQ_SITE_ACCESSORS(double, reTestInterval, setReTestInterval, m_reTestInterval)

#undef KQ_SITE_ACCESSORS

}  // namespace kq
