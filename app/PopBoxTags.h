#pragma once

// Button tags a pop box reports to its delegate, and the box tags that more
// than one part of the system shows. Screens choose the tags of their own
// boxes; the shared ones are named here.
namespace PopBoxTag {

// popBoxCallBack's first argument.
constexpr int kButtonOK = 0;
constexpr int kButtonCancel = 1;

// Notices without a delegate: the transport's network errors, the server
// list's messages and a few feature notices.
constexpr int kNetworkNotice = -5;
// Notices without a delegate: the reply parsers' error notices and the
// sub-battle tips.
constexpr int kParseNotice = -6;

// The power (BC) medicine box of the combat and player-info screens.
constexpr int kPowerMedicine = 500;
// The stage-mode time-out box.
constexpr int kStageTimeOut = 503;
// The mall's failed purchase box.
constexpr int kMallBuyFailure = 100;

}  // namespace PopBoxTag
