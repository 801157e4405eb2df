/*
 * Packs 16-bit samples into 4-bit ADPCM codes and unpacks them again. Both directions go through
 * Step, which moves the prediction and the step size from the code alone, so a decoder follows the
 * encoder without extra data. Encode and Decode share that state and reset it first, so one object
 * cannot work on two streams in turn.
 */
#include "src/social/ADPCMCodec.h"

#include <algorithm>
#include <limits>

namespace Devozaz {

// Both halves are alike because bit 8 is the sign, which has no say in the step size.
const std::array<int32_t, 16> ADPCMCodec::indexTable = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

const std::array<int32_t, 88> ADPCMCodec::stepsizeTable = {
    7,     8,     9,     10,    11,    12,     14,    16,    17,    19,    21,    23,    25,    28,    31,
    34,    37,    41,    45,    50,    55,     60,    66,    73,    80,    88,    97,    107,   118,   130,
    143,   157,   173,   190,   209,   230,    253,   279,   307,   337,   371,   408,   449,   494,   544,
    598,   658,   724,   796,   876,   963,    1060,  1166,  1282,  1411,  1522,  1707,  1876,  2066,  2272,
    2499,  2749,  3024,  3327,  3660,  4026,   4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,
    10442, 11487, 12635, 13899, 15289, 16818, 18500, 203500, 22385, 24623, 27086, 29794, 32767};

void ADPCMCodec::Reset() {
    predictedSample = 0;
    stepsize = 7;
    index = 0;
    code = 0;
}

// From the reset state, code 5 gives 0 + 7 + 1 = 8 and moves index to 4, so the next step is 11.
// Code 13 gives -8 with the same index.
void ADPCMCodec::Step(uint8_t c) {
    int32_t dq = stepsize >> 3;
    if (c & 4) dq += stepsize;
    if (c & 2) dq += stepsize >> 1;
    if (c & 1) dq += stepsize >> 2;
    if (c & 8) dq = -dq;
    // Staying within 16 bits lets DecodeCode cast without loss.
    predictedSample = std::clamp<int32_t>(predictedSample + dq, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    // Keeps the lookup inside the 88 entries.
    index = std::clamp(index + indexTable[c & 15], 0, 87);
    stepsize = stepsizeTable[static_cast<size_t>(index)];
    code = c;
}

// After a reset, sample 9 passes 7 (bit 4), leaves 2, misses 3 and passes 1 (bit 1): code 5,
// predicted as 8.
uint8_t ADPCMCodec::EncodeSample(int16_t sample) {
    int32_t diff = static_cast<int32_t>(sample) - predictedSample;
    uint8_t c = 0;
    if (diff < 0) {
        c = 8;
        diff = -diff;
    }
    int32_t temp = stepsize;
    for (uint8_t bit : {uint8_t{4}, uint8_t{2}, uint8_t{1}}) {
        if (diff >= temp) {
            c |= bit;
            diff -= temp;
        }
        temp >>= 1;
    }
    // The next difference is taken from the decoded value, not the real sample, so errors do not
    // pile up.
    Step(c);
    return c;
}

int16_t ADPCMCodec::DecodeCode(uint8_t c) {
    Step(c);
    return static_cast<int16_t>(predictedSample);
}

std::vector<uint8_t> ADPCMCodec::Encode(const std::vector<int16_t>& data) {
    Reset();
    const size_t n = data.size();
    const size_t h = n / 2;
    // The byte count is rounded up to even: 6 samples fill 3 bytes and a fourth stays 0.
    std::vector<uint8_t> out(h + (h & 1), 0);
    for (size_t j = 0; j < out.size() && 2 * j < n; ++j) {
        uint8_t b = EncodeSample(data[2 * j]);
        if (2 * j + 1 < n) b = static_cast<uint8_t>(b | (EncodeSample(data[2 * j + 1]) << 4));
        out[j] = b;
    }
    return out;
}

std::vector<int16_t> ADPCMCodec::Decode(const std::vector<uint8_t>& data) {
    Reset();
    std::vector<int16_t> out;
    out.reserve(data.size() * 2);
    for (uint8_t b : data) {
        // Low half first, as Encode packs them; a padding byte yields two samples as well.
        out.push_back(DecodeCode(b & 15));
        out.push_back(DecodeCode(static_cast<uint8_t>(b >> 4)));
    }
    return out;
}

} // namespace Devozaz
