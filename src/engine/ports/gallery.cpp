#include "engine/ports/gallery.h"

#include <cerrno>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/ports/own_files.h"
#include "engine/ports/ports.h"
#include "engine/ports/renderer.h"

namespace engine {

bool Gallery::SaveImage(const Texture& picture, std::string_view album, std::string_view file_name) {
  const std::string png = Ports::renderer->EncodePng(picture);
  const std::string pictures = Ports::device->Facts().pictures_folder;
  const std::filesystem::path name = std::filesystem::path(album) / file_name;
  if (!png.empty()) {
    try {
      // The album may be reached through links, as the player's pictures often are; the photo never is.
      const std::string folder = OwnFiles::Resolve((std::filesystem::path(pictures) / album).string());
      // A photo of the same second, or a file the player put there, keeps its name.
      std::filesystem::path free = file_name;
      for (int number = 2; number < 100; ++number) {
        if (OwnFiles::Write(folder, free.string(), png, OwnFiles::Mode::kNew)) return true;
        if (errno != EEXIST) break;
        free = fmt::format("{}-{}{}", name.stem().string(), number, name.extension().string());
      }
    } catch (const std::exception&) {
      // The warning below says what could not be written.
    }
  }
  Log::Warning("[Gallery] Cannot write {}", (std::filesystem::path(pictures) / name).string());
  return false;
}

}  // namespace engine
