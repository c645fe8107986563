#pragma once

// Told when the daily sign-in pop-up closes. The home screen inherits it
// beside its layer base; the default does nothing.
class SignInLayerDelegate {
public:
    virtual ~SignInLayerDelegate() = default;
    virtual void loginInBoardShow() { }
};
