/*
 * Checks that saved data lasts from one run to the next and that damaged data is turned down in an
 * orderly way. The restart test runs two hosts over the same folder. The damage tests encode a
 * good value, spoil the text at random and feed it back to the matching decoder, where the only
 * failure allowed is an exception derived from std::runtime_error.
 */
#include <random>

#include "foundation/storage/player_prefs.h"
#include "foundation/storage/stored_arrays.h"
#include "support/engine_test.h"

namespace {

using Prefs = DravoUtils::DravoPlayerPref;
namespace Arrays = DravoUtils::StoredArrays;

struct Quilt {
  std::string Title;
  int64_t Stitches = 0;
  std::vector<float> Widths;
  std::map<int, bool> Patches;

  bool operator==(const Quilt&) const = default;
  REFLECT(Quilt, (), Title, Stitches, Widths, Patches)
};

const Quilt kQuilt{"Café 🧵", (int64_t{1} << 60) + 1, {0.1f, -3}, {{2, true}}};

TEST(StoredData, SurvivesARestart) {
  // Declared before both hosts, so the folder is still there when the second one opens it.
  const platform::TemporaryFolder folder;
  const platform::HeadlessOptions options{.data_folder = folder.Path()};
  {
    platform::HeadlessHost first_run(options);
    Prefs::SaveLong("", "Coins", -(int64_t{1} << 33));
    Prefs::SaveObjectList("", "Quilts", std::vector{kQuilt});
    Prefs::SaveInt("", "Spent", 1);
    // Writes Spent out before it is deleted, so the delete has to remove a stored entry and not
    // just a pending one.
    first_run.Step();
    Prefs::DeleteInt("", "Spent");
    first_run.Step();
  }
  // The caches belong to the process and not to the host; left alone, they could answer the reads
  // below without the file.
  Prefs::ForgetCaches();
  const platform::HeadlessHost second_run(options);
  EXPECT_EQ(Prefs::GetLong("", "Coins"), -(int64_t{1} << 33));
  EXPECT_EQ(Prefs::GetObjectList<Quilt>("", "Quilts"), std::vector{kQuilt});
  EXPECT_EQ(Prefs::GetInt("", "Spent", 5), 5);
}

/// Feeds `decode` damaged copies of a good text. It may accept or refuse each, but nothing else.
void Batter(const std::string& good, const std::function<void(const std::string&)>& decode) {
  // A fixed seed gives the same damage on each run, so a failure can be repeated.
  std::mt19937 random(1);
  int refused = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string text = good;
    // Makes one to three cuts by turns: round 0 makes one, round 2 makes three.
    for (int cut = 0; cut <= round % 3 && !text.empty(); ++cut) {
      const size_t at = random() % text.size();
      // Three times in four the noise is a character of the good text, which keeps the result
      // close enough to the format to get past the first checks.
      const char noise = random() % 4 == 0 ? static_cast<char>(random()) : good[random() % good.size()];
      const size_t removed = random() % 5;
      text.replace(at, removed, random() % 5, noise);
    }
    try {
      decode(text);
    } catch (const std::runtime_error&) {
      ++refused;
    }
  }
  // If nothing were refused, the damage would not have tested the decoder at all.
  EXPECT_GT(refused, 0) << good;
}

template <class T>
void BatterArray(const std::vector<T>& values) {
  Batter(Arrays::Encode("key", values), [](const std::string& text) { Arrays::Decode<T>("key", text); });
}

TEST(StoredData, DamageEndsInAnErrorNeverInACrash) {
  BatterArray<bool>({true, false, true});
  BatterArray<int>({1, -2});
  BatterArray<Vec3>({{1, 2, 3}});
  BatterArray<std::string>({"a|b", "", "🧵"});
  using DravoUtils::JsonCodec;
  Batter(JsonCodec::Serialize(kQuilt), [](const std::string& text) { JsonCodec::Deserialize<Quilt>(text); });
  // A million open brackets must end in a JsonError before the nesting exhausts the stack.
  EXPECT_THROW(JsonCodec::Deserialize<Quilt>(std::string(1'000'000, '[')), JsonError);
}

}  // namespace
