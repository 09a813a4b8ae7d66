#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "engine/scene/signal.h"
#include "foundation/singleton.h"

// What the local services share.

namespace Services {

class AdClient;
class PurchaseClient;

/// A file "services/<name>.jsonl" in the data folder, with one line for each call. A full one becomes
/// "<name>.jsonl.old". Safe on any thread; a line that cannot be written is lost. Written through no link.
class Journal {
 public:
  static constexpr size_t kMaxBytes = 512 * 1024;

  explicit Journal(std::string name) : name_(std::move(name)) {}

  void Write(std::string_view call, Json::Object details = {}) const;
  std::vector<Json> Read() const;

 private:
  /// Inside the data folder.
  std::string Name() const;

  std::string name_;
};

/// Runs the services' callbacks. Unlike the game's timers, it is not cleared with a level.
class LocalHost : public OrvaneFramework::Singleton<LocalHost> {
 public:
  /// In a later frame, in the order given.
  static void Later(std::function<void()> work);
  /// Puts the template "Services/<name>" above all of the game's interface. Null when that cannot be done.
  static SceneObject* ShowDialog(std::string_view name);

  void OnUpdate() override;

  Signal<> EveryFrame;

 private:
  struct Pending {
    int64_t frame;
    std::function<void()> work;
  };

  std::vector<Pending> pending_;
};

/// Short advertisements for the game itself.
std::unique_ptr<AdClient> MakeHouseAds();
/// A payment sheet that charges nothing.
std::unique_ptr<PurchaseClient> MakeFreeCheckout();

}  // namespace Services
