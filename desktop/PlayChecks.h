#pragma once

#include <functional>
#include <string>

namespace google::protobuf {
class protocol_block;
}

namespace desktop {

// The desktop host's play checks over the running game, for random play and
// its replays:
//
// - "request-under-overlay": a request built while the loading overlay is
//   already up (seen before the request raises its own). A reply's parser
//   may send the next request while that reply's own overlay still counts:
//   while the pump hands a reply over, one level of the overlay is that
//   reply's.
// - at the end check, "overlay-left-up" (the overlay on the running scene,
//   or its count above 0) and "blocker-left-up" (the touch blocker on the
//   running scene); nothing while the app is in the background.
//
// While it lives it watches the request builders and the reply pump (it
// takes the pump's reply reader over); main thread only.
class PlayChecks {
public:
    using Report = std::function<void(const std::string& kind, const std::string& what)>;
    // Where the run stands, for the reports: "at step 12 (back)".
    using Where = std::function<std::string()>;

    PlayChecks(Report report, Where where);
    ~PlayChecks();

    PlayChecks(const PlayChecks&) = delete;
    PlayChecks& operator=(const PlayChecks&) = delete;

    // `screen` names the screen showing, for the reports.
    void checkEnd(const std::string& screen);

    // The selector of each block on the way down from the request's feature
    // block, joined by "/": "MSG_BOSS_TOWER/MSG_TOWER_ENTER/MSG_TOWER_ENTER_REQUEST".
    [[nodiscard]] static std::string requestName(const google::protobuf::protocol_block& envelope);

private:
    void checkRequest(const google::protobuf::protocol_block& envelope);

    Report m_report;
    Where m_where;
    bool m_inReply = false;
};

}  // namespace desktop
