#pragma once

#include "app/core/RequestCv.h"
#include "app/core/ResponseCv.h"
#include "features/notices/core/ResponseBrokerNotifications.h"
#include "features/update/core/ResponseCheckBeforeUpdate.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

// The shell's own requests to the main API: the configuration version (parameters and reply encrypted with
// the field key) and the check before an update. The exchanges run on a background queue; the callbacks on
// the main queue.
class ConfigLogic {
public:
    using CvBlock = std::function<void(std::shared_ptr<ResponseCv>)>;
    using AnnouncementBlock = std::function<void(std::shared_ptr<ResponseCheckBeforeUpdate>)>;

    static void configJianCheBanBenGengXin(const std::string& appName, CvBlock successBlock, CvBlock failedBlock);
    // Blocking: never on the main thread.
    static std::shared_ptr<ResponseCv> jianCheBanBenGengXin(const RequestCv& request);
    // Only an announced window (result -50101) reaches `announcement`; everything else is dropped.
    static void configCheckBeforeUpdate(AnnouncementBlock announcement, std::function<void()> failBlock = nullptr);

    // --- The cloud API (broker notifications)
    using BrokerNotificationsBlock = std::function<void(std::shared_ptr<ResponseBrokerNotifications>)>;
    // Its hosts ("host" or "host:port") for production and test: settings, none until the shell sets them.
    static void setCloudApiHosts(std::string host, std::string testHost);
    // The host of the current environment.
    static std::string cloudApiHost();
    // GETs the organisation's broker notifications off the main thread; on the main queue `successBlock` for
    // result 1, else `failedBlock` when there is one.
    static void configRequestBrokerNotificationsWithOrg(const std::string& org, BrokerNotificationsBlock successBlock,
                                                        BrokerNotificationsBlock failedBlock = nullptr);
};

}  // namespace kq
