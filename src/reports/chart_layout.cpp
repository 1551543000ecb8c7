#include "reports/chart_layout.h"

#include <algorithm>

namespace gibtal {

namespace {

// The width that the slots of the bars share (each at least kSlot wide), the
// widest bar, the room above the bars for their numbers, the height that the
// tallest bar and the deepest share, and the room below a bar that hangs from
// the axis for its number.
constexpr std::int64_t kSlots = 360;
constexpr std::int64_t kSlot = 36;
constexpr std::int64_t kBarWidth = 40;
constexpr std::int64_t kTop = 24;
constexpr std::int64_t kSpan = 200;
constexpr std::int64_t kBelow = 18;
// Names are drawn slanting down to the left from under their bar; the room
// they take is worked out for characters of at most kNameStep units each,
// across and down alike (a wide letter of the 13-unit font, 8.5 units, at
// 45 degrees).
constexpr std::int64_t kNameStep = 6;

}  // namespace

ChartLayout LayOutChart(std::span<const ChartFigure> figures) {
  std::int64_t most = 0;
  std::int64_t least = 0;
  std::int64_t longest = 0;
  for (const ChartFigure& figure : figures) {
    most = std::max(most, figure.Frags);
    least = std::min(least, figure.Frags);
    longest = std::max(longest, figure.NameLength);
  }
  const std::int64_t span = most - least;
  const std::int64_t per_frag = span == 0 ? 0 : std::max<std::int64_t>(1, kSpan * ChartFine / span);
  const std::int64_t axis = kTop * ChartFine + most * per_frag;
  const std::int64_t bottom = axis - least * per_frag + (least < 0 ? kBelow * ChartFine : 0);
  const std::int64_t name_room = kNameStep * std::min(ChartLabelLength, longest);
  const auto count = static_cast<std::int64_t>(figures.size());
  const std::int64_t slot = std::max(kSlot, kSlots / std::max<std::int64_t>(count, 1));
  const std::int64_t bar_width = std::min(kBarWidth, slot * 2 / 3);
  const std::int64_t left = std::max<std::int64_t>(8, name_room - slot / 2);
  const std::int64_t plot_width = std::max(count * slot, kSlots);
  const std::int64_t name_y = bottom / ChartFine + 16;

  ChartLayout layout{};
  layout.Width = left + plot_width + 8;
  layout.Height = name_y + name_room + 8;
  // Drawn across its box, at most a quarter larger than its own size; below
  // two thirds of that the labels are too small to read, and a narrow screen
  // scrolls the chart in its box instead.
  layout.MaxWidth = layout.Width * 5 / 4;
  layout.MinWidth = layout.Width * 2 / 3;
  layout.AxisX1 = left - 4;
  layout.AxisX2 = left + plot_width + 4;
  layout.AxisY = axis;
  layout.NoteX = left + plot_width / 2;
  layout.NoteY = kTop - 8;
  layout.Bars.reserve(figures.size());
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t frags = figures[static_cast<std::size_t>(i)].Frags;
    const std::int64_t center = left + i * slot + slot / 2;
    ChartBar bar{center - bar_width / 2, bar_width,  axis,  0, center,
                 axis - 6 * ChartFine,   center + 4, name_y};
    if (frags > 0) {
      bar.Height = frags * per_frag;
      bar.Top = axis - bar.Height;
      bar.ValueY = bar.Top - 6 * ChartFine;
    } else if (frags < 0) {
      bar.Height = -frags * per_frag;
      bar.ValueY = axis + bar.Height + 15 * ChartFine;
    }
    layout.Bars.push_back(bar);
  }
  return layout;
}

}  // namespace gibtal
