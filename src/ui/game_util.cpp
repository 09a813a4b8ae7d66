/*
 * Builds the support mail as a `mailto:` link and hands links to the device port. The address
 * comes from a data sheet; an absent sheet, an absent row and an empty value all count as no
 * address, so `CanContact` and `ContactEmail` agree.
 */
#include "ui/game_util.h"

#include <cctype>

#include "data/key_value_manager.h"
#include "data/sheets/game_sheets.h"
#include "engine/engine.h"
#include "engine/ports/ports.h"

namespace {

constexpr std::string_view kProductName = "Pellwick";

std::string FeedbackAddress() {
  const auto* sheet = Torvik::Construct::KeyValueManager::Instance()->KeyValueInfoSheet;
  const auto* row = sheet ? sheet->GetKeyValueInfoData("UserFeedbackEmail") : nullptr;
  return row ? row->ValueStr : "";
}

std::string Escape(std::string_view text, std::string_view also_safe) {
  std::string escaped;
  // The bytes must be unsigned: `std::isalnum` is undefined for negative values. Text beyond ASCII
  // is encoded byte by byte, so "é" in UTF-8 becomes "%c3%a9".
  for (const unsigned char c : text) {
    const bool is_safe = (c < 0x80 && std::isalnum(c)) || also_safe.find(c) != std::string_view::npos;
    escaped += is_safe ? std::string(1, c) : fmt::format("%{:02x}", c);
  }
  return escaped;
}

}  // namespace

void GameUtil::ContactEmail() {
  const std::string address = FeedbackAddress();
  if (address.empty()) return;
  const DeviceFacts& device = Ports::device->Facts();
  const std::string body =
      fmt::format("\n\n\n\n\n\n\n\n\n--------------------------------\nVersion = {}, Model = {}, OS = {}",
                  Engine::Version(), device.model, device.operating_system);
  // The address keeps its "@", which `EscapeURL` would turn into "%40". The body's line breaks
  // become "%0a".
  Ports::device->OpenLink(fmt::format("mailto:{}?subject={}&body={}", Escape(address, "-_.@"),
                                      EscapeURL(kProductName), EscapeURL(body)));
}

bool GameUtil::CanContact() { return !FeedbackAddress().empty(); }

void GameUtil::OpenLink(std::string_view link) {
  if (!link.empty()) Ports::device->OpenLink(link);
}

std::string GameUtil::EscapeURL(std::string_view text) { return Escape(text, "-_.*"); }
