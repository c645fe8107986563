#pragma once

#include "Action.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

// Scripted answers that override the world's: a request named as the log
// names it (see RequestShape, and "http.login_url" and "http.verify" for the
// two HTTP endpoints) gets a chosen failure code, a version or server error
// envelope, the time-out notice, or a transport action, for its next `times`
// arrivals or for good. This drives every error path of the client end to
// end; a scripted answer changes nothing in the world.
class FaultScript {
public:
    enum class Kind {
        // The leaf's failure body with `code` (for an HTTP endpoint: the
        // session check's error code, or the lookup's HTTP status).
        Failure,
        VersionError,
        ServerError,
        // A game_block of type 15.
        Timeout,
        // `action` as it is (delays, cut frames, silence and so on).
        Transport,
    };

    struct Rule {
        // A request name, or "*" for every request.
        std::string request;
        Kind kind = Kind::Failure;
        std::uint32_t code = 0;
        // Arrivals still to answer; 0 or less for every arrival.
        int times = 1;
        Action action;
    };

    void add(Rule rule);
    void clear();
    // The rule for a request, used up by one arrival; the first rule added
    // wins.
    std::optional<Rule> take(const std::string& request);

    // Reads "NAME=CODE", "NAME=CODExN" (for N arrivals), "NAME=version",
    // "NAME=server" or "NAME=timeout"; without xN the rule holds for good.
    static std::optional<Rule> parse(const std::string& text, std::string* error);

private:
    std::mutex m_mutex;
    std::vector<Rule> m_rules;
};

}  // namespace testserver
