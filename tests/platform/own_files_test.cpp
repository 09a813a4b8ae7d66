// The game's own files in its data folder: nothing is written through a link, wherever the folder lives.

#include "engine/ports/own_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "collection/view/house/take_picture_form.h"
#include "engine/base/log.h"
#include "platform/headless_host.h"
#include "support/engine_test.h"

namespace {

namespace fs = std::filesystem;
using engine::OwnFiles;
using Mode = engine::OwnFiles::Mode;

/// The error lines that the log hears while it lives.
struct Errors {
  // The hook holds this object's address, so an Errors must stay where it was made until its
  // destructor takes the hook out. lines is declared before hook and so exists before the first
  // line can arrive.
  Errors()
      : hook(engine::Log::AddHook([this](engine::LogLevel level, std::string_view line) {
          if (level >= engine::LogLevel::Error) lines.emplace_back(line);
        })) {}
  ~Errors() { engine::Log::RemoveHook(hook); }
  // Hands over the lines and leaves the list empty, so each check covers only what was logged
  // since the one before.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  std::vector<std::string> lines;
  int hook;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Every name under `folder`, links as they are, with what each file holds.
std::map<std::string, std::string> Listing(const fs::path& folder) {
  std::map<std::string, std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path relative = fs::relative(entry.path(), folder);
    // The link test comes first because is_regular_file follows links: a link to a file would
    // otherwise be listed by its target's bytes. A folder is listed as "/".
    names[relative.string()] = entry.is_symlink()        ? "-> " + fs::read_symlink(entry.path()).string()
                               : entry.is_regular_file() ? Bytes(entry.path())
                                                         : "/";
  }
  return names;
}

/// What is found in the place of the game's file.
struct InPlace {
  const char* name;
  // Puts the thing at place. A link's target lies in outside, where a write that followed it would
  // show in Listing.
  void (*make)(const fs::path& place, const fs::path& outside);
  const char* kind;  ///< as the line names it
};

const InPlace kInPlace[] = {
    {"LinkToNothing",
     [](const fs::path& place, const fs::path& outside) { fs::create_symlink(outside / "nothing", place); },
     "a link to "},
    {"LinkToAFile",
     [](const fs::path& place, const fs::path& outside) {
       std::ofstream(outside / "theirs") << "not the game's";
       fs::create_symlink(outside / "theirs", place);
     },
     "a link to "},
    {"LinkToAFolder",
     [](const fs::path& place, const fs::path& outside) {
       fs::create_directory(outside / "folder");
       fs::create_symlink(outside / "folder", place);
     },
     "a link to "},
    {"AFolder", [](const fs::path& place, const fs::path&) { fs::create_directories(place / "inside"); },
     "a folder"},
    {"APipe", [](const fs::path& place, const fs::path&) { ASSERT_EQ(mkfifo(place.c_str(), 0600), 0); },
     "something other than a file"},
};

class FileInPlace : public testing::TestWithParam<std::tuple<InPlace, Mode>> {};

// Even kNew and kKeep must succeed here: what stands in the place is no regular file, so it is
// moved aside and the name is free. A regular file there is a different case, where kNew is
// refused.
TEST_P(FileInPlace, IsMovedAsideWithOneLineAndNothingOutsideChanges) {
  const auto& [in_place, mode] = GetParam();
  const platform::TemporaryFolder folder, outside;
  in_place.make(fs::path(folder.Path()) / "own", outside.Path());
  // Taken after make, so the target that make put outside counts as already there; for
  // LinkToNothing the listing is empty and must stay so.
  const auto before = Listing(outside.Path());
  Errors errors;

  ASSERT_TRUE(OwnFiles::Write(folder.Path(), "own", "the game's", mode)) << std::strerror(errno);
  EXPECT_EQ(Listing(outside.Path()), before) << "the game wrote through the link";
  EXPECT_EQ(Bytes(fs::path(folder.Path()) / "own"), "the game's");
  EXPECT_FALSE(fs::is_symlink(fs::path(folder.Path()) / "own"));
  EXPECT_THAT(errors.Take(),
              testing::ElementsAre(testing::AllOf(testing::HasSubstr(folder.Path() + "/own is "),
                                                  testing::HasSubstr(in_place.kind),
                                                  testing::HasSubstr("moved aside as own.aside-1"))));
  // symlink_status looks at the name itself: fs::exists on the path would follow the moved link
  // and give false for LinkToNothing.
  EXPECT_TRUE(fs::exists(fs::symlink_status(fs::path(folder.Path()) / "own.aside-1")));
}

// The mode's number picks its word, so the words must stand in the order of Mode's values; at
// throws for a number past the fifth. The two parts are joined as in LinkToNothingAppend.
std::string KindAndMode(const testing::TestParamInfo<std::tuple<InPlace, Mode>>& info) {
  constexpr std::array kModes = {"Read", "Replace", "Append", "Keep", "New"};
  return fmt::format("{}{}", std::get<0>(info.param).name, kModes.at(int(std::get<1>(info.param))));
}

// Five kinds by the four writing modes make 20 cases; kRead is left out because the test writes.
INSTANTIATE_TEST_SUITE_P(Kinds, FileInPlace,
                         testing::Combine(testing::ValuesIn(kInPlace),
                                          testing::Values(Mode::kReplace, Mode::kAppend, Mode::kKeep,
                                                          Mode::kNew)),
                         KindAndMode);

TEST(DataFolder, AFolderOrALinkToNothingAtTheLockLetsTheGameStart) {
  for (const bool folder_there : {true, false}) {
    const platform::TemporaryFolder folder;
    const fs::path lock = fs::path(folder.Path()) / "lock";
    // The folder is not empty, so a plain rmdir could not clear it away.
    if (folder_there)
      fs::create_directories(lock / "inside");
    else
      fs::create_symlink("/nonexistent/lock", lock);
    Errors errors;
    EXPECT_NO_THROW(platform::DataFolder{folder.Path()}) << folder_there;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock))) << folder_there;
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("lock.aside-1")));
  }
}

TEST(OwnFiles, ReadingFollowsNoLinkAndMovesNothing) {
  const platform::TemporaryFolder folder, outside;
  Errors errors;
  std::ofstream(fs::path(outside.Path()) / "theirs") << "secret";
  fs::create_symlink(fs::path(outside.Path()) / "theirs", fs::path(folder.Path()) / "own");
  fs::create_symlink(outside.Path(), fs::path(folder.Path()) / "sub");
  std::ofstream(fs::path(outside.Path()) / "inside") << "secret";
  // Two ways through a link are tried: own is itself a link, and sub/inside is a real file behind
  // a linked folder. Both read as absent.
  EXPECT_EQ(OwnFiles::Read(folder.Path(), "own"), std::nullopt);
  EXPECT_EQ(OwnFiles::Read(folder.Path(), "sub/inside"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(fs::path(folder.Path()) / "own"));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

TEST(OwnFiles, ALinkInPlaceOfAFolderOnTheWayMakesWayAndAFileThereIsRefused) {
  const platform::TemporaryFolder folder, outside;
  Errors errors;
  fs::create_symlink(outside.Path(), fs::path(folder.Path()) / "services");
  // The linked services is moved aside and a real folder made in its place, so calls.jsonl ends up
  // inside the game's own folder.
  ASSERT_TRUE(OwnFiles::Write(folder.Path(), "services/calls.jsonl", "line\n", Mode::kAppend));
  EXPECT_TRUE(fs::is_empty(outside.Path())) << "the game wrote through the folder's link";
  EXPECT_EQ(Bytes(fs::path(folder.Path()) / "services/calls.jsonl"), "line\n");
  EXPECT_THAT(errors.Take(),
              testing::ElementsAre(testing::HasSubstr("services is a link to " + outside.Path() +
                                                      ", where the game keeps a folder")));

  // A file where a folder goes is the player's: it stays, and what would go in the folder is refused.
  std::ofstream(fs::path(folder.Path()) / "album") << "the player's";
  EXPECT_FALSE(OwnFiles::Write(folder.Path(), "album/photo.png", "png", Mode::kNew));
  EXPECT_EQ(Bytes(fs::path(folder.Path()) / "album"), "the player's");
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

TEST(OwnFiles, ANewFileNeverReplacesOneAndANameThatLeavesTheFolderIsRefused) {
  const platform::TemporaryFolder folder;
  std::ofstream(fs::path(folder.Path()) / "photo.png") << "the first";
  EXPECT_FALSE(OwnFiles::Write(folder.Path(), "photo.png", "the second", Mode::kNew));
  // errno still tells why Write failed, so it is read before any other file call can change it.
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(Bytes(fs::path(folder.Path()) / "photo.png"), "the first");
  // A step up, an absolute path, a path that goes down and then further up than it went down, and
  // an empty name: none gives a descriptor.
  for (const char* away : {"../away", "/tmp/away", "a/../../away", ""})
    EXPECT_EQ(OwnFiles::Open(folder.Path(), away, Mode::kReplace), -1) << away;
}

TEST(OwnFiles, AMoveTakesNoLinkAndARemovalTakesOnlyAFile) {
  const platform::TemporaryFolder folder, outside;
  const fs::path own(folder.Path()), theirs = fs::path(outside.Path()) / "theirs";
  std::ofstream(theirs) << "not the game's";
  Errors errors;
  // A link is no file to move.
  fs::create_symlink(theirs, own / "linked.download");
  // The refused source link stays where it is, for the removal further down.
  EXPECT_FALSE(OwnFiles::Rename(folder.Path(), "linked.download", "linked"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(own / "linked")));
  // A link in the place moved to is moved aside, and a folder on the way is made.
  std::ofstream(own / "bundle.download") << "new";
  fs::create_symlink(theirs, own / "bundle");
  ASSERT_TRUE(OwnFiles::Rename(folder.Path(), "bundle.download", "bundle"));
  ASSERT_TRUE(OwnFiles::Rename(folder.Path(), "bundle", "deep/bundle"));
  EXPECT_EQ(Bytes(own / "deep/bundle"), "new");
  EXPECT_TRUE(fs::is_symlink(own / "bundle.aside-1"));
  // One line for three renames: the refusal above logged nothing, and deep was made without a
  // line.
  EXPECT_THAT(errors.Take(),
              testing::ElementsAre(testing::HasSubstr("bundle is a link to " + theirs.string())));
  // A removal takes the file, moves the link aside, and leaves its target.
  EXPECT_TRUE(OwnFiles::Remove(folder.Path(), "deep/bundle"));
  EXPECT_TRUE(OwnFiles::Remove(folder.Path(), "linked.download"));
  // Removing what is not there counts as done.
  EXPECT_TRUE(OwnFiles::Remove(folder.Path(), "absent"));
  EXPECT_FALSE(fs::exists(own / "deep/bundle"));
  EXPECT_TRUE(fs::is_symlink(own / "linked.download.aside-1"));
  EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("linked.download is a link")));
  EXPECT_EQ(Bytes(theirs), "not the game's");
}

// The path goes from home to disk, then from disk/local to disk/user/share, so home/local/pellwick
// becomes disk/user/share/pellwick. pellwick does not exist yet when Resolve is called, so the
// last part needs nothing behind it.
TEST(OwnFiles, AFolderBehindAChainOfLinksIsResolvedOnce) {
  const platform::TemporaryFolder root;
  // As a /home that is a link to a second disk, with the game's folder a link there too.
  fs::create_directories(fs::path(root.Path()) / "disk/user/share");
  fs::create_symlink("disk", fs::path(root.Path()) / "home");
  fs::create_symlink("user/share", fs::path(root.Path()) / "disk/local");
  const std::string named = root.Path() + "/home/local/pellwick";
  const std::string resolved = OwnFiles::Resolve(named);
  // The temporary folder may itself lie behind a link, hence canonical on the root.
  EXPECT_EQ(resolved, fs::canonical(root.Path()).string() + "/disk/user/share/pellwick");
  ASSERT_TRUE(OwnFiles::Write(resolved, "device-id", "id", Mode::kReplace));
  EXPECT_EQ(Bytes(named + "/device-id"), "id");
}

/// The data folder lies behind links, and each file of the game's beside the save is a link to elsewhere.
class LinkedDataFolder : public testing::Test {
 protected:
  LinkedDataFolder() {
    fs::create_directory(fs::path(root_.Path()) / "real");
    fs::create_symlink("real", fs::path(root_.Path()) / "via");
    // The game is given the path through the link, while the test looks through Real, straight
    // into the folder.
    options_.data_folder = root_.Path() + "/via";
  }

  fs::path Real(std::string_view name) const { return fs::path(root_.Path()) / "real" / name; }

  const platform::TemporaryFolder root_, outside_;
  drive::Options options_;
};

// Runs the game in processes of its own: one to make the files, one after links have taken their
// places, and two that check the save afterwards.
TEST_F(LinkedDataFolder, KeepsEveryWinAndWritesNothingThroughALink) {
  ASSERT_EQ(drive::RunInNewProcess("home\nwin\n", options_), 0);
  const fs::path elsewhere = outside_.Path();
  std::ofstream(elsewhere / "file") << "not the game's";
  fs::create_directory(elsewhere / "folder");
  for (const char* name : {"device-id", "virtual-clock"}) {
    fs::remove(Real(name));
    fs::create_symlink(elsewhere / "file", Real(name));
  }
  fs::remove(Real("lock"));
  fs::create_symlink(elsewhere / "nothing", Real("lock"));
  fs::remove_all(Real("services"));
  fs::create_symlink(elsewhere / "folder", Real("services"));
  // create_symlink throws when the name is taken, so this also needs the first process to have
  // left no journal or index behind.
  for (const char* part : {"-wal", "-shm"})
    fs::create_symlink(elsewhere / "nothing", Real(std::string("prefs.db") + part));
  // elsewhere/nothing is absent from this listing, so a file made through a link to it would be
  // noticed too.
  const auto before = Listing(elsewhere);

  ASSERT_EQ(
      drive::RunInNewProcess(
          "allow-error moved aside\nhome\nwin\nhome\ntap Boxes\ntap Buy\ntap Skip\nuntil UIGetItemForm\n",
          options_),
      0);
  EXPECT_EQ(Listing(elsewhere), before) << "the game wrote through a link";
  for (const char* name :
       {"device-id", "virtual-clock", "lock", "services", "prefs.db-wal", "prefs.db-shm"}) {
    EXPECT_TRUE(fs::is_symlink(Real(std::string(name) + ".aside-1"))) << name;
    EXPECT_FALSE(fs::is_symlink(Real(name))) << name;
  }
  // Checked in two fresh starts, so that a start which reads the save but spoils it is caught by
  // the next.
  ASSERT_EQ(drive::RunInNewProcess("home\nexpect level 3\nexpect dolls 2\n", options_), 0);
  EXPECT_EQ(drive::RunInNewProcess("home\nexpect level 3\nexpect dolls 2\n", options_), 0);
}

using Photos = GameTest;

TEST_F(Photos, ALinkAtTheNextPhotosNameIsMovedAsideAndAPhotoReplacesNoFile) {
  const platform::TemporaryFolder outside;
  const fs::path album = fs::path(Ports::device->Facts().pictures_folder) / "Pellwick";
  fs::create_directories(album);
  Play("home\ntap Photo\nuntil UITakePictureForm");
  const std::string id = Scene::FindComponent<Quillo::UI::UITakePictureForm>()->ImageId;
  const fs::path theirs = fs::path(outside.Path()) / "theirs.png";
  std::ofstream(theirs) << "not the game's";
  // The dialog already has its ImageId, so the link can be laid at the name the photo is about to
  // take.
  fs::create_symlink(theirs, album / (id + ".png"));
  AllowError("moved aside");
  Play("tap Save\nwait 1");
  EXPECT_EQ(Bytes(theirs), "not the game's") << "the photo went through the link";
  // Every PNG file begins with the byte 0x89 and the letters PNG, so four bytes tell a picture
  // from other content.
  EXPECT_EQ(Bytes(album / (id + ".png")).substr(0, 4), "\x89PNG");
  EXPECT_TRUE(fs::is_symlink(album / (id + ".png.aside-1")));

  // A file of that name stays as it was, and the photo takes the next.
  std::ofstream(album / (id + ".png")) << "the player's";
  Play("tap Photo\nuntil UITakePictureForm");
  // The second dialog is given the first one's id, to make both photos want the same name.
  Scene::FindComponent<Quillo::UI::UITakePictureForm>()->ImageId = id;
  Play("tap Save\nwait 1");
  EXPECT_EQ(Bytes(album / (id + ".png")), "the player's");
  EXPECT_EQ(Bytes(album / (id + "-2.png")).substr(0, 4), "\x89PNG");
}

// The album folder may be a link: unlike a link at a photo's own name, it is followed and kept.
TEST_F(Photos, AnAlbumReachedThroughALinkKeepsItsLinkAndGetsThePhoto) {
  // Pictures kept on another disk: the player's link to the album is theirs, and stays.
  const platform::TemporaryFolder elsewhere;
  const fs::path pictures(Ports::device->Facts().pictures_folder);
  fs::create_directories(pictures);
  fs::create_symlink(elsewhere.Path(), pictures / "Pellwick");
  Play("home\ntap Photo\nuntil UITakePictureForm");
  const std::string id = Scene::FindComponent<Quillo::UI::UITakePictureForm>()->ImageId;
  Play("tap Save\nwait 1");
  EXPECT_TRUE(fs::is_symlink(pictures / "Pellwick"));
  EXPECT_FALSE(fs::exists(pictures / "Pellwick.aside-1"));
  EXPECT_EQ(Bytes(fs::path(elsewhere.Path()) / (id + ".png")).substr(0, 4), "\x89PNG");
}

}  // namespace
