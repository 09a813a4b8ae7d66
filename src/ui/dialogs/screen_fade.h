#pragma once

#include <functional>

#include "engine/anim/curve.h"
#include "engine/ui/image.h"
#include "foundation/singleton.h"

/// A plain colour over the whole screen. A fade "in" covers the screen, by running the curve backwards,
/// and a fade "out" uncovers it. Either goes on from the opacity reached.
class MK_FullScreenManager : public OrvaneFramework::Singleton<MK_FullScreenManager> {
 public:
  using Callback = std::function<void()>;

  void FadeIn(Color color = Color::Black()) { StartFade(color, _time, -1); }
  void FadeIn(Color color, Callback onComplete);
  void FadeIn(Callback onComplete) { FadeIn(Color::Black(), std::move(onComplete)); }
  void FadeIn(float scale, Callback onComplete);
  void FadeOut() { StartFade(_time, 1); }
  void FadeOut(Callback onComplete);

  /// Runs a curve of opacity from the time `start`, at the speed `scale`. A null curve means `fadeOutCurve`.
  void StartFade(const Curve* curve, Color color, float start, float scale);
  void StartFade(const Curve* curve, float start, float scale) {
    StartFade(curve, Color::Black(), start, scale);
  }
  void StartFade(Color color, float start, float scale) { StartFade(nullptr, color, start, scale); }
  void StartFade(float start, float scale) { StartFade(Color::Black(), start, scale); }

  bool IsFading() const { return _fading; }
  bool IsFadeOut() const { return !_fading && _timeScale > 0; }
  bool IsFadeIn() const { return !_fading && _timeScale < 0; }
  float Alpha() const { return _alpha; }

  void OnCreate() override;
  void OnUpdate() override;

  Curve fadeOutCurve{{{0, 1}, {1, 0}}};
  /// The image that fills the screen.
  Ref<Image> _texture;

  REFLECT(MK_FullScreenManager, (), fadeOutCurve, _texture)

 private:
  void Paint();

  Color _fadeColor = Color::Black();
  float _time = 0;
  bool _fading = false;
  float _alpha = 0;
  float _timeScale = 1;
  Curve _currentCurve;
  float _timeDuration = 0;
  Callback _OnFadeInComplete;
  Callback _OnFadeOutComplete;
};
