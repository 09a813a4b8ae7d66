/*
 * Keeps a UTC clock running from one anchor and converts between moments, epoch counts, calendar
 * ticks and local time. The anchor pairs a UTC time with the boot clock's reading; UtcNow adds the
 * boot time passed since, so later readings of the device's UTC clock play no part.
 */
#include "foundation/time/time_utility.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ports/ports.h"

namespace {

using namespace std::chrono;

constexpr local_days kCalendarStart(year(1) / January / 1);
// The first millisecond past the calendar, so the last valid one is this minus 1.
constexpr int64_t kCalendarEndMilliseconds =
    milliseconds(sys_days(year(10000) / January / 1).time_since_epoch()).count();

TimeSpan OffsetAt(DateTime time) {
  return seconds(engine::Ports::clock->UtcOffsetSeconds(TimeUtility::GetSecondsFromEpoch(time)));
}

}  // namespace

DateTime TimeUtility::UtcNow() {
  // Must come before startTime is read, because the first call may set it.
  const milliseconds elapsed(MillisFromStart());
  return std::min(startTime.Get() + elapsed, LastOfTheCalendar());
}

void TimeUtility::SetupStartPoint(DateTime reliableTime) {
  // The first anchor stays; later calls change nothing.
  if (startPoint.Get().has_value()) return;
  startPoint = ElapsedRealtime();
  startTime = reliableTime;
}

int64_t TimeUtility::ElapsedRealtime() { return engine::Ports::clock->BootMilliseconds(); }

int64_t TimeUtility::MillisFromStart() {
  // Falls back on the device's clock, so a reliable time has to be set before the first use to
  // count.
  if (!startPoint.Get().has_value()) SetupStartPoint(DeviceUtcNow());
  return ElapsedRealtime() - *startPoint;
}

DateTime TimeUtility::DeviceUtcNow() {
  // Capped, as DateTimeFromEpoch throws beyond the calendar.
  return DateTimeFromEpoch(std::min(engine::Ports::clock->UtcMilliseconds(), kCalendarEndMilliseconds - 1));
}

DateTime TimeUtility::LastOfTheCalendar() { return DateTimeFromEpoch(kCalendarEndMilliseconds - 1); }

LocalDateTime TimeUtility::ToLocal(DateTime time) {
  return LocalDateTime(time.time_since_epoch() + OffsetAt(time));
}

DateTime TimeUtility::ToUtc(LocalDateTime time) {
  // The offset depends on the moment that is sought, so a first guess picks it.
  const DateTime as_if_utc(time.time_since_epoch());
  // Say the offset goes from +1 to +2 hours at 01:00 UTC. Local 01:30 first gets +2, which leads
  // to 23:30 the day before; the offset there is +1, giving 00:30 UTC.
  return as_if_utc - OffsetAt(as_if_utc - OffsetAt(as_if_utc));
}

TimeSpan TimeUtility::UtcOffset() {
  const year this_year = year_month_day(floor<days>(DeviceUtcNow())).year();
  // Summer time adds to the offset, so the smaller of January and July is standard time in both
  // hemispheres.
  return std::min(OffsetAt(sys_days(this_year / January / 15)), OffsetAt(sys_days(this_year / July / 15)));
}

TimeSpan TimeUtility::FixedUtcOffset() {
  if (!_fixedUtcOffset) throw std::logic_error("TimeUtil FixedUtcOffset is not set correctly!");
  return *_fixedUtcOffset;
}

// Times before the epoch become the epoch, while those past the end throw.
DateTime TimeUtility::DateTimeFromEpoch(int64_t millisecondsSinceUnixEpoch) {
  if (millisecondsSinceUnixEpoch >= kCalendarEndMilliseconds)
    throw std::out_of_range("A time beyond the year 9999");
  return UnixEpoch + milliseconds(std::max<int64_t>(millisecondsSinceUnixEpoch, 0));
}

DateTime TimeUtility::DateTimeFromEpochWithSeconds(int64_t secondsSinceUnixEpoch) {
  // Clamped before multiplying so that the product can't overflow; seconds that are too large
  // still end up past the calendar and throw.
  return DateTimeFromEpoch(std::clamp<int64_t>(secondsSinceUnixEpoch, 0, kCalendarEndMilliseconds) *
                           MillisPerSecond);
}

int64_t TimeUtility::ToCalendarTicks(LocalDateTime time) { return (time - kCalendarStart).count(); }

LocalDateTime TimeUtility::FromCalendarTicks(int64_t ticks) { return kCalendarStart + TimeSpan(ticks); }

bool TimeUtility::IsSameDay(int64_t millisecondsLeft, int64_t millisecondsRight, TimeSpan offset) {
  if (std::abs(millisecondsLeft - millisecondsRight) >= MillisPerDay) return false;
  // Shifting both moves midnight to the offset's own. At +2 hours, 21:30 and 22:30 UTC become
  // 23:30 and 00:30, which are different days.
  const int64_t shift = ToMilliseconds(offset);
  return IsSameDayInternal(DateTimeFromEpoch(millisecondsLeft + shift),
                           DateTimeFromEpoch(millisecondsRight + shift));
}
