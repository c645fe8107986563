#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The world each input of the reply fuzz targets starts from: the tests'
// reset world on the sample pack (the package folder), with the static
// tables and the picture archives copied into the writable folder and the
// tables loaded as the loading screen loads them; a scene running with every
// screen registered (the home screen as a plain layer); the returning player
// logged in by the game login's answer of the reply corpus. No request
// leaves the process: the transport's worker threads never start.
namespace fuzz_world {

constexpr float kFrame = 1.0f / 60.0f;

void setUp();
// The end of an input: the archive picture loader stopped (joined, what it
// still held freed), so that nothing is allocated on another thread while
// libFuzzer counts the input's memory; then the autorelease pool drained.
void tearDown();

// A reply's body (a serialized protocol_block) as the transport hands it to
// the dispatcher.
void dispatch(const std::uint8_t* data, std::size_t size);
void dispatch(const std::string& reply);

// A file of the reply corpus (empty when it is not there).
const std::string& corpusReply(const std::string& name);

}  // namespace fuzz_world
