#pragma once

#include "support/ScreenFixture.h"

#include <string>
#include <vector>

// The screen fixture with every registry slot filled by recording stand-ins
// (support/RecordingScreens): `journal` shows what was opened and which hooks
// ran. The server answers every request not scripted with an empty game
// login reply, which changes nothing.
class NavigationFixture : public ScreenFixture {
protected:
    void SetUp() override;

    // Records the ids as if their screens had been opened, bottom first; the
    // last one is current (with no screen).
    void setStack(const std::vector<int>& ids);
    // The journal's "open ..." lines, and forgets the journal.
    std::vector<std::string> takeOpened();
    // The game_block types of the requests the server received, by name.
    [[nodiscard]] std::vector<std::string> sentTypes() const;

    std::vector<std::string> journal;
};
