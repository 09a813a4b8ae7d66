#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/base/lifetime.h"

/// Counts ticks of 100 ns.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
/// A moment, in UTC.
using DateTime = std::chrono::sys_time<TimeSpan>;
/// What a wall clock shows.
using LocalDateTime = std::chrono::local_time<TimeSpan>;

/// The game clock. It is set by the device's clock when it is first read, and from then on follows the time
/// since boot: changing the device's clock does not move it until the next start.
class TimeUtility {
 public:
  static constexpr DateTime UnixEpoch{};
  static constexpr int64_t SecondsPerMinute = 60;
  static constexpr int64_t MinutesPerHour = 60;
  static constexpr int64_t HoursPerDay = 24;
  static constexpr int64_t MinutesPerDay = MinutesPerHour * HoursPerDay;
  static constexpr int64_t SecondsPerHour = SecondsPerMinute * MinutesPerHour;
  static constexpr int64_t SecondsPerDay = SecondsPerHour * HoursPerDay;
  static constexpr int64_t MillisPerSecond = 1000;
  static constexpr int64_t MillisPerMinute = MillisPerSecond * SecondsPerMinute;
  static constexpr int64_t MillisPerHour = MillisPerSecond * SecondsPerHour;
  static constexpr int64_t MillisPerDay = MillisPerSecond * SecondsPerDay;

  static DateTime UtcNow();
  static LocalDateTime Now() { return ToLocal(UtcNow()); }
  /// Unix seconds.
  static int64_t Timestamp() { return GetSecondsFromEpoch(UtcNow()); }
  static int64_t UtcTimeStamp() { return Timestamp(); }
  static int64_t GetTimeStamp() { return Timestamp(); }
  static int64_t MilliTimestamp() { return GetMillisecondsFromEpoch(UtcNow()); }

  /// Sets the clock by a better source than the device. Too late once it has been read.
  static void SetupStartPoint(DateTime reliableTime);
  static void SetupStartPoint(int64_t reliableTimestamp) {
    SetupStartPoint(DateTimeFromEpoch(reliableTimestamp));
  }
  /// Milliseconds since the device started, and since the clock was set.
  static int64_t ElapsedRealtime();
  static int64_t MillisFromStart();

  /// The device's own clock, which the player can set at any time. Beyond the year 9999 it stands still at
  /// that year's last millisecond, as does `UtcNow`.
  static DateTime DeviceUtcNow();
  static DateTime LastOfTheCalendar();
  static LocalDateTime DeviceNow() { return ToLocal(DeviceUtcNow()); }

  static LocalDateTime ToLocal(DateTime time);
  static DateTime ToUtc(LocalDateTime time);
  /// Of the device's time zone, without summer time.
  static TimeSpan UtcOffset();
  /// A zone of the game's own choosing. Reading it throws `std::logic_error` until it is set.
  static TimeSpan FixedUtcOffset();
  static void SetFixedUtcOffset(TimeSpan offset) { _fixedUtcOffset = offset; }
  static LocalDateTime FixedNow() { return LocalDateTime(UtcNow().time_since_epoch() + FixedUtcOffset()); }
  /// The offset that the debug panel stored. No clock adds it. The profile fills the port.
  static TimeSpan DebugOffsetSpan() { return DebugOffsetPort ? DebugOffsetPort() : TimeSpan::zero(); }
  static inline std::function<TimeSpan()> DebugOffsetPort;

  // Nothing lies before the epoch: earlier times are 0, and negative stamps are the epoch.
  static TimeSpan GetTimeSpanFromEpoch(DateTime time) { return std::max(time, UnixEpoch) - UnixEpoch; }
  static int64_t GetSecondsFromEpoch(DateTime time) { return ToSeconds(GetTimeSpanFromEpoch(time)); }
  static int64_t GetMillisecondsFromEpoch(DateTime time) {
    return ToMilliseconds(GetTimeSpanFromEpoch(time));
  }
  /// These throw `std::out_of_range` beyond the year 9999.
  static DateTime DateTimeFromEpoch(int64_t millisecondsSinceUnixEpoch);
  static DateTime DateTimeFromEpochWithSeconds(int64_t secondsSinceUnixEpoch);
  /// Ticks since the start of the year 1, as some stored times are.
  static int64_t ToCalendarTicks(LocalDateTime time);
  static LocalDateTime FromCalendarTicks(int64_t ticks);

  static bool IsBefore(DateTime date, DateTime value) { return date < value; }
  static bool IsAfter(DateTime date, DateTime value) { return date > value; }
  static bool IsNotBefore(DateTime date, DateTime value) { return date >= value; }
  static bool IsNotAfter(DateTime date, DateTime value) { return date <= value; }
  /// In a zone that is `offset` ahead of UTC.
  static bool IsSameDay(DateTime source, DateTime date, TimeSpan offset) {
    return IsSameDayInternal(source + offset, date + offset);
  }
  static bool IsSameDay(int64_t millisecondsLeft, int64_t millisecondsRight, TimeSpan offset);
  static bool IsSameDayUtc(DateTime source, DateTime date) { return IsSameDayInternal(source, date); }
  static bool IsSameDayUtc(int64_t millisecondsLeft, int64_t millisecondsRight) {
    return IsSameDay(millisecondsLeft, millisecondsRight, {});
  }
  template <class Time>
  static bool IsSameDayInternal(Time left, Time right) {
    return std::chrono::floor<std::chrono::days>(left) == std::chrono::floor<std::chrono::days>(right);
  }

  // Whole units, towards zero.
  static int64_t ToMilliseconds(TimeSpan span) { return span / std::chrono::milliseconds(1); }
  static int64_t ToSeconds(TimeSpan span) { return span / std::chrono::seconds(1); }
  static int64_t ToMinutes(TimeSpan span) { return span / std::chrono::minutes(1); }
  static int64_t ToHours(TimeSpan span) { return span / std::chrono::hours(1); }
  static int64_t ToDays(TimeSpan span) { return span / std::chrono::days(1); }

 private:
  static inline engine::ThisRun<std::optional<int64_t>> startPoint;
  static inline engine::ThisRun<DateTime> startTime;
  static inline engine::ThisRun<std::optional<TimeSpan>> _fixedUtcOffset;
};
