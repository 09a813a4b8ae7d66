/*
 * Shapes finished waves and writes them out as WAV files. Levels are judged by the louder channel,
 * and both channels get the same gain, which keeps the stereo balance. Trimming suits a sound that
 * ends, folding one that loops.
 */
#include "wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace sounds {
namespace {

float Loudness(Frame frame) { return std::max(std::abs(frame.left), std::abs(frame.right)); }

Frame Scaled(Frame frame, float gain) { return {frame.left * gain, frame.right * gain}; }

void PutLittleEndian(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

}  // namespace

float Peak(const Wave& wave) {
  float peak = 0;
  for (const Frame& frame : wave) peak = std::max(peak, Loudness(frame));
  return peak;
}

void Normalize(Wave& wave, float peak) {
  const float present = Peak(wave);
  // Dividing by a peak of 0 would turn silence into NaN.
  if (present == 0) return;
  for (Frame& frame : wave) frame = Scaled(frame, peak / present);
}

void TrimTail(Wave& wave, size_t limit) {
  constexpr float kAudibleShare = 0.004f;
  // Measured before the cut, so a peak beyond `limit` still counts.
  const float audible = Peak(wave) * kAudibleShare;
  wave.resize(std::min(wave.size(), limit));
  while (!wave.empty() && Loudness(wave.back()) < audible) wave.pop_back();
  const size_t fade = wave.size() / 4;
  // The last frame drops to 0. Of 1000 frames, 250 fade, from 249/250 at frame 750.
  for (size_t i = 0; i < fade; ++i) wave.rbegin()[i] = Scaled(wave.rbegin()[i], 1.f * i / fade);
}

void FoldTail(Wave& wave, size_t length) {
  for (size_t i = length; i < wave.size(); ++i) {
    // The gain starts at 1, so the ring carries on unbroken from the loop's last frame into its
    // first.
    const Frame ring = Scaled(wave[i], 1.f * (wave.size() - i) / (wave.size() - length));
    // A ring longer than the loop wraps repeatedly. The sums can exceed the earlier peak.
    wave[i % length].left += ring.left;
    wave[i % length].right += ring.right;
  }
  wave.resize(length);
}

void WriteWav(const Wave& wave, const std::string& file) {
  constexpr uint32_t kFrameBytes = 4;
  const auto data_bytes = static_cast<uint32_t>(wave.size() * kFrameBytes);
  std::string bytes = "RIFF";
  PutLittleEndian(bytes, 36 + data_bytes, 4);
  bytes += "WAVEfmt ";
  // The chunk's size, integer samples, channels, frames and bytes a second, bytes a frame, bits a sample.
  constexpr std::pair<uint32_t, int> kFormat[] = {
      {16, 4}, {1, 2}, {2, 2}, {kRate, 4}, {kRate * kFrameBytes, 4}, {kFrameBytes, 2}, {16, 2}};
  for (const auto& [value, size] : kFormat) PutLittleEndian(bytes, value, size);
  bytes += "data";
  PutLittleEndian(bytes, data_bytes, 4);
  for (const Frame& frame : wave) {
    for (const float sample : {frame.left, frame.right})
      PutLittleEndian(bytes, std::lround(sample * INT16_MAX), 2);
  }
  if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush))
    throw std::runtime_error("cannot write " + file);
}

}  // namespace sounds
