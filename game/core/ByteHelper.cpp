/*
 * Builds a byte sequence in a buffer that never grows; each append goes through put, which moves
 * m_index on by one per byte.
 */
#include "core/ByteHelper.h"

#include <numeric>

#include "engine/Log.h"

namespace game {

// Negative capacities become 0 here, because the vector is built before the assertion below is
// reached.
ByteHelper::ByteHelper(int capacity) : m_bytes(static_cast<std::size_t>(capacity > 0 ? capacity : 0), 0) {
    ZW_ASSERT(capacity >= 0, "ByteHelper::CreateBytes needs a capacity of at least 0");
}

ByteHelper ByteHelper::CreateBytes(int capacity) {
    return ByteHelper(capacity);
}

void ByteHelper::put(std::uint8_t value) {
    ZW_ASSERT(static_cast<std::size_t>(m_index) < m_bytes.size(),
              "ByteHelper written past its capacity; size the buffer for everything you append");
    m_bytes[static_cast<std::size_t>(m_index++)] = value;
}

// The argument's type picks the width: a uint16_t of 5 writes 0 then 5, a uint8_t of 5 writes one
// byte.
ByteHelper& ByteHelper::AppendNumber(std::uint16_t value) {
    for (std::uint8_t b : Number2byte(value)) put(b);
    return *this;
}

ByteHelper& ByteHelper::AppendNumber(std::uint8_t value) {
    put(value);
    return *this;
}

ByteHelper& ByteHelper::AppendBytes(const std::vector<std::uint8_t>& bytes) {
    for (std::uint8_t b : bytes) put(b);
    return *this;
}

int ByteHelper::GetSum() const {
    return std::accumulate(m_bytes.begin(), m_bytes.end(), 0);
}

// 0x1234 becomes 0x12, 0x34.
std::array<std::uint8_t, 2> ByteHelper::Number2byte(std::uint16_t value) {
    return {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)};
}

}  // namespace game
