#pragma once

// For the screen tests that script the server's replies or read the fields
// of the requests a screen sent: the server's actions, the requests as it
// read them and the message classes. The screen fixture itself names no
// message class.
#include "support/ScreenFixture.h"
#include "tools/testserver/Action.h"
#include "tools/testserver/ReceivedRequest.h"

#include "protocol_block.pb.h"
