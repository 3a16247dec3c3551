#pragma once
// What velmora-script --help and the 'help' command print.
#include <ostream>

namespace velmora::script {

// The commands, one a line, and the names of the host calls for 'fail'.
void PrintCommands(std::ostream& out);
// The program's usage, its options and the rules of the language, then
// the commands.
void PrintGrammar(std::ostream& out);

}  // namespace velmora::script
