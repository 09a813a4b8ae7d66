/*
 * Turns the text of a score into a list of sounds, line by line. A line splits at its first colon
 * into a head, a keyword or instrument with its settings, and a body of steps that may be divided
 * into bars. State carries over between lines: parts and sweeps join the sound begun last, their
 * steps default to that sound's pace, and a phrase must be defined before a line that uses it.
 * Once the text ends, short parts of loops are repeated to fill them.
 */
#include "score.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <regex>
#include <span>
#include <sstream>
#include <stdexcept>

namespace sounds {
namespace {

using Words = std::vector<std::string>;

const std::map<std::string, int> kInstruments = {
    {"celesta", 8},    {"glockenspiel", 9}, {"musicbox", 10},       {"vibes", 11},    {"marimba", 12},
    {"xylophone", 13}, {"bells", 14},       {"guitar", 24},         {"bass", 32},     {"pizzicato", 45},
    {"harp", 46},      {"timpani", 47},     {"strings", 49},        {"clarinet", 71}, {"flute", 73},
    {"kalimba", 108},  {"woodblock", 115},  {"drums", Part::kDrums}};

// `KeyOf` tries these names before pitches and doesn't know the instrument, so they are accepted
// in any part.
const std::map<std::string, int> kDrumKeys = {{"kick", 36},       {"rim", 37},    {"clap", 39},
                                              {"tambourine", 54}, {"shaker", 70}, {"clave", 75},
                                              {"triangle", 81}};

Words Split(const std::string& text) {
  std::istringstream stream(text);
  return {std::istream_iterator<std::string>(stream), {}};
}

/// The `name=value` words of a line. A bare name is 1.
class Settings {
 public:
  explicit Settings(std::span<const std::string> words) {
    for (const std::string& word : words) {
      const size_t equals = word.find('=');
      values_[word.substr(0, equals)] = equals == word.npos ? 1 : std::stod(word.substr(equals + 1));
    }
  }

  // Removes the setting as it reads it, so that `ExpectAllTaken` finds just the names nobody asked
  // for, such as misspelt ones.
  double Take(const std::string& name, double fallback) {
    const auto entry = values_.extract(name);
    return entry ? entry.mapped() : fallback;
  }
  void ExpectAllTaken() const {
    if (!values_.empty()) throw std::runtime_error("unknown setting " + values_.begin()->first);
  }

 private:
  std::map<std::string, double> values_;
};

int KeyOf(const std::string& name) {
  if (kDrumKeys.contains(name)) return kDrumKeys.at(name);
  static const std::regex kPitch("([A-G])(#|b)?([0-8])");
  std::smatch match;
  if (!std::regex_match(name, match, kPitch)) throw std::runtime_error("unknown note " + name);
  // A letter's place in the string is its semitone above C, with spaces for the black keys: E is
  // 4, F is 5. C4 becomes 12 * 5 + 0 = 60, and Bb3 becomes 12 * 4 + 11 - 1 = 58.
  const int semitone = static_cast<int>(std::string_view("C D EF G A B").find(match.str(1)));
  return 12 * (std::stoi(match[3]) + 1) + semitone + (match[2] == "#") - (match[2] == "b");
}

// Runs before phrases are expanded, so a phrase counts as one word. `A4 - | C4 .` counts 2 and 2
// and passes; another bar sign at its end would open a bar of 0 and throw.
void CheckBars(const Words& words) {
  std::vector<int> bars(1);
  for (const std::string& word : words) word == "|" ? bars.push_back(0) : void(++bars.back());
  if (std::ranges::count(bars, bars[0]) != std::ssize(bars))
    throw std::runtime_error("bars differ in length");
}

class Reader {
 public:
  void ReadLine(const std::string& line) {
    const size_t colon = line.find(':');
    const Words head = Split(line.substr(0, colon));
    // Leaves before the checks below, so a remark may hold colons and uneven bars.
    if (head.empty() || head[0].starts_with('#')) return;
    const Words body = colon == line.npos ? Words() : Split(line.substr(colon + 1));
    CheckBars(body);
    const bool named = head[0] == "phrase" || head[0] == "sound";
    if (named && head.size() < 2) throw std::runtime_error("a name is missing");
    if (!named && sounds_.empty()) throw std::runtime_error("no sound has begun");

    Settings settings{std::span(head).subspan(named ? 2 : 1)};
    if (head[0] == "phrase") {
      phrases_[head[1]] = Expand(body);
    } else if (head[0] == "sound") {
      BeginSound(head[1], settings);
    } else if (head[0] == "tone" || head[0] == "noise") {
      AddSweep(head[0] == "noise", settings);
    } else {
      AddPart(head[0], settings, Expand(body));
    }
    // Must follow the branches, since they take the settings they know. A phrase takes none, so
    // any setting on its line throws.
    settings.ExpectAllTaken();
  }

  std::vector<Sound> Finish() {
    for (Sound& sound : sounds_) {
      if (sound.loop) RepeatShortParts(sound);
    }
    return std::move(sounds_);
  }

 private:
  static void RepeatShortParts(Sound& sound) {
    const double length = sound.Length();
    for (Part& part : sound.parts) {
      const double laps = length / part.length;
      // Lengths are sums of floating-point steps, so a whole number of laps is met only nearly.
      if (std::abs(laps - std::round(laps)) > 1e-6)
        throw std::runtime_error(sound.name + ": a part does not fit the loop");
      // The copy keeps the loop off the vector that grows under it. A part of 0.6 s in a loop of
      // 2.4 s has 4 laps, so its notes are added again 0.6, 1.2 and 1.8 s later.
      const std::vector<Note> once = part.notes;
      for (int lap = 1; lap < std::lround(laps); ++lap) {
        for (const Note& note : once)
          part.notes.push_back({note.start + lap * part.length, note.length, note.key});
      }
    }
  }

  /// One word for each step.
  Words Expand(const Words& words) const {
    Words steps;
    for (const std::string& word : words) {
      // Stored phrases are already expanded, so one lookup is enough even for a phrase built from
      // others. A phrase named like a note hides that note.
      if (const auto phrase = phrases_.find(word); phrase != phrases_.end()) {
        steps.insert(steps.end(), phrase->second.begin(), phrase->second.end());
      } else if (word != "|") {
        steps.push_back(word);
      }
    }
    return steps;
  }

  void BeginSound(const std::string& name, Settings& settings) {
    Sound& sound = sounds_.emplace_back();
    sound.name = name;
    // Caps the peak at 1 dB below full scale: `level=0` still gives -1.
    sound.level = std::min(settings.Take("level", -10), -1.0);
    sound.limit = settings.Take("limit", 1.5);
    sound.loop = settings.Take("loop", 0) != 0;
    step_ = settings.Take("step", 0.06);
  }

  void AddSweep(bool noise, Settings& settings) {
    // Taken first because it is also the fallback for `to`; without `to` the pitch stays level.
    const double from = settings.Take("from", 440);
    sounds_.back().sweeps.push_back({.noise = noise,
                                     .start = settings.Take("at", 0),
                                     .length = settings.Take("length", 0.1),
                                     .from = from,
                                     .to = settings.Take("to", from),
                                     .swell = settings.Take("swell", 0.03),
                                     .gain = settings.Take("gain", 1),
                                     .flutter = settings.Take("flutter", 0)});
  }

  void AddPart(const std::string& instrument, Settings& settings, const Words& steps) {
    if (!kInstruments.contains(instrument)) throw std::runtime_error("unknown instrument " + instrument);
    if (steps.empty()) throw std::runtime_error("a part needs notes");
    Part& part = sounds_.back().parts.emplace_back();
    part.program = kInstruments.at(instrument);
    part.velocity = static_cast<int>(settings.Take("force", 90));
    part.pan = settings.Take("pan", 0);
    // Doubles as the time cursor while the steps are read, so the finished length includes the
    // delay from `at`.
    part.length = settings.Take("at", 0);
    const double step = settings.Take("step", step_);
    const int shift = 12 * static_cast<int>(settings.Take("octave", 0));
    size_t first_held = 0;
    for (const std::string& word : steps) {
      // Notes from this index on are still sounding. A chord moves it to its own first note, a
      // rest moves it past the last note, and `-` leaves it. With steps of 0.1, `C4+E4 - . G4`
      // gives C4 and E4 0.2 each from 0, then G4 0.1 from 0.3.
      if (word != "-") first_held = part.notes.size();
      if (word != "-" && word != ".") {
        std::istringstream chord(word);
        for (std::string name; std::getline(chord, name, '+');)
          part.notes.push_back({part.length, 0, KeyOf(name) + shift});
      }
      for (Note& held : std::span(part.notes).subspan(first_held)) held.length += step;
      part.length += step;
    }
  }

  std::vector<Sound> sounds_;
  std::map<std::string, Words> phrases_;
  double step_ = 0;
};

}  // namespace

// Rests at the end of a part count, and a sweep can outlast the parts and so set the length of a
// loop.
double Sound::Length() const {
  double length = 0;
  for (const Part& part : parts) length = std::max(length, part.length);
  for (const Sweep& sweep : sweeps) length = std::max(length, sweep.start + sweep.length);
  return length;
}

std::vector<Sound> ReadScore(std::istream& text) {
  Reader reader;
  int number = 1;
  for (std::string line; std::getline(text, line); ++number) {
    try {
      reader.ReadLine(line);
    } catch (const std::exception& error) {
      throw std::runtime_error("line " + std::to_string(number) + ": " + error.what());
    }
  }
  // Whether parts fit a loop is known only after its last line, so that error names the sound
  // instead of a line.
  return reader.Finish();
}

}  // namespace sounds
