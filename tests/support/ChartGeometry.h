#pragma once

#include "screens/BarChart.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QRect>
#include <string>

namespace glimmox::chartcheck {

// Checks what a person needs to read a bar chart at its current size: every bar inside the
// plot, none cut off, the parts of a positive amount above the zero line and those of a
// negative one below it, each value label whole inside the plot and clear of every bar and
// every other label, each year label whole below the plot.
inline void expectChartReads(const BarChart& chart, const std::string& where)
{
    SCOPED_TRACE(where);
    const QRect plot = chart.plotRect();
    ASSERT_GT(plot.height(), 0);
    ASSERT_GT(chart.scale(), 0);
    const int zero = chart.zeroY();
    EXPECT_TRUE(plot.contains(QPoint(plot.left(), zero)));
    for (qsizetype group = 0; group < chart.groupCount(); ++group) {
        SCOPED_TRACE(chart.yearLabel(group).toStdString());
        const QRect value = chart.valueLabelRect(group);
        EXPECT_TRUE(plot.contains(value)) << "value label inside the plot";
        EXPECT_GE(value.width(), chart.fontMetrics().horizontalAdvance(chart.valueLabel(group)))
            << "the label's whole text fits its place";
        for (qsizetype other = group + 1; other < chart.groupCount(); ++other) {
            EXPECT_FALSE(value.intersects(chart.valueLabelRect(other)))
                << "apart from the label of " << chart.yearLabel(other).toStdString();
        }
        const QRect year = chart.yearLabelRect(group);
        EXPECT_TRUE(chart.rect().contains(year));
        EXPECT_GT(year.top(), plot.bottom()) << "year label below the plot";
        for (qsizetype bar = 0; bar < chart.barCount(group); ++bar) {
            for (qsizetype part = 0; part < chart.partCount(group, bar); ++part) {
                SCOPED_TRACE(::testing::Message() << "bar " << bar << " part " << part);
                const double amount = chart.partAmount(group, bar, part);
                const QRect rect = chart.partRect(group, bar, part);
                if (!std::isfinite(amount) || amount == 0) {
                    EXPECT_TRUE(rect.isEmpty());
                    continue;
                }
                EXPECT_FALSE(rect.isEmpty());
                EXPECT_TRUE(plot.contains(rect)) << "inside the plot";
                for (qsizetype other = 0; other < chart.groupCount(); ++other) {
                    EXPECT_FALSE(rect.intersects(chart.valueLabelRect(other)))
                        << "clear of the label of " << chart.yearLabel(other).toStdString();
                }
                if (amount > 0) {
                    EXPECT_LT(rect.bottom(), zero);
                } else {
                    EXPECT_GE(rect.top(), zero);
                }
            }
        }
    }
}

} // namespace glimmox::chartcheck
