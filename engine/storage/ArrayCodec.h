#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// The stored form of the save store's arrays: an int array is 4 bytes per element,
// little-endian two's complement; a bool array is one byte per element, 0 or 1. The same bytes
// on every machine. Decoding refuses anything else (a torn or foreign blob).
class ArrayCodec {
  public:
    static void EncodeInts(const std::vector<int32_t>& values, std::vector<uint8_t>& out);
    static void EncodeBools(const std::vector<bool>& values, std::vector<uint8_t>& out);
    static std::optional<std::vector<int32_t>> DecodeInts(std::span<const uint8_t> bytes);
    static std::optional<std::vector<bool>> DecodeBools(std::span<const uint8_t> bytes);
};

}  // namespace engine
