// SPDX-License-Identifier: MIT
#include "Kingdoms.h"
#include "controls/Translate.h"

#include "controls/EditHistory.h"
#include "controls/FieldTip.h"
#include "controls/Fonts.h"
#include "controls/Makers.h"
#include "controls/SaveMessages.h"
#include "controls/Session.h"
#include "controls/VEdit.h"
#include "savefile/Decimal.h"
#include "savefile/Fields.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveRecords.h"

#include <QLabel>
#include <QPushButton>

#include <optional>

using namespace savefile;

namespace {

// A caption or name from the save layer's tables, in the player's language.
QString Tr(std::string_view text) {
    // Looked up under "savefile", the context of the save layer's tables. The window's own tr()
    // would look under its class name instead.
    return controls::Translated("savefile", text);
}

constexpr int kColourWidth = 70;
// A box is as wide as its field's largest value: 66 for five digits, 6 more a digit.
constexpr int kFiveDigits = 66;
// Seven digits give 66 + 2 * 6 = 78 pixels, one digit gives 66 - 4 * 6 = 42.
constexpr int kDigitWidth = 6;
constexpr int kColumnGap = 4;

// One column per row of the field table. Headings and each PlayerRow's boxes have this same size,
// so one index serves the table, the heading and the box.
constexpr std::size_t kColumns = kPlayerNumberFieldCount;

int Width(int column) {
    const auto digits = int(std::to_string(PlayerNumberFields()[std::size_t(column)].high).size());
    return std::max(40, kFiveDigits + (digits - 5) * kDigitWidth);
}

// The left edge of a column: the margin of 12, the colour's 70, then each earlier column's width
// and gap. Column 0 starts at 82. Passing kColumns is allowed, since only columns before the
// argument are measured.
int Column(int column) {
    int x = 12 + kColourWidth;
    for (int c = 0; c < column; ++c)
        x += Width(c) + kColumnGap;
    return x;
}

// Column(kColumns) lies one gap beyond the last box, so that gap is taken off before the right
// margin of 12 is added.
int WindowWidth() {
    return Column(int(kColumns)) - kColumnGap + 12;
}

} // namespace

// Builds a row for each possible player, since who takes part is known only once a save is read.
// The height of 270 and the row positions are provisional: loadKingdoms() hides, moves and resizes
// to fit.
TKingdoms::TKingdoms(controls::Session& session)
    : VForm(tr("Kingdoms"), QSize(WindowWidth(), 270), Border::ToolNoIcons), session_(session) {
    setObjectName(QStringLiteral("Kingdoms"));
    setFont(controls::SansSerifFont(11));

    PlayerHeading = controls::MakeLabel(this, tr("Player"), 12, 14, kColourWidth);
    for (int r = 0; r < int(kColumns); ++r) {
        Headings[std::size_t(r)] = controls::MakeLabel(
            this, Tr(PlayerNumberFields()[std::size_t(r)].caption), Column(r), 14, Width(r));
    }
    QWidget* previous = nullptr;
    for (int p = 0; p < kPlayerCount; ++p) {
        PlayerRow& row = Players[std::size_t(p)];
        const int y = 36 + 26 * p;
        row.colour = controls::MakeLabel(this, QString(), 12, y + 3, kColourWidth);
        for (int r = 0; r < int(kColumns); ++r) {
            auto* edit = new controls::VEdit(this);
            edit->setObjectName(QStringLiteral("Player%1%2")
                                    .arg(p)
                                    .arg(controls::Text(PlayerNumberFields()[std::size_t(r)].key)));
            edit->setGeometry(Column(r), y, Width(r), 21);
            // Typing stops at the digit count of the largest value. That alone does not keep the
            // range: with a highest value of 50, 99 still fits, and edited() has to refuse it.
            edit->setMaxTypedLength(
                int(std::to_string(PlayerNumberFields()[std::size_t(r)].high).size()));
            const PlayerNumberField& field = PlayerNumberFields()[std::size_t(r)];
            edit->setToolTip(
                controls::FieldTip(Tr(field.caption), field.low, field.high, field.rule));
            row.resources[std::size_t(r)] = edit;
            // The row and column are captured by value, because the loop variables are gone by the
            // time a box changes.
            connect(edit, &controls::VEdit::changed, this, [this, p, r] { ResourceChange(p, r); });
            // Chains the boxes along each row and then on to the next row. The last box leads to
            // Save below.
            if (previous) setTabOrder(previous, edit);
            previous = edit;
        }
    }
    Message = controls::MakeLabel(this, QString(), 12, 198, WindowWidth() - 24);
    Message->setObjectName(QStringLiteral("Message"));
    SaveButton = controls::MakeBigButton(this, tr("&Save"), 12, 224);
    SaveButton->setObjectName(QStringLiteral("Save"));
    Abandon = controls::MakeBigButton(this, tr("&Abandon"), 160, 224);
    Abandon->setObjectName(QStringLiteral("Abandon"));
    setTabOrder(previous, SaveButton);
    setTabOrder(SaveButton, Abandon);

    // kModalNone leaves closing to SaveClick(), which does it only after a successful write, so a
    // refused save keeps the window and what was typed.
    bindButton(SaveButton, controls::kModalNone, [this] { SaveClick(); });
    bindButton(Abandon, controls::kModalCancel);
    setEscapeButton(Abandon); // it only closes: nothing is written
    history_ = new controls::EditHistory(this);
    // Boxes that edited() refuses count as pending too: they hold something typed that is not in
    // the save, even though no record can be made from them.
    setPendingEdits([this] {
        QString refusal;
        const std::optional<std::vector<PlayerRecord>> players = edited(loaded_, refusal);
        return !players || *players != loaded_;
    });
}

// Reads the save before touching anything, so a failed read leaves the boxes and loaded_ as they
// were. It can run again on the same window: visibility, texts, positions and height are all set
// anew.
bool TKingdoms::loadKingdoms() {
    QString why;
    const std::optional<SaveRecords> content = ReadSaveRecords(session_.openSavePath(), why);
    if (!content) {
        session_.ShowMessage(why);
        return false;
    }
    loaded_ = content->players();
    // Cleared before the boxes are filled. With said_ at Nothing, ResourceChange() has no refusal
    // to check again while the boxes are half old and half new.
    say(QString(), Said::Nothing);
    // Drops the box chosen by an earlier fill, whose row may now be hidden.
    setFirstField(nullptr);
    // The players who take part fill the rows from the top, in turn order.
    int shown = 0;
    for (int p = 0; p < kPlayerCount; ++p) {
        const PlayerRecord& player = loaded_[std::size_t(p)];
        PlayerRow& row = Players[std::size_t(p)];
        const bool takesPart = player.takesPart();
        row.colour->setVisible(takesPart);
        for (int r = 0; r < int(kColumns); ++r) {
            controls::VEdit* edit = row.resources[std::size_t(r)];
            edit->setVisible(takesPart);
            loading_ = true;
            // Filled through the row the save compares and writes, so what shows is what
            // is written.
            edit->setText(takesPart ? QString::number(
                                          ReadNumber(PlayerNumberFields()[std::size_t(r)], player))
                                    : QString());
            loading_ = false;
        }
        if (!takesPart) continue;
        // The first row's first box has the focus as the window opens.
        if (shown == 0) setFirstField(row.resources[0]);
        // Said as the player sees the row and the column's caption: "Blue gold".
        for (int r = 0; r < int(kColumns); ++r) {
            controls::VEdit* edit = row.resources[std::size_t(r)];
            // English names the resource in lower case after the colour; a translation keeps
            // its own case and order.
            const std::string_view caption = PlayerNumberFields()[std::size_t(r)].caption;
            const QString resource = Tr(caption) == controls::Text(caption)
                                         ? controls::Text(caption).toLower()
                                         : Tr(caption);
            // Named at each fill and not in the constructor, because the colour comes from the
            // record just read.
            edit->setAccessibleName(
                tr("%1 %2", "a player's colour and a resource: Blue gold")
                    .arg(Tr(kColourNames[std::size_t(player.colour())]), resource));
            edit->setAccessibleDescription(tr("Player %1, %2 to %3")
                                               .arg(p)
                                               .arg(PlayerNumberFields()[std::size_t(r)].low)
                                               .arg(PlayerNumberFields()[std::size_t(r)].high));
        }
        // Counts shown rows, not player indexes, so absent players leave no gap. If only players 1
        // and 4 take part, they stand at 36 and 62.
        const int y = 36 + 26 * shown++;
        // The index as the command line's --player takes it, and the colour the game shows.
        row.colour->setText(tr("%1 %2").arg(p).arg(Tr(kColourNames[std::size_t(player.colour())])));
        row.colour->move(12, y + 3);
        for (int r = 0; r < int(kColumns); ++r)
            row.resources[std::size_t(r)]->move(Column(r), y);
    }
    // The window is as tall as its rows.
    const int below = 36 + 26 * shown + 4;
    Message->move(12, below);
    SaveButton->move(12, below + 24);
    Abandon->move(160, below + 24);
    // With four rows, below is 36 + 104 + 4 = 144, the buttons stand at 168 and the height is 213.
    setFixedSize(WindowWidth(), below + 24 + 33 + 12);
    // Started last, so that undo goes back to the values just filled in and no further.
    history_->start();
    return true;
}

// An empty text always resets the kind to Nothing, whatever kind is passed, so said_ never
// describes a blank line.
void TKingdoms::say(const QString& text, Said kind) {
    Message->setText(text);
    said_ = text.isEmpty() ? Said::Nothing : kind;
}

void TKingdoms::ResourceChange(int player, int resource) {
    controls::VEdit* edit = Players[std::size_t(player)].resources[std::size_t(resource)];
    if (!loading_ && controls::ClearUnlessDigits(edit))
        return say(controls::Translated("VEdit", controls::kOnlyNumbers), Said::Notice);
    // A line that no longer holds goes.
    if (said_ == Said::Notice) {
        say(QString(), Said::Nothing);
    } else if (said_ == Said::Refusal) {
        // Runs the whole check again and compares sentences. If the named box is now right but
        // another is wrong, the sentence differs and the line still goes; the next save names the
        // other box. The line must therefore hold the refusal word for word.
        QString refusal;
        (void)edited(loaded_, refusal);
        if (refusal != Message->text()) say(QString(), Said::Nothing);
    }
}

// Works on a copy and stops at the first box that fails, by player and then by column, so a
// half-applied list is never returned. The refusal is set only on failure. Players who take no
// part pass through unchanged.
std::optional<std::vector<PlayerRecord>> TKingdoms::edited(const std::vector<PlayerRecord>& stored,
                                                           QString& refusal) const {
    std::vector<PlayerRecord> edited = stored;
    for (int p = 0; p < kPlayerCount && p < int(edited.size()); ++p) {
        PlayerRecord& player = edited[std::size_t(p)];
        if (!player.takesPart()) continue;
        for (int r = 0; r < int(kColumns); ++r) {
            const PlayerNumberField& field = PlayerNumberFields()[std::size_t(r)];
            // This also lets a stored number outside the field's range stay, as long as its box is
            // untouched. An emptied box matches no number, so it goes on to the check below.
            const QString text = Players[std::size_t(p)].resources[std::size_t(r)]->text();
            // A box left as the save holds it is not written.
            if (text == QString::number(ReadNumber(field, player))) continue;
            const std::optional<std::int64_t> value =
                DecimalNumber(text.toStdString(), field.low, field.high);
            // The value is tested first, so WriteNumber() is reached only with a number. A failure
            // of either gives the same sentence.
            if (!value || !WriteNumber(field, player, *value).ok()) {
                refusal =
                    tr("%1 of the %2 player must be a number from %3 to %4.")
                        .arg(Tr(field.caption), Tr(kColourNames[std::size_t(player.colour())]))
                        .arg(field.low)
                        .arg(field.high);
                return std::nullopt;
            }
        }
    }
    return edited;
}

// The edit is handed to EditPlayers() as a function that applies the boxes to the players it is
// given. These are replaced only when every box passes; otherwise the refusal goes back as the
// outcome.
void TKingdoms::SaveClick() {
    say(QString(), Said::Nothing);
    const RecordEdit edit = EditPlayers(
        session_.openSavePath(), &loaded_, [this](std::vector<PlayerRecord>& players) -> Outcome {
            QString refusal;
            const std::optional<std::vector<PlayerRecord>> changed = edited(players, refusal);
            // Passed on verbatim, since edited() has already put it in the player's language.
            if (!changed) return Refused(Sentence::Verbatim(refusal.toStdString()));
            players = *changed;
            return {};
        });
    if (edit.result == RecordEdit::Result::Saved) {
        session_.ShowMessage(tr("Kingdoms saved"));
        setModalResult(controls::kModalOk);
        done(controls::kModalOk);
        return;
    }
    // The kind decides how long the line stays: "no changes" goes at the next edit, a refusal is
    // checked again at each edit, and the rest stays until the next save or fill.
    say(DescribeUnsaved(edit, tr("The save was changed by another program since the kingdoms "
                                 "were read: nothing was written. Close this window and open "
                                 "Kingdoms again to see the save as it is now.")),
        edit.result == RecordEdit::Result::NoChanges ? Said::Notice
        : edit.result == RecordEdit::Result::Refused ? Said::Refusal
                                                     : Said::Other);
}
