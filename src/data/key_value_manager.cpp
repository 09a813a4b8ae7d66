/*
 * Looks up tuning values by key in two sheets that Init takes from the config manager. Init must
 * come before any lookup, as both sheet pointers are null until then. A failed lookup is logged,
 * marks the sheets as failed and still returns something the caller can go on with.
 */
#include "data/key_value_manager.h"

#include "data/sheets/config_manager.h"

namespace Torvik::Construct {

void KeyValueManager::Init() {
  KeyValueInfoSheet = MK_ConfManager::Instance()->LoadKeyValueInfoSheet();
  KeyListValueSheet = MK_ConfManager::Instance()->LoadKeyListValueSheet();
}

std::optional<int> KeyValueManager::FindInt(std::string_view key) const {
  const auto* row = KeyValueInfoSheet->GetKeyValueInfoData(key);
  // A cell that did not read has been named by the sheet already.
  if (row && row->Unread("ValueStr")) return std::nullopt;
  // A missing row and a text that is no integer both become nothing here, and so share the error
  // below.
  const std::optional<int> value = row ? StringConverter::ParseInt(row->ValueStr) : std::nullopt;
  if (!value) {
    DravoUtils::CSVReader::NoteSheetFailed();
    Log::Error("[KeyValueManager] The sheet {} has no integer under the key {}",
               Config::KeyValueInfoSheet::CONFIG_PATH, key);
  }
  return value;
}

std::vector<int> KeyValueManager::GetIntList(std::string_view key) const {
  if (const auto* row = KeyListValueSheet->GetKeyListValueData(key)) return row->ValueList;
  DravoUtils::CSVReader::NoteSheetFailed();
  Log::Error("[KeyValueManager] The sheet {} has no list under the key {}",
             Config::KeyListValueSheet::CONFIG_PATH, key);
  return {};
}

}  // namespace Torvik::Construct
