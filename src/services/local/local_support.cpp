#include "services/local/local_support.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/assets/assets.h"
#include "engine/base/time.h"
#include "engine/ports/ports.h"
#include "engine/scene/registry.h"
#include "ui/ui_manager.h"

namespace Services {

REGISTER_COMPONENT(LocalHost);

void Journal::Write(std::string_view call, Json::Object details) const {
  static std::mutex mutex;
  const std::scoped_lock lock(mutex);

  const std::filesystem::path path = Path();
  std::error_code failure;
  std::filesystem::create_directories(path.parent_path(), failure);
  const auto size = std::filesystem::file_size(path, failure);
  if (!failure && size >= kMaxBytes) std::filesystem::rename(path, Path() + ".old", failure);

  details.insert(details.begin(), {{"time", Ports::clock->UtcMilliseconds()}, {"call", call}});
  std::ofstream(path, std::ios::app) << Json(std::move(details)).Dump() << '\n';
}

std::vector<Json> Journal::Read() const {
  std::vector<Json> lines;
  std::ifstream file(Path());
  for (std::string line; std::getline(file, line);) lines.push_back(Json::Parse(line));
  return lines;
}

std::string Journal::Path() const {
  return fmt::format("{}/services/{}.jsonl", Ports::device->Facts().data_folder, name_);
}

void LocalHost::Later(std::function<void()> work) {
  if (LocalHost* host = Instance()) host->pending_.push_back({Time::Frame(), std::move(work)});
}

SceneObject* LocalHost::ShowDialog(std::string_view name) {
  using namespace Quillo::UI;
  const UIGroupBase* front = UIManager::Instance()->GetUIGroup(UIGroupType::Mask);
  if (!front) return nullptr;
  return Instantiate(Assets::LoadTemplate(fmt::format("Services/{}", name)), front->Object());
}

void LocalHost::OnUpdate() {
  while (!pending_.empty() && pending_.front().frame < Time::Frame()) {
    const std::function<void()> work = std::move(pending_.front().work);
    pending_.erase(pending_.begin());
    Guarded(work);
  }
  EveryFrame.Emit();
}

}  // namespace Services
