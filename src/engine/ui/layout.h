#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {

enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
REFLECT_ENUM(Alignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

struct Margins {
  float Left = 0, Right = 0, Top = 0, Bottom = 0;

  Vec2 Sum() const { return {Left + Right, Top + Bottom}; }

  REFLECT(Margins, (), Left, Right, Top, Bottom)
};

/// Places its object's active children, late in every frame. Their pivots and scales are left alone.
class Layout : public Component {
 public:
  /// Lays out the whole subtree at once, for code that reads positions in the frame that changed them.
  static void Rebuild(SceneObject* root);

  /// What the children need, with the padding.
  Vec2 PreferredSize() const { return BlockSize(Items()) + Padding.Sum(); }
  void Apply();

  void OnLateUpdate() override { Apply(); }

  Margins Padding;
  /// Where the children go when there is room to spare.
  Alignment ChildAlignment = Alignment::Center;

  REFLECT(Layout, (), Padding, ChildAlignment)

 protected:
  using ItemList = std::vector<SceneObject*>;

  virtual Vec2 BlockSize(const ItemList& items) const = 0;
  /// `block` has the size that `BlockSize` gave, in the object's space.
  virtual void Arrange(const ItemList& items, const Rect& block) const = 0;
  /// `ChildAlignment` as shares of the spare room, from the lower left.
  Vec2 AlignmentShare() const;

 private:
  ItemList Items() const;
};

/// Children side by side, each at its own size.
class LineLayout : public Layout {
 public:
  float Spacing = 0;

  REFLECT(LineLayout, (Layout), Spacing)

 protected:
  explicit LineLayout(int axis) : axis_(axis) {}

 private:
  Vec2 BlockSize(const ItemList& items) const override;
  void Arrange(const ItemList& items, const Rect& block) const override;

  int axis_;
};

/// From left to right.
class RowLayout : public LineLayout {
 public:
  RowLayout() : LineLayout(0) {}
};

/// From top to bottom.
class ColumnLayout : public LineLayout {
 public:
  ColumnLayout() : LineLayout(1) {}
};

/// Children in cells of one size, from the upper left.
class GridLayout : public Layout {
 public:
  Vec2 CellSize{100};
  Vec2 Spacing;
  /// With `Rows` it fills column by column. Otherwise it fills row by row, with `Columns` or as many as fit.
  int Rows = 0;
  int Columns = 0;

  REFLECT(GridLayout, (Layout), CellSize, Spacing, Rows, Columns)

 private:
  /// Columns and rows.
  glm::ivec2 Shape(int count) const;
  Vec2 BlockSize(const ItemList& items) const override;
  void Arrange(const ItemList& items, const Rect& block) const override;
};

/// Keeps its object out of its parent's layout.
class IgnoreLayout : public Component {};

/// Sizes its object to the layout or the text on it.
class ContentFitter : public Component {
 public:
  void Fit();

  void OnLateUpdate() override { Fit(); }

  bool Width = false;
  bool Height = false;

  REFLECT(ContentFitter, (), Width, Height)
};

}  // namespace engine
