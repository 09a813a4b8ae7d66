#include "app/update/update_files.h"

#include <fstream>

#include "foundation/storage/game_assets.h"
#include "support/engine_test.h"

namespace {

using DravoUtils::CSVReader;
using testing::ElementsAre;
using namespace UpdateFiles;

TEST(GameVersion, IsFoundAnywhereInATextOrIsZero) {
  const std::pair<std::string, std::string> cases[] = {
      {"1.2.3", "1.2.3"},           {"1.2", "1.2.0"},
      {"v1_2_3b", "1.2.3"},         {"10.20.30.40", "10.20.30"},
      {"1.234", "1.2.4"},           {"abc", "0.0.0"},
      {"1.2.99999999999", "0.0.0"}, {std::string(1'000'000, '7'), "0.0.0"}};
  for (const auto& [text, version] : cases) EXPECT_EQ(GameVersion::Parse(text).ToString(), version);
  EXPECT_GT(GameVersion::Parse("1.10.0"), GameVersion::Parse("1.9.9"));
  EXPECT_GT(GameVersion::Parse("2.0.0"), GameVersion::Parse("1.99.99"));
}

TEST(UpdateFiles, AServerRevisionNeedsANumberAndAFlag) {
  EXPECT_EQ(ParseServerRevision("7 TRUE more"), (ServerRevision{7, true}));
  EXPECT_EQ(ParseServerRevision("8 False\r\n"), (ServerRevision{8, false}));
  for (const char* text : {"", "<html>", "7 yes", "7  True"}) EXPECT_FALSE(ParseServerRevision(text)) << text;
  EXPECT_THROW(ParseServerRevision("7"), std::runtime_error);
}

TEST(UpdateFiles, ABundleListEndsAtAnEmptyLineAndStaysInTheDataFolder) {
  EXPECT_THAT(ParseBundleVersions("dolls x 3\r\nui/forms  4\r\n\r\nlate x 5"),
              ElementsAre(BundleVersion{"dolls", 3}, BundleVersion{"ui/forms", 4}));
  for (const char* line : {"dolls 3", "dolls x three", "../prefs.db x 1", "/etc/dolls x 1", " x 1"})
    EXPECT_THROW(ParseBundleVersions(line), std::runtime_error) << line;
}

TEST(UpdateFiles, RowsAreReadByColumnName) {
  const auto patches =
      CSVReader::ParseCSVFileWithContent<HotUpdatePatchData>("Res,Dep,AB\n-\nA,,one\nB,a|b,two", 2);
  ASSERT_EQ(patches.size(), 2u);
  EXPECT_TRUE(patches[0].DependendABName.empty());
  EXPECT_EQ(patches[1].GetPrimaryKeyValue(), "B");
  EXPECT_EQ(patches[1].AssetBundleName, "two");
  EXPECT_THAT(patches[1].DependendABName, ElementsAre("a", "b"));

  const auto archive = CSVReader::ParseCSVFileWithContent<HotUpdateVersionFileData>(
                           "CurVer,NewVer,Req,Path,MD5\n-\n1.2,1.2.1,x,p.zip,ab12", 1)
                           .at(0);
  EXPECT_EQ(archive.baseVersion, (GameVersion{1, 2, 0}));
  EXPECT_EQ(archive.newVersion, (GameVersion{1, 2, 1}));
  EXPECT_EQ(archive.requirement, 0);
  EXPECT_EQ(archive.path + " " + archive.md5, "p.zip ab12");
}

using LocalRevision = EngineTest;

TEST_F(LocalRevision, IsAWholeNumberOrZero) {
  EXPECT_EQ(LoadLocalRevision(), 0);
  SaveLocalRevision(7);
  EXPECT_EQ(LoadLocalRevision(), 7);
  std::ofstream(Host().Folder() + "/revision.txt") << "7 True";
  EXPECT_EQ(LoadLocalRevision(), 0);
}

}  // namespace
