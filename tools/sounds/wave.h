#pragma once

#include <string>
#include <vector>

namespace sounds {

inline constexpr int kRate = 44100;

struct Frame {
  float left = 0, right = 0;
};
using Wave = std::vector<Frame>;

float Peak(const Wave& wave);
/// Scales it to that peak. Silence stays silent.
void Normalize(Wave& wave, float peak);
/// Cuts off what is too quiet to hear or lies beyond `limit` frames, and fades out the end.
void TrimTail(Wave& wave, size_t limit);
/// Lays what rings on past `length` frames over the beginning, so that the loop has no seam.
void FoldTail(Wave& wave, size_t length);
/// As 16-bit stereo. Throws `std::runtime_error`.
void WriteWav(const Wave& wave, const std::string& file);

}  // namespace sounds
