#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Audio;
class Preferences;
class Renderer;

/// The device's clocks. `Time` is the frame clock.
class Clock {
 public:
  virtual ~Clock() = default;
  /// The wall clock, since 1970. The player can set it.
  virtual int64_t UtcMilliseconds() const = 0;
  /// Since the device started. It never jumps.
  virtual int64_t BootMilliseconds() const = 0;
  /// What the time zone adds to UTC at that moment.
  virtual int UtcOffsetSeconds(int64_t utc_seconds) const = 0;
};

/// Where "unseeded" generators get their seeds.
class Entropy {
 public:
  virtual ~Entropy() = default;
  virtual uint64_t NextSeed() = 0;
};

struct DeviceFacts {
  std::string id;
  std::string model;
  std::string operating_system;
  /// ISO codes, as in "en", "US" and "USD".
  std::string language = "en";
  std::string country = "US";
  std::string currency = "USD";
  int memory_mb = 0;
  int processor_count = 1;
  int processor_mhz = 0;
  /// Ten times the shader model; OpenGL ES 3 counts as 3.5.
  int shader_level = 35;
  float dots_per_inch = 420;
  /// Where saves and logs go.
  std::string data_folder;
  std::string pictures_folder;
};

/// The machine that the game runs on.
class Device {
 public:
  virtual ~Device() = default;
  virtual const DeviceFacts& Facts() const = 0;
  virtual int64_t ResidentBytes() const = 0;
  virtual bool IsOnline() const = 0;
  /// Hands an http, https or mailto address to the system. Anything else is refused.
  bool OpenLink(std::string_view address);

 private:
  virtual bool Open(const std::string& address) = 0;
};

/// The engine's ways out to the world. They are set before the engine starts and outlive it.
struct Ports {
  static inline Clock* clock = nullptr;
  static inline Entropy* entropy = nullptr;
  static inline Device* device = nullptr;
  static inline Preferences* preferences = nullptr;
  static inline Audio* audio = nullptr;
  static inline Renderer* renderer = nullptr;
};

}  // namespace engine
