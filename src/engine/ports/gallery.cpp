#include "engine/ports/gallery.h"

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/ports/ports.h"
#include "engine/ports/renderer.h"

namespace engine {

bool Gallery::SaveImage(const Texture& picture, std::string_view album, std::string_view file_name) {
  const auto file = std::filesystem::path(Ports::device->Facts().pictures_folder) / album / file_name;
  const std::string png = Ports::renderer->EncodePng(picture);
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (!error && !png.empty() && (std::ofstream(file, std::ios::binary) << png << std::flush)) return true;
  Log::Warning("[Gallery] Cannot write {}", file.string());
  return false;
}

}  // namespace engine
