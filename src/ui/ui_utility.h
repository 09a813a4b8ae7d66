#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/scene/scene_object.h"
#include "foundation/prelude.h"

/// Texts, pictures and order for interface objects. A setter works on the first fitting component of the node
/// or its descendants, and does nothing when there is none.
struct UIUtility {
  /// Negative when the first goes before the second.
  using Comparer = std::function<int(SceneObject*, SceneObject*)>;

  static void SetText(SceneObject* node, std::string_view text);
  /// With `additive`, a `GrowingNumber` counts up to it.
  static void SetText(SceneObject* node, int number, bool additive = false);
  static void SetTextInChild(SceneObject* node, std::string_view childName, std::string_view text);
  static void SetTextInChild(SceneObject* node, int childIndex, std::string_view text);

  /// "a/b". With `canFirstRed`, a is red when it is above b (`firstGreater`), or else when it is below.
  static std::string GetFractionText(int a, int b, bool canFirstRed = false, bool firstGreater = false);
  static std::string GetPercentText(float value);
  /// "hh:mm:ss".
  static std::string GetTimeText(int seconds);

  static const Sprite* GetSprite(std::string_view path);
  /// `fit` gives the image the sprite's own size.
  static void SetImage(SceneObject* node, const Sprite* sprite, bool fit = false);
  /// Child i shows sprite i; the children beyond are hidden.
  static void SetChildrenImage(SceneObject* node, const std::vector<const Sprite*>& sprites);

  /// Both ends of the range are included.
  static void QuickSort(std::vector<SceneObject*>& nodes, int left, int right, const Comparer& comparer);
  static void QuickSortHierarchy(SceneObject* parent, const Comparer& comparer);
};
