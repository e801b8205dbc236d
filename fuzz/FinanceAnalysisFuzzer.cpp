// A financial-analysis reply body: parsed as the request manager parses it, read into its records and built
// into the five charts' series, their y levels, popups and folded summaries, and the chart geometry of
// every x position.

#include "FuzzJson.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/ipo/core/FinanceAnalyseData.h"
#include "features/ipo/core/FinanceAnalyseSeries.h"
#include "features/ipo/core/FinanceChartGeometry.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <variant>

using namespace kq;

// Most results are discarded: the calls are there to run the code on hostile numbers, and only the
// checks compare anything.
KQ_FUZZ_TEST_ONE_INPUT(FinanceAnalysis) {
    const auto parsed = fuzz::jsonOf(data, size);
    if (!parsed) {
        return 0;
    }
    const auto records = financeRecordsOf(*parsed);
    const auto series = FinanceAnalyseSeries::build(records);
    const FinanceChartGeometry geometry(321, 264);
    for (int64_t tag = 0; tag < 5; ++tag) {
        const auto metric = static_cast<FinanceMetric>(tag);
        const auto& labels = series.yAxis(metric);
        // Checked before the values are looked at, so a metric without values must still give its
        // full set of labels.
        KQ_FUZZ_CHECK(labels.size() == FinanceAnalyseSeries::kYLevelCount);
        series.summary(metric);
        series.titles(metric);
        series.xAxis(metric);
        series.averageValues(metric);
        const auto values = series.values(metric);
        if (!values) continue;
        // Without a scale the table rows are still read; only the geometry and the balloon are
        // skipped.
        const auto scale = FinanceChartGeometry::scaleOf(labels);
        const auto xs = geometry.xPositions(values->size());
        // One x per value, which keeps xs[i] in range below.
        KQ_FUZZ_CHECK(xs.size() == values->size());
        // The cap bounds the time spent on a long reply; positions past it are computed but not
        // visited.
        for (size_t i = 0; i < values->size() && i < 64; ++i) {
            series.tableRows(metric, i);
            if (!scale) continue;
            if (const auto* group = std::get_if<std::vector<double>>(&(*values)[i])) {
                geometry.groupHitRect(xs[i], group->size());
                for (double member : *group) {
                    const double ratio = scale->ratio(member);
                    // Written as negations so that NaN passes, both comparisons being false for
                    // it: 0 and 1 pass, 1.2 fails.
                    KQ_FUZZ_CHECK(!(ratio < 0) && !(ratio > 1));
                }
            } else {
                // std::get throws if the value holds neither a group nor a double.
                const double value = std::get<double>((*values)[i]);
                geometry.singleHitRect(*scale, geometry.origin().y, xs[i], value);
                geometry.balloonFrame(*scale, geometry.origin().y, xs[i], value, 80);
                series.balloon(i);
            }
        }
    }
    return 0;
}
