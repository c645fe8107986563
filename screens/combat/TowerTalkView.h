#pragma once

#include "screens/common/TalkView.h"

class ScreenRegistry;

// A tower floor's story (screen id 1050): after the last line, or at once
// through the skip button, mode 1 starts the fight replay and any other
// mode goes back.
class TowerTalkView : public TalkView {
public:
    static TowerTalkView* createWithTalkID(int talkId, int mode);

    [[nodiscard]] const char* getTypeName() const override { return "TowerTalkView"; }

protected:
    TowerTalkView();
    void finish() override;

private:
    int m_mode = 0;
};

void registerTowerTalkView(ScreenRegistry& registry);
