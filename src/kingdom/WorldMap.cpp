// SPDX-License-Identifier: MIT
#include "WorldMap.h"
#include "controls/Translate.h"

#include "controls/Fonts.h"
#include "controls/Makers.h"
#include "controls/SaveMessages.h"
#include "controls/Session.h"
#include "savefile/Creatures.h"
#include "savefile/GameTables.h"
#include "savefile/PlayerRecord.h"
#include "savefile/SaveDiff.h"
#include "savefile/TownRecord.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

using namespace savefile;

namespace {

// The lines of MapPicture are UTF-8 of our own with the game's names as Latin-1 bytes: a name
// byte above 127 that is no UTF-8 reads as its Latin-1 character.
QString LineText(const std::string& line) {
    // fromUtf8 puts U+FFFD in place of bytes that are no UTF-8, so finding one marks the line as
    // Latin-1. A name with the lone byte 0xE9 fails as UTF-8 and reads as "é" the second time. The
    // choice is made once for the whole line.
    const QString utf8 = QString::fromUtf8(line.data(), qsizetype(line.size()));
    if (!utf8.contains(QChar::ReplacementCharacter)) return utf8;
    return QString::fromLatin1(line.data(), qsizetype(line.size()));
}

// A name from one of the save layer's tables, translated; `fallback` past its end.
template <std::size_t N>
QString TableName(const std::array<std::string_view, N>& names, int i, const QString& fallback) {
    // The sign is tested before the cast, because a negative number turned into size_t becomes a
    // huge index.
    return i >= 0 && std::size_t(i) < N ? controls::Translated("savefile", names[std::size_t(i)])
                                        : fallback;
}

QString Capitalised(QString word) {
    // word[0] needs at least one character, so an empty word goes back as it came.
    if (!word.isEmpty()) word[0] = word[0].toUpper();
    return word;
}

QString Grouped(std::int64_t value) {
    return QString::fromStdString(GroupedNumber(value));
}

QString ColourName(int colour) {
    // The colour goes straight in as an index, so a caller must first rule out the negative value
    // that stands for no colour, as the callers here do.
    return controls::Translated("savefile", kColourNames[std::size_t(colour)]);
}

// A row of the zoom list and at the same time an index into kZooms, not a number of pixels.
constexpr int kZoomFit = 0;
// Runs parallel to the rows the constructor adds to the zoom list; a zoom added or moved in one
// must be added or moved in the other.
constexpr std::array<int, 4> kZooms{0, 2, 4, 8}; // pixels a tile; 0 fits the map in view
constexpr int kListX = 612;

} // namespace

TMapView::TMapView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MapPicture"));
    // Without tracking, Qt sends move events only while a button is held, and the hover line would
    // not follow the mouse.
    setMouseTracking(true);
    setAccessibleName(QCoreApplication::translate("TWorldMap", "World map picture"));
}

// The image has one pixel for each tile, so its size times the tile size is the size of the view.
// The image must therefore be set first, as showMap does by drawing before it zooms.
void TMapView::setTileSize(double tile) {
    tile_ = tile;
    // Rounded up so that a fractional tile size does not cut off the last row or column: 72 tiles
    // of 7.47 pixels make 537.84, and the view gets 538.
    resize(int(std::ceil(image_.width() * tile_)), int(std::ceil(image_.height() * tile_)));
    update();
}

// A negative x means that no tile is marked; paintEvent then stops after the picture.
void TMapView::setMark(int x, int y) {
    markX_ = x, markY_ = y;
    update();
}

// x and y are written even when the answer is false, so use them only after true.
bool TMapView::tileAt(QPoint point, int& x, int& y) const {
    x = int(point.x() / tile_);
    y = int(point.y() / tile_);
    // The sign is tested on the point and not on the tile, since the cast cuts towards zero: at 8
    // pixels a tile, -3 would give column 0 and pass for a tile of the map.
    return point.x() >= 0 && point.y() >= 0 && x < image_.width() && y < image_.height();
}

void TMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QRectF(0, 0, image_.width() * tile_, image_.height() * tile_), image_);
    if (markX_ < 0) return;
    // The picked tile, outlined so it shows on every terrain, with room around a small tile.
    const double grow = std::max(2.0, tile_);
    // The frame leaves at least 2 pixels on each side. At 2 pixels a tile, column 10 starts at 20,
    // so the frame starts at 18 and is 6 wide; at 8 pixels it starts at 72 and is 24 wide, three
    // tiles.
    const QRectF mark(markX_ * tile_ - grow, markY_ * tile_ - grow, tile_ + 2 * grow,
                      tile_ + 2 * grow);
    // The wide black line goes down first and the thin white one over its middle, which leaves a
    // black edge on both sides of the white.
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(mark);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(mark);
}

void TMapView::mouseMoveEvent(QMouseEvent* event) {
    int x = 0, y = 0;
    if (!hovered) return;
    // A point off the map is reported as -1, -1, which onHover turns into an empty line.
    if (tileAt(event->position().toPoint(), x, y))
        hovered(x, y);
    else
        hovered(-1, -1);
}

void TMapView::mouseDoubleClickEvent(QMouseEvent* event) {
    int x = 0, y = 0;
    if (doubleClicked && tileAt(event->position().toPoint(), x, y)) doubleClicked(x, y);
}

void TMapView::leaveEvent(QEvent*) {
    // No move event comes once the mouse has left, so the last tile's text would otherwise stay.
    if (hovered) hovered(-1, -1);
}

// Builds and connects the controls but reads nothing. loadMap has to succeed before the window is
// used, because the handlers take map_ as present.
TWorldMap::TWorldMap(controls::Session& session)
    : VForm(QCoreApplication::translate("TWorldMap", "World map"), QSize(900, 640), Border::Dialog),
      session_(session) {
    setObjectName(QStringLiteral("WorldMap"));
    setFont(controls::SansSerifFont(11));

    seenByLabel_ = controls::MakeLabel(this, QCoreApplication::translate("TWorldMap", "Seen &by:"),
                                       12, 15, 56);
    seenByList_ = new QComboBox(this);
    seenByList_->setObjectName(QStringLiteral("SeenBy"));
    seenByList_->setGeometry(70, 12, 110, 21);
    seenByLabel_->setBuddy(seenByList_);
    zoomLabel_ =
        controls::MakeLabel(this, QCoreApplication::translate("TWorldMap", "&Zoom:"), 196, 15, 44);
    zoomList_ = new QComboBox(this);
    zoomList_->setObjectName(QStringLiteral("Zoom"));
    zoomList_->setGeometry(240, 12, 70, 21);
    // The order of these rows is that of kZooms; applyZoom uses the row number as the index.
    zoomList_->addItems({QCoreApplication::translate("TWorldMap", "Fit"), QStringLiteral("2\u00d7"),
                         QStringLiteral("4\u00d7"), QStringLiteral("8\u00d7")});
    zoomLabel_->setBuddy(zoomList_);
    revealButton_ =
        new QPushButton(QCoreApplication::translate("TWorldMap", "&Reveal the map"), this);
    revealButton_->setObjectName(QStringLiteral("Reveal"));
    revealButton_->setGeometry(326, 10, 140, 25);
    pictureButton_ =
        new QPushButton(QCoreApplication::translate("TWorldMap", "Save &picture..."), this);
    pictureButton_->setObjectName(QStringLiteral("SavePicture"));
    pictureButton_->setGeometry(476, 10, 124, 25);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("MapScroll"));
    scroll_->setGeometry(12, 42, 588, 540);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new TMapView(scroll_);
    // The scroll area owns the view from here on. It does not resize the view by itself, so the
    // size given in setTileSize decides how far the bars scroll.
    scroll_->setWidget(view_);
    hoverLine_ = controls::MakeLabel(this, QString(), 12, 588, 588);
    hoverLine_->setObjectName(QStringLiteral("HoverLine"));

    searchLabel_ = controls::MakeLabel(this, QCoreApplication::translate("TWorldMap", "&Find:"),
                                       kListX, 15, 36);
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("Search"));
    searchBox_->setGeometry(kListX + 38, 12, 238, 21);
    searchBox_->setPlaceholderText(
        QCoreApplication::translate("TWorldMap", "gold mine, Blue, archer..."));
    searchLabel_->setBuddy(searchBox_);
    thingList_ = new QListWidget(this);
    thingList_->setObjectName(QStringLiteral("MapThings"));
    thingList_->setGeometry(kListX, 42, 276, 470);
    thingList_->setAccessibleName(QCoreApplication::translate("TWorldMap", "What the map shows"));
    ownerLabel_ = controls::MakeLabel(this, QCoreApplication::translate("TWorldMap", "&Owner:"),
                                      kListX, 523, 50);
    ownerList_ = new QComboBox(this);
    ownerList_->setObjectName(QStringLiteral("Owner"));
    ownerList_->setGeometry(kListX + 52, 520, 120, 21);
    ownerLabel_->setBuddy(ownerList_);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setGeometry(kListX, 546, 276, 40);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    closeButton_ =
        controls::MakeBigButton(this, QCoreApplication::translate("TWorldMap", "Close"), 759, 598);
    closeButton_->setObjectName(QStringLiteral("Close"));
    setFixedSize(900, 640);

    // QComboBox::activated comes only from the user's choice, so setting a row from code does not
    // run these handlers. The textChanged and currentRowChanged signals below also come from
    // changes made in code.
    connect(seenByList_, &QComboBox::activated, this, [this] { onSeenByChanged(); });
    connect(zoomList_, &QComboBox::activated, this, [this] { onZoomChanged(); });
    connect(revealButton_, &QPushButton::clicked, this, [this] { onReveal(); });
    connect(pictureButton_, &QPushButton::clicked, this, [this] { onSavePicture(); });
    connect(searchBox_, &QLineEdit::textChanged, this, [this] { onSearch(); });
    // write relies on this signal coming from setCurrentRow too: picking the row again after a
    // save fills the owner list and sets the mark.
    connect(thingList_, &QListWidget::currentRowChanged, this,
            [this](int row) { onThingPicked(row); });
    connect(thingList_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { onThingActivated(thingList_->row(item)); });
    connect(ownerList_, &QComboBox::activated, this, [this] { onOwnerChosen(); });
    view_->hovered = [this](int x, int y) { onHover(x, y); };
    view_->doubleClicked = [this](int x, int y) { onTileDoubleClicked(x, y); };
    bindButton(closeButton_, controls::kModalCancel);
    setEscapeButton(closeButton_);
    setFirstField(thingList_);

    setTabOrder(seenByList_, zoomList_);
    setTabOrder(zoomList_, revealButton_);
    setTabOrder(revealButton_, pictureButton_);
    setTabOrder(pictureButton_, searchBox_);
    setTabOrder(searchBox_, thingList_);
    setTabOrder(thingList_, ownerList_);
    setTabOrder(ownerList_, closeButton_);
}

bool TWorldMap::loadMap() {
    // Read into a local first, so a failed read leaves the map and the lists of the window as they
    // were.
    std::optional<WorldMap> map;
    if (const Outcome read = WorldMap::Read(session_.openSavePath(), map); !read.ok()) {
        session_.ShowMessage(DescribeFailure(read, SaveAction::Reading));
        return false;
    }
    {
        const QSignalBlocker quiet(seenByList_);
        seenByList_->clear();
        // The number kept with each row is the player, and -1 stands for everyone.
        seenByList_->addItem(QCoreApplication::translate("TWorldMap", "Everyone"), -1);
        // Players without a colour get no row, so row and player number can differ: if player 1
        // has none, row 1 is player 0 and row 2 is player 2. Read the player from the row's data,
        // not from its position.
        for (int player = 0; player < kPlayerCount; ++player)
            if (const int colour = map->playerColour(player); colour >= 0)
                seenByList_->addItem(ColourName(colour), player);
        seenByList_->setCurrentIndex(0);
    }
    {
        const QSignalBlocker quiet(zoomList_);
        zoomList_->setCurrentIndex(kZoomFit);
    }
    {
        // Clearing the box would run onSearch over the rows of the map shown before. fillList
        // calls it again once the new rows are there.
        const QSignalBlocker quiet(searchBox_);
        searchBox_->clear();
    }
    message_->clear();
    hoverLine_->clear();
    // Comes after the lists are set, because drawing and zooming read the chosen player and zoom
    // from them.
    showMap(std::move(*map));
    thingList_->setFocus(Qt::OtherFocusReason);
    return true;
}

// Takes over a freshly read map, both on loading and after a write. The order matters: the things
// come from map_, the picture and the list from the things, and the zoom needs the picture's size.
// The last call clears the message, so a caller sets its own text afterwards.
void TWorldMap::showMap(WorldMap map) {
    map_ = std::move(map);
    // Replacing the list ends the life of the things in it: a pointer from thingOf must not be
    // used after this.
    things_ = MapThings(*map_);
    drawPicture();
    fillList();
    applyZoom();
    onSeenByChanged();
}

int TWorldMap::seenBy() const {
    // Row 0, "Everyone", and the -1 of a list with no choice both give -1.
    return seenByList_->currentIndex() > 0 ? seenByList_->currentData().toInt() : -1;
}

void TWorldMap::drawPicture() {
    // Drawn at one pixel a tile; the view and the saved picture enlarge it themselves.
    const MapPicture picture = DrawMap(*map_, things_, seenBy(), 1);
    // This QImage only points into picture.rgb, which is gone when the function ends, so copy()
    // gives the image pixels of its own. The line length is passed because the rows are packed,
    // while QImage would assume rows padded to four bytes: 5 pixels take 15 bytes here, not 16.
    image_ = QImage(picture.rgb.data(), picture.width, picture.height, 3 * picture.width,
                    QImage::Format_RGB888)
                 .copy();
    view_->setImage(image_);
    view_->update();
}

void TWorldMap::fillList() {
    // Clearing the list changes its current row, and without the blocker onThingPicked would run
    // while the list is half rebuilt.
    const QSignalBlocker quiet(thingList_);
    thingList_->clear();
    for (std::size_t i = 0; i < things_.size(); ++i) {
        const MapThing& thing = things_[i];
        // Giving the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(
            tr("%1, %2: %3").arg(thing.x).arg(thing.y).arg(thingText(thing)), thingList_);
        // The index into things_, by which thingOf finds the thing again.
        item->setData(Qt::UserRole, int(i));
    }
    // Applies the words still in the search box to the new rows, so a write does not bring hidden
    // rows back.
    onSearch();
    ownerList_->setEnabled(false);
}

// Gives nullptr for -1 and for a row past the end, so callers can pass the current row unchecked.
// The pointer holds until showMap replaces things_.
const MapThing* TWorldMap::thingOf(int row) const {
    const QListWidgetItem* item = row >= 0 ? thingList_->item(row) : nullptr;
    return item ? &things_[std::size_t(item->data(Qt::UserRole).toInt())] : nullptr;
}

void TWorldMap::applyZoom() {
    // A list with no choice gives -1, which max turns into the row of "Fit".
    const int zoom = kZooms[std::size_t(std::max(0, zoomList_->currentIndex()))];
    if (zoom != 0) {
        view_->setTileSize(zoom);
        return;
    }
    // The room without scroll bars, also before the window is first shown.
    const QSize room = scroll_->maximumViewportSize();
    // The smaller of the two ratios, so that both sides fit: a room of 580 by 532 and a map of 72
    // by 72 give 8.06 and 7.39, and the tile becomes 7.39 pixels.
    view_->setTileSize(
        std::min(double(room.width()) / map_->width(), double(room.height()) / map_->height()));
}

void TWorldMap::onSeenByChanged() {
    // With -1 the test of the button below stops before seenCount, which is asked for a real
    // player only.
    const int player = seenBy();
    message_->clear(); // what was said of the last action
    // Nothing to reveal for one who has seen every tile.
    revealButton_->setEnabled(player >= 0 &&
                              map_->seenCount(player) < map_->width() * map_->height());
    revealButton_->setText(player >= 0
                               ? QCoreApplication::translate("TWorldMap", "&Reveal for %1")
                                     .arg(seenByList_->currentText())
                               : QCoreApplication::translate("TWorldMap", "&Reveal the map"));
    drawPicture();
}

void TWorldMap::onZoomChanged() {
    message_->clear(); // what was said of the last action
    // The tile in the middle of the view stays there.
    const double before = view_->tileSize();
    // The middle is kept in tiles because pixels change with the zoom. Scrolled to 100 in a view
    // 580 wide at 4 pixels a tile, it is (100 + 290) / 4 = 97.5 tiles, which is pixel 780 at 8. It
    // must be taken before applyZoom changes the size.
    const QPointF middle(
        (scroll_->horizontalScrollBar()->value() + scroll_->viewport()->width() / 2.0) / before,
        (scroll_->verticalScrollBar()->value() + scroll_->viewport()->height() / 2.0) / before);
    applyZoom();
    // Margins of half the viewport leave the point no other place than the middle, except where
    // the edge of the map stops the scrolling.
    scroll_->ensureVisible(int(middle.x() * view_->tileSize()), int(middle.y() * view_->tileSize()),
                           scroll_->viewport()->width() / 2, scroll_->viewport()->height() / 2);
}

// The one way by which this window changes the save: the edit goes to EditMap together with the
// map as shown. Unless the result is Saved, the shown map stays and the message gives the reason.
// After a save the file is read again, so the window shows what it now holds.
void TWorldMap::write(const MapEditor& edit, const QString& done) {
    const RecordEdit result = EditMap(session_.openSavePath(), &*map_, edit);
    if (result.result != RecordEdit::Result::Saved) {
        message_->setText(DescribeUnsaved(
            result, tr("The save was changed by another program since the map was read: nothing "
                       "was written. Close the window and open it again to see the map as it is "
                       "now.")));
        return;
    }
    // Noted before showMap, which empties the list and with it the choice.
    const int row = thingList_->currentRow();
    std::optional<WorldMap> now;
    // The edit is already saved here; when reading back fails, the window keeps the map from
    // before it.
    if (const Outcome read = WorldMap::Read(session_.openSavePath(), now); !read.ok()) {
        message_->setText(DescribeFailure(read, SaveAction::Reading));
        return;
    }
    showMap(std::move(*now));
    if (row >= 0) thingList_->setCurrentRow(row);
    // Last, because both showMap and picking the row clear the message.
    message_->setText(done);
}

void TWorldMap::onReveal() {
    const int player = seenBy();
    if (player < 0) return;
    // The chosen player survives the write, as only loadMap refills that list. showMap then counts
    // the seen tiles anew and disables the button if none is left to reveal.
    write([player](WorldMap& map) { return map.reveal(player); },
          QCoreApplication::translate("TWorldMap", "The map is revealed for %1.")
              .arg(seenByList_->currentText()));
}

void TWorldMap::onSavePicture() {
    // When askPictureName is set, it gives the path in place of the file dialog.
    const QString path =
        askPictureName
            ? askPictureName()
            : QFileDialog::getSaveFileName(
                  this, QCoreApplication::translate("TWorldMap", "Save picture"), QString(),
                  QCoreApplication::translate("TWorldMap", "PNG pictures (*.png)"));
    // An empty path means the dialog was cancelled, so nothing is written or said.
    if (path.isEmpty()) return;
    // The picture as the window shows it, four pixels a tile at the least.
    const int scale = std::max(4, int(view_->tileSize()));
    // The fast transformation repeats pixels without blending, so tiles keep hard edges and plain
    // colours.
    const QImage big =
        image_.scaled(image_.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The format is named, so a path without an ending is still written as PNG.
    message_->setText(
        big.save(path, "PNG")
            ? QCoreApplication::translate("TWorldMap", "The picture is saved as %1.").arg(path)
            : QCoreApplication::translate("TWorldMap", "The picture could not be saved as %1.")
                  .arg(path));
}

void TWorldMap::onSearch() {
    // Trims the ends and makes each run of blanks one space, so a stray blank does not spoil a
    // match.
    const QString words = searchBox_->text().simplified();
    for (int row = 0; row < thingList_->count(); ++row) {
        QListWidgetItem* item = thingList_->item(row);
        // The words are sought as one phrase in the whole row, position included: "12, 40" finds
        // by tile as "archer" does by name. An empty box shows all rows.
        item->setHidden(!words.isEmpty() && !item->text().contains(words, Qt::CaseInsensitive));
    }
    // A row the search hides is chosen no more: the panel and Enter never act on what the
    // list does not show.
    if (const QListWidgetItem* chosen = thingList_->currentItem(); chosen && chosen->isHidden())
        thingList_->setCurrentRow(-1);
}

void TWorldMap::onThingPicked(int row) {
    const MapThing* thing = thingOf(row);
    const QSignalBlocker quiet(ownerList_);
    // Emptied and disabled at the start, so each early return below leaves no owner to choose;
    // only the end of the method enables the list.
    ownerList_->clear();
    ownerList_->setEnabled(false);
    message_->clear(); // what was said of the row picked before
    if (!thing) {
        view_->setMark(-1, -1);
        return;
    }
    view_->setMark(thing->x, thing->y);
    // Half a tile is added to aim at its middle: column 10 at 8 pixels a tile gives 84. The view
    // scrolls only if that point is not at least 60 pixels inside its edges.
    scroll_->ensureVisible(int((thing->x + 0.5) * view_->tileSize()),
                           int((thing->y + 0.5) * view_->tileSize()), 60, 60);
    hoverLine_->setText(tileLine(thing->x, thing->y));
    if (thing->kind == MapThing::Kind::Town) {
        message_->setText(QCoreApplication::translate(
            "TWorldMap",
            "A town's owner is not written here. Double-click it to open it in Towns."));
        return;
    }
    if (thing->kind != MapThing::Kind::Capturable) return;
    // A thing of this kind may still have no entry in the map, or one that is not editable; both
    // end with the message and a disabled list.
    const std::optional<Capturable> object = map_->capturableAt(thing->x, thing->y);
    if (!object || !object->editable()) {
        message_->setText(QCoreApplication::translate(
            "TWorldMap", "The owner of this object is shown, not written."));
        return;
    }
    ownerList_->addItem(QCoreApplication::translate("TWorldMap", "Neutral"), -1);
    for (int player = 0; player < kPlayerCount; ++player)
        if (const int colour = map_->playerColour(player); colour >= 0)
            ownerList_->addItem(ColourName(colour), player);
    // findData looks for the player kept with the row, not for the row number. An owner of -1
    // finds "Neutral", and an owner without a row also lands there through max.
    ownerList_->setCurrentIndex(std::max(0, ownerList_->findData(object->owner)));
    ownerList_->setEnabled(true);
}

void TWorldMap::onThingActivated(int row) {
    if (const MapThing* thing = thingOf(row)) activate(*thing);
}

void TWorldMap::onOwnerChosen() {
    const MapThing* thing = thingOf(thingList_->currentRow());
    if (!thing || !ownerList_->isEnabled()) return;
    // Copied out of the thing, because write replaces things_ before it returns.
    const int x = thing->x, y = thing->y, owner = ownerList_->currentData().toInt();
    write([x, y, owner](WorldMap& map) { return map.setOwner(x, y, owner); },
          QCoreApplication::translate("TWorldMap", "The owner is written."));
}

void TWorldMap::onHover(int x, int y) {
    hoverLine_->setText(x < 0 ? QString() : tileLine(x, y));
}

void TWorldMap::onTileDoubleClicked(int x, int y) {
    // A hero standing in a town is picked before the town.
    const MapThing* found = nullptr;
    // A hero is taken whenever one is met, a town only while nothing is found, so the order of the
    // two in things_ does not matter. Other kinds on the tile do nothing.
    for (const MapThing& thing : things_)
        if (thing.x == x && thing.y == y &&
            (thing.kind == MapThing::Kind::Hero || (thing.kind == MapThing::Kind::Town && !found)))
            found = &thing;
    if (found) activate(*found);
}

void TWorldMap::activate(const MapThing& thing) {
    // Opening a town leaves this window open. A hero closes it, but only when pickHero returns
    // true.
    if (thing.kind == MapThing::Kind::Town)
        session_.openTown(thing.index);
    else if (thing.kind == MapThing::Kind::Hero && session_.pickHero(thing.index)) {
        // The hero is in the main window now: that is where the player looks next.
        setModalResult(controls::kModalOk);
        done(controls::kModalOk);
    }
}

QString TWorldMap::thingText(const MapThing& thing) const {
    const QString owner = thing.colour >= 0 ? tr("%1 of %2") : tr("%1, neutral");
    const auto owned = [&](const QString& what) {
        // Both texts go into one call of arg, which fills the places in one pass: a "%2" inside a
        // name stays text and is not filled with the colour.
        return thing.colour >= 0 ? owner.arg(what, ColourName(thing.colour)) : owner.arg(what);
    };
    switch (thing.kind) {
    case MapThing::Kind::Town: {
        // A faction outside the table gives an empty name, and the row then says only castle or
        // town.
        const QString faction = TableName(kFactionNames, thing.what, QString());
        if (faction.isEmpty())
            return owned(
                (thing.castle ? tr("%1, castle") : tr("%1, town")).arg(LineText(thing.name)));
        return owned((thing.castle ? tr("%1, %2 castle") : tr("%1, %2 town"))
                         .arg(LineText(thing.name), faction));
    }
    case MapThing::Kind::Capturable: {
        const std::string_view caption = CapturableCaption(thing.what);
        return owned(caption.empty() ? tr("Object") : controls::Translated("savefile", caption));
    }
    case MapThing::Kind::Hero: {
        const QString heroClass = TableName(kHeroClassNames, thing.what, QString());
        return owned(heroClass.isEmpty() ? LineText(thing.name)
                                         : tr("%1, %2").arg(LineText(thing.name), heroClass));
    }
    case MapThing::Kind::Boat:
        return tr("Boat");
    case MapThing::Kind::Resource:
        return tr("%1 pile, %2")
            .arg(Capitalised(TableName(kResourceNames, thing.what, tr("resource"))),
                 Grouped(thing.amount));
    case MapThing::Kind::Artifact: {
        const std::string_view name = ArtifactName(thing.what);
        const QString artifact = name.empty() ? tr("artifact %1").arg(thing.what)
                                              : controls::Translated("savefile", name);
        // For an artifact, amount holds no quantity but the number artifactCondition puts into
        // words.
        return tr("%1, %2").arg(artifact, artifactCondition(int(thing.amount)));
    }
    case MapThing::Kind::Monster:
        return tr("%1 × %2").arg(Grouped(thing.amount), creatureName(thing.what));
    }
    // Reached by kinds without a case above, which show the text they bring with them.
    return LineText(thing.text);
}

QString TWorldMap::creatureName(int code) const {
    const int row = CreatureCodeToIndex(code);
    // kNoCreatureRow lies apart from the range test because it too stands for no creature; in each
    // of these cases the raw code is shown.
    return row >= 0 && row < kCreatureCount && row != kNoCreatureRow
               ? controls::Translated("savefile", kCreatures[std::size_t(row)].name)
               : tr("creature %1").arg(code);
}

QString TWorldMap::artifactCondition(int value) const {
    // From 256 up, the rest is the code of the guarding creature: 268 means code 12. This test
    // comes first, since 262 also ends in the four bits 6 and would otherwise be read as a price
    // below.
    if (value >= 256) return tr("guarded by %1").arg(creatureName(value - 256));
    switch (value) {
    case 1:
        return tr("free");
    case 3:
        return tr("for 2 000 gold");
    case 4:
        return tr("needs Wisdom");
    case 5:
        return tr("needs Leadership");
    case 7:
        return tr("for gold and a resource");
    default:
        break;
    }
    // The low four bits say that a resource is asked for and the bits above say which: 38 is 0x26,
    // so the resource is number 2. The remainder keeps a larger number inside the table.
    if ((value & 0xF) == 6)
        return tr("for 2 500 gold and 3 %1")
            .arg(controls::Translated("savefile", kResourceNames[(value >> 4) % kResourceCount]));
    return tr("condition %1").arg(value);
}

// x and y must be a tile of the map, as terrain is asked without a check here; onHover filters out
// the -1 beforehand.
QString TWorldMap::tileLine(int x, int y) const {
    QString line =
        tr("%1, %2: %3")
            .arg(x)
            .arg(y)
            .arg(controls::Translated("savefile", kTerrainNames[std::size_t(map_->terrain(x, y))]));
    // Each thing on the tile is added to the line in the order of things_, so a hero and a town on
    // one tile both appear.
    for (const MapThing& thing : things_)
        if (thing.x == x && thing.y == y) line = tr("%1, %2").arg(line, thingText(thing));
    return line;
}
