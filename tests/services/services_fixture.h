#pragma once

#include "data/profile/user_info_manager.h"
#include "services/local/local_support.h"
#include "support/engine_test.h"

/// The whole game, and the journals of its local services.
class ServicesTest : public GameTest {
 protected:
  static auto& Profile() { return *Torvik::Construct::MK_UserInfoManager::Instance(); }

  void GoHomeAged(int age) {
    Profile().SetUserAge(age);
    Play("home");
  }

  static std::vector<Json> Calls(const std::string& journal, const char* call) {
    std::vector<Json> lines = Services::Journal(journal).Read();
    std::erase_if(lines, [call](const Json& line) { return line.Get("call") != Json(call); });
    return lines;
  }

  /// The fields of each such event so far.
  static std::vector<Json> Events(const char* event) {
    std::vector<Json> found;
    for (const Json& line : Calls("analytics", "track")) {
      if (line.Get("event") == Json(event)) found.push_back(line.Get("fields"));
    }
    return found;
  }
};

/// Has at least the members of a JSON text.
MATCHER_P(Holds, members, "") {
  *result_listener << arg.Dump();
  const Json wanted = Json::Parse(members);
  return std::ranges::all_of(wanted.Members(),
                             [&](const auto& each) { return arg.Get(each.first) == each.second; });
}
