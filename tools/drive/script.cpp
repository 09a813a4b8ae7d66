// The `script` verb, and the commands that know nothing of the game.

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

#include "drive/driver.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/input/input.h"

namespace drive {
namespace {

using namespace engine;

/// The words from `first` on, as one text.
std::string Rest(const Words& words, size_t first = 0) {
  // Throws instead of returning an empty text, so commands that need an argument can use the
  // result without checking for it themselves.
  if (first >= words.size()) throw Failure("an argument is missing");
  return fmt::format("{}", fmt::join(words.begin() + first, words.end(), " "));
}

float Seconds(const Words& words, size_t index, std::optional<double> fallback = std::nullopt) {
  return static_cast<float>(Number(words, index, fallback));
}

/// Two numbers, or an object's name. Moves `index` past it.
Vec2 TakePoint(const Driver& driver, const Words& words, size_t& index) {
  // The first character decides: a letter starts a name, which here is one word long, and
  // otherwise two numbers are read. In `drag Hammer 100 200 0.5` the first call leaves `index` at
  // 1 and the second at 3, where the seconds stand.
  if (index < words.size() && std::isalpha(words[index][0])) return driver.PositionOf(words[index++]);
  index += 2;
  return {Number(words, index - 2), Number(words, index - 1)};
}

void Tap(Driver& driver, const Words& words) {
  // All the words together form the name, so unlike in `drag` and `hold` it may contain spaces. A
  // name that starts with a digit would be read as coordinates.
  if (std::isalpha(Rest(words)[0])) return driver.Tap(Rest(words));
  driver.Tap(Vec2(Number(words, 0), Number(words, 1)));
}

void Drag(Driver& driver, const Words& words) {
  size_t index = 0;
  // The two points are taken in separate statements because each call moves `index`; as arguments
  // of one call they could be evaluated in either order.
  const Vec2 from = TakePoint(driver, words, index);
  const Vec2 to = TakePoint(driver, words, index);
  driver.Drag(from, to, Seconds(words, index, 0.3));
}

void Hold(Driver& driver, const Words& words) {
  size_t index = 0;
  const Vec2 at = TakePoint(driver, words, index);
  // There is no fallback here, unlike in `Drag`, since `index` may point past the last word.
  driver.Hold(at, Seconds(words, index));
}

void PressKey(Driver& driver, const Words& words) {
  const auto key = EnumFromName<Key>(Rest(words));
  if (!key) throw Failure("unknown key " + Rest(words));
  // The release is queued together with the press, before the one step, so that the command leaves
  // no key held down.
  Input::QueueKey(*key);
  Input::QueueKeyRelease(*key);
  driver.Step();
}

/// What `note` has kept, in the data folder, so that it outlasts a `restart`.
std::string NotesFile(Driver& driver) { return driver.Host().Folder() + "/drive-notes.json"; }

Json Notes(Driver& driver) {
  // Before the first `note` there is no file. The stream then yields no characters, and the empty
  // text becomes an empty object.
  std::ifstream file(NotesFile(driver));
  const std::string text(std::istreambuf_iterator<char>(file), {});
  return text.empty() ? Json(Json::Object{}) : Json::Parse(text);
}

void Note(Driver& driver, const Words& words) {
  // A copy, because the state it is taken from is a temporary.
  const Json found = driver.State().Get(words.at(0));
  if (!found.IsNumber()) throw Failure(fmt::format("{} is {}, not a number", words[0], found.Dump()));
  Json notes = Notes(driver);
  // The whole file is read, changed in one key and written again, so other notes stay and a second
  // `note` of the same key replaces the first.
  notes[words[0]] = found;
  std::ofstream(NotesFile(driver)) << notes.Dump();
}

/// "+N" or "-N": so much more or less than when it was noted.
void ExpectChange(Driver& driver, const std::string& key, double change, const std::string& as_written) {
  const Json notes = Notes(driver);
  const Json* noted = notes.Find(key);
  if (!noted) throw Failure(key + " was not noted");
  // With 500 noted, `+20` wants exactly 520. The comparison has no tolerance, and the note itself
  // stays as it was, so later changes are still measured from it.
  const double wanted = noted->AsDouble() + change;
  const Json found = driver.State().Get(key);
  if (!found.IsNumber() || found.AsDouble() != wanted)
    throw Failure(fmt::format("{} is {}, not {} {}", key, found.Dump(), noted->Dump(), as_written));
}

/// A list passes when it is the value, or holds it.
void Expect(Driver& driver, const Words& words) {
  const std::string wanted = Rest(words, 1);
  double amount = 0;
  const char* const end = wanted.data() + wanted.size();
  // `from_chars` accepts no leading plus, so the sign is skipped here and applied below. The
  // number must reach the end of the word: `+5x` is compared as text. A lone `-3` counts as a
  // change, not as the value minus three.
  const bool is_change = words.size() == 2 && (wanted[0] == '+' || wanted[0] == '-') &&
                         std::from_chars(wanted.data() + 1, end, amount).ptr == end;
  if (is_change) return ExpectChange(driver, words[0], wanted[0] == '-' ? -amount : amount, wanted);
  // Held in a variable because `found` may refer into it.
  const Json state = driver.State();
  const Json& found = state.Get(words[0]);
  // A text equals the wanted words directly; numbers and booleans match through their dump, as 12
  // does for `12`.
  const auto matches = [&](const Json& value) { return value == Json(wanted) || value.Dump() == wanted; };
  if (matches(found) || (found.IsArray() && std::ranges::any_of(found.Items(), matches))) return;
  throw Failure(fmt::format("{} is {}", words[0], found.Dump()));
}

Json ListButtons(Driver& driver, const Words&) {
  Json::Array buttons;
  for (const auto& [object, position, drag_only] : driver.Buttons()) {
    Json::Object button{{"name", object->Name()},
                        {"path", object->Path()},
                        {"x", std::lround(position.x)},
                        {"y", std::lround(position.y)}};
    // The member is present only when true, so a plain button has no "drag" at all.
    if (drag_only) button.emplace_back("drag", true);
    buttons.push_back(std::move(button));
  }
  return Json::Object{{"buttons", buttons}};
}

Command Silent(std::string name, std::string arguments, std::string does,
               void (*run)(Driver&, const Words&)) {
  // `run` is captured by value, as the parameter is gone once this returns while the command lives
  // on.
  return Command(std::move(name), std::move(arguments), std::move(does),
                 [run](Driver& driver, const Words& words) {
                   run(driver, words);
                   // A null result is what `PlayOneProcess` takes as nothing to print.
                   return Json();
                 });
}

const Command kCommands[] = {
    Silent("wait", "SECONDS", "lets the game run so long",
           [](Driver& driver, const Words& words) { driver.Wait(Seconds(words, 0)); }),
    Silent("until", "NAME [SECONDS]",
           "waits, 30 seconds at most, for the scene or an active object of that name",
           [](Driver& driver, const Words& words) { driver.Until(words.at(0), Seconds(words, 1, 30)); }),
    Silent("tap", "PLACE", "waits until it can be tapped and stands still, and taps it", Tap),
    Silent("drag", "PLACE PLACE [SECONDS]", "presses, moves in 0.3 seconds, and lets go", Drag),
    Silent("hold", "PLACE SECONDS", "presses so long, and lets go", Hold),
    Silent("key", "NAME", "presses `Escape`, `Home`, `Enter` or `Backspace`", PressKey),
    Silent("wheel", "N", "turns the mouse wheel, which pinches",
           [](Driver& driver, const Words& words) {
             // This only queues the turn; the step after it runs a frame before the next line of
             // the script is read.
             Input::QueueWheel(static_cast<float>(Number(words, 0)));
             driver.Step();
           }),
    Silent("type", "TEXT", "types the text into the field that has the focus",
           [](Driver& driver, const Words& words) {
             Input::QueueText(Rest(words));
             driver.Step();
           }),
    Silent("pause", "", "pauses the game, as when its window is minimised",
           [](Driver& driver, const Words&) { driver.Host().Engine().SetPaused(true); }),
    Silent("resume", "", "ends `pause`",
           [](Driver& driver, const Words&) { driver.Host().Engine().SetPaused(false); }),
    Silent("clock", "SECONDS", "moves the wall clock on, as if so much time had passed outside the game",
           [](Driver& driver, const Words& words) { driver.Host().Clock().MoveWallClock(Number(words, 0)); }),
    Silent("expect", "KEY VALUE",
           "fails unless that member of `state` is the value, or a list that holds it; a value of `+N` or "
           "`-N` is "
           "so much more or less than at its `note`",
           Expect),
    Silent("note", "KEY", "keeps that number of `state` for `expect KEY +N`, also through a `restart`", Note),
    Silent("shot", "FILE", "saves the screen as a PNG",
           [](Driver& driver, const Words& words) { driver.Shot(Rest(words)); }),
    Silent("allow-error", "TEXT",
           "expects errors that contain the text from now on; at the top of a script, also while the game "
           "starts",
           [](Driver& driver, const Words& words) { driver.AllowError(Rest(words)); }),
    Command("buttons", "", "prints what a tap or a drag would reach now, with its name, path and place",
            ListButtons),
    Command("state", "", "prints the scene, the forms, the profile and, in a level, its board",
            [](Driver& driver, const Words&) { return driver.State(); }),
    Command("memory", "", "prints the memory in use, in MB",
            [](Driver& driver, const Words&) {
              // The shift divides by 1048576 and drops the remainder.
              return Json(Json::Object{{"rss_mb", driver.Host().Device().ResidentBytes() >> 20}});
            }),
};

/// Plays up to a "restart" line or the end. Throws with the line that failed.
void PlayOneProcess(std::istream& script, Driver& driver) {
  // The "restart" line is consumed but not run, which leaves the stream at the line after it,
  // where the `script` verb reads the rest. It must match exactly, without spaces around it.
  for (std::string line; std::getline(script, line) && line != "restart";) {
    try {
      if (const Json printed = driver.Run(line); !printed.IsNull()) Print(printed);
    } catch (const std::exception& error) {
      throw Failure(fmt::format("\"{}\": {}", line, error.what()));
    }
  }
  // Reached only when every line has passed, so a failed command is reported ahead of any
  // collected errors.
  if (const auto errors = driver.TakeErrors(); !errors.empty()) {
    throw Failure(fmt::format("{} unexpected errors, the first being: {}", errors.size(), errors.front()));
  }
}

const Verb kScript("script", "FILE|-", [](Options options, const Words& words) {
  std::ifstream file;
  // For "-" the file stays unopened, which is no failure of the stream, so the check below passes
  // and standard input is read.
  if (Rest(words) != "-") file.open(Rest(words));
  if (!file) throw Failure("cannot read " + Rest(words));
  std::istream& input = file.is_open() ? file : std::cin;
  // Read whole into memory, since the loop below must seek back and standard input may be a pipe.
  std::stringstream script(std::string(std::istreambuf_iterator<char>(input), {}));
  // Those that come before any other command are expected while the game starts, too.
  for (std::streampos line_start = script.tellg();; line_start = script.tellg()) {
    std::string line;
    if (!std::getline(script, line) || !line.starts_with("allow-error ")) {
      // At the end of the text `getline` sets the fail bit, and seeking would fail until it is
      // cleared.
      script.clear();
      script.seekg(line_start);
      break;
    }
    // Everything after the first space is kept: `allow-error no sound` adds "no sound". These
    // lines are used up here and do not run again as commands.
    options.allowed_errors.push_back(line.substr(line.find(' ') + 1));
  }
  // Stands outside the driver's block so that the folder still exists while `RunInNewProcess` is
  // called with it.
  const platform::TemporaryFolder folder;
  if (options.data_folder.empty()) options.data_folder = folder.Path();
  {
    // The block destroys the driver before the rest of the script starts in a new process on the
    // same data folder.
    Driver driver(options);
    PlayOneProcess(script, driver);
  }
  // Empty when the script had no "restart" or nothing followed it. Otherwise the remainder goes on
  // with the same options, including the allowed errors gathered above.
  const std::string rest(std::istreambuf_iterator<char>(script), {});
  return rest.empty() ? 0 : RunInNewProcess(rest, options);
});

const Verb kHelp("help", "", [](const Options&, const Words&) {
  std::fputs(HelpText().c_str(), stdout);
  return 0;
});

}  // namespace

std::string HelpText() {
  const std::string usage = Verb::Usage();
  std::string verbs;
  // Empty pieces, such as the one after a final line break, are skipped so that they leave no
  // indented blank lines.
  for (const std::string_view line : Split(usage, '\n')) {
    if (!line.empty()) verbs += fmt::format("    {}\n", line);
  }
  return verbs + "\n" + Command::Help();
}

}  // namespace drive
