// SPDX-License-Identifier: MIT
// How the user answers the modal windows a test opens from the main window: "Save changes?"
// and "Drop changes?" by a yes or no given beforehand, and Hero details, Kingdoms and Towns
// by the test's own hands. A window the test gave no answer for is left open, which the
// harness counts as a failure.
#pragma once

#include "AppHarness.h"
#include "app/SaveChangesPrompt.h"
#include "controls/DropChangesPrompt.h"
#include "controls/VForm.h"
#include "kingdom/HeroDetails.h"
#include "kingdom/Kingdoms.h"
#include "kingdom/Towns.h"

#include <QPushButton>
#include <QTest>

#include <functional>

namespace testfixture {

struct Answers {
    int questions = 0; // "Save changes?", before a window opens over unsaved hero edits
    bool saveTheEdits = true;
    int dropQuestions = 0; // "Drop changes?", before Escape closes a window with edits
    bool dropTheEdits = true;
    std::function<void(controls::TDropChangesPrompt*)> drop; // answers it instead, when set
    std::function<void(THeroDetails*)> details;
    std::function<void(TKingdoms*)> kingdoms;
    std::function<void(TTowns*)> towns;
};

inline void Answer(AppHarness& h, Answers& answers) {
    h.onModal([&answers](controls::VForm* f) {
        if (auto* q = qobject_cast<TSaveChangesPrompt*>(f)) {
            ++answers.questions;
            QTest::mouseClick(answers.saveTheEdits ? q->Button1 : q->Button2, Qt::LeftButton);
        } else if (auto* p = qobject_cast<controls::TDropChangesPrompt*>(f)) {
            ++answers.dropQuestions;
            if (answers.drop)
                answers.drop(p);
            else
                QTest::mouseClick(answers.dropTheEdits ? p->DropButton : p->KeepButton,
                                  Qt::LeftButton);
        } else if (auto* d = qobject_cast<THeroDetails*>(f)) {
            if (answers.details) answers.details(d);
        } else if (auto* k = qobject_cast<TKingdoms*>(f)) {
            if (answers.kingdoms) answers.kingdoms(k);
        } else if (auto* t = qobject_cast<TTowns*>(f)) {
            if (answers.towns) answers.towns(t);
        }
    });
}

} // namespace testfixture
