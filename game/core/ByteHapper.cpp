/*
 * Fills a zeroed buffer of fixed size from front to back: the Append methods all write through
 * put, which advances m_index, and return *this so calls can be chained.
 */
#include "core/ByteHapper.h"

#include <numeric>

#include "engine/Log.h"

namespace game {

// The clamp runs before the assertion in the body; a capacity of -1 cast straight to size_t would
// request an enormous vector.
ByteHapper::ByteHapper(int capacity) : m_bytes(static_cast<std::size_t>(capacity > 0 ? capacity : 0), 0) {
    ZW_ASSERT(capacity >= 0, "ByteHapper::CreateBytes needs a capacity of at least 0");
}

ByteHapper ByteHapper::CreateBytes(int capacity) {
    return ByteHapper(capacity);
}

void ByteHapper::put(std::uint8_t value) {
    ZW_ASSERT(static_cast<std::size_t>(m_index) < m_bytes.size(),
              "ByteHapper written past its capacity; size the buffer for everything you append");
    m_bytes[static_cast<std::size_t>(m_index++)] = value;
}

ByteHapper& ByteHapper::AppendNumber(std::uint16_t value) {
    for (std::uint8_t b : Number2byte(value)) put(b);
    return *this;
}

ByteHapper& ByteHapper::AppendNumber(std::uint8_t value) {
    put(value);
    return *this;
}

ByteHapper& ByteHapper::AppendBytes(const std::vector<std::uint8_t>& bytes) {
    for (std::uint8_t b : bytes) put(b);
    return *this;
}

// The int seed keeps the total from wrapping at 255: bytes 200 and 100 give 300.
int ByteHapper::GetSum() const {
    return std::accumulate(m_bytes.begin(), m_bytes.end(), 0);
}

std::array<std::uint8_t, 2> ByteHapper::Number2byte(std::uint16_t value) {
    return {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)};
}

}  // namespace game
