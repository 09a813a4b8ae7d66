/*
 * Runs the engine on a clock, a seed and a device that are the same on each machine. The
 * constructor points the engine's global ports at this object's own members and then makes the
 * engine; the destructor ends the engine first and then saves the clock for the next run on the
 * folder. Time moves only through the clock's own methods, so drawing does not advance it.
 */
#include "platform/headless_host.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ports/own_files.h"
#include "engine/render/screen.h"
#include "platform/curl_web.h"

namespace platform {
namespace {

using engine::Ports;

constexpr const char* kClockFile = "virtual-clock";

}  // namespace

void SeededEntropy::Reseed(uint64_t seed) {
  random_ = engine::Random(seed);
  // The shared generator is seeded with this one's first number, so one seed settles both.
  engine::Random::Shared() = engine::Random(NextSeed());
}

HeadlessDevice::HeadlessDevice(const DataFolder& folder) : LinuxDevice(folder) {
  // The base class has already filled in the real machine's facts; this replaces them whole, the
  // language and country from the environment included.
  facts_ = {.id = "headless",
            .model = "headless",
            .operating_system = "Linux",
            .data_folder = folder.Path(),
            .pictures_folder = folder.Pictures()};
  facts_.memory_mb = 8192;
  facts_.processor_count = 8;
  facts_.processor_mhz = 3000;
}

bool HeadlessDevice::Open(const std::string& address) {
  OpenedLinks.push_back(address);
  return true;
}

TemporaryFolder::TemporaryFolder() : path_(std::filesystem::temp_directory_path() / "pellwick-XXXXXX") {
  // `mkdtemp` writes the chosen name over the X's in place, so `path_` is the real folder
  // afterwards.
  if (!mkdtemp(path_.data())) throw std::runtime_error("Cannot make a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

HeadlessHost::HeadlessHost(const HeadlessOptions& options)
    : folder_(options.data_folder.empty() ? temporary_.emplace().Path() : options.data_folder),
      entropy_(options.seed),
      device_(folder_),
      storage_(folder_.Path(), /*reach_disk=*/false),
      preferences_(&storage_),
      renderer_(options.size) {
  // Without a clock file the text is empty, nothing is parsed, and both the clock and the
  // generator keep their starting state.
  if (int64_t resumed = 0;
      std::istringstream(engine::OwnFiles::Read(Folder(), kClockFile).value_or("")) >> resumed) {
    clock_.SetUtcMilliseconds(resumed);
    // Or each run on this folder would draw the same boxes.
    entropy_.Reseed(options.seed ^ resumed);
  }
  // These are pointers to members, so a second host alive at the same time would take the ports
  // over from the first.
  Ports::clock = &clock_;
  Ports::entropy = &entropy_;
  Ports::device = &device_;
  Ports::preferences = &preferences_;
  Ports::audio = &audio_;
  Ports::renderer = &renderer_;
  engine::Web::port = &engine::Immortal<CurlWeb>();
  engine_.emplace(engine::Engine::Settings{options.size, AssetFolders(), options.developer});
}

HeadlessHost::~HeadlessHost() {
  engine_.reset();
  engine::OwnFiles::Write(Folder(), kClockFile, std::to_string(clock_.UtcMilliseconds()),
                          engine::OwnFiles::Mode::kReplace);
}

void HeadlessHost::Step() {
  // The clock goes first, so that the engine's step sees the new time. Its milliseconds come from
  // the count of steps, 16, 33, 50 and so on, so rounding never adds up: 60 steps are exactly
  // 1000.
  clock_.Step();
  engine_->Step();
}

void HeadlessHost::Draw() {
  engine_->Draw();
  renderer_.Finish();
}

void HeadlessHost::SaveScreenshot(const std::string& file) {
  const std::string png = renderer_.EncodePng(*engine::Screen::Capture());
  // The flush comes before the test, so that a write that fails late, as on a full disk, is
  // noticed too.
  if (png.empty() || !(std::ofstream(file, std::ios::binary) << png << std::flush)) {
    throw std::runtime_error("Cannot write " + file);
  }
}

}  // namespace platform
