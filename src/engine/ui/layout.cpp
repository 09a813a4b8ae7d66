/*
 * Measures a block of children, finds its corner in the object's rectangle and sets the children
 * inside it. `Apply` is that path: `Items`, `BlockSize`, then `Arrange`, which must agree with
 * `BlockSize` on the spacing. `ContentFitter` goes the other way and sizes the object from its
 * content. It asks a layout only for `PreferredSize`, so `Apply` can call `Fit` without going in a
 * circle.
 */
#include "engine/ui/layout.h"

#include "engine/scene/registry.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

/// Gives a child a rectangle in its parent's space, whatever its anchors and pivot.
void Place(SceneObject* item, const Rect& rect) {
  item->SetSize(rect.Size());
  item->SetLocalPosition(rect.At(item->Pivot()));
}

}  // namespace

REGISTER_COMPONENT(RowLayout);
REGISTER_COMPONENT(ColumnLayout);
REGISTER_COMPONENT(GridLayout);
REGISTER_COMPONENT(IgnoreLayout);
REGISTER_COMPONENT(ContentFitter);

void Layout::Rebuild(SceneObject* root) {
  // Inner objects first, since their fitted sizes go into the measure of the outer ones.
  for (SceneObject* child : root->Children()) {
    if (child->IsActiveSelf()) Rebuild(child);
  }
  if (auto* fitter = root->GetComponent<ContentFitter>(); fitter && fitter->IsEnabled()) fitter->Fit();
  if (auto* layout = root->GetComponent<Layout>(); layout && layout->IsEnabled()) layout->Apply();
}

void Layout::Apply() {
  // The order of components must not decide whether this frame's size is seen.
  if (auto* fitter = GetComponent<ContentFitter>(); fitter && fitter->IsEnabled()) fitter->Fit();
  const ItemList items = Items();
  const Vec2 size = BlockSize(items);
  const Rect own = Object()->LocalRect();
  // Negative where the children overflow: a block 140 high in a height of 100 gives -40, which
  // lowers the corner by 40 and keeps the tops level.
  const Vec2 spare = own.Size() - Padding.Sum() - size;
  // What overflows hangs over the right and the bottom, where scrolling reaches it.
  const Vec2 corner = own.min + Vec2(Padding.Left, Padding.Bottom) +
                      glm::max(spare, Vec2(0)) * AlignmentShare() + Vec2(0, std::min(spare.y, 0.f));
  Arrange(items, {corner, corner + size});
}

Vec2 Layout::AlignmentShare() const {
  const int index = static_cast<int>(ChildAlignment);
  // The names run by rows from the top: `Bottom` is 7, so (1, 0) / 2 gives (0.5, 0).
  return Vec2(index % 3, 2 - index / 3) / 2.f;
}

Layout::ItemList Layout::Items() const {
  ItemList items = Object()->Children();
  std::erase_if(items, [](const SceneObject* child) {
    return !child->IsActiveSelf() || child->IsDoomed() || child->GetComponent<IgnoreLayout>();
  });
  return items;
}

Vec2 LineLayout::BlockSize(const ItemList& items) const {
  Vec2 size(0);
  for (const SceneObject* item : items) {
    size[axis_] += item->Size()[axis_] + (item == items.front() ? 0 : Spacing);
    size[1 - axis_] = std::max(size[1 - axis_], item->Size()[1 - axis_]);
  }
  return size;
}

void LineLayout::Arrange(const ItemList& items, const Rect& block) const {
  float used = 0;
  for (SceneObject* item : items) {
    const Vec2 size = item->Size();
    // This stands for the cross axis; the next line replaces the other. In a column with its top
    // at 100, heights of 30 and 20 with a spacing of 5 put the corners at 70 and 45.
    Vec2 corner = block.min + (block.Size() - size) * AlignmentShare();
    corner[axis_] = axis_ == 0 ? block.min.x + used : block.max.y - used - size.y;
    item->SetLocalPosition(corner + size * item->Pivot());
    used += size[axis_] + Spacing;
  }
}

glm::ivec2 GridLayout::Shape(int count) const {
  const auto lines_of = [count](int length) { return (count + length - 1) / length; };
  if (Rows > 0) return {lines_of(Rows), std::min(Rows, count)};
  // One spacing more, as the last column has none after it: a width of 320 with cells of 100 and
  // gaps of 10 holds 330 / 110 = 3.
  const float room = Object()->Size().x - Padding.Sum().x + Spacing.x;
  const int columns = Columns > 0 ? Columns : std::max(1, static_cast<int>(room / (CellSize.x + Spacing.x)));
  return {std::min(columns, count), lines_of(columns)};
}

Vec2 GridLayout::BlockSize(const ItemList& items) const {
  // Otherwise no items would measure minus one spacing.
  if (items.empty()) return Vec2(0);
  return Vec2(Shape(static_cast<int>(items.size()))) * (CellSize + Spacing) - Spacing;
}

void GridLayout::Arrange(const ItemList& items, const Rect& block) const {
  const int count = static_cast<int>(items.size());
  const glm::ivec2 shape = Shape(count);
  for (int i = 0; i < count; ++i) {
    const Vec2 cell = Rows > 0 ? Vec2(i / shape.y, i % shape.y) : Vec2(i % shape.x, i / shape.x);
    const Vec2 offset = cell * (CellSize + Spacing);
    const Vec2 corner(block.min.x + offset.x, block.max.y - offset.y - CellSize.y);
    Place(items[i], {corner, corner + CellSize});
  }
}

void ContentFitter::Fit() {
  Vec2 wanted;
  // A layout goes before a text, and without either the size stays.
  if (const auto* layout = GetComponent<Layout>()) {
    wanted = layout->PreferredSize();
  } else if (const auto* text = GetComponent<Text>()) {
    wanted = {text->PreferredWidth(), text->PreferredHeight()};
  } else {
    return;
  }
  const Vec2 size = Object()->Size();
  Object()->SetSize({Width ? wanted.x : size.x, Height ? wanted.y : size.y});
}

}  // namespace engine
