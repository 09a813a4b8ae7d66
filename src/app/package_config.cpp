/*
 * Answers most packaging keys with fixed text and reads two signing values from an asset through
 * `SigningSetting`.
 */
#include "app/package_config.h"

#include "engine/assets/assets.h"

namespace {

std::string SigningSetting(const std::string& name) {
  std::map<std::string, std::string> settings;
  Assets::LoadRecord("Config/Signing", settings);
  // A name that the record lacks gives an empty string, not an error.
  return settings[name];
}

}  // namespace

std::string MK_NormalPackageConfig::Get(Key key) const {
  switch (key) {
    case Key::ProductName:
      return "tovwonder";
    case Key::iOSBundleIdentifier:
      return "com.glimmergames.tovwonder";
    case Key::iOSProvisionDev:
      return "TorvikHalstenHome_dev";
    case Key::iOSProvisionAppstore:
      return "TorvikHalstenHome_as";
    case Key::iOSProvisionAdhoc:
      return "TorvikHalstenHome_ah";
    case Key::DistributionCertification:
      return SigningSetting("DistributionCertification");
    case Key::CertificationId:
      return SigningSetting("CertificationId");
    default:
      // `KeychainPlistReleasePath` ends here; for the keys above, a value given to `Set` is not
      // looked at.
      return BasePackageConfig::Get(key);
  }
}
