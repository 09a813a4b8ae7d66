/*
 * Store page, device id and memory helpers, which pass their work on to the asset loader, the
 * device port and the C library.
 */
#include "foundation/utility/system_utility.h"

#include <malloc.h>

#include "engine/assets/assets.h"
#include "engine/ports/ports.h"

StoreListing StoreListing::Load() {
  StoreListing listing;
  Assets::LoadRecord("Config/StoreListing", listing);
  return listing;
}

// Zero asks for no spare padding to be kept at the top of the heap.
void CommonUtil::GC() { malloc_trim(0); }

std::string DeviceUtility::GetDeviceId() { return "dv_" + Ports::device->Facts().id; }

void DeviceUtility::OpenStoreRatePageWithMono(const Component* /*component*/) {
  const StoreListing listing = StoreListing::Load();
  if (listing.Host.empty()) return;
  Ports::device->OpenLink(
      fmt::format("https://{}/store/apps/details?id={}", listing.Host, listing.ApplicationId));
}
