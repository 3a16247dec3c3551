// 'on Scroll|Change COMMAND...': what the host application does inside an
// event. The commands run while the control waits for RaiseEvent to return,
// so they see the control as it stands before the step's repaint, and may
// call back into it.
#include "script/ScriptHost.h"
#include "script/ScriptLexer.h"

namespace velmora::script {

namespace {

const char* EventName(host::ControlEvent event) { return event == host::ControlEvent::Scroll ? "Scroll" : "Change"; }

size_t HandlerIndex(host::ControlEvent event) { return event == host::ControlEvent::Scroll ? 0 : 1; }

}  // namespace

void ScriptHost::SetHandler(const std::vector<std::string>& words) {
    host::ControlEvent event;
    if (EqualsIgnoreCase(words[1], "Scroll")) event = host::ControlEvent::Scroll;
    else if (EqualsIgnoreCase(words[1], "Change")) event = host::ControlEvent::Change;
    else throw ScriptError("unknown event '" + words[1] + "' (Scroll or Change)");
    std::vector<std::string> commands(words.begin() + 2, words.end());
    // A handler runs inside the control's notification: it may not replace
    // the control it runs in.
    bool commandStart = true;
    for (const std::string& word : commands) {
        if (const Command* command = commandStart ? FindCommand(word) : nullptr; command && command->replacesControl)
            throw ScriptError("a handler cannot run '" + word + "'");
        commandStart = word == CommandSeparator;
    }
    handlers_[HandlerIndex(event)] = std::move(commands);
}

void ScriptHost::OnEvent(host::ControlEvent event) {
    out_ << "event " << EventName(event) << "\n";
    // A copy: the handler may set a new one for its own event.
    const std::vector<std::string> commands = handlers_[HandlerIndex(event)];
    if (commands.empty() || handlerError_) return;
    const int depth = indent_.Depth();
    if (depth >= MaxHandlerDepth) {
        handlerError_ = std::string("handlers raised events ") + std::to_string(MaxHandlerDepth + 1) +
                        " deep; the " + EventName(event) + " handler was not run";
        return;
    }
    indent_.SetDepth(depth + 1);
    try {
        RunCommands(commands, true);
    } catch (const ScriptError& e) {
        // Not thrown through the control: its handler finishes as after a
        // handler that returned, and the script stops after this command.
        handlerError_ = std::string("in the ") + EventName(event) + " handler: " + e.what();
    }
    indent_.SetDepth(depth);
}

}  // namespace velmora::script
