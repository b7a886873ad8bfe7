// SPDX-License-Identifier: MIT
// A save command run in the test's own process, as `valmora ARGUMENTS...` would run it, with
// what it wrote to each stream.
#pragma once

#include "cli/SaveCommand.h"

#include <QStringList>

#include <sstream>
#include <string>
#include <vector>

namespace testfixture {

struct Run {
    int code;
    std::string out;
    std::string err;
};

inline Run RunCommand(const QStringList& arguments) {
    std::vector<std::string> storage{"valmora"};
    for (const QString& argument : arguments)
        storage.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    std::ostringstream out, err;
    const int code = cli::RunSaveCommand(int(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

} // namespace testfixture
