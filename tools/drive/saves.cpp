// What scripts need to damage the save and check what a start made of it.

#include "collection/model/doll_date_manager.h"
#include "drive/driver.h"
#include "engine/ports/ports.h"
#include "engine/ports/preferences.h"
#include "foundation/crypto/ciphers.h"

namespace drive {
namespace {

using namespace engine;

/// The plain key of a stored one, or nothing for one that is stored as it stands.
std::optional<std::string> PlainKey(const std::string& stored) {
  try {
    return DravoUtils::AESEncryption::Decrypt(stored);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

/// `damage-save all` puts a text that no value reads as in place of every stored value; `damage-save FIELD`
/// (as `MK_DollsInfo__Dolls`) only in place of that field's. The damage reaches the disk at once.
const Command kDamageSave(
    "damage-save", "all or FIELD",
    "puts a text that no value reads as in place of every stored value, or of one field's (as "
    "`MK_DollsInfo__Dolls`), on the disk at once",
    [](Driver& driver, const Words& words) {
      Preferences& store = *Ports::preferences;
      const std::string field = words.at(0);
      std::vector<std::string> damaged;
      for (const auto& [key, value] : store.All()) {
        const auto plain = PlainKey(key);
        if (field == "all" || (plain && plain->ends_with("__" + field))) damaged.push_back(key);
      }
      if (damaged.empty()) throw Failure("nothing is stored under " + field);
      for (const std::string& key : damaged) store.SetString(key, "not*base64");
      store.Flush();
      driver.Step();
      return Json(Json::Object{{"damaged", static_cast<int>(damaged.size())}});
    });

/// "dolls" and "houses" count the dolls and the houses that the player has.
const StateFields kState([](Json& state) {
  using Torvik::Construct::DollDateManager;
  if (!DollDateManager::HasInstance()) return;
  state["dolls"] = DollDateManager::Instance()->GetDollCount();
  state["houses"] = DollDateManager::Instance()->GetHouseCount();
});

}  // namespace
}  // namespace drive
