#pragma once
// velmora-script: a headless host that reads a small command language, one
// command a line, and prints what the control does: its events, its change
// notifications, and the values asked for with get and show.
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/ctlScrollbar.h"
#include "host/HostError.h"
#include "host/headless/Desktop.h"
#include "host/headless/HeadlessSite.h"
#include "host/headless/MemoryPropertyBag.h"

namespace velmora::script {

// Client area of a control placed with 'new' or 'load' and no size.
constexpr int DefaultClientWidth = 17, DefaultClientHeight = 81;
// The longest single 'wait', in virtual milliseconds: ten minutes. Every
// millisecond may fire a timer, so a longer wait could run for most of a
// minute of real time and look hung; a script that needs more waits twice.
constexpr int MaxWaitMs = 600000;
// The pointer starts outside the control, at this client point.
constexpr int StartPointerX = -100, StartPointerY = -100;

class ScriptHost {
public:
    ScriptHost(std::ostream& out, std::ostream& err);
    ~ScriptHost();

    // Runs every line; returns the exit status: 0 when every line ran, 2 at
    // the first bad line (after printing "error: line N: MESSAGE").
    int Run(std::istream& input);

private:
    void Execute(const std::vector<std::string>& words);
    void Place(int width, int height, headless::MemoryPropertyBag* saved);
    void Let(const std::string& name, const std::string& value);
    void Get(const std::string& name);
    void Show(const std::string& name);
    void Save(const std::string& path);
    void Load(const std::string& path, int width, int height);
    void Cover(int x, int y, int width, int height);
    void Uncover();
    void Shot(const std::string& path);
    void MovePointer(int x, int y);
    void Button(const std::vector<std::string>& words, bool press);
    // Fails with a script error while no control has been placed.
    void RequireControl() const;
    ctlScrollbar& Bar();

    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<headless::Desktop> desktop_;
    std::unique_ptr<headless::HeadlessSite> site_;
    std::unique_ptr<ctlScrollbar> bar_;
    std::vector<headless::Window*> covers_;
};

}  // namespace velmora::script
