#pragma once

#include "Classes/Common/CustomSortPickerViewDelegate.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

#include <vector>

class CursorTextTTF;
class CustomSortPickerView;
class ScreenRegistry;
class ServerDetailData;

namespace plat {
class Array;
class LabelTTF;
class Object;
class String;
}  // namespace plat

// The server list screen (1009 from the navigation screen, 1010 otherwise),
// where a player without a character picks a game server, enters or rolls
// a nickname and may enter an invitation code; OK registers the nickname on
// the chosen server.
//
// Servers of status 0 (smooth) and 1 (busy) can be chosen, status 2 (full)
// shows in the picker but is refused; a server of any other status is left
// out of the picker. The picker's rows and the servers behind them are one
// mapping (row -> index in the list), used by both picker callbacks, so the
// row tapped is the server chosen. Until a server has been chosen -- the
// first selectable one when the screen opens, or one picked -- OK refuses
// with a notice instead of registering on whatever server the transport
// points at.
class ServerListLayer : public plat::Layer, public CustomSortPickerViewDelegate {
public:
    // Status words of the picker's rows.
    static constexpr int kStatusSmooth = 0;
    static constexpr int kStatusBusy = 1;
    static constexpr int kStatusFull = 2;
    // Nickname limits: single-byte characters only, or any UTF-8 text.
    static constexpr int kMaxNicknameBytes = 12;
    static constexpr int kMaxNicknameCharacters = 8;
    static constexpr int kPickerZ = 10;

    static ServerListLayer* create();
    ~ServerListLayer() override;

    bool init() override;
    // Builds the screen over the gateway's servers (kept, in reply order).
    // Null list: no servers.
    ServerListLayer* initWithServerList(plat::Array* servers);
    // Preselects the first server of status 0 or 1, if any, and points the
    // transport at it.
    void initServer();
    // The picker's rows: every server of status 0 to 2, in list order.
    void initServerPicker();
    // The border art of tall and tablet frames.
    void initLayerButton();

    // OK: registers the nickname and code on the chosen server.
    void onNextClick(plat::Object* sender);
    // The choose button and the server box: opens or closes the picker.
    void onSelServerClick(plat::Object* sender);
    // The dice: a random nickname.
    void onRandomNameClick(plat::Object* sender);

    // A tap on the picker's centred row.
    void PickerSelectRow(int row) override;
    // "name (status word)" of the server behind the row; null outside the rows.
    plat::String* pickerViewTitleForRow(int row) override;

    // Not empty; single-byte text up to 12 bytes, else up to 8 characters.
    [[nodiscard]] static bool checkForReasonable(const char* nickname);

    // The back key does nothing here.
    void onKeyBack() override { }

    [[nodiscard]] int getSelectedIndex() const { return m_selectedIndex; }
    [[nodiscard]] bool hasSelectedServer() const { return m_hasSelection; }
    [[nodiscard]] CustomSortPickerView* getPicker() const { return m_picker.get(); }
    [[nodiscard]] CursorTextTTF* getNicknameField() const { return m_nicknameField; }
    [[nodiscard]] CursorTextTTF* getCodeField() const { return m_codeField; }
    [[nodiscard]] const char* getTypeName() const override { return "ServerListLayer"; }

private:
    ServerListLayer() = default;

    [[nodiscard]] ServerDetailData* serverAt(int index) const;
    [[nodiscard]] ServerDetailData* serverOfRow(int row) const;
    // Makes the server at `index` the chosen one: label and transport.
    void selectServer(int index);
    // Builds the four buttons of the screen.
    void addButtons();

    plat::RefPtr<plat::Array> m_servers;
    CursorTextTTF* m_nicknameField = nullptr;
    CursorTextTTF* m_codeField = nullptr;
    plat::RefPtr<CustomSortPickerView> m_picker;
    plat::LabelTTF* m_serverLabel = nullptr;
    int m_selectedIndex = 0;
    bool m_hasSelection = false;
    // Picker row -> index into the server list.
    std::vector<int> m_rowServers;
};

void registerServerListLayer(ScreenRegistry& registry);
