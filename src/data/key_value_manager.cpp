#include "data/key_value_manager.h"

#include "data/sheets/config_manager.h"

namespace Torvik::Construct {

void KeyValueManager::Init() {
  KeyValueInfoSheet = MK_ConfManager::Instance()->LoadKeyValueInfoSheet();
  KeyListValueSheet = MK_ConfManager::Instance()->LoadKeyListValueSheet();
}

int KeyValueManager::GetInt(std::string_view key) const {
  const auto* row = KeyValueInfoSheet->GetKeyValueInfoData(key);
  const std::optional<int> value = row ? StringConverter::ParseInt(row->ValueStr) : std::nullopt;
  if (!value) Log::Error("[KeyValueManager] No integer under the key {}", key);
  return value.value_or(0);
}

std::vector<int> KeyValueManager::GetIntList(std::string_view key) const {
  if (const auto* row = KeyListValueSheet->GetKeyListValueData(key)) return row->ValueList;
  Log::Error("[KeyValueManager] No list under the key {}", key);
  return {};
}

}  // namespace Torvik::Construct
