/*
 * Holds rules that make named operations fail and counts the failures they cause. Check asks
 * ShouldFail, which uses up one failure of the first rule with that name, and throws InjectedFault
 * on a match. Failures reads counts that outlive the rules.
 */
#include "host/headless/FaultInjector.h"

#include "host/HostError.h"

namespace velmora::headless {

void FaultInjector::Fail(std::string operation, int times) {
    if (times == 0) return;
    rules_.push_back({std::move(operation), times});
    armed_ = true;
}

bool FaultInjector::ShouldFail(std::string_view object, std::string_view operation) {
    if (rules_.empty()) return false;
    std::string name(object);
    if (!operation.empty()) {
        name += '.';
        name += operation;
    }
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        if (it->operation != name) continue;
        // A negative count skips the decrement and so stays in force. A count of 2 drops to 1,
        // then to 0, which removes the rule.
        if (it->remaining > 0 && --it->remaining == 0) {
            rules_.erase(it);
            // The erase has invalidated the iterator, so the loop must be left after this, as the
            // return below does.
            armed_ = !rules_.empty();
        }
        CountFailure(name);
        return true;
    }
    return false;
}

void FaultInjector::Check(std::string_view object, std::string_view operation) {
    if (rules_.empty()) return;
    if (!ShouldFail(object, operation)) return;
    std::string name(object);
    if (!operation.empty()) name += "." + std::string(operation);
    throw host::HostError(host::ErrorNumber::InjectedFault, "Injected failure of " + name);
}

int FaultInjector::Failures(std::string_view operation) const {
    for (const Count& c : failures_)
        if (c.operation == operation) return c.failures;
    return 0;
}

void FaultInjector::CountFailure(const std::string& name) {
    for (Count& c : failures_)
        if (c.operation == name) {
            ++c.failures;
            return;
        }
    failures_.push_back({name, 1});
}

}  // namespace velmora::headless
