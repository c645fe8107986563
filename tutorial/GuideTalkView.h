#pragma once

#include "screens/common/TalkView.h"

class ScreenRegistry;

// A talk of the first-run tutorial (screen id 1047): once it is over, or
// skipped, the tutorial moves to the step after the one it was opened at.
class GuideTalkView : public TalkView {
public:
    static GuideTalkView* createWithTalkID(int talkId, int step);

    [[nodiscard]] int getStep() const { return m_step; }

    [[nodiscard]] const char* getTypeName() const override { return "GuideTalkView"; }

protected:
    GuideTalkView();
    void finish() override;
    // The skip button sits with the text labels here.
    [[nodiscard]] int skipMenuZ() const override { return 4; }

private:
    int m_step = 0;
};

void registerGuideTalkView(ScreenRegistry& registry);
