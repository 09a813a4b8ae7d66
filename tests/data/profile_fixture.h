#pragma once

#include <chrono>

#include "collection/model/cats/user_cat_info_manager.h"
#include "collection/model/doll_date_manager.h"
#include "data/profile/user_info_manager.h"
#include "data/sheets/config_manager.h"
#include "engine/ports/ports.h"
#include "foundation/storage/game_assets.h"
#include "foundation/storage/player_prefs.h"
#include "support/engine_test.h"

/// A profile and a collection over the real store, with a clock that can pass years in an instant.
class ProfileFixture : public EngineTest {
 protected:
  ProfileFixture() : engine_clock_(std::exchange(Ports::clock, &clock_)) {}
  ~ProfileFixture() override { Ports::clock = engine_clock_; }

  static auto& Profile() { return *Torvik::Construct::MK_UserInfoManager::Instance(); }
  static auto& Collection() { return *Torvik::Construct::DollDateManager::Instance(); }

  /// Stands in for a shipped sheet, from the next time that it is loaded. The columns of its rows that
  /// `columns` leaves out are added, empty, after the others.
  template <class Sheet>
  static void UseSheet(std::string_view columns, std::string_view rows) {
    std::string header(columns);
    std::string empty_cells;
    const auto named = Split(columns, ',');
    for (const std::string_view column : decltype(Sheet::DataArray)::value_type::Columns()) {
      if (std::ranges::find(named, column) != named.end()) continue;
      header += fmt::format(",{}", column);
      empty_cells += ',';
    }
    std::string lines;
    for (const std::string_view line : Split(rows, '\n'))
      if (!line.empty()) lines += fmt::format("{}{}\n", line, empty_cells);
    UseSheetText<Sheet>(fmt::format("{0}\n{0}\n{1}", header, lines));
  }
  /// The sheet's whole text.
  template <class Sheet>
  static void UseSheetText(std::string_view text) {
    Assets::MountText(Sheet::CONFIG_PATH, std::string(text));
    GameAssetManager::Instance()->Unload();
    MK_ConfManager::Instance()->RemoveCSVSheet(MK_ConfManager::GetStandardCachePath(typeid(Sheet)));
  }

  /// Forgets everything that was not saved.
  static void Reload() {
    Forget<Torvik::Construct::MK_UserInfoManager>();
    Forget<Torvik::Construct::DollDateManager>();
    Forget<Torvik::Construct::MK_UserCatInfoManager>();
    DravoUtils::DravoPlayerPref::ForgetCaches();
  }
  /// And starts the profile as the loading sequence does.
  static void Restart() {
    Reload();
    Profile().PostInit();
  }

  /// A negative span sets the device's clock back, and leaves the game's, which runs on from its start.
  void Pass(std::chrono::milliseconds span) {
    clock_.Wall += span.count();
    clock_.Boot += std::max<int64_t>(span.count(), 0);
  }
  /// Sets the device's clock back, and the game's with it, as the game's next start finds it.
  void SetBack(std::chrono::milliseconds span) {
    clock_.Wall -= span.count();
    clock_.Boot -= span.count();
  }
  void PassUntil(std::chrono::sys_seconds moment) {
    Pass(moment.time_since_epoch() - std::chrono::milliseconds(clock_.Wall));
  }
  void SetTimeZone(std::chrono::seconds offset) { clock_.Zone = static_cast<int>(offset.count()); }

 private:
  struct JumpingClock : engine::Clock {
    int64_t UtcMilliseconds() const override { return Wall; }
    int64_t BootMilliseconds() const override { return Boot; }
    int UtcOffsetSeconds(int64_t) const override { return Zone; }

    int64_t Wall = Ports::clock->UtcMilliseconds();
    int64_t Boot = Ports::clock->BootMilliseconds();
    int Zone = 0;
  };

  template <class Manager>
  static void Forget() {
    if (Manager::HasInstance()) Manager::Instance()->Destroy();
  }

  JumpingClock clock_;
  engine::Clock* engine_clock_;
};
