#pragma once
// Makes named host operations fail on demand, so that tests can exercise the
// control's failure rules, and counts the calls of those operations. Names
// are "Object.Operation", e.g. "Picture4.SetBackColor", "Picture1.SetWidth",
// "Container.PropertyChanged", "Bag.ReadProperty.Min",
// "Bag.WriteProperty.Max", "Picture.Width", "WindowFromPoint",
// "GetCursorPos", "DrawEdge". A rule's name may hold '*', which stands for
// any run of characters ("Picture*.Cls", "Bag.ReadProperty.*"). Nothing is
// looked up while no rule is armed and calls are not counted.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::headless {

class FaultInjector {
public:
    // Fails the next `times` calls of the operations the name matches; a
    // negative count fails every call until Clear.
    void Fail(std::string operation, int times = -1);
    // Disarms every rule; the failure counts stay.
    void Clear() {
        rules_.clear();
        Rewatch();
    }
    // Whether calls are looked at: a rule is armed or calls are counted.
    bool Armed() const { return armed_; }
    // Stays valid as long as the injector: surfaces test it inline in front
    // of every operation.
    const bool* ArmedFlag() const { return &armed_; }
    // How many calls of the operation have been made to fail so far.
    int Failures(std::string_view operation) const;

    // Counting every call that passes here, failed or not, by full name.
    struct Count {
        std::string operation;
        int calls;
    };
    void CountCalls(bool on) {
        counting_ = on;
        Rewatch();
    }
    // The calls counted since the last TakeCalls, in the order first seen.
    std::vector<Count> TakeCalls() { return std::exchange(calls_, {}); }

    // True when the operation is to fail now (consumes one count).
    bool ShouldFail(std::string_view object, std::string_view operation);
    bool ShouldFail(std::string_view fullName) { return ShouldFail(fullName, {}); }
    // Throws a HostError when the operation is to fail now.
    void Check(std::string_view object, std::string_view operation);

    // Whether a rule's name matches an operation's full name.
    static bool Matches(std::string_view pattern, std::string_view name);

private:
    static void Add(std::vector<Count>& counts, const std::string& name);
    void Rewatch() { armed_ = !rules_.empty() || counting_; }

    struct Rule {
        std::string operation;
        int remaining;
    };
    std::vector<Rule> rules_;
    bool counting_ = false;
    bool armed_ = false;  // rules_ is not empty or counting_
    std::vector<Count> failures_;
    std::vector<Count> calls_;
};

}  // namespace velmora::headless
