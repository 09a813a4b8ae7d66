#pragma once

#include <string>

#include "foundation/prelude.h"

/// A cell of a grid, or a step between cells. y grows upwards.
struct FastVector2Int {
  static const FastVector2Int Up, Down, Left, Right, Zero, One;
  /// No position.
  static const FastVector2Int Invalid;

  constexpr FastVector2Int() = default;
  constexpr FastVector2Int(int column, int row) : x(column), y(row) {}

  void Set(int column, int row) { *this = {column, row}; }
  FastVector2Int Add(FastVector2Int other) { return *this = *this + other; }
  FastVector2Int Sub(FastVector2Int other) { return *this = *this - other; }
  constexpr FastVector2Int operator+(FastVector2Int other) const { return {x + other.x, y + other.y}; }
  constexpr FastVector2Int operator-(FastVector2Int other) const { return {x - other.x, y - other.y}; }
  bool operator==(const FastVector2Int&) const = default;

  bool Valid() const { return *this != Invalid; }
  int GetHashCode() const {
    return static_cast<int>(static_cast<unsigned>(x) * 397u ^ static_cast<unsigned>(y));
  }
  std::string ToString() const { return fmt::format("[{0},{1}]", x, y); }

  int x = 0;
  int y = 0;
};

inline constexpr FastVector2Int FastVector2Int::Up{0, 1};
inline constexpr FastVector2Int FastVector2Int::Down{0, -1};
inline constexpr FastVector2Int FastVector2Int::Left{-1, 0};
inline constexpr FastVector2Int FastVector2Int::Right{1, 0};
inline constexpr FastVector2Int FastVector2Int::Zero{0, 0};
inline constexpr FastVector2Int FastVector2Int::One{1, 1};
inline constexpr FastVector2Int FastVector2Int::Invalid{-99999, -99999};

/// A rectangle of cells. It includes its lower edges and excludes its upper ones.
struct FastRectInt {
  FastRectInt() = default;
  /// Each edge is cut towards zero.
  explicit FastRectInt(const Rect& rect)
      : xMin(static_cast<int>(rect.min.x)),
        xMax(static_cast<int>(rect.max.x)),
        yMin(static_cast<int>(rect.min.y)),
        yMax(static_cast<int>(rect.max.y)) {
    Validate();
  }

  /// Puts reversed edges in order, and works out the size.
  void Validate() {
    if (xMin > xMax) std::swap(xMin, xMax);
    if (yMin > yMax) std::swap(yMin, yMax);
    width = xMax - xMin;
    height = yMax - yMin;
  }
  bool Contains(int x, int y) const { return x >= xMin && x < xMax && y >= yMin && y < yMax; }
  Vec2 Center() const { return Vec2(xMin + xMax, yMin + yMax) * 0.5f; }

  int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  int width = 0, height = 0;
};
