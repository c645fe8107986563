#pragma once

#include <memory>

// The codes of the transport's error records; each has its pop box text.
enum NetErrorCode : int {
    kNetErrorConnect = 0,  // the socket could not be opened or connected
    kNetErrorTimeout = 1,  // the loading overlay gave up waiting
    kNetErrorReceive = 2,  // the send or the read of the reply failed
};

// One record of the transport's response queue.
//
// A reply record holds the frame body as received, still enciphered, in a
// buffer of length + 1 bytes whose last byte is 0; length is above 0.
// An error record has length 0 and holds its NetErrorCode as decimal text
// with its zero byte ("0", "1", "2").
struct _AsyncNetStruct {
    std::unique_ptr<char[]> data;
    int length = 0;
};
