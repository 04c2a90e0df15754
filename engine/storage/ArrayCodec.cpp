/*
 * Turns int and bool arrays into bytes and back one element at a time, building ints with shifts
 * so that the host's byte order does not matter.
 */
#include "engine/storage/ArrayCodec.h"

namespace engine {

void ArrayCodec::EncodeInts(const std::vector<int32_t>& values, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(values.size() * 4);
    for (int32_t value : values) {
        auto bits = static_cast<uint32_t>(value);
        // Lowest byte first: 258 becomes 2, 1, 0, 0 and -2 becomes 254, 255, 255, 255.
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

void ArrayCodec::EncodeBools(const std::vector<bool>& values, std::vector<uint8_t>& out) {
    out.assign(values.begin(), values.end());
}

std::optional<std::vector<int32_t>> ArrayCodec::DecodeInts(std::span<const uint8_t> bytes) {
    // This keeps bytes[i + b] in range: 8 bytes give two ints, 6 are refused, and none give an
    // empty array rather than nullopt.
    if (bytes.size() % 4 != 0) return std::nullopt;
    std::vector<int32_t> values;
    values.reserve(bytes.size() / 4);
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t bits = 0;
        for (int b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(bytes[i + b]) << (8 * b);
        values.push_back(static_cast<int32_t>(bits));
    }
    return values;
}

std::optional<std::vector<bool>> ArrayCodec::DecodeBools(std::span<const uint8_t> bytes) {
    std::vector<bool> values;
    values.reserve(bytes.size());
    for (uint8_t byte : bytes) {
        // One bad byte refuses the whole array, not just its element.
        if (byte > 1) return std::nullopt;
        values.push_back(byte == 1);
    }
    return values;
}

}  // namespace engine
