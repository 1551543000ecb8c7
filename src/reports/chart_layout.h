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
  std::int64_t Frags;
  std::int64_t NameLength;
};

struct ChartBar {
  std::int64_t X;       // the rectangle's left side
  std::int64_t Width;   // the rectangle's width
  std::int64_t Top;     // fine: the rectangle's top
  std::int64_t Height;  // fine: the rectangle's height, 0 for 0 frags
  std::int64_t Center;  // the number's x (its middle)
  std::int64_t ValueY;  // fine: the number's baseline
  std::int64_t NameX;   // the name's anchor, the end of its text, which
  std::int64_t NameY;   // slants up to the left from there at 45 degrees
};

struct ChartLayout {
  std::int64_t Width;  // of the drawing (its viewBox)
  std::int64_t Height;
  std::int64_t MaxWidth;  // the widths it may be drawn at, in pixels
  std::int64_t MinWidth;
  std::int64_t AxisX1;  // the axis line
  std::int64_t AxisX2;
  std::int64_t AxisY;  // fine
  std::int64_t NoteX;  // the note that no player took part, when none did
  std::int64_t NoteY;
  std::vector<ChartBar> Bars;  // one per figure, in order
};

ChartLayout LayOutChart(std::span<const ChartFigure> figures);

}  // namespace gibtal
