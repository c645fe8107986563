#pragma once

#include <memory>

// One record of the transport's response queue.
//
// A reply record holds the frame body as received, still enciphered, in a
// buffer of length + 1 bytes whose last byte is 0; length is above 0.
// An error record has length 0 and holds the error code as decimal text
// with its zero byte: "0" connect failed, "1" time-out, "2" receive failed.
struct _AsyncNetStruct {
    std::unique_ptr<char[]> data;
    int length = 0;
};
