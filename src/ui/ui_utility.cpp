/*
 * Small stateless helpers that fill in labels and images, format numbers and reorder siblings. The
 * setters share `FirstIn`, which also turns a null node into a null component, so `SetText` and
 * `SetImage` ignore a null node. The hierarchy sort runs through `QuickSort`.
 */
#include "ui/ui_utility.h"

#include "engine/assets/assets.h"
#include "engine/ui/image.h"
#include "ui/widgets/labels.h"

namespace {

template <class T>
T* FirstIn(const SceneObject* node) {
  return node ? node->GetComponentInChildren<T>() : nullptr;
}

}  // namespace

void UIUtility::SetText(SceneObject* node, std::string_view text) {
  if (auto* label = FirstIn<Text>(node)) label->Value = text;
}

void UIUtility::SetText(SceneObject* node, int number, bool additive) {
  if (!additive) return SetText(node, std::to_string(number));
  if (auto* counter = FirstIn<GrowingNumber>(node)) counter->AddTo(number);
}

void UIUtility::SetTextInChild(SceneObject* node, std::string_view childName, std::string_view text) {
  SetText(node->Find(childName), text);
}

void UIUtility::SetTextInChild(SceneObject* node, int childIndex, std::string_view text) {
  SetText(node->Child(childIndex), text);
}

std::string UIUtility::GetFractionText(int a, int b, bool canFirstRed, bool firstGreater) {
  // Equal numbers are never red: by default 3/5 has a red 3, while 5/5 stays plain.
  const bool is_red = canFirstRed && (firstGreater ? a > b : a < b);
  return is_red ? fmt::format("<color=#ff0000>{}</color>/{}", a, b) : fmt::format("{}/{}", a, b);
}

// The value is already in percent: 12.5 gives "12.50%".
std::string UIUtility::GetPercentText(float value) { return fmt::format("{:.2f}%", value); }

std::string UIUtility::GetTimeText(int seconds) {
  // 3725 gives "01:02:05". Hours do not wrap into days, so 90000 gives "25:00:00".
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

const Sprite* UIUtility::GetSprite(std::string_view path) { return Assets::FindSprite(path); }

void UIUtility::SetImage(SceneObject* node, const Sprite* sprite, bool fit) {
  auto* image = FirstIn<Image>(node);
  if (!image) return;
  image->Picture = sprite;
  // Must follow the new picture, whose size it takes.
  if (fit) image->SetNativeSize();
}

void UIUtility::SetChildrenImage(SceneObject* node, const std::vector<const Sprite*>& sprites) {
  for (int i = 0; i < node->ChildCount(); ++i) {
    auto* image = node->Child(i)->GetComponent<Image>();
    // A child without an image is left alone but still uses up its index, so its sprite is
    // skipped.
    if (!image) continue;
    const bool has_sprite = i < std::ssize(sprites);
    if (has_sprite) image->Picture = sprites[i];
    image->Object()->SetActive(has_sprite);
  }
}

void UIUtility::QuickSort(std::vector<SceneObject*>& nodes, int left, int right, const Comparer& comparer) {
  if (left >= right) return;
  // The end of `std::sort` is exclusive, hence the + 1. Nodes that compare equal may change
  // places.
  std::sort(nodes.begin() + left, nodes.begin() + right + 1,
            [&](SceneObject* a, SceneObject* b) { return comparer(a, b) < 0; });
}

void UIUtility::QuickSortHierarchy(SceneObject* parent, const Comparer& comparer) {
  // A copy, since the loop below reorders the children. Moving each to the end in sorted order
  // leaves them in that order. With no children `right` is -1 and the sort returns at once.
  std::vector<SceneObject*> children = parent->Children();
  QuickSort(children, 0, parent->ChildCount() - 1, comparer);
  for (SceneObject* child : children) child->SetAsLastSibling();
}
