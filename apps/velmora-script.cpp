// velmora-script [FILE]: runs a script of host commands against a scrollbar
// on the headless host and prints what the control does. Reads standard
// input when FILE is absent or "-".
#include <fstream>
#include <iostream>
#include <string>

#include "apps/script/ScriptHost.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: velmora-script [FILE]\n";
        return 2;
    }
    const std::string file = argc == 2 ? argv[1] : "-";
    velmora::script::ScriptHost host(std::cout, std::cerr);
    if (file == "-") return host.Run(std::cin);
    std::ifstream in(file);
    if (!in) {
        std::cerr << "error: cannot read " << file << "\n";
        return 2;
    }
    return host.Run(in);
}
