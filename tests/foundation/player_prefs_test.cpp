/*
 * Saves values of many types through DravoPlayerPref and checks what is read back, how it is
 * stored, and what a damaged entry gives. A value goes from the typed calls through
 * EncryPlayerPrefs, which enciphers both key and value, to Ports::preferences, and the tests plant
 * or inspect entries at each of these levels. The plain key joins an owner, which may be empty, a
 * type tag and the name, as in me_TYPE_INT_ARRAY__Work. ForgetCaches is called where a read has to
 * come from the store and not from memory.
 */
#include "foundation/storage/player_prefs.h"

#include <sqlite3.h>

#include "drive/cost.h"
#include "engine/ports/preferences.h"
#include "foundation/crypto/ciphers.h"
#include "foundation/utility/dictionaries.h"
#include "support/engine_test.h"

namespace Sewing {

enum class Stitch { Running, Cross };
// These names are what is stored: Cross is written as the text "Cross", so renaming a value would
// make older entries unreadable.
REFLECT_ENUM(Stitch, Running, Cross)

struct Sampler {
  std::string Title;
  Stitch Kind = Stitch::Running;
  // The default is not zero, so a comparison with Sampler() can tell an untouched field from one
  // that was cleared.
  int64_t Count = 7;
  std::map<int, float> Rows;

  bool operator==(const Sampler&) const = default;
  REFLECT(Sampler, (), Title, Kind, Count, Rows)
};

}  // namespace Sewing

namespace {

using namespace DravoUtils;
using Prefs = DravoPlayerPref;
using Sewing::Sampler;
using testing::ElementsAre;
using testing::IsEmpty;

class PlayerPrefs : public EngineTest {};

TEST_F(PlayerPrefs, ValuesComeBackFromTheStore) {
  // Nine flags are one more than a byte has bits, so a packed form has to run into a second byte.
  const std::vector<bool> flags{true, false, false, true, true, false, false, false, true};
  // Covers a text with the | that also separates the parts of a stored text array, an empty text,
  // and characters of several bytes.
  const std::vector<std::string> texts{"a|b", "", "🧵é"};
  // All these saves share the name Value; the type tag in the key keeps them from overwriting each
  // other.
  Prefs::SaveBool("", "Value", true);
  Prefs::SaveInt("", "Value", -3);
  Prefs::SaveLong("", "Value", -(int64_t{1} << 40) - 1);
  Prefs::SaveFloat("", "Value", 0.1f);
  Prefs::SaveString("", "Value", "");
  Prefs::SaveVector3("", "Value", {1, 2, 3});
  Prefs::SaveBoolArray("", "Value", flags);
  Prefs::SaveStringArray("", "Value", texts);
  // A text of 256 characters is one longer than a single byte can count. This save is turned down
  // and leaves the array above in place, which is why the read below still expects `texts`.
  Prefs::SaveStringArray("", "Value", {std::string(256, 'x')});
  Prefs::SaveVector2Array("", "Value", {{1, 2}, {3, 4}});
  Prefs::ForgetCaches();
  EXPECT_TRUE(Prefs::GetBool("", "Value"));
  EXPECT_EQ(Prefs::GetInt("", "Value"), -3);
  EXPECT_EQ(Prefs::GetLong("", "Value"), -(int64_t{1} << 40) - 1);
  EXPECT_EQ(Prefs::GetFloat("", "Value"), 0.1f);
  // An empty text that was saved is a value, not an absence, so the default is not used.
  EXPECT_EQ(Prefs::GetString("", "Value", "default"), "");
  EXPECT_EQ(Prefs::GetVector3("", "Value", {}), Vec3(1, 2, 3));
  EXPECT_EQ(Prefs::GetBoolArray("", "Value"), flags);
  EXPECT_EQ(Prefs::GetStringArray("", "Value"), texts);
  EXPECT_THAT(Prefs::GetVector2Array("", "Value"), ElementsAre(Vec2(1, 2), Vec2(3, 4)));
}

TEST_F(PlayerPrefs, ASaveThatTheCipherSettingsReadNothingOfIsANamedContentFaultAndIsNotWrittenOver) {
  // As a save made before one byte of the settings changed: every key is enciphered under another key.
  const std::string other(32, 'k');
  const std::string level = AESEncryption::Encrypt("_TYPE_INT__MK_UserInfo__Level", other);
  Ports::preferences->SetString(level, AESEncryption::Encrypt("7", other));
  Ports::preferences->SetString(AESEncryption::Encrypt("_TYPE_BOOL__MK_UserInfo__IsNewUser", other),
                                AESEncryption::Encrypt("0", other));
  Ports::preferences->SetInt("volume", 3);  // the engine's own, which is plain
  // Brings the three entries to the store before the check: two enciphered ones and the plain
  // volume. Only the first two count as keys of the save in the message below.
  Step();
  Prefs::LogLostEntries();
  EXPECT_THAT(TakeErrors(),
              ElementsAre(testing::HasSubstr(
                  "Config/Ciphers deciphers none of the 2 keys of the save, which is whole: the "
                  "content is at fault, and the save is not written over")));
  // Once the fault is known, neither a new key nor a change to an existing one may reach the
  // store.
  Prefs::SaveInt("", "MK_UserInfo__Level", 1);
  Ports::preferences->SetString(level, "gone");
  Step();
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Cannot save")));
  EXPECT_TRUE(Ports::preferences->Failing());
  EXPECT_EQ(Ports::preferences->Trouble(), Preferences::Storage::Trouble::kUnread);
  // The database is opened directly and read-only, so the count comes from the file itself and not
  // from what the preferences hold in memory.
  sqlite3* database = nullptr;
  const std::string file = Ports::device->Facts().data_folder + "/prefs.db";
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(database, "SELECT count(*) FROM prefs", -1, &rows, nullptr);
  ASSERT_EQ(sqlite3_step(rows), SQLITE_ROW);
  // Three rows are the two enciphered entries and the volume; the Level saved above under the
  // current key would have made a fourth.
  EXPECT_EQ(sqlite3_column_int(rows, 0), 3) << "the save was written over";
  // The statement goes first, as sqlite3_close refuses to close a connection that still has one
  // open.
  sqlite3_finalize(rows);
  sqlite3_close(database);
}

TEST_F(PlayerPrefs, TheFirstDefaultIsKeptUntilADelete) {
  // The value needs more than 32 bits; cut down to them it would read as 5.
  constexpr int64_t kLarge = (int64_t{1} << 32) + 5;
  EXPECT_EQ(Prefs::GetLong("", "Absent", kLarge), kLarge);
  // The first read fixed its default as the value, so the different default given here is ignored.
  EXPECT_EQ(Prefs::GetLong("", "Absent", 1), kLarge);
  Prefs::SaveLong("", "Absent", -1);
  Prefs::DeleteLong("", "Absent");
  // The delete drops both the saved -1 and the earlier default, so a new default counts again.
  EXPECT_EQ(Prefs::GetLong("", "Absent", 1), 1);
}

TEST_F(PlayerPrefs, TheStoredFormatIsFixed) {
  // Picked for what is easily lost: characters outside ASCII, a quote, a line break, and 2^53 + 1,
  // the first whole number that a double cannot hold.
  const Sampler sampler{"é🧵\"\n", Sewing::Stitch::Cross, (int64_t{1} << 53) + 1, {{3, 0.1f}}};
  Prefs::SaveObjectList<Sampler>("", "Work", {sampler});
  Prefs::SaveIntArray("me", "Work", {1, -2});
  // Characters outside ASCII are written as UTF-16 escapes, so the reel of thread takes two. The
  // 64-bit count is a string, which keeps it exact for readers that parse numbers as doubles.
  EXPECT_EQ(
      EncryPlayerPrefs::GetString("_ListSewing.Sampler__Work"),
      R"([{"Title":"\u00E9\uD83E\uDDF5\"\n","Kind":"Cross","Count":"9007199254740993","Rows":{"3":0.1}}])");
  EXPECT_THAT(Prefs::GetObjectList<Sampler>("", "Work"), ElementsAre(sampler));
  EXPECT_EQ(AESEncryption::Decrypt(
                Ports::preferences->GetString(AESEncryption::Encrypt("me_TYPE_INT_ARRAY__Work"))),
            "AQEAAAD+////");
  // A member that the type does not know is skipped, and those that the text lacks keep their
  // defaults.
  EXPECT_EQ(JsonCodec::Deserialize<Sampler>(R"({"Retired": 1})"), Sampler());
  EXPECT_EQ(JsonCodec::Serialize(std::vector<std::vector<int>>{{1}, {}}, true),
            "[\n    [\n        1\n    ],\n    []\n]");
}

TEST_F(PlayerPrefs, ADamagedValueIsLoggedAndGivesTheDefault) {
  // Each of the four entries is damaged differently: no cipher text, a comma in a number, a list
  // cut short, and a list where a number belongs.
  Ports::preferences->SetString(AESEncryption::Encrypt("_TYPE_INT__Level"), "not even Base64");
  EncryPlayerPrefs::SetString("_TYPE_FLOAT__Level", "1,5");
  EncryPlayerPrefs::SetString("_ListSystem.Int32__Level", "[1, {");
  EncryPlayerPrefs::SetString("_Sewing.Sampler__Level", R"({"Title": "half", "Count": []})");
  // The lower level throws and leaves the decision to its caller; DravoPlayerPref turns the same
  // failure into a logged error and the default.
  EXPECT_THROW(EncryPlayerPrefs::GetInt("_TYPE_INT__Level"), CryptoError);
  EXPECT_EQ(Prefs::GetInt("", "Level", 1), 1);
  EXPECT_EQ(Prefs::GetFloat("", "Level", 2), 2);
  EXPECT_THAT(Prefs::GetObjectList<int>("", "Level", {3}), ElementsAre(3));
  // Title was readable, but the object comes back wholly default, not half filled.
  EXPECT_EQ(Prefs::GetObject<Sampler>("", "Level"), Sampler());
  EXPECT_EQ(TakeErrors().size(), 4u);
}

TEST_F(PlayerPrefs, ACorruptArrayIsEmpty) {
  const Bytes blocks[] = {{}, {1, 0}, {0, 0, 0, 0, 0}, {2, 255, 255, 255, 127, 1}, {3, 9}};
  for (const Bytes& block : blocks) {
    EncryPlayerPrefs::SetString("_TYPE_INT_ARRAY__List", ToBase64(block));
    EncryPlayerPrefs::SetString("_TYPE_BOOL_ARRAY__List", ToBase64(block));
    // The tail after the | gives the text decoder something to cut, so a bad length in the block
    // meets real characters.
    EncryPlayerPrefs::SetString("_TYPE_STRING_ARRAY__List", ToBase64(block) + "|short");
    EXPECT_THAT(Prefs::GetIntArray("", "List"), IsEmpty());
    EXPECT_THAT(Prefs::GetBoolArray("", "List"), IsEmpty());
    EXPECT_THAT(Prefs::GetStringArray("", "List"), IsEmpty());
  }
}

// A reader that looked through the whole list at the end of each of its members made a save of 300,000 items
// take over half a minute to start.
TEST_F(PlayerPrefs, ALongListIsReadInItsLength) {
  const Sampler sampler{"Rose", Sewing::Stitch::Cross, 3, {{1, 0.5f}}};
  // Both lists are written before the timing starts, so only reading is measured.
  for (const int samplers : {1'000, 100'000})
    Prefs::SaveObjectList("", std::to_string(samplers), std::vector(samplers, sampler));
  const auto read = [](int samplers) {
    // Without this a repeated run could be answered from memory and would measure nothing.
    Prefs::ForgetCaches();
    EXPECT_EQ(Prefs::GetObjectList<Sampler>("", std::to_string(samplers)).size(), samplers);
  };
  // A hundred times the list: about 100 read in its length, thousands read in its square. The bound is far
  // from both, as a busy machine's caches cost the larger run more.
  EXPECT_LT(drive::CostRatio(read, 1'000, 100'000), 1000);
}

TEST(JsonCodec, RefusesWhatItCannotKeep) {
  EXPECT_THROW(JsonCodec::Serialize(Json::Parse(std::string(26, '[') + std::string(26, ']'))), JsonError);
  using Dictionary = SerializableDictionary<int, int>;
  // Two keys with one value cannot be paired, and the text is refused rather than the second key
  // dropped.
  EXPECT_THROW(JsonCodec::Deserialize<Dictionary>(R"({"keys": [1, 2], "values": [3]})"), JsonError);
  const std::string text = R"({"keys":[1],"values":[3]})";
  EXPECT_EQ(JsonCodec::Serialize(JsonCodec::Deserialize<Dictionary>(text)), text);
}

}  // namespace
