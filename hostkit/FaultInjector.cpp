/*
 * Keeps a list of failure rules and tests a call's full name against them in the order they were
 * added. Check turns a hit from ShouldFail into a HostError. Both return at once unless a rule is
 * armed or calls are being counted, a flag that Rewatch recomputes when either changes.
 */
#include "hostkit/FaultInjector.h"

#include <utility>

#include <velmora1/host/HostError.h>

namespace velmora::headless {

void FaultInjector::Fail(std::string operation, int times) {
    // A stored zero would never count down, so it would fail every matching call as a negative
    // count does.
    if (times == 0) return;
    rules_.push_back({std::move(operation), times});
    Rewatch();
}

bool FaultInjector::Matches(std::string_view pattern, std::string_view name) {
    // Glob matching with '*' only; on a mismatch after a star, the star
    // takes one more character.
    size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // Only the latest star is retried. With a*bc on abbc the star first takes nothing, the
            // second b fails against c, then the star takes one b and bc matches the rest.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool FaultInjector::ShouldFail(std::string_view object, std::string_view operation) {
    if (!armed_) return false;
    std::string name(object);
    if (!operation.empty()) {
        name += '.';
        name += operation;
    }
    if (counting_) Add(calls_, name);
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        if (!Matches(it->operation, name)) continue;
        // Only the first matching rule is used up. Erasing invalidates the iterator, so the loop
        // must return without advancing it.
        if (it->remaining > 0 && --it->remaining == 0) {
            rules_.erase(it);
            Rewatch();
        }
        Add(failures_, name);
        return true;
    }
    return false;
}

void FaultInjector::Check(std::string_view object, std::string_view operation) {
    if (!armed_) return;
    if (!ShouldFail(object, operation)) return;
    std::string name(object);
    if (!operation.empty()) name += "." + std::string(operation);
    throw host::HostError(host::ErrorNumber::InjectedFault, "Injected failure of " + name);
}

int FaultInjector::Failures(std::string_view operation) const {
    for (const Count& c : failures_)
        if (c.operation == operation) return c.calls;
    return 0;
}

void FaultInjector::Add(std::vector<Count>& counts, const std::string& name) {
    for (Count& c : counts)
        if (c.operation == name) {
            ++c.calls;
            return;
        }
    counts.push_back({name, 1});
}

}  // namespace velmora::headless
