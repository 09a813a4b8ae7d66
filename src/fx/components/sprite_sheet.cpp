/*
 * Picks a cell by the time since the last restart and draws it on a quad that can turn to the
 * camera. Restart clears `effectEnd` and OnUpdate sets it when the frames run out. Drawing stops
 * with that flag, while the object may live on until its sound and light are over.
 */
#include "fx/components/sprite_sheet.h"

#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/render/painter.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

REGISTER_COMPONENT(MK_SpriteSheet);

void MK_SpriteSheet::Restart() {
  effectEnd = false;
  startTime = Time::Now();
  frame_ = 0;
  Object()->SetLocalScale(size);
  randomZAngle = randomRotation ? Random::Shared().Range(-180.f, 180.f) : 0;
}

Rect MK_SpriteSheet::Cell() const {
  // The tile counts start at 0, and at least one of each keeps the divisions below valid.
  const int columns = std::max(uvAnimationTileX, 1);
  const int rows = std::max(uvAnimationTileY, 1);
  // Rows are counted from the bottom, so frame 0 lands in the top row. With 4 by 2 tiles, frame 5
  // is column 1 of row 0, which gives the corners (0.25, 0) and (0.5, 0.5).
  const Vec2 corner(frame_ % columns, rows - 1 - frame_ / columns % rows);
  return {corner / Vec2(columns, rows), (corner + 1.f) / Vec2(columns, rows)};
}

void MK_SpriteSheet::OnUpdate() {
  if (effectEnd && isOneShot && !isDestroyOnEnd) return;
  FaceCamera();
  const float frames = (Time::Now() - startTime) * framesPerSecond;
  // Once set, the flag stays until Restart. The test of `spriteCount` also keeps the remainder
  // below from dividing by zero.
  effectEnd |= spriteCount <= 0 || (isOneShot && frames > spriteCount);
  if (!effectEnd) {
    frame_ = static_cast<int>(frames) % spriteCount;
    Object()->SetLocalScale(Object()->LocalScale() + speedGrowing * Time::Delta());
  } else if (isDestroyOnEnd && IsQuietAndDark()) {
    Scene::Destroy(Object());
  }
  if (addLightEffect) light_intensity_ -= lightFadeSpeed * Time::Delta();
}

bool MK_SpriteSheet::IsQuietAndDark() const {
  const auto* soundEffect = GetComponent<AudioSource>();
  return !(soundEffect && soundEffect->IsPlaying()) && (!addLightEffect || light_intensity_ <= 0);
}

void MK_SpriteSheet::FaceCamera() {
  if (!mainCam) mainCam = Camera::Main();
  Vec3 rotation = Object()->Rotation();
  if (mainCam && billboarding != CameraFacingMode::Never) {
    const Vec3 own = Object()->Position();
    Vec3 point = mainCam->Object()->Position();
    if (billboarding == CameraFacingMode::BillBoard) point -= own;
    // At its own height the object gets no pitch and turns about y alone.
    if (billboarding == CameraFacingMode::Horizontal) point.y = own.y;
    if (billboarding == CameraFacingMode::Vertical) point.x = own.x;
    const Vec3 ahead = point - own;
    rotation.x = glm::degrees(std::atan2(-ahead.y, std::hypot(ahead.x, ahead.z)));
    rotation.y = glm::degrees(std::atan2(ahead.x, ahead.z));
  }
  Object()->SetRotation({rotation.x, rotation.y, randomZAngle});
}

void MK_SpriteSheet::Draw(Painter& painter) {
  if (!effectEnd) painter.Quad(spriteSheetMaterial, Rect::Around(Vec2(0), Vec2(1)), Cell(), Color::White());
}
