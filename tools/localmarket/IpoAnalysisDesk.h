#pragma once

#include "peers/HttpTestServer.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq::localmarket {

class SecurityUniverse;

// How past new listings fared, for the IPO detail's analysis tab and the sponsor projects window: a year of
// Hong Kong listings (stocks of the universe, from July 2019 to June 2020) with their grey-market and
// first-day changes, sponsors and bookrunners. "GetDishRoadAnalysisData" answers the whole year (Type 6) or
// the listings of one institution (Type 0 sponsor, 2 bookrunner, by "Name"); "SpoHisProjects" the earlier
// projects of one institution. The rows carry every shape a reader must survive: changes as numbers and as
// numeric text, null, "--", missing and exactly 0, a month without listings (March 2026), a listing
// before the range, a listing whose result and listing dates fall in different months, and an institution
// without projects.
class IpoAnalysisDesk {
public:
    static constexpr std::string_view kDishRoadPath = "/kthapp/F10Service/GetDishRoadAnalysisData";
    static constexpr std::string_view kProjectsPath = "/kthapp/F10Service/SpoHisProjects";
    static constexpr std::string_view kStartDate = "2026-01-01 00:00:00";
    static constexpr std::string_view kEndDate = "2026-12-31 00:00:00";
    static constexpr std::string_view kEmptyMonth = "2026-03";
    // Named by the briefs, without any listing or project.
    static constexpr std::string_view kInstitutionWithoutProjects = "Victoria Peak Securities";
    static constexpr int kTypeSponsor = 0;
    static constexpr int kTypeUnderwriter = 1;
    static constexpr int kTypeBookrunner = 2;
    static constexpr int kTypePastYear = 6;

    // No listings until setUniverse(), which the IPO desk calls with its own universe; before the routes
    // serve.
    void setUniverse(const SecurityUniverse& universe);
    void addRoutes(peers::HttpTestServer& server) const;

    peers::HttpTestServer::Reply dishRoad(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply projects(const peers::HttpTestServer::Request& request) const;

    // The institutions the listings name, in the order they are dealt out.
    static const std::vector<std::string>& institutions();
    // The year's rows as "GetDishRoadAnalysisData" sends them, the one before the range first; an English
    // request reads the same rows with their names and industries in English.
    const std::vector<nlohmann::json>& rows(bool english = false) const {
        return english ? m_rowsEnglish : m_rows;
    }
    // The rows of one institution (a name with a line break stands for each of its lines); the type says
    // whether its sponsors, its bookrunners or either are read.
    std::vector<nlohmann::json> rowsOf(std::string_view name, int type, bool english = false) const;

private:
    // Set before serving; read only afterwards.
    std::vector<nlohmann::json> m_rows;
    std::vector<nlohmann::json> m_rowsEnglish;
};

}  // namespace kq::localmarket
