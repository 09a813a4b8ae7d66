#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "foundation/prelude.h"

/// Shows `count` cells, hides the others, and calls `fill(cell, index)` for those shown.
/// The list grows by copies of `pattern`, under `parent`.
template <class Cell, class Fill>
void FillCells(std::vector<Ref<Cell>>& cells, const Cell* pattern, SceneObject* parent, size_t count,
               Fill fill) {
  while (cells.size() < count) cells.emplace_back(Instantiate(pattern, parent));
  for (size_t index = 0; index < cells.size(); ++index) {
    cells[index]->Object()->SetActive(index < count);
    if (index < count) fill(*cells[index], static_cast<int>(index));
  }
}

/// The same for a list whose first cell is the pattern.
template <class Cell, class Fill>
void FillCells(std::vector<Ref<Cell>>& cells, size_t count, Fill fill) {
  const Cell* first = cells.at(0);
  FillCells(cells, first, first->Object()->Parent(), count, fill);
}

/// The first record whose `field` has that value, or null.
template <class Record, class Field>
const Record* FindBy(const std::vector<Record>& records, Field Record::*field, const Field& value) {
  const auto found = std::ranges::find(records, value, field);
  return found == records.end() ? nullptr : &*found;
}

/// Clones a template and gives its component of that class. Null when the template is.
template <class T>
T* InstantiateAs(const SceneObject* original, SceneObject* parent) {
  return original ? Instantiate(original, parent)->GetComponent<T>() : nullptr;
}

/// Destroys the component's object, if it still has one.
void DestroyObjectOf(const Component* component);

/// Shows a picture at its own size, or fitted into a square of `limit` when it is larger than that.
void ShowWithin(Image& image, const Sprite* picture, float limit);

/// 0.125 is "12.50 %".
std::string Percent(float share);

/// The point of the interface under the pointer, and the points at which house and interface overlie each
/// other.
Vec3 InterfacePointAt(Vec2 screen);
Vec3 HouseToInterface(Vec3 point);
Vec3 InterfaceToHouse(Vec3 point);
