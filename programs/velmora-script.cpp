// velmora-script [--echo] [FILE]: runs a script of host commands against a
// scrollbar on the headless host and prints what the control does. Reads
// standard input when FILE is absent or "-".
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "script/ScriptHelp.h"
#include "script/ScriptHost.h"

int main(int argc, char** argv) {
    bool echo = false;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            velmora::script::PrintGrammar(std::cout);
            return 0;
        }
        if (arg == "--echo") {
            echo = true;
        } else if (file.empty() && (arg == "-" || arg[0] != '-')) {
            file = arg;
        } else {
            std::cerr << "usage: velmora-script [--echo] [FILE | -] (--help for the commands)\n";
            return 2;
        }
    }
    velmora::script::ScriptHost host(std::cout, std::cerr);
    host.SetEcho(echo);
    if (file.empty() || file == "-") return host.Run(std::cin);
    std::ifstream in(file);
    if (!in || std::filesystem::is_directory(file)) {
        std::cerr << "error: cannot read " << file << " (looked in " << std::filesystem::current_path().string()
                  << ")\n";
        return 2;
    }
    host.SetScriptFolder(std::filesystem::path(file).parent_path());
    return host.Run(in);
}
