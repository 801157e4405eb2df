#pragma once
// ADPCMCodec: the voice messages' 4-bit ADPCM of the IMA kind. The step table is not the published
// one (88 entries, no 13, entry 82 is 203500): every client's encoder and decoder use exactly these
// tables, so the bytes must match them, not a library's codec. Two codes a byte, the earlier
// sample in the low 4 bits.
#include <array>
#include <cstdint>
#include <vector>

namespace Devozaz {

class ADPCMCodec {
public:
    static const std::array<int32_t, 16> indexTable;
    static const std::array<int32_t, 88> stepsizeTable;

    // n samples give h + (h AND 1) bytes, h = n / 2: an odd count whose h is even drops its last
    // sample, an even count whose h is odd leaves a last byte of 0.
    std::vector<uint8_t> Encode(const std::vector<int16_t>& data);
    // Two samples a byte, the low code first.
    std::vector<int16_t> Decode(const std::vector<uint8_t>& data);

    int32_t predictedSample = 0;
    int32_t stepsize = 7;
    int32_t index = 0;
    uint8_t code = 0;

private:
    void Reset();
    uint8_t EncodeSample(int16_t sample);
    int16_t DecodeCode(uint8_t c);
    // The quantised difference of a code at the current step, and the state moved by it.
    void Step(uint8_t c);
};

} // namespace Devozaz
