#pragma once
// velmora-script: a headless host that reads a small command language, one
// command a line, and prints what the control does: its events, its change
// notifications, and the values asked for with get and show.
#include <array>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <velmora1/Bar.h>

#include "script/IndentedOutput.h"
#include "script/ScriptCommands.h"
#include "core/ctlScrollbar.h"
#include <velmora1/host/HostError.h>
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "forms/MemoryPropertyBag.h"

namespace velmora::script {

// Client area of a control placed with 'new' or 'load' and no size.
constexpr int DefaultClientWidth = 17, DefaultClientHeight = 81;
// The longest single 'wait', in virtual milliseconds: ten minutes. Every
// millisecond may fire a timer, so a longer wait could run for most of a
// minute of real time and look hung; a script that needs more waits twice.
constexpr int MaxWaitMs = 600000;
// The most notches one 'wheel' turns, either way. Each notch is a step with
// its event and its repaint; a recorded turn is a few notches, and a bound
// keeps a mistyped count from running for minutes.
constexpr int MaxWheelNotches = 1000;
// The pointer starts outside the control, at this client point.
constexpr int StartPointerX = -100, StartPointerY = -100;
// A path written with this prefix is relative to the script's own folder.
constexpr const char* ScriptFolderPrefix = "@/";
// Handlers that raise events run handlers in turn; this deep at most.
constexpr int MaxHandlerDepth = 8;

class ScriptHost {
public:
    ScriptHost(std::ostream& out, std::ostream& err);
    ~ScriptHost();

    // Prints each command, as "> new 17 251", before what it prints.
    void SetEcho(bool echo) { echo_ = echo; }
    // The folder that paths starting with ScriptFolderPrefix are relative
    // to; the current folder unless set.
    void SetScriptFolder(std::filesystem::path folder) { scriptFolder_ = std::move(folder); }

    // Runs every line; returns the exit status: 0 when every line ran, 2 at
    // the first bad line (after printing "error: line N: MESSAGE").
    int Run(std::istream& input);

    // Every command, in the order 'help' lists them (ScriptCommands.cpp).
    static std::span<const Command> Commands();

private:
    // One command, or several separated by ";": echoed, run, and a host
    // error printed. With stopAtHostError (a handler), a host error ends
    // the rest.
    void RunCommands(const std::vector<std::string>& words, bool stopAtHostError);
    // One command by its row of the table: its word count checked, then run.
    void Execute(const std::vector<std::string>& words);
    void Place(int width, int height, const headless::MemoryPropertyBag* saved);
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
    // Notch by notch, as a window gets them.
    void TurnWheel(int notches);
    // Fail with a script error while no control has been placed.
    void RequireControl() const;
    // The application's bar the script placed, and the control inside it.
    velmora::Bar& Bar();
    ctlScrollbar& Control();

    // ---- handlers (ScriptHandlers.cpp)
    void SetHandler(const std::vector<std::string>& words);
    void OnEvent(host::ControlEvent event);
    // ---- faults and counts (ScriptCalls.cpp)
    void Fail(const std::vector<std::string>& words);
    void Count(const std::vector<std::string>& words);
    headless::FaultInjector& Faults() { return desktop_ ? desktop_->Faults() : faultsBeforeDesktop_; }
    // ---- help (ScriptHelp.cpp)
    void Help();
    void Properties();

    std::string ResolvePath(const std::string& path) const;

    IndentingBuffer indent_;
    std::ostream out_;
    std::ostream& err_;
    bool echo_ = false;
    std::filesystem::path scriptFolder_;
    std::unique_ptr<headless::Desktop> desktop_;
    // The control and its place, owned by the bar.
    std::unique_ptr<velmora::Bar> bar_;
    headless::HeadlessSite* site_ = nullptr;
    std::vector<headless::Window*> covers_;
    // Rules and counts given before the first control; each new desktop
    // takes over those of the one before.
    headless::FaultInjector faultsBeforeDesktop_;
    // The handlers' commands, Scroll then Change; empty when none is set.
    std::array<std::vector<std::string>, 2> handlers_;
    // A script error inside a handler: the control's handler is left to
    // finish, and the script stops after the command that raised the event.
    std::optional<std::string> handlerError_;
};

}  // namespace velmora::script
