#pragma once

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <thread>

#include "drive/driver.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "foundation/prelude.h"

/// The engine, headless, with the real assets and store, a virtual clock and an empty scene.
/// An error in the log fails the test, unless it was allowed or taken.
class EngineTest : public testing::Test, public drive::Driver {
 protected:
  EngineTest() : EngineTest(EmptyScene()) {}
  explicit EngineTest(const drive::Options& options) : Driver(options) {}
  ~EngineTest() override { EXPECT_THAT(TakeErrors(), testing::IsEmpty()); }

  /// Instantiates a template given as text. Its root is named "Built".
  SceneObject* Build(std::string json, SceneObject* parent = nullptr) {
    Assets::MountText("test/Built", std::move(json));
    return Instantiate(Assets::LoadTemplate("test/Built"), parent);
  }

  /// Runs script lines. (`Run` is the test framework's.)
  Json Play(std::string_view script) { return Driver::Run(script); }

  /// Steps (by `step`, or a frame) until `done`, with time between the steps for the game's other threads. It
  /// waits as long as a busy machine may keep them from their work, and gives false only after minutes, as
  /// for a thread that never gets there.
  bool StepUntil(const std::function<bool()>& done, const std::function<void()>& step = {}) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    bool reached = done();
    while (!reached && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      step ? step() : Step(1);
      reached = done();
    }
    return reached;
  }

 private:
  static drive::Options EmptyScene() {
    drive::Options options;
    options.load_first_scene = false;
    return options;
  }
};

/// The whole game, from its first scene, on a fresh data folder.
class GameTest : public EngineTest {
 protected:
  explicit GameTest(const drive::Options& options = {}) : EngineTest(options) {}
};
