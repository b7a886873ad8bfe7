// SPDX-License-Identifier: MIT
#include "InfoDialogs.h"

#include "controls/Fonts.h"
#include "controls/Pictures.h"
#include "controls/Place.h"
#include "controls/VPanel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <utility>

using controls::Bevel;
using controls::VPanel;

using controls::Place;

namespace {

// A one-line label that takes the size of its text, as the old labels did. The free font that
// stands in for the old one is a few per cent wider, so a line that would run past `right`
// (in its parent's coordinates) is set a little tighter rather than cut.
QLabel* TextLine(QWidget* parent, const QString& text, int x, int y, int right) {
    // A child label takes over its parent's font, so the parent needs its final font before this
    // call. The width is measured here once and is not worked out again if the font changes later.
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    QFont font = label->font();
    for (int spacing = 99; label->sizeHint().width() > right - x && spacing >= 90; --spacing) {
        // The percentage counts from the font's normal spacing, where 100 means unchanged, so the
        // passes do not compound.
        font.setLetterSpacing(QFont::PercentageSpacing, spacing);
        label->setFont(font);
    }
    // Changing the font does not resize the label, so its size is taken only once the spacing is
    // settled.
    label->adjustSize();
    return label;
}

// A one-line label centred in a box of the given width.
QLabel* CentredLine(QWidget* parent, const QString& text, int x, int y, int width,
                    bool bold = false) {
    auto* label = new QLabel(text, parent);
    // The bold font has to be in place before the height is read from the size hint below.
    if (bold) label->setFont(controls::SansSerifFont(11, true));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Only the height follows the text. The width is the caller's, and a longer line is cut at the
    // box, since nothing is tightened here as it is in TextLine.
    label->setGeometry(x, y, width, label->sizeHint().height());
    return label;
}

// `box` is the label's size and `picture` the size asked for the image. They may differ: the quit
// picture is 256 by 96 in a box of 257 by 97, and the top left alignment leaves the spare pixel at
// the right and bottom.
QLabel* PictureBox(QWidget* parent, const QString& name, int x, int y, QSize box, QSize picture) {
    auto* image = Place(new QLabel(parent), x, y, box.width(), box.height());
    controls::PictureWhenShown(image, name, picture);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return image;
}

} // namespace

// ---- quit ----

TQuitPrompt::TQuitPrompt(std::function<void()> endProgram)
    : VForm(QCoreApplication::translate("InfoDialogs", "End Program"),
            QSize(kClientWidth, kClientHeight), Border::Dialog),
      endProgram_(std::move(endProgram)) {
    setObjectName(QStringLiteral("HaluatkoLopettaa"));
    setFont(controls::SansSerifFont(11));

    // Made before its siblings because Qt stacks later children on top; made last, it would cover
    // the panel and both buttons.
    Image1 = PictureBox(this, QStringLiteral("quit"), 0, 0, QSize(257, 97), QSize(256, 96));
    // The label holds no text of its own, so assistive tools need this name to announce it.
    Image1->setAccessibleName(QCoreApplication::translate("InfoDialogs", "End Program picture"));
    Panel1 = Place(
        new VPanel(this, Bevel::None, Bevel::Raised,
                   QCoreApplication::translate("InfoDialogs", "Are you sure you want to quit?")),
        32, 16, 193, 25);
    Panel1->setAutoFillBackground(true); // a panel is opaque over the picture
    Button2 = Place(new QPushButton(QCoreApplication::translate("InfoDialogs", "Yes"), this), 24,
                    60, 89, 25);
    Button1 = Place(new QPushButton(QCoreApplication::translate("InfoDialogs", "No"), this), 144,
                    60, 89, 25);

    // "Yes" works through its handler alone, while "No" below needs no handler because its modal
    // result is enough.
    bindButton(Button2, controls::kModalNone, [this] { Button2Click(); });
    bindButton(Button1, controls::kModalCancel);
    // "No" is the safe answer: Enter falls to it and Escape presses it.
    setDefaultButton(Button1);
    setEscapeButton(Button1);
    // Tab order otherwise follows creation, which would put "Yes" first.
    setTabOrder(Button1, Button2);
    setFirstField(Button1);
}

void TQuitPrompt::Button2Click() {
    // Calling an empty std::function throws, so without a callback "Yes" does nothing.
    if (endProgram_) endProgram_();
}

// ---- about ----

TAboutEditor::TAboutEditor()
    : VForm(QCoreApplication::translate("InfoDialogs", "About Editor"),
            QSize(kClientWidth, kClientHeight), Border::Dialog) {
    setObjectName(QStringLiteral("TietojaEditorista"));
    setFont(controls::SansSerifFont(11));

    Panel1 = Place(new VPanel(this, Bevel::Lowered, Bevel::Raised), 8, 8, 345, 193);
    // Place must have sized the panel before its width is read: 345 - 3 = 342, which leaves a line
    // starting at x = 8 room for 334 pixels.
    const int right = Panel1->width() - 3; // inside the two bevels, a pixel clear of them
    Label7 = CentredLine(
        Panel1,
        QCoreApplication::translate("InfoDialogs", "Heroes of Might and Magic II Valmora  v. 1.01"),
        40, 8, 265, true);
    // `label` refers to the form's own pointer member, so filling a row sets that member.
    struct Line {
        QLabel*& label;
        int top;
        const char* text;
    };
    // Rows go from top to bottom, which is not the order of the label numbers. A sentence may run
    // over several rows, yet each row is translated by itself, so a translation has to break at
    // the same places.
    const Line lines[] = {
        {Label1, 27,
         QT_TRANSLATE_NOOP("InfoDialogs", "Written in C++20 with the Qt 6 Widgets toolkit,")},
        {Label2, 45, QT_TRANSLATE_NOOP("InfoDialogs", "and FluidSynth for the background music.")},
        {Label3, 63,
         QT_TRANSLATE_NOOP("InfoDialogs",
                           "This program is designed to modify Heroes of Might and Magic II save")},
        {Label4, 82,
         QT_TRANSLATE_NOOP(
             "InfoDialogs",
             "files if the game gets too hard for you... Heroes II Valmora supports")},
        {Label5, 100, QT_TRANSLATE_NOOP("InfoDialogs", "both Original and Expansion saves.")},
        {Label6, 119,
         QT_TRANSLATE_NOOP("InfoDialogs",
                           "E-mail suggestions to kaarnikka@valmora.invalid, also ideas")},
        {Label10, 137,
         QT_TRANSLATE_NOOP("InfoDialogs",
                           "of new editors. The most popular ones will be carried out.")},
        {Label9, 156,
         QT_TRANSLATE_NOOP(
             "InfoDialogs",
             "Note: It is recommended to run this program under high- or true-color")},
        {Label8, 174,
         QT_TRANSLATE_NOOP("InfoDialogs",
                           "mode, under 256-color mode the pictures will look messy!")},
    };
    // The rows are const, but the pointers they refer to are not, so the assignment is allowed.
    // QT_TRANSLATE_NOOP only marks the texts; the lookup happens here and needs the same
    // "InfoDialogs" context.
    for (const Line& line : lines)
        line.label = TextLine(Panel1, QCoreApplication::translate("InfoDialogs", line.text), 8,
                              line.top, right);

    Button1 = Place(new QPushButton(QCoreApplication::translate("InfoDialogs", "OK"), this), 280,
                    208, 75, 25);
    bindButton(Button1, controls::kModalOk);
    // Enter and Escape both end at this button, as it is the only one.
    setDefaultButton(Button1);
    setEscapeButton(Button1); // it only closes the dialog
    setFirstField(Button1);
}

// ---- the makers ----

namespace {

// A member's name (bold) and two lines of roles, centred in a lowered box.
void MemberLines(VPanel* panel, QLabel*& name, QLabel*& role1, QLabel*& role2,
                 const QString& nameText, const QString& role1Text, const QString& role2Text) {
    // Four pixels stay free on each side: a box 161 wide gives lines of 153 starting at x = 4.
    const int width = panel->width() - 8;
    name = CentredLine(panel, nameText, 4, 5, width, true);
    role1 = CentredLine(panel, role1Text, 4, 22, width);
    role2 = CentredLine(panel, role2Text, 4, 38, width);
}

} // namespace

TAboutMakers::TAboutMakers()
    : VForm(QCoreApplication::translate("InfoDialogs", "Information about Kaarnikka Software"),
            QSize(kClientWidth, kClientHeight), Border::Dialog) {
    setObjectName(QStringLiteral("TietojaKRNKsta"));
    setFont(controls::SansSerifFont(11));

    Panel2 = Place(new VPanel(this, Bevel::Raised, Bevel::Raised), 24, 8, 97, 120);
    // The position counts from Panel2, not the form: 6 + 85 + 6 fills its width of 97. Image1 sits
    // in Panel1 the same way, with 7 + 91 + 7 = 105.
    Image2 = PictureBox(Panel2, QStringLiteral("member1"), 6, 9, QSize(85, 103), QSize(85, 103));
    Image2->setAccessibleName(
        QCoreApplication::translate("InfoDialogs", "Tapio Kaarnikka")); // above his lines
    // Fits between the portraits with 7 pixels on either side: the first ends at 24 + 97 = 121,
    // and this panel ends at 233, before the second at 240.
    Panel3 = Place(new VPanel(this, Bevel::Raised, Bevel::Raised,
                              QCoreApplication::translate("InfoDialogs", "Kaarnikka team")),
                   128, 24, 105, 41);
    Panel1 = Place(new VPanel(this, Bevel::Raised, Bevel::Raised), 240, 8, 105, 120);
    Image1 = PictureBox(Panel1, QStringLiteral("member2"), 7, 9, QSize(91, 104), QSize(91, 104));
    Image1->setAccessibleName(QCoreApplication::translate("InfoDialogs", "Ilona Kaarnikka"));

    Panel4 = Place(new VPanel(this, Bevel::Lowered, Bevel::Lowered), 8, 136, 161, 57);
    // The label numbers do not run on within a box: the second role line is Label5 here and Label6
    // in the other box.
    MemberLines(Panel4, Label1, Label2, Label5,
                QCoreApplication::translate("InfoDialogs", "Tapio Kaarnikka"),
                QCoreApplication::translate("InfoDialogs", "Programming, save formats"),
                QCoreApplication::translate("InfoDialogs", "and the music"));
    Panel5 = Place(new VPanel(this, Bevel::Lowered, Bevel::Lowered), 200, 136, 161, 57);
    MemberLines(Panel5, Label3, Label4, Label6,
                QCoreApplication::translate("InfoDialogs", "Ilona Kaarnikka"),
                QCoreApplication::translate("InfoDialogs", "Pictures, design, testing"),
                QCoreApplication::translate("InfoDialogs", "and the user guide"));

    Panel6 = Place(
        new VPanel(this, Bevel::Lowered, Bevel::Raised,
                   QCoreApplication::translate("InfoDialogs", "Contact: team@valmora.invalid")),
        8, 200, 217, 25);
    Button1 = Place(new QPushButton(QCoreApplication::translate("InfoDialogs", "OK"), this), 264,
                    200, 81, 25);
    bindButton(Button1, controls::kModalOk);
    setDefaultButton(Button1);
    setEscapeButton(Button1); // it only closes the dialog
    setFirstField(Button1);
}
