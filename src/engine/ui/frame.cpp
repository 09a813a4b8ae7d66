/*
 * Cuts both axes of the rectangle into spans and draws a quad for each pair of them that lies on
 * the edge. The first and last rows are drawn whole. The rows between get only their two ends,
 * which leaves the middle empty.
 */
#include "engine/ui/frame.h"

#include "engine/render/painter.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

/// A stretch of one axis, and the shares of the sprite that it shows.
struct Span {
  float from, to;
  float share_from, share_to;
};

/// The first border, a whole number of repeats of the middle, and the last border.
std::vector<Span> Divide(float from, float to, float sprite_size, float first, float last) {
  const float middle_from = first / sprite_size;
  const float middle_to = 1 - last / sprite_size;
  const float room = std::max(to - from - first - last, 0.f);
  // Repeats are squeezed or widened to fit: with borders of 10, a sprite of 40 and a length of 90,
  // the room of 70 holds 70 / 20 = 3.5, rounded to 4 repeats of 17.5. The least divisor of 1
  // covers a sprite that is all border.
  const int repeats = static_cast<int>(std::round(room / std::max(sprite_size - first - last, 1.f)));
  std::vector<Span> spans{{from, from + first, 0, middle_from}};
  for (int i = 1; i <= repeats; ++i) {
    spans.push_back({spans.back().to, from + first + room * i / repeats, middle_from, middle_to});
  }
  spans.push_back({to - last, to, middle_to, 1});
  return spans;
}

}  // namespace

REGISTER_COMPONENT(Frame);

void Frame::Draw(Painter& painter) {
  if (!Picture) return;
  const Vec2 min = Object()->LocalRect().min + Inset;
  const Vec2 max = Object()->LocalRect().max - Inset;
  // `border` runs left, bottom, right, top.
  const auto columns = Divide(min.x, max.x, Picture->size.x, Picture->border[0], Picture->border[2]);
  const auto rows = Divide(min.y, max.y, Picture->size.y, Picture->border[1], Picture->border[3]);
  const auto draw = [&](const Span& x, const Span& y) {
    painter.Quad(Picture, {{x.from, y.from}, {x.to, y.to}},
                 {{x.share_from, y.share_from}, {x.share_to, y.share_to}}, Color::White());
  };
  for (const Span& row : rows) {
    if (&row == &rows.front() || &row == &rows.back()) {
      for (const Span& column : columns) draw(column, row);
    } else {
      draw(columns.front(), row);
      draw(columns.back(), row);
    }
  }
}

}  // namespace engine
