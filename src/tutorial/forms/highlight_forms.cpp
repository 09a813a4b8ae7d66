#include "tutorial/forms/highlight_forms.h"

#include <algorithm>
#include <numbers>

#include "app/scene_manager.h"
#include "collection/view/box/open_box_view.h"
#include "collection/view/main_view.h"
#include "engine/anim/puppet.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/storage/string_converter.h"
#include "foundation/utility/transform_utility.h"
#include "puzzle/extras/forms/start_level_form.h"
#include "puzzle/extras/level_inspector.h"
#include "ui/status_bar/status_bar_form.h"
#include "ui/ui_manager.h"
#include "ui/widgets/screen_adaptors.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UITutorialHighlightInspectorForm);
REGISTER_COMPONENT(UITutorialHighlightInspectorButtonForm);
REGISTER_COMPONENT(UITutorialHighlightUIForm);

using Scene::DollsSceneManager;

namespace {

SceneObject* FindHudTarget(const std::string& path) {
  const bool in_level = DollsSceneManager::Instance()->CurSceneType == Scene::SceneType::PuzzleScene;
  const Component* root = in_level ? static_cast<Component*>(MK_LevelInspectorManager::Instance())
                                   : MK_SingleUICanvas::Instance();
  return root ? TransformUtility::FindInHierachy(root->Object(), path) : nullptr;
}

void GiveBack(const TutorialHighlightItemInfo& item) {
  if (!item.Target) return;
  // Its screen has gone meanwhile.
  if (!item.OldParent) return engine::Scene::Destroy(item.Target.Get());
  item.Target->SetParent(item.OldParent);
  item.Target->SetSiblingIndex(item.sibling_index);
  item.Target->SetLocalPosition(item.position);
  item.Target->SetLocalScale(item.scale);
  if (!item.figure) return;
  item.figure->SortingLayer = item.oldLayer;
  item.figure->SortingOrder = item.oldLayerOrder;
}

/// Around a button in a corner or a side panel of a narrow screen the ring moves in, and shrinks where it
/// must, so that all of it stays a few pixels inside the window at any scale. Its pulse brightens it in
/// place, so that the ring that encloses what it marks goes no further at its height.
void KeepOnTheScreen(SceneObject& ring) {
  constexpr float kMarginPixels = 12;
  const engine::Camera* camera = engine::Canvas::CameraOf(&ring);
  if (!camera || ring.Size().x <= 0 || ring.Size().y <= 0) return;
  const Rect screen = camera->VisibleRect();
  const Rect drawn = ring.WorldRect();
  const Vec2 per_unit = drawn.Size() / ring.Size();
  const Vec2 margin(kMarginPixels / camera->PixelsPerUnit());
  const Rect room{screen.min + margin, screen.max - margin};
  const Vec2 size = glm::min(drawn.Size(), room.Size());
  const Vec2 reach = size / 2.f;
  const Vec2 centre = glm::clamp(drawn.Center(), room.min + reach, room.max - reach);
  ring.SetSizeDelta(size / per_unit);
  ring.SetPosition(centre);
}

/// The world rectangle of a text's words, which may be narrower and lower than its own.
Rect WordsOf(const Text& text) {
  const SceneObject& object = *text.Object();
  const Rect box = object.LocalRect();
  const Vec2 words = glm::min(Vec2(text.PreferredWidth(), text.PreferredHeight()), box.Size());
  const auto column = static_cast<int>(text.Align) % 3, row = static_cast<int>(text.Align) / 3;
  const Vec2 share(column * 0.5f, 1 - row * 0.5f);
  const Vec2 low = box.min + (box.Size() - words) * share;
  return object.TransformRect({low, low + words});
}

/// What an object and everything beneath it draw: a button with its label, or a panel with its heading.
std::optional<Rect> DrawnBounds(const SceneObject& object) {
  std::optional<Rect> bounds;
  const auto add = [&bounds](const Rect& r) {
    bounds = bounds ? Rect{glm::min(bounds->min, r.min), glm::max(bounds->max, r.max)} : r;
  };
  if (const Image* image = object.GetComponent<Image>();
      image && image->IsEnabled() && image->Tint.a > 0 && (image->Picture || image->Solid))
    add(object.TransformRect(image->DrawnRect()));
  if (const Text* text = object.GetComponent<Text>(); text && text->IsEnabled() && !text->Value.empty())
    add(WordsOf(*text));
  for (const SceneObject* child : object.Children()) {
    if (!child->IsActiveSelf()) continue;
    if (const std::optional<Rect> below = DrawnBounds(*child)) add(*below);
  }
  return bounds;
}

/// Puts the ring around all that `target` draws, and at least `least` big. The picture's bright line runs a
/// quarter of its border in from its edge, and rounds its corners over the rest, so the ring stands off what
/// it encloses by a little more than half its border: then a corner of a label stays inside its round corner.
void FitAround(SceneObject& ring, const SceneObject& target, Vec2 least) {
  constexpr float kInside = 0.24f, kRound = 1 - kInside, kGap = 6;
  const std::optional<Rect> drawn = DrawnBounds(target);
  const Image* picture = ring.GetComponentInChildren<Image>();
  if (!drawn || !picture || !picture->Picture) {
    ring.SetSizeDelta(least);
    ring.SetPosition(target.Position());
    return;
  }
  const Vec2 per_unit = ring.TransformRect({Vec2(0), Vec2(1)}).Size();
  const Vec2 content = drawn->Size() / per_unit;
  const float border = picture->Picture->border.x * picture->BorderScale;
  // From the corner's centre, the content's corner lies (border - stand_off) away on each axis.
  const float stand_off = border * (1 - kRound / std::numbers::sqrt2_v<float>)+kGap;
  ring.SetSizeDelta(glm::max(content + 2 * stand_off, least));
  ring.SetPosition({drawn->Center(), ring.Position().z});
}

}  // namespace

void UITutorialHighlightForm::Close() {
  ReturnItems();
  UIFormBase::Close();
}

void UITutorialHighlightForm::Lift(SceneObject* target, Button* button) {
  TutorialHighlightItemInfo& item = HighlightItems.emplace_back();
  item.Target = target;
  item.OldParent = target->Parent();
  item.sibling_index = target->SiblingIndex();
  item.position = target->LocalPosition();
  item.scale = target->LocalScale();
  item.Button = button;
  if (Puppet* figure = target->GetComponentInChildren<Puppet>()) {
    item.figure = figure;
    item.oldLayer = std::exchange(figure->SortingLayer, std::nullopt);
    item.oldLayerOrder = std::exchange(figure->SortingOrder, std::nullopt);
  }
  target->SetParent(TransHighLightItems);
  if (button) button->OnClick.Add(this, [this] { OnButtonOkClicked(); });
}

void UITutorialHighlightForm::ReturnItems() {
  // Last out, first back: only then do the sibling indexes fit.
  for (; !HighlightItems.empty(); HighlightItems.pop_back()) {
    const TutorialHighlightItemInfo& item = HighlightItems.back();
    if (item.Button) item.Button->OnClick.Remove(this);
    GiveBack(item);
  }
  // The form may have counted borrowed buttons among its own as it started.
  std::erase_if(AllButtons,
                [this](const Button* button) { return !button || !button->Object()->IsUnder(Object()); });
}

void UITutorialHighlightForm::PlaceRing(const SceneObject* target, Vec2 size) {
  HightlightCicle->SetActive(target);
  HightlightCicle->SetSizeDelta(size);
  if (!target) return;
  FitAround(*HightlightCicle, *target, size);
  KeepOnTheScreen(*HightlightCicle);
}

void UITutorialHighlightForm::OnButtonOkClicked() {
  // The next step may reopen this very form.
  const auto callback = std::exchange(ClickCallBack, {});
  Close();
  if (callback) callback();
}

void UITutorialHighlightInspectorForm::Init(const HudHighlight& highlight) {
  LiftAndMark(highlight, false);
  if (highlight.hintRotation < 0) TransHintArrow->SetActive(false);
}

void UITutorialHighlightInspectorForm::LiftAndMark(const HudHighlight& highlight, bool needs_buttons) {
  ReturnItems();
  const SceneObject* marked = nullptr;
  int position = 0;
  for (const std::string& path : highlight.targets) {
    ++position;
    SceneObject* target = FindHudTarget(path);
    Button* button = target && needs_buttons ? target->GetComponent<Button>() : nullptr;
    if (!target || (needs_buttons && !button)) {
      Log::Error("[Tutorial] There is no {} at {}", target ? "button" : "object", path);
      continue;
    }
    Lift(target, button);
    if (position == highlight.targetItemIndex) marked = target;
  }
  if (highlight.targetItemIndex < 1 || highlight.targetItemIndex > position)
    Log::Error("[Tutorial] There is no target {} to mark", highlight.targetItemIndex);

  PlaceRing(marked, highlight.size);
  TransHintArrow->SetActive(marked);
  TransHintArrow->SetPosition(HightlightCicle->Position());
  TransHintArrow->SetSizeDelta(HightlightCicle->Size());
  TransHintArrow->SetLocalRotation({0, 0, highlight.hintRotation});
}

void UITutorialHighlightInspectorButtonForm::Init(const HudHighlight& highlight,
                                                  std::function<void()> callBack) {
  LiftAndMark(highlight, true);
  ClickCallBack = std::move(callBack);
}

void UITutorialHighlightInspectorButtonForm::Show() {
  if (HighlightItems.empty()) return OnButtonOkClicked();
  UIFormBase::Show();
}

SceneObject* UITutorialHighlightUIForm::GetButtonTransform(std::string_view buttonName) {
  using enum HighLightButton;
  std::optional<HighLightButton> button = EnumFromName<HighLightButton>(buttonName);
  if (const auto number = StringConverter::ParseInt(buttonName))
    button = static_cast<HighLightButton>(*number);
  if (!button) {
    Log::Error("[UITutorialHighlightUIForm]{} is illegal!", buttonName);
    return nullptr;
  }
  if (button >= Home && button <= HomeBack) {
    const UIMainStatusBarForm* bar = DollsSceneManager::Instance()->MainStatusBarForm;
    return bar ? bar->GetTutorialButton(*button) : nullptr;
  }
  if (button >= BallFurniture && button <= BallBuy) {
    const MainView* view = MainView::Instance();
    return view ? view->OpenBox->GetTutorialButton(*button) : nullptr;
  }
  if (button >= PuzzleItem1 && button <= PuzzleGo) {
    const auto* form = dynamic_cast<UIStartLevelForm*>(UIManager::Instance()->CurPopForm());
    return form ? form->GetTutorialButton(*button) : nullptr;
  }
  Log::Error("[UITutorialHighlightUIForm]{} is illegal! {}", static_cast<int>(*button), buttonName);
  return nullptr;
}

// The buttons of the screens outside the level carry their labels beneath them, where the ring runs in a
// narrow window: the ring goes beneath what it marks, so that a label across it stays readable.
void UITutorialHighlightUIForm::OnCreate() {
  UITutorialHighlightForm::OnCreate();
  HightlightCicle->SetSiblingIndex(TransHighLightItems->SiblingIndex());
}

void UITutorialHighlightUIForm::Init(const ButtonHighlight& highlight, std::function<void()> clickCallBack) {
  ReturnItems();
  // All are found first: one that is lifted is no longer where its screen looks for it.
  std::vector<SceneObject*> targets;
  for (const std::string& name : highlight.targets) targets.push_back(GetButtonTransform(name));
  for (SceneObject* target : targets) {
    if (target) Lift(target, target->GetComponentInChildren<Button>());
  }
  const bool has_button =
      std::ranges::any_of(HighlightItems, [](const auto& item) { return item.Button.Get(); });
  if (!has_button || highlight.ForceButton)
    Mask->GetComponent<Button>()->OnClick.Add(this, [this] { OnButtonOkClicked(); });

  ClickCallBack = std::move(clickCallBack);
  NoButton = highlight.noButton;
  Mask->GetComponent<CanvasGroup>()->Alpha = highlight.ShowMask ? 1 : 0;
  PlaceRing(targets.empty() ? nullptr : targets.front(), highlight.size);
  Pointer->SetActive(HightlightCicle->IsActiveSelf());
  Pointer->SetSizeDelta(HightlightCicle->Size());
  Pointer->SetPosition(HightlightCicle->Position());
}

void UITutorialHighlightUIForm::OnButtonOkClicked() {
  if (!NoButton) UITutorialHighlightForm::OnButtonOkClicked();
}

void UITutorialHighlightUIForm::Close() {
  Mask->GetComponent<Button>()->OnClick.Remove(this);
  UITutorialHighlightForm::Close();
}

}  // namespace Quillo::UI
