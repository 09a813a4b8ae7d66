/*
 * Moves one time value along an opacity curve, forward to uncover the screen and backward to cover
 * it. `OnUpdate` repaints until an end is reached, then calls that direction's callback.
 */
#include "ui/dialogs/screen_fade.h"

#include "engine/base/time.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(MK_FullScreenManager);

void MK_FullScreenManager::FadeIn(Color color, Callback onComplete) {
  _OnFadeInComplete = std::move(onComplete);
  FadeIn(color);
}

void MK_FullScreenManager::FadeIn(float scale, Callback onComplete) {
  _OnFadeInComplete = std::move(onComplete);
  // With a scale of 2 the time runs back at twice the normal speed.
  StartFade(_time, -scale);
}

void MK_FullScreenManager::FadeOut(Callback onComplete) {
  _OnFadeOutComplete = std::move(onComplete);
  FadeOut();
}

void MK_FullScreenManager::StartFade(const Curve* curve, Color color, float start, float scale) {
  _currentCurve = curve ? *curve : fadeOutCurve;
  _fadeColor = color;
  _time = start;
  _timeScale = scale;
  _timeDuration = _currentCurve.EndTime();
  _fading = true;
  Paint();
}

void MK_FullScreenManager::OnCreate() {
  Singleton::OnCreate();
  // Starts at the curve's end, so a first fade in has the whole curve to run back through.
  _time = fadeOutCurve.EndTime();
}

void MK_FullScreenManager::OnUpdate() {
  if (!_fading) return;
  // Clamping lands exactly on 0 or the duration, which the equality tests below rely on.
  _time = std::clamp(_time + Time::Delta() * _timeScale, 0.f, _timeDuration);
  Paint();
  const bool has_ended = (_timeScale > 0 && _time == _timeDuration) || (_timeScale < 0 && _time == 0);
  if (!has_ended) return;
  _fading = false;
  // Emptied before the call, so that a callback may start another fade with its own callback.
  const Callback on_complete =
      std::exchange(_timeScale > 0 ? _OnFadeOutComplete : _OnFadeInComplete, nullptr);
  if (on_complete) on_complete();
}

void MK_FullScreenManager::Paint() {
  constexpr float kFaintest = 0.01f;
  _alpha = Clamp01(_currentCurve.Evaluate(_time));
  if (!_texture) return;
  _texture->Tint = _fadeColor.WithAlpha(_alpha);
  _texture->Object()->SetActive(_alpha > kFaintest);
}
