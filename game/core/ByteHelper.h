// ByteHelper: a fixed-size byte buffer written front to back, for building reward codes.
// The capacity is fixed at creation; writing past it is a bug of the caller (assertion),
// since every caller knows exactly how many bytes it writes.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class ByteHelper {
public:
    // `capacity` zero bytes, write position 0.
    static ByteHelper CreateBytes(int capacity);

    // Two bytes, high byte first.
    ByteHelper& AppendNumber(std::uint16_t value);
    ByteHelper& AppendNumber(std::uint8_t value);
    ByteHelper& AppendBytes(const std::vector<std::uint8_t>& bytes);

    // Sum of every byte of the buffer (0..255 each), written or not.
    int GetSum() const;

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    int index() const { return m_index; }

    static std::array<std::uint8_t, 2> Number2byte(std::uint16_t value);

private:
    explicit ByteHelper(int capacity);
    void put(std::uint8_t value);

    std::vector<std::uint8_t> m_bytes;
    int m_index = 0;
};

}  // namespace game
