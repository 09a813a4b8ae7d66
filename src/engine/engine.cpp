/*
 * Drives the game through Step and Draw, with the developer and quit flags kept static so that
 * code without an engine at hand can read them. Step moves the clock first, so that what runs
 * after it sees the new time, and samples input before the pointer turns that sample into events.
 * Quit may come early or be left to the destructor, and does its work once.
 */
#include "engine/engine.h"

#include "engine/anim/tween.h"
#include "engine/assets/assets.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/ports/audio.h"
#include "engine/ports/ports.h"
#include "engine/ports/preferences.h"
#include "engine/ports/web.h"
#include "engine/render/draw_order.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"

namespace engine {

Engine::Engine(const Settings& settings) {
  developer_ = settings.developer;
  quitting_ = quit_requested_ = false;
  Screen::size_ = settings.screen_size;
  Random::Shared() = Random::Fresh();
  for (const std::string& folder : settings.asset_folders) Assets::Mount(folder);
}

Engine::~Engine() {
  Quit();
  Scene::Clear();
  Tweens::KillAll();
  RoutineRunner::Instance().StopAll();
  Assets::ForgetTexts();
  Life::EndApplication();
}

void Engine::Step() {
  ++Time::frame_;
  Time::now_ += Time::Delta();
  if (Web::port) Web::port->Poll();
  Input::Sample();
  Pointer::Dispatch();
  // The remainder below one kFixedStep stays owed, so a step may run no fixed update, or several.
  for (fixed_time_owed_ += Time::Delta(); fixed_time_owed_ >= Time::kFixedStep;
       fixed_time_owed_ -= Time::kFixedStep) {
    Scene::FixedUpdate();
  }
  Scene::Update();
  RoutineRunner::Instance().Update();
  Tweens::Update();
  Scene::LateUpdate();
  RoutineRunner::Instance().UpdateEndOfFrame();
  Scene::EndFrame();
  Ports::preferences->Commit();
}

void Engine::Draw() { DrawScene(); }

void Engine::SetPaused(bool paused) {
  if (paused == std::exchange(paused_, paused)) return;
  Scene::Pause(paused);
  Ports::audio->SetPaused(paused);
  Ports::preferences->Flush();
  Ports::preferences->Commit();
}

void Engine::Quit() {
  // Set before the scene is told, so that components already see IsQuitting, and a second call
  // returns here.
  if (std::exchange(quitting_, true)) return;
  Scene::Quit();
  // Another program that holds the save's lock, as a backup, lets go within seconds.
  Ports::preferences->CommitLast(std::chrono::seconds(5));
}

std::string Engine::Version() { return PELLWICK_VERSION; }

}  // namespace engine
