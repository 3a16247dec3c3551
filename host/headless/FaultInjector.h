#pragma once
// Makes named host operations fail on demand, so that tests can exercise the
// control's failure rules. Names are "Object.Operation", e.g.
// "Picture4.SetBackColor", "Picture1.SetWidth", "Container.PropertyChanged",
// "Bag.ReadProperty.Min", "Bag.WriteProperty.Max", "WindowFromPoint",
// "GetCursorPos", "DrawEdge". Nothing is looked up while no rule is armed.
#include <string>
#include <string_view>
#include <vector>

namespace velmora::headless {

class FaultInjector {
public:
    // Fails the next `times` calls of the operation; a negative count fails
    // every call until Clear.
    void Fail(std::string operation, int times = -1);
    // Disarms every rule; the failure counts stay.
    void Clear() {
        rules_.clear();
        armed_ = false;
    }
    bool Armed() const { return armed_; }
    // Stays valid as long as the injector: surfaces test it inline in front
    // of every operation.
    const bool* ArmedFlag() const { return &armed_; }
    // How many calls of the operation have been made to fail so far.
    int Failures(std::string_view operation) const;

    // True when the operation is to fail now (consumes one count).
    bool ShouldFail(std::string_view object, std::string_view operation);
    bool ShouldFail(std::string_view fullName) { return ShouldFail(fullName, {}); }
    // Throws a HostError when the operation is to fail now.
    void Check(std::string_view object, std::string_view operation);

private:
    void CountFailure(const std::string& name);

    struct Rule {
        std::string operation;
        int remaining;
    };
    std::vector<Rule> rules_;
    bool armed_ = false;  // rules_ is not empty
    struct Count {
        std::string operation;
        int failures;
    };
    std::vector<Count> failures_;
};

}  // namespace velmora::headless
