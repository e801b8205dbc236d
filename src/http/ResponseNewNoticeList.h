#pragma once

#include "http/NewsInList.h"
#include "http/NoticeInList.h"
#include "http/Response.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace kq {

// One item of the new-listing list, every value as the reply sends it (a number stays a number); unset for
// null or missing.
struct NewNoticeListModel {
    std::optional<nlohmann::json> source, img, time, summary, title, reviews, nid, type, views, atta,
        atta_url;

    static NewNoticeListModel fromJson(const nlohmann::json& item);
    NewsInList toNewsList() const;
    NoticeInList toNoticeList() const;
    // "news" marks an article; anything else an announcement with its attachment.
    bool isNews() const;
};

struct NewNoticeListDataModel {
    std::optional<nlohmann::json> countIZ;
    std::optional<std::vector<NewNoticeListModel>> list;
    std::optional<std::string> code;

    static NewNoticeListDataModel fromJson(const nlohmann::json& data);
};

class ResponseNewNoticeList : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<NewNoticeListDataModel>& data() const { return m_data; }

private:
    std::optional<NewNoticeListDataModel> m_data;
};

}  // namespace kq
