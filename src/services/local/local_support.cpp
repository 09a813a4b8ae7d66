/*
 * Gives the local services their journal files and their way of calling back. Journal appends one
 * line of JSON for each call and moves a full file aside first. LocalHost keeps a queue of work,
 * stamped with the frame it was given in, and runs it from OnUpdate in later frames, followed by
 * the EveryFrame signal.
 */
#include "services/local/local_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <sstream>

#include "engine/assets/assets.h"
#include "engine/base/time.h"
#include "engine/ports/own_files.h"
#include "engine/ports/ports.h"
#include "engine/scene/registry.h"
#include "ui/ui_manager.h"

namespace Services {

REGISTER_COMPONENT(LocalHost);

void Journal::Write(std::string_view call, Json::Object details) const {
  // One mutex serves every journal, so the size check, the rename and the append of one write are
  // not mixed with another's.
  static std::mutex mutex;
  const std::scoped_lock lock(mutex);

  const std::string& folder = Ports::device->Facts().data_folder;
  const std::string name = Name();
  if (const int file = engine::OwnFiles::Open(folder, name, engine::OwnFiles::Mode::kAppend); file >= 0) {
    struct stat found {};
    // The size is checked before the line is added, so a file may pass the limit by part of one
    // line: at 524287 bytes it still takes another, at 524288 it is moved first.
    const bool full = ::fstat(file, &found) == 0 && static_cast<size_t>(found.st_size) >= kMaxBytes;
    ::close(file);
    // The folder was reached without a link on the way, and a rename follows none.
    std::error_code failure;
    // If the old file cannot be cleared or the rename fails, the line still goes to the full file.
    if (full && engine::OwnFiles::Clear(folder, name + ".old"))
      std::filesystem::rename(std::filesystem::path(folder) / name, fmt::format("{}/{}.old", folder, name),
                              failure);
  }

  // Put at the front, so that each line begins with its time and call.
  details.insert(details.begin(), {{"time", Ports::clock->UtcMilliseconds()}, {"call", call}});
  engine::OwnFiles::Write(folder, name, Json(std::move(details)).Dump() + '\n',
                          engine::OwnFiles::Mode::kAppend);
}

std::vector<Json> Journal::Read() const {
  std::vector<Json> lines;
  // A file that cannot be read counts as empty and gives no lines.
  std::istringstream file(engine::OwnFiles::Read(Ports::device->Facts().data_folder, Name()).value_or(""));
  for (std::string line; std::getline(file, line);) lines.push_back(Json::Parse(line));
  return lines;
}

std::string Journal::Name() const { return fmt::format("services/{}.jsonl", name_); }

void LocalHost::Later(std::function<void()> work) {
  // With no host the work is dropped, and its callback does not come.
  if (LocalHost* host = Instance()) host->pending_.push_back({Time::Frame(), std::move(work)});
}

SceneObject* LocalHost::ShowDialog(std::string_view name) {
  using namespace Quillo::UI;
  const UIGroupBase* front = UIManager::Instance()->GetUIGroup(UIGroupType::Mask);
  if (!front) return nullptr;
  return Instantiate(Assets::LoadTemplate(fmt::format("Services/{}", name)), front->Object());
}

void LocalHost::OnUpdate() {
  // Work given in frame 10 runs in frame 11 at the earliest. Work queued by running work carries
  // the current frame and so ends the loop, which would otherwise not finish for a callback that
  // queues itself again.
  while (!pending_.empty() && pending_.front().frame < Time::Frame()) {
    // Taken out of the queue before it runs, because the work may call Later, and the vector may
    // then move its entries.
    const std::function<void()> work = std::move(pending_.front().work);
    pending_.erase(pending_.begin());
    Guarded(work);
  }
  EveryFrame.Emit();
}

}  // namespace Services
