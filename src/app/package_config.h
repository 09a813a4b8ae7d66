#pragma once

#include <memory>
#include <string>

#include "app/device_quality.h"
#include "foundation/singleton.h"

/// The identity under which the application is packaged and signed. The running game does not read it.
class BasePackageConfig {
 public:
  enum class Key {
    ProductName,
    iOSBundleIdentifier,
    iOSProvisionDev,
    iOSProvisionAppstore,
    iOSProvisionAdhoc,
    DistributionCertification,
    CertificationId,
    KeychainPlistReleasePath
  };

  virtual ~BasePackageConfig() = default;
  virtual std::string Get(Key key) const { return values_.contains(key) ? values_.at(key) : ""; }
  void Set(Key key, std::string value) { values_[key] = std::move(value); }
  virtual ChannelType Channel() const { return ChannelType::None; }

 private:
  std::map<Key, std::string> values_;
};

/// Its values are fixed, but for the keychain's path. Those for signing are in the asset "Config/Signing".
class MK_NormalPackageConfig : public BasePackageConfig {
 public:
  std::string Get(Key key) const override;
  ChannelType Channel() const override { return ChannelType::iOS; }
};

class PackageConfigManager : public SimpleSingleton<PackageConfigManager> {
 public:
  /// A new one each time, unless one was set.
  std::shared_ptr<BasePackageConfig> CurPackageConfig() const {
    return _normalConfig ? _normalConfig : std::make_shared<MK_NormalPackageConfig>();
  }
  std::shared_ptr<BasePackageConfig> GetiOSBuildConfig() const { return CurPackageConfig(); }

  std::shared_ptr<MK_NormalPackageConfig> _normalConfig;
};
