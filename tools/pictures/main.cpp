// Turns one top-level folder of SVG art into an atlas. See docs/art.md.
#include <iostream>

#include "atlas.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: pellwick-pictures ART_DIR FOLDER BAKED_DIR CACHE_DIR\n";
    return 2;
  }
  const auto [art, folder, baked, cache] = std::array{argv[1], argv[2], argv[3], argv[4]};
  try {
    pictures::Rasteriser rasteriser(cache);
    pictures::WriteAtlas(pictures::ReadDrawings(art, folder), rasteriser, baked, folder);
    rasteriser.Prune();
  } catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << '\n';
    return 1;
  }
}
