// SPDX-License-Identifier: MIT
// A save of known heroes, opened in the whole program as a user opens it.
#pragma once

#include "AppHarness.h"
#include "SaveFixture.h"

#include <functional>
#include <string>

namespace testfixture {

// Names "Hero0" … "Hero53"; slot 0: counts 12, 0, 5, 0, 100 with Archer, No creature, Boar,
// No creature, Bone Dragon, skills 5, 1, 2, 3; slot 1: counts 7, 3 with Pikeman and Boar,
// skills 9, 8, 7, 6.
inline void KnownHeroes(SaveFixture& save) {
    for (int slot = 0; slot < SaveFixture::kSlots; ++slot)
        save.setName(slot, "Hero" + std::to_string(slot));
    save.setCounts(0, {12, 0, 5, 0, 100});
    save.setCodes(0, {1, 255, 39, 255, 56});
    save.setSkills(0, {5, 1, 2, 3});
    save.setCounts(1, {7, 3, 0, 0, 0});
    save.setCodes(1, {3, 39, 255, 255, 255});
    save.setSkills(1, {9, 8, 7, 6});
}

struct OpenedSave {
    // `adjust` changes the save after the known heroes are written and before it is opened.
    explicit OpenedSave(const std::string& extension = ".GM1",
                        const std::function<void(SaveFixture&)>& adjust = {})
        : save(extension) {
        KnownHeroes(save);
        if (adjust) adjust(save);
        h.show();
        h.openSave(path());
        m = h.main();
    }

    QString path() const { return QString::fromStdString(save.path()); }

    SaveFixture save;
    AppHarness h;
    TMainForm* m = nullptr;
};

} // namespace testfixture
