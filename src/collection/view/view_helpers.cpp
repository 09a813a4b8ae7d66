/*
 * Gathers small helpers for destroying objects, fitting pictures, writing percentages and carrying
 * points between the house's camera and the interface's by way of the screen.
 */
#include "collection/view/view_helpers.h"

#include "collection/view/main_view.h"
#include "engine/ui/image.h"
#include "ui/ui_manager.h"

namespace {

const Camera* HouseCamera() {
  const MainView* view = MainView::Reach("The house's camera");
  return view ? view->MainViewCamera->Camera.Get() : nullptr;
}
const Camera& InterfaceCamera() { return *Quillo::UI::UIManager::Instance()->UICamera; }

}  // namespace

void DestroyObjectOf(const Component* component) {
  if (component) Scene::Destroy(component->Object());
}

void ShowWithin(Image& image, const Sprite* picture, float limit) {
  image.Picture = picture;
  if (!picture) return;
  image.PreserveAspect = true;
  // With a limit of 200, a picture of 300 by 100 gets a square of 200 and keeps its shape inside
  // it, while one of 150 by 100 keeps its size.
  image.Object()->SetSize(std::max(picture->size.x, picture->size.y) > limit ? Vec2(limit) : picture->size);
}

std::string Percent(float share) { return fmt::format("{:.2f} %", share * 100); }

Vec3 InterfacePointAt(Vec2 screen) { return InterfaceCamera().ScreenToWorld(screen); }

Vec3 HouseToInterface(Vec3 point) {
  const Camera* house = HouseCamera();
  // Without the main scene there is no house camera, and the point comes back unchanged.
  return house ? InterfacePointAt(house->WorldToScreen(point)) : point;
}

Vec3 InterfaceToHouse(Vec3 point) {
  const Camera* house = HouseCamera();
  return house ? house->ScreenToWorld(InterfaceCamera().WorldToScreen(point)) : point;
}
