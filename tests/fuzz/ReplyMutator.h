#pragma once

#include <cstddef>
#include <cstdint>

// The message mutator of the reply fuzz targets: an input that parses as a
// protocol_block gets up to three of its fields changed through reflection
// (numbers to 0, -1, the limits, the limits of a 32-bit int in a wider or
// unsigned field, one more or one less, or random; texts empty, long or not
// UTF-8; optional parts dropped or added; repeated fields emptied, made
// large or given one more element) and is serialized again, so the
// dispatcher sees well-formed replies with hostile values.
namespace reply_mutator {

// The mutated message's size, written over `data` (at most `maxSize`
// bytes); 0 when the input does not parse or the result does not fit, and
// `data` is then unchanged.
std::size_t mutateMessage(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed);

}  // namespace reply_mutator
