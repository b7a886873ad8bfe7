// SPDX-License-Identifier: MIT
#include "Settings.h"

#include "controls/Accessible.h"
#include "controls/ErrorBox.h"
#include "controls/Folders.h"
#include "controls/Fonts.h"
#include "controls/Place.h"
#include "controls/Session.h"
#include "controls/VRadioButton.h"
#include "sound/Music.h"
#include "sound/SetupFile.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <utility>

using controls::RunHandler;
using controls::VRadioButton;
namespace setupfile = sound::setupfile;

const QStringList TSettings::kOrderRows{QStringLiteral(QT_TRANSLATE_NOOP("TSettings", "Rand")),
                                        QStringLiteral("1-2-3"),
                                        QStringLiteral("1-3-2"),
                                        QStringLiteral("2-1-3"),
                                        QStringLiteral("2-3-1"),
                                        QStringLiteral("3-1-2"),
                                        QStringLiteral("3-2-1")};

using controls::Place;

namespace {

constexpr int kRandomRow = 0;
constexpr int kDefaultRow = 1; // "1-2-3"
constexpr int kRowCount = 7;

constexpr std::array<int, 3> kPieceLengths{125000, 158000, 165000};
constexpr std::array<int, kRowCount> kFirstPieces{0, 1, 1, 2, 2, 3, 3};
// The piece each order row plays after piece 1, 2 and 3: rows 1, 4 and 5 go round 1-2-3,
// rows 2, 3 and 6 round 1-3-2; they differ only in where they enter the cycle.
constexpr std::array<std::array<int, 3>, kRowCount> kNextPieces{{
    {0, 0, 0},
    {2, 3, 1},
    {3, 1, 2},
    {3, 1, 2},
    {2, 3, 1},
    {2, 3, 1},
    {3, 1, 2},
}};

// The drop-down's rows are kept to the height given, so its seven rows open as a short list
// over the small dialog rather than at the style's taller rows.
class RowHeightDelegate : public QStyledItemDelegate {
public:
    RowHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

private:
    int height_;
};

std::uint8_t OptionByte(const VRadioButton* option) {
    return option->isChecked() ? setupfile::kOn : setupfile::kOff;
}

} // namespace

QString TSettings::PieceFile(int piece) {
    return QStringLiteral("music%1.mid").arg(piece);
}

int TSettings::PieceLength(int piece) {
    return kPieceLengths.at(piece - 1);
}

int TSettings::PieceOf(const QString& fileName) {
    for (int piece = 1; piece <= 3; ++piece)
        if (fileName == PieceFile(piece)) return piece;
    return 0;
}

int TSettings::FirstPiece(int row) {
    return kFirstPieces.at(row);
}

int TSettings::NextPiece(int row, int piece) {
    return kNextPieces.at(row).at(piece - 1);
}

int TSettings::RandomPiece() {
    // Seeded afresh each time: the piece depends only on the second of the choice.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return std::rand() % 3 + 1;
}

TSettings::TSettings(controls::Session& session, sound::Music& music)
    : VForm(QCoreApplication::translate("TSettings", "Settings"),
            QSize(kClientWidth, kClientHeight), Border::DialogNoIcons),
      session_(session), music_(music) {
    setObjectName(QStringLiteral("Settings"));
    setFont(controls::SansSerifFont(11));
    buildControls();
    bindHandlers();
    FormCreate();
}

TSettings::~TSettings() {
    FormDestroy();
}

void TSettings::buildControls() {
    Label2 = Place(new QLabel(QCoreApplication::translate("TSettings", "Current music:"), this),
                   232, 16, 67, 13);
    Edit1 = Place(new QLineEdit(this), 233, 32, 112, 21);
    Edit1->setReadOnly(true);

    GroupBox1 =
        Place(new QGroupBox(
                  QCoreApplication::translate("TSettings", " Choose the background music "), this),
              8, 16, 217, 153);
    music1Option = Place(
        new VRadioButton(QCoreApplication::translate("TSettings", "Background music 1"), GroupBox1),
        8, 28, 137, 17);
    music2Option = Place(
        new VRadioButton(QCoreApplication::translate("TSettings", "Background music 2"), GroupBox1),
        8, 48, 137, 25);
    music3Option = Place(
        new VRadioButton(QCoreApplication::translate("TSettings", "Background music 3"), GroupBox1),
        8, 76, 137, 17);
    Label1 = Place(new QLabel(QCoreApplication::translate("TSettings", "Order:"), GroupBox1), 151,
                   79, 33, 13);
    ChangeOrder =
        Place(new VRadioButton(QCoreApplication::translate("TSettings", "Vary between bg musics "),
                               GroupBox1),
              8, 96, 145, 25);
    // A screen reader reads the words the captions shorten or pad.
    GroupBox1->setAccessibleName(
        QCoreApplication::translate("TSettings", "Choose the background music"));
    ChangeOrder->setAccessibleName(
        QCoreApplication::translate("TSettings", "Vary between the background music pieces"));
    MusicOrder = Place(new controls::VList(GroupBox1), 150, 98, 57, 21);
    MusicOrder->setEditable(false);
    MusicOrder->setItemDelegate(new RowHeightDelegate(13, MusicOrder));
    QStringList orderRows = kOrderRows;
    orderRows[0] = QCoreApplication::translate("TSettings", kOrderRows[0].toUtf8().constData());
    MusicOrder->addItems(orderRows);
    MusicOrder->setCurrentIndex(-1);
    musicOffOption =
        Place(new VRadioButton(QCoreApplication::translate("TSettings", "No background music"),
                               GroupBox1),
              8, 128, 137, 17);

    GroupBox2 = Place(new QGroupBox(QCoreApplication::translate("TSettings", " Sounds "), this),
                      232, 64, 113, 73);
    GroupBox2->setAccessibleName(QCoreApplication::translate("TSettings", "Sounds"));
    SoundsOn =
        Place(new VRadioButton(QCoreApplication::translate("TSettings", "Sounds ON"), GroupBox2), 8,
              16, 81, 25);
    SoundsOff =
        Place(new VRadioButton(QCoreApplication::translate("TSettings", "Sounds OFF"), GroupBox2),
              8, 40, 81, 25);

    Button1 = Place(new QPushButton(QCoreApplication::translate("TSettings", "OK"), this), 272, 144,
                    73, 25);

    // The labels size themselves to their text, so a wider font does not cut them; the two
    // sound options have room to grow to theirs inside their group.
    Label2->adjustSize();
    Label1->adjustSize();
    for (VRadioButton* option : {SoundsOn, SoundsOff})
        option->resize(std::max(option->width(), option->sizeHint().width()), option->height());

    // Found by these names (the tests find them so); the music options
    // keep the names they always had.
    const std::pair<QWidget*, const char*> names[]{
        {Label2, "Label2"},         {Edit1, "Edit1"},
        {GroupBox1, "GroupBox1"},   {music1Option, "musa1"},
        {music2Option, "musa2"},    {music3Option, "musa3"},
        {Label1, "Label1"},         {ChangeOrder, "ChangeOrder"},
        {MusicOrder, "MusicOrder"}, {musicOffOption, "musapois"},
        {GroupBox2, "GroupBox2"},   {SoundsOn, "SoundsOn"},
        {SoundsOff, "SoundsOff"},   {Button1, "Button1"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    const QList<QWidget*> order{Button1,     music1Option,   music2Option, music3Option,
                                ChangeOrder, musicOffOption, MusicOrder,   SoundsOn,
                                SoundsOff,   Edit1};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TSettings::bindHandlers() {
    // The option events run whenever an option becomes chosen, by the user or by the
    // restoring below; an error of one is reported and ends only that event.
    auto onChosen = [this](VRadioButton* option, void (TSettings::*handler)()) {
        connect(option, &VRadioButton::chosen, this,
                [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
    };
    onChosen(music1Option, &TSettings::onMusic1);
    onChosen(music2Option, &TSettings::onMusic2);
    onChosen(music3Option, &TSettings::onMusic3);
    onChosen(musicOffOption, &TSettings::onMusicOff);
    onChosen(ChangeOrder, &TSettings::ChangeOrderClick);
    connect(MusicOrder, &QComboBox::activated, this,
            [this] { RunHandler([this] { MusicOrderChange(); }); });
    connect(music_.Playtime1.get(), &controls::VTimer::timeout, this,
            [this] { RunHandler([this] { Playtime1Timer(); }); });
    bindButton(Button1, controls::kModalOk);
    setEscapeButton(Button1); // the choices already took effect; "OK" only closes
    setFirstField(Button1);   // not the read-only "Current music" box
    // The captions name their boxes for a screen reader.
    Label2->setBuddy(Edit1);
    Edit1->setAccessibleName(QCoreApplication::translate("TSettings", "Current music"));
    Label1->setBuddy(MusicOrder);
    MusicOrder->setAccessibleName(QCoreApplication::translate("TSettings", "Order"));
}

void TSettings::FormCreate() {
    InStartFolder inStart(session_);
    restoring_ = true;

    // Read access is enough: a read-only file still gives back its settings. Each byte is
    // applied at once, in file order, so the options' events start the music as they come.
    if (const auto bytes = setupfile::ReadSettingBytes(setupfile::kFileName)) {
        const auto chosen = [&](int at) { return (*bytes)[at] == setupfile::kOn; };
        (chosen(setupfile::kSoundsByte) ? SoundsOn : SoundsOff)->setChosen(true);
        music1Option->setChosen(chosen(setupfile::kMusic1Byte));
        music2Option->setChosen(chosen(setupfile::kMusic2Byte));
        music3Option->setChosen(chosen(setupfile::kMusic3Byte));
        ChangeOrder->setChosen(chosen(setupfile::kVaryByte));
        const int row = (*bytes)[setupfile::kOrderRowByte];
        MusicOrder->setCurrentIndex(row >= 0 && row < kRowCount ? row : -1);
        RunHandler([this] { MusicOrderChange(); });
        musicOffOption->setChosen(chosen(setupfile::kNoMusicByte));
    }

    if (MusicOrder->currentIndex() < 0) MusicOrder->setCurrentIndex(kDefaultRow);
    const bool anyMusicOption = music1Option->isChecked() || music2Option->isChecked() ||
                                music3Option->isChecked() || ChangeOrder->isChecked() ||
                                musicOffOption->isChecked();
    if (!anyMusicOption) ChangeOrder->setChosen(true);
    if (!SoundsOn->isChecked() && !SoundsOff->isChecked()) SoundsOn->setChosen(true);
    restoring_ = false;
}

void TSettings::FormDestroy() {
    InStartFolder inStart(session_);
    const std::array<std::uint8_t, setupfile::kSettingByteCount> bytes{
        OptionByte(SoundsOn),      OptionByte(music1Option),
        OptionByte(music2Option),  OptionByte(music3Option),
        OptionByte(ChangeOrder),   static_cast<std::uint8_t>(MusicOrder->currentIndex() & 0xFF),
        OptionByte(musicOffOption)};
    // A file that cannot be written (read-only, say) is left as it is, without a word.
    setupfile::WriteSettings(
        setupfile::kFileName, bytes,
        setupfile::StorableFolder(session_.NativeBrowsingFolder().toStdString()));
}

void TSettings::onMusic1() {
    PlayPiece(1);
}

void TSettings::onMusic2() {
    PlayPiece(2);
}

void TSettings::onMusic3() {
    PlayPiece(3);
}

void TSettings::onMusicOff() {
    music_.silence();
    Edit1->setText(QCoreApplication::translate("TSettings", "No music"));
}

void TSettings::ChangeOrderClick() {
    InStartFolder inStart(session_);
    // The row's first piece starts even when it is the piece already playing.
    const int row = MusicOrder->currentIndex();
    if (row == kRandomRow)
        PlayPiece(RandomPiece());
    else if (row > kRandomRow && row < kRowCount)
        PlayPiece(FirstPiece(row));
}

void TSettings::MusicOrderChange() {
    // The row takes effect only in the varying mode.
    if (ChangeOrder->isChecked()) ChangeOrderClick();
}

void TSettings::PlayMusicFile(const QString& fileName, int playLength) {
    InStartFolder inStart(session_);
    Edit1->setText(fileName);
    // A piece that already failed at start-up was reported then; the restoring does not try
    // it again, so the user sees that error once.
    if (restoring_ && music_.failedAtStart(fileName)) return;
    music_.play(fileName, playLength);
}

void TSettings::Playtime1Timer() {
    InStartFolder inStart(session_);
    // The same piece again from its start.
    if (music1Option->isChecked() || music2Option->isChecked() || music3Option->isChecked())
        music_.replay();
    if (ChangeOrder->isChecked()) {
        const int row = MusicOrder->currentIndex();
        if (row == kRandomRow) {
            PlayPiece(RandomPiece());
        } else if (row > kRandomRow) {
            const int current = PieceOf(Edit1->text());
            if (current != 0) PlayPiece(NextPiece(row, current));
        }
    }
}

bool TSettings::soundsOn() const {
    return SoundsOn->isChecked();
}

void TSettings::PlayClick() {
    if (soundsOn()) music_.click();
}
