/*
 * Keeps an ordered list of scripted answers behind one mutex and turns command text into such
 * rules. parse builds a rule without touching the list, add appends one, and take finds the first
 * match for an arriving request and uses up one of its arrivals.
 */
#include "FaultScript.h"

#include <cstdlib>
#include <utility>

namespace testserver {

void FaultScript::add(Rule rule)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rules.push_back(std::move(rule));
}

void FaultScript::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rules.clear();
}

std::optional<FaultScript::Rule> FaultScript::take(const std::string& request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        // "*" is matched in list order like a name, so added first it hides later named rules
        // until it is used up.
        if (it->request != request && it->request != "*")
            continue;
        // Copied before the erase, which invalidates `it`; the returned `times` is therefore the
        // count before this arrival.
        Rule rule = *it;
        if (it->times > 0 && --it->times == 0)
            m_rules.erase(it);
        return rule;
    }
    return std::nullopt;
}

std::optional<FaultScript::Rule> FaultScript::parse(const std::string& text, std::string* error)
{
    auto fail = [&](const std::string& reason) -> std::optional<Rule> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size())
        return fail("a fault is NAME=CODE, NAME=CODExN, NAME=version, NAME=server or NAME=timeout");
    Rule rule;
    rule.request = text.substr(0, equals);
    // Replaces the default of 1, so a rule without xN never runs out.
    rule.times = 0;
    std::string answer = text.substr(equals + 1);
    if (answer == "version") {
        rule.kind = Kind::VersionError;
        return rule;
    }
    if (answer == "server") {
        rule.kind = Kind::ServerError;
        return rule;
    }
    if (answer == "timeout") {
        rule.kind = Kind::Timeout;
        return rule;
    }
    // Without an 'x' the substr takes the whole answer; "5x3" gives code 5 for 3 arrivals.
    std::size_t times = answer.find('x');
    std::string code = answer.substr(0, times);
    char* end = nullptr;
    unsigned long number = std::strtoul(code.c_str(), &end, 10);
    if (code.empty() || *end != '\0' || number > 0xffffffffUL)
        return fail("not a failure code: " + code);
    rule.code = static_cast<std::uint32_t>(number);
    if (times != std::string::npos) {
        std::string count = answer.substr(times + 1);
        long arrivals = std::strtol(count.c_str(), &end, 10);
        if (count.empty() || *end != '\0' || arrivals < 1)
            return fail("not a number of arrivals: " + count);
        rule.times = static_cast<int>(arrivals);
    }
    return rule;
}

}  // namespace testserver
