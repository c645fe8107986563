#pragma once

#include "platform/base/Object.h"

#include <string>
#include <vector>

class PopBoxDelegate;

// The hub of the screens, reached through `shareSceneMgr`. For now it holds
// the overlay and navigation calls that the transport makes, and records
// each call so that tests (and, until the screens exist, the log) can see
// them. Main thread only.
class SceneMgr : public plat::Object {
public:
    static SceneMgr* shareSceneMgr();

    // title may be null; delegate may be null.
    void showPopBox(const char* title, const char* message, bool withCancel, bool withOK,
                    PopBoxDelegate* delegate, int boxTag);
    void hideLoading();
    // Stops the exploration walk when the explore screen is showing.
    void connectErrorExplore();

    // What the calls above were given, in order.
    struct PopBoxRecord {
        bool hasTitle = false;
        std::string title;
        std::string message;
        bool withCancel = false;
        bool withOK = false;
        PopBoxDelegate* delegate = nullptr;
        int boxTag = 0;
    };
    [[nodiscard]] const std::vector<PopBoxRecord>& getShownPopBoxes() const { return m_popBoxes; }
    [[nodiscard]] int getHideLoadingCount() const { return m_hideLoadingCount; }
    [[nodiscard]] int getConnectErrorExploreCount() const { return m_connectErrorExploreCount; }
    void clearCallRecords();

private:
    SceneMgr() = default;

    std::vector<PopBoxRecord> m_popBoxes;
    int m_hideLoadingCount = 0;
    int m_connectErrorExploreCount = 0;
};
