#pragma once
// The layout of the page's bar chart, worked out from the figures alone: the
// size of the drawing, the axis, and each bar's rectangle, number and name
// label. Nothing is written here; the page draws what this gives.
//
// Lengths are in user units of the drawing. Heights and y positions of the
// bars are in 1/ChartFine of a unit, so that every bar's height is the same
// whole multiple of its frags.

#include <cstdint>
#include <span>
#include <vector>

namespace gibtal {

inline constexpr std::int64_t ChartFine = 100000;

// The longest name label, in characters. A longer name is shown as its
// first ChartLabelLength - 1 characters and an ellipsis (the page keeps the
// whole name beside it); the chart leaves room below the axis for a label of
// this length.
inline constexpr std::int64_t ChartLabelLength = 20;

// What the chart shows of one player: the frags and the length of the name
// label in characters (at most ChartLabelLength counts).
struct ChartFigure {
  std::int64_t frags;
  std::int64_t name_length;
};

struct ChartBar {
  std::int64_t x;        // the rectangle's left side
  std::int64_t width;    // the rectangle's width
  std::int64_t top;      // fine: the rectangle's top
  std::int64_t height;   // fine: the rectangle's height, 0 for 0 frags
  std::int64_t center;   // the number's x (its middle)
  std::int64_t value_y;  // fine: the number's baseline
  std::int64_t name_x;   // the name's anchor, the end of its text, which
  std::int64_t name_y;   // slants up to the left from there at 45 degrees
};

struct ChartLayout {
  std::int64_t width;  // of the drawing (its viewBox)
  std::int64_t height;
  std::int64_t max_width;  // the widths it may be drawn at, in pixels
  std::int64_t min_width;
  std::int64_t axis_x1;  // the axis line
  std::int64_t axis_x2;
  std::int64_t axis_y;  // fine
  std::int64_t note_x;  // the note that no player took part, when none did
  std::int64_t note_y;
  std::vector<ChartBar> bars;  // one per figure, in order
};

ChartLayout LayOutChart(std::span<const ChartFigure> figures);

}  // namespace gibtal
