#pragma once

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "foundation/prelude.h"

/// A flip-book on a unit square. Its cells run left to right, and top to bottom.
class MK_SpriteSheet : public Drawable {
 public:
  enum class CameraFacingMode { BillBoard, Horizontal, Vertical, Never };
  REFLECT_NESTED_ENUM(CameraFacingMode, BillBoard, Horizontal, Vertical, Never)

  /// Nothing shows before the first restart.
  void Restart();
  bool IsEffecting() const { return !effectEnd; }
  /// The part of the picture that shows, in shares.
  Rect Cell() const;

  void OnUpdate() override;
  void Draw(Painter& painter) override;

  const Sprite* spriteSheetMaterial = nullptr;
  int spriteCount = 0;
  int uvAnimationTileX = 0, uvAnimationTileY = 0;
  int framesPerSecond = 0;
  Vec3 size{1};
  /// Scale a second.
  float speedGrowing = 0;
  bool randomRotation = false;
  bool isOneShot = true;
  /// Once its sound and its light are over too.
  bool isDestroyOnEnd = false;
  CameraFacingMode billboarding = CameraFacingMode::BillBoard;
  /// Nothing is lit: the light only takes its time to fade.
  bool addLightEffect = false;
  float lightRange = 0;
  Color lightColor;
  float lightFadeSpeed = 1;

  REFLECT(MK_SpriteSheet, (Drawable), spriteSheetMaterial, spriteCount, uvAnimationTileX, uvAnimationTileY,
          framesPerSecond, size, speedGrowing, randomRotation, isOneShot, isDestroyOnEnd, billboarding,
          addLightEffect, lightRange, lightColor, lightFadeSpeed, Restart)

 private:
  void FaceCamera();
  bool IsQuietAndDark() const;

  Ref<Camera> mainCam;
  float startTime = 0;
  bool effectEnd = true;
  float randomZAngle = 0;
  int frame_ = 0;
  float light_intensity_ = 1;
};
