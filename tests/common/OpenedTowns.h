// SPDX-License-Identifier: MIT
// A save of known heroes and one town, "Avalon" (town 3), opened in the whole program as a
// user opens it: for the windows that need a town to show.
#pragma once

#include "AppHarness.h"
#include "OpenedSave.h"
#include "TownFixture.h"

#include <string>

namespace testfixture {

struct OpenedTowns {
    explicit OpenedTowns(const std::string& extension) : towns(extension) {
        KnownHeroes(towns.save);
        towns.put(3, {.name = "Avalon"});
        h.show();
        h.openSave(QString::fromStdString(towns.save.path()));
    }

    TownSave towns;
    AppHarness h;
};

} // namespace testfixture
