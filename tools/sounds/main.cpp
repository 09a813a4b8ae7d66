// Plays one score into a WAV file for each of its sounds, and lists their names in a file beside them.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "render.h"

namespace {

void Build(const std::string& soundfont, const std::string& score_file,
           const std::filesystem::path& listing) {
  std::ifstream score(score_file);
  if (!score) throw std::runtime_error("cannot read it");
  const std::filesystem::path folder = listing.parent_path();
  std::filesystem::create_directories(folder);
  sounds::Orchestra orchestra(soundfont);
  std::string names;
  std::set<std::string> played;
  for (const sounds::Sound& sound : sounds::ReadScore(score)) {
    sounds::WriteWav(orchestra.Render(sound), folder / (sound.name + ".wav"));
    names += sound.name + "\n";
    played.insert(sound.name);
  }
  // A sound taken out of the score, or renamed, takes its clip along, so the game never finds a clip that no
  // score makes.
  std::ifstream last(listing);
  for (std::string name; std::getline(last, name);)
    if (!name.empty() && !played.contains(name)) std::filesystem::remove(folder / (name + ".wav"));
  last.close();
  if (!(std::ofstream(listing) << names << std::flush))
    throw std::runtime_error("cannot write " + listing.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: pellwick-sounds SOUNDFONT SCORE LISTING\n";
    return 2;
  }
  try {
    Build(argv[1], argv[2], argv[3]);
  } catch (const std::exception& error) {
    std::cerr << argv[2] << ": error: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
