/*
 * Fills a panel for one named cheat window by copying template objects. InitWindow ties the panel
 * to its window and makes the category buttons; SetCategory then records the choice and rebuilds
 * the rows through RefreshCurrentCategory, which asks the subclass's SetUpRow where the controls
 * of a row belong. InitWindow has to run before SetCategory, which needs the window data. The
 * chosen category, the small panel's position and its minimised state sit in static maps keyed by
 * window name, so the next panel for that window takes them up again.
 */
#include "debug/cheat_panels.h"

#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "foundation/utility/construct_utility.h"

namespace {

SceneObject* ShowCopy(const SceneObject* original, SceneObject* parent) {
  SceneObject* copy = Instantiate(original, parent);
  copy->SetActive(true);
  return copy;
}

}  // namespace

REGISTER_COMPONENT(MK_CheatPanelMain);
REGISTER_COMPONENT(MK_CheatPanelMinor);
REGISTER_COMPONENT(MK_CheatOpenButton);

void MK_CheatPanelParent::OnStart() {
  // The name is read at the click, not here, so InitWindow may set it after this handler is added.
  ButtonClose->OnClick.Add(this, [this] { MK_CheatManager::Instance()->CloseWindow(CurrentWindow); });
}

void MK_CheatPanelParent::InitWindow(const std::string& windowName) {
  CurrentWindow = windowName;
  // The pointer stays good while other windows are added, because a std::map does not move its
  // elements.
  CheatWindowData = &MK_CheatManager::Instance()->GetWindow(windowName);
  MK_CheatManager::Instance()->RegisterPanel(windowName, Object());
  SceneObject* original = ButtonCategoryTemplate->Object();
  original->SetActive(false);
  const std::vector<std::string> categories = CheatWindowData->GetCategory();
  for (const std::string& category : categories) {
    SceneObject* button = CategoryButtonDict[category] = ShowCopy(original, original->Parent());
    button->SetName(category);
    button->Find("_text")->GetComponent<Text>()->Value = category;
    // The category is captured by value, since the list it comes from ends with this method.
    button->GetComponent<Button>()->OnClick.Add(this, [this, category] { SetCategory(category); });
  }
  if (!categories.empty())
    SetCategory(sCategorySave->contains(windowName) ? sCategorySave[windowName] : categories.front());
}

void MK_CheatPanelParent::SetCategory(const std::string& category) {
  if (category == CurrentCategory) return;
  sCategorySave[CurrentWindow] = CurrentCategory = category;
  // CurrentCategory must already be changed here: the refresh looks up its tasks by it, and the
  // small panel places its rows by it.
  RefreshCurrentCategory();
  for (const auto& [name, button] : CategoryButtonDict) {
    button->Find("_bg")->GetComponent<Image>()->Tint =
        name == category ? COLOR_CATEGORY_LIGHT : COLOR_CATEGORY_DARK;
  }
}

void MK_CheatPanelParent::RefreshCurrentCategory() {
  // The list is emptied before the new rows are made, so their indexes, taken from its size, start
  // at 0 again.
  for (const Ref<SceneObject>& row : std::exchange(_taskGoList, {})) Scene::Destroy(row);
  CheatTaskTemplate->SetActive(false);
  const CheatWindow::Tasks* tasks = CheatWindowData->GetCategoryContent(CurrentCategory);
  if (!tasks) return;
  for (const CheatTask& task : *tasks) {
    SceneObject* row = ShowCopy(CheatTaskTemplate, CheatTaskTemplate->Parent());
    SceneObject* holder = SetUpRow(*row, task, static_cast<int>(_taskGoList.size()));
    _taskGoList.emplace_back(row);
    for (const auto& object : task.CheatObjList)
      object->SetControl(ShowCopy(TemplateOf(object->Type), holder));
  }
}

const SceneObject* MK_CheatPanelParent::TemplateOf(CheatObject::EType type) const {
  const std::array by_type{LabelTemplate,  ButtonTemplate,   InputTemplate,
                           SliderTemplate, DropDownTemplate, ToggleTemplate};
  // The array follows the order of EType without None: Label is 1 and takes entry 0, Toggle is 6
  // and takes entry 5. For None, at() throws.
  return by_type.at(static_cast<size_t>(type) - 1);
}

void MK_CheatPanelMain::OnStart() {
  MK_CheatPanelParent::OnStart();
  // Pixels divided by the scale factor give canvas units: a width of 1920 at a factor of 1.5 is
  // 1280, which leaves 900 beside the categories.
  const Vec2 canvas =
      Screen::Size() / ImageBackGround->Object()->GetComponentInParent<Canvas>()->ScaleFactor();
  MK_ConstructUtility::Log(LOG_TAG, fmt::format("canvas size = ({}, {})", canvas.x, canvas.y));
  GridCheatTaskContent->CellSize.x = canvas.x - CATEGORY_WIDTH;
  TransAnchorRight->SetSizeDelta({canvas.x - CATEGORY_WIDTH, TransAnchorRight->SizeDelta().y});
}

SceneObject* MK_CheatPanelMain::SetUpRow(SceneObject& row, const CheatTask& task, int index) {
  row.Find("_bg")->SetActive(index % 2 == 0);
  row.Find("_title")->GetComponent<Text>()->Value = task.Title();
  return row.Find("CheatObjects");
}

void MK_CheatPanelMinor::InitWindow(const std::string& windowName) {
  MK_ConstructUtility::Log(LOG_TAG, "InitWindow");
  MK_CheatPanelParent::InitWindow(windowName);
  TextWindowName->Value = windowName;
  if (const auto saved = sPanelPosSave->find(windowName); saved != sPanelPosSave->end()) {
    Object()->SetAnchoredPosition(saved->second);
    MK_ConstructUtility::Log(LOG_TAG,
                             fmt::format("Get Position : ({}, {})", saved->second.x, saved->second.y));
  }
  // InitWindow may run twice on a panel; a second handler would undo the first one's toggle at
  // each click.
  BtnMinimize->OnClick.Remove(this);
  BtnMinimize->OnClick.Add(this, [this] { OnBtnMinimizeClicked(); });
  // A window not seen before gets false from the map, and so opens at full height.
  SetMinimized(sPanelMinimizeSave[windowName]);
}

void MK_CheatPanelMinor::OnBtnMinimizeClicked() { SetMinimized(!_isMinimized); }

void MK_CheatPanelMinor::SetMinimized(bool minimized) {
  constexpr float kShortHeight = 80, kFullHeight = 800;
  sPanelMinimizeSave[CurrentWindow] = _isMinimized = minimized;
  Object()->SetSizeDelta({Object()->SizeDelta().x, minimized ? kShortHeight : kFullHeight});
}

SceneObject* MK_CheatPanelMinor::SetUpRow(SceneObject& row, const CheatTask&, int index) {
  // With the category button at sibling index 3, rows 0 and 1 go to 4 and 5, directly below it.
  // This counts on rows and buttons having the same parent.
  row.SetSiblingIndex(CategoryButtonDict.at(CurrentCategory)->SiblingIndex() + 1 + index);
  return &row;
}

void MK_CheatOpenButton::OnStart() { GetComponent<Button>()->OnClick.Add(this, &OnButtonClicked); }
