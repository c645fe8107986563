#pragma once

#include "platform/scene/Layer.h"

#include <string>
#include <vector>

class ScreenRegistry;

namespace testing_support {

// A stand-in screen: an empty layer that knows the registry slot it was
// built for (its node name and its dump type) and keeps a journal of what
// happened to it.
class RecordingScreen : public plat::Layer {
public:
    static RecordingScreen* create(const std::string& slot, std::vector<std::string>* journal);
    ~RecordingScreen() override;

    // What a FriendLayer's getCurViewType would answer.
    void setViewType(int viewType) { m_viewType = viewType; }
    [[nodiscard]] int getViewType() const { return m_viewType; }

    [[nodiscard]] const char* getTypeName() const override { return "RecordingScreen"; }

private:
    RecordingScreen() = default;

    std::vector<std::string>* m_journal = nullptr;
    int m_viewType = 1;
};

// Fills every slot of the registry with recording stand-ins that write to
// `journal`: a factory writes "open <slot>(<arguments>)" and returns a new
// RecordingScreen; a hook writes "<screen>: <slot>(<arguments>)" when the
// current screen is a RecordingScreen; a screen's destruction writes
// "<screen> destroyed". The journal must outlive the registry's use.
void registerRecordingScreens(ScreenRegistry& registry, std::vector<std::string>& journal);
// The same stand-ins keeping no journal, for measuring what calls them.
void registerSilentScreens(ScreenRegistry& registry);

// The journal's "open ..." lines without their "open ", in order; empties
// the journal.
std::vector<std::string> takeOpened(std::vector<std::string>& journal);

}  // namespace testing_support
