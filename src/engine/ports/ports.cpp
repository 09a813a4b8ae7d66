#include "engine/ports/ports.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace engine {

bool Device::OpenLink(std::string_view address) {
  const std::string lower = ToLower(address);
  if (lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:")) {
    return Open(std::string(address));
  }
  Log::Warning("Only web and mail addresses can be opened");
  return false;
}

}  // namespace engine
