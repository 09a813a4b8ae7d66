// Archives as a content update may meet them: odd entries, damage part way, and streams run together.

#include "app/update/archives.h"

#include <zip.h>

#include "engine/base/log.h"
#include "foundation/storage/file_utility.h"
#include "platform/headless_host.h"
#include "support/engine_test.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

/// An archive with these entries, stored as they are so that a test can find their bytes. A name that ends in
/// "/" is a folder.
std::string ArchiveOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  const platform::TemporaryFolder scratch;
  const std::string file = scratch.Path() + "/made.zip";
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  for (const auto& [name, bytes] : entries) {
    if (name.ends_with('/')) {
      zip_dir_add(archive, name.c_str(), 0);
      continue;
    }
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_set_file_compression(archive, zip_file_add(archive, name.c_str(), source, 0), ZIP_CM_STORE, 0);
  }
  EXPECT_EQ(zip_close(archive), 0);
  return FileHelper::ReadFromStreamingAsset(file).value();
}

class Archives : public EngineTest {
 protected:
  Archives()
      : hook_(engine::Log::AddHook([this](engine::LogLevel level, std::string_view line) {
          if (level == engine::LogLevel::Warning) warnings_.emplace_back(line);
          if (level == engine::LogLevel::Info) infos_.emplace_back(line);
        })) {}
  ~Archives() override { engine::Log::RemoveHook(hook_); }

  std::string Unpacked(const std::string& name) {
    return FileHelper::ReadFromStreamingAsset(folder_ / name).value_or("missing");
  }

  const platform::TemporaryFolder scratch_;
  const fs::path folder_ = fs::path(scratch_.Path()) / "out";
  std::vector<std::string> warnings_, infos_;

 private:
  int hook_;
};

TEST_F(Archives, AFolderEntryOfItsOwnFolderIsMadeAndTheEntriesAfterItAreUnpacked) {
  MK_ZipHelper::UnZip(std::span<const char>(ArchiveOf({{"a/", ""},
                                                       {"a/b.txt", "bee"},
                                                       {"./", ""},
                                                       {"../evil.txt", "evil"},
                                                       {"c\\d.txt", "dee"},
                                                       {"e/f/", ""},
                                                       {"g.txt", "gee"}})),
                      folder_);
  EXPECT_EQ(Unpacked("a/b.txt"), "bee");
  EXPECT_EQ(Unpacked("c/d.txt"), "dee");
  EXPECT_TRUE(fs::is_directory(folder_ / "e/f"));
  EXPECT_EQ(Unpacked("g.txt"), "gee");
  EXPECT_FALSE(fs::exists(folder_.parent_path() / "evil.txt"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("../evil.txt would leave its folder")));
  EXPECT_THAT(infos_, ElementsAre("Unpacked 6 entries into " + folder_.string()));
}

TEST_F(Archives, AnUnpackingThatCannotGoOnSaysWhereItStopped) {
  const fs::path blocked = folder_ / "x";
  const std::string whole = ArchiveOf({{"x/", ""}, {"after.txt", "a"}});
  const struct {
    const char* what;
    std::string archive;
    std::string error;
  } cases[] = {
      {"no bytes", "", "Cannot unpack an archive into " + folder_.string() + ": The archive has no bytes"},
      {"cut short", whole.substr(0, whole.size() / 2), "Cannot unpack an archive into"},
      {"a folder where a file is", whole, "Unpacking stops at the archive's entry x/"},
  };
  for (const auto& each : cases) {
    WriteWholeFile(blocked, "a file");
    EXPECT_ANY_THROW(MK_ZipHelper::UnZip(std::span<const char>(each.archive), folder_)) << each.what;
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(each.error))) << each.what;
    EXPECT_FALSE(fs::exists(folder_ / "after.txt")) << each.what;
  }
  EXPECT_THAT(infos_, testing::IsEmpty());

  MK_ZipHelper::UnZip(folder_ / "absent.zip", folder_);
  EXPECT_ANY_THROW(MK_ZipHelper::UnZip(folder_.parent_path(), folder_)) << "a folder is no archive";
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("Cannot read the archive " + folder_.parent_path().string())));
}

TEST_F(Archives, ADamagedEntryStopsTheUnpackingWithWhatCameBeforeItWritten) {
  std::string archive = ArchiveOf({{"first.txt", "one"}, {"second.txt", "damaged here"}, {"third.txt", "3"}});
  archive[archive.find("damaged here")] ^= 1;
  EXPECT_THROW(MK_ZipHelper::UnZip(std::span<const char>(archive), folder_), std::runtime_error);
  EXPECT_EQ(Unpacked("first.txt"), "one");
  EXPECT_EQ(Unpacked("third.txt"), "missing");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unpacking stops at the archive's entry second.txt")));
}

// A few kilobytes of deflated zeros can stand for gigabytes: the bytes are counted as they are read, whatever
// the archive claims.
TEST_F(Archives, UnpackingStopsAtWhatAnEntryOrTheWholeMayUnpackTo) {
  const std::string zeros(1 << 20, '\0');
  const platform::TemporaryFolder scratch;
  const std::string file = scratch.Path() + "/zeros.zip";
  zip_t* made = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  for (const char* name : {"a", "b", "c"})
    zip_file_add(made, name, zip_source_buffer(made, zeros.data(), zeros.size(), 0), 0);
  ASSERT_EQ(zip_close(made), 0);
  const std::string archive = FileHelper::ReadFromStreamingAsset(file).value();
  ASSERT_LT(archive.size(), zeros.size() / 100);

  const struct {
    MK_ZipHelper::Limits limits;
    const char* error;
    const char* last;
  } cases[] = {
      {{.entry = (1 << 20) - 1, .whole = 4 << 20},
       "entry a: The entry unpacks to more than 1048575 bytes",
       ""},
      {{.entry = 1 << 20, .whole = (2 << 20) + 5},
       "entry c: The archive unpacks to more than 2097157 bytes",
       "b"},
  };
  for (const auto& [limits, error, last] : cases) {
    fs::remove_all(folder_);
    EXPECT_THROW(MK_ZipHelper::UnZip(std::span<const char>(archive), folder_, limits), std::runtime_error);
    EXPECT_THROW(MK_ZipHelper::ReadEntries(std::span<const char>(archive), limits), std::runtime_error);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error))) << error;
    EXPECT_EQ(Unpacked("c"), "missing") << error;
    if (*last) {
      EXPECT_EQ(Unpacked(last), zeros);
    }
  }
  MK_ZipHelper::UnZip(std::span<const char>(archive), folder_, {.entry = 1 << 20, .whole = 3 << 20});
  EXPECT_EQ(Unpacked("c"), zeros);
  EXPECT_EQ(MK_ZipHelper::ReadEntries(std::span<const char>(archive)).size(), 3u);
}

TEST_F(Archives, AGzipStreamIsEveryMemberInTurnAndWhatFollowsThemIsNamed) {
  const std::string two = ZipUtil::GZipCompress("ab") + ZipUtil::GZipCompress("cd");
  EXPECT_EQ(ZipUtil::GZipDecompress(two), "abcd");
  EXPECT_THAT(warnings_, testing::IsEmpty());
  EXPECT_THAT(infos_, ElementsAre(HasSubstr("holds 2 members")));

  EXPECT_EQ(ZipUtil::GZipDecompress(two + "garbage"), "abcd");
  EXPECT_THAT(warnings_, ElementsAre(HasSubstr("ends in 7 bytes that are not gzip")));

  const std::string broken_last = two + ZipUtil::GZipCompress("ef").substr(0, 12);
  EXPECT_THROW(ZipUtil::GZipDecompress(broken_last), std::runtime_error);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Reading stops in the gzip stream's member 3")));
}

TEST_F(Archives, AFolderIsPackedUnderTheNameItWasGiven) {
  const fs::path root = scratch_.Path();
  WriteWholeFile(root / "real/sub/f.txt", "f");
  fs::create_directory_symlink(root / "real", root / "link");
  ASSERT_TRUE(MK_ZipHelper::Zip(root / "link/", root / "link.zip", 6));
  std::vector<std::string> names;
  for (const auto& entry :
       MK_ZipHelper::ReadEntries(FileHelper::ReadFromStreamingAsset(root / "link.zip").value()))
    names.push_back(entry.name);
  EXPECT_THAT(names, ElementsAre("link/", "link/sub/", "link/sub/f.txt"));
}

TEST_F(Archives, AMissingFileToPackIsNotFoundAndMakesNoArchive) {
  const fs::path gone = fs::path(scratch_.Path()) / "gone.txt";
  try {
    MK_ZipHelper::ZipFile(gone, folder_ / "one.zip", 6);
    ADD_FAILURE() << "a missing file was packed";
  } catch (const fs::filesystem_error& error) {
    EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(error.path1(), gone);
    EXPECT_THAT(error.what(), HasSubstr("指定要压缩的文件: " + gone.string() + " 不存在!"));
  }
  EXPECT_FALSE(fs::exists(folder_ / "one.zip"));
}

TEST_F(Archives, AListOfFilesRefusesTwoOfOneNameAndNamesAMissingOne) {
  for (const char* file : {"x/same.txt", "y/same.txt", "other.txt"})
    WriteWholeFile(fs::path(scratch_.Path()) / file, file);
  const fs::path root = scratch_.Path();
  EXPECT_THROW(MK_ZipHelper::ZipFiles(root / "list.zip", {root / "x/same.txt", root / "y/same.txt"}),
               std::runtime_error);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("x/same.txt and " + (root / "y/same.txt").string())));

  try {
    MK_ZipHelper::ZipFiles(root / "list.zip", {root / "other.txt", root / "gone.txt"});
    ADD_FAILURE() << "a missing file was packed";
  } catch (const fs::filesystem_error& error) {
    EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(error.path1(), root / "gone.txt");
  }
  MK_ZipHelper::UnZip(root / "list.zip", folder_);
  EXPECT_EQ(Unpacked("other.txt"), "other.txt") << "what came before the missing file is packed";
}

}  // namespace
