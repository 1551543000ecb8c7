#include "reports/chart_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace gibtal {
namespace {

TEST(LayOutChart, BarsAboveAndBelowTheAxisShareOneScale) {
  const std::vector<ChartFigure> figures = {{4, 5}, {-2, 3}};
  const ChartLayout chart = LayOutChart(figures);
  // 6 frags from the deepest to the tallest share 200 units.
  EXPECT_EQ(376, chart.Width);
  EXPECT_EQ(295, chart.Height);
  EXPECT_EQ(470, chart.MaxWidth);
  EXPECT_EQ(250, chart.MinWidth);
  EXPECT_EQ(4, chart.AxisX1);
  EXPECT_EQ(372, chart.AxisX2);
  EXPECT_EQ(15733332, chart.AxisY);
  ASSERT_EQ(2u, chart.Bars.size());
  struct Want {
    std::int64_t x, width, top, height, center, value_y, name_x, name_y;
  } want[] = {
      {78, 40, 2400000, 13333332, 98, 1800000, 102, 257},
      {258, 40, 15733332, 6666666, 278, 23899998, 282, 257},
  };
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const ChartBar& bar = chart.Bars[i];
    EXPECT_EQ(want[i].x, bar.X);
    EXPECT_EQ(want[i].width, bar.Width);
    EXPECT_EQ(want[i].top, bar.Top);
    EXPECT_EQ(want[i].height, bar.Height);
    EXPECT_EQ(want[i].center, bar.Center);
    EXPECT_EQ(want[i].value_y, bar.ValueY);
    EXPECT_EQ(want[i].name_x, bar.NameX);
    EXPECT_EQ(want[i].name_y, bar.NameY);
  }
}

TEST(LayOutChart, SizesByCountAndByTheEmptyCase) {
  struct Case {
    std::vector<ChartFigure> figures;
    std::int64_t width, height, bar_width, first_center;
  } cases[] = {
      // No bar: the plot keeps its width, the note stands above the axis.
      {{}, 376, 48, 0, 0},
      // A bar of 0 frags has no height; its number stands just above the axis.
      {{{0, 2}}, 376, 60, 40, 188},
      // Room below for a label of at most the longest label's length.
      {{{1, 45}}, 376, 368, 40, 188},
      // Forty bars: each slot 36 units, each bar two thirds of it.
      {std::vector<ChartFigure>(40, {1, 3}), 1456, 266, 24, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.figures.size());
    const ChartLayout chart = LayOutChart(c.figures);
    EXPECT_EQ(c.width, chart.Width);
    EXPECT_EQ(c.height, chart.Height);
    ASSERT_EQ(c.figures.size(), chart.Bars.size());
    if (chart.Bars.empty()) {
      EXPECT_EQ(188, chart.NoteX);
      EXPECT_EQ(16, chart.NoteY);
      EXPECT_EQ(2400000, chart.AxisY);
      continue;
    }
    EXPECT_EQ(c.bar_width, chart.Bars[0].Width);
    EXPECT_EQ(c.first_center, chart.Bars[0].Center);
    if (c.figures[0].Frags == 0) {
      EXPECT_EQ(0, chart.Bars[0].Height);
      EXPECT_EQ(chart.AxisY - 6 * ChartFine, chart.Bars[0].ValueY);
    }
  }
}

TEST(LayOutChart, TheSmallestBarKeepsAHeightBesideAHugeOne) {
  const std::vector<ChartFigure> figures = {{1, 2}, {100'000'000, 2}};
  const ChartLayout chart = LayOutChart(figures);
  EXPECT_EQ(1, chart.Bars[0].Height);
  EXPECT_EQ(100'000'000, chart.Bars[1].Height);
}

}  // namespace
}  // namespace gibtal
