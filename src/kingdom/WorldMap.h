// SPDX-License-Identifier: MIT
// "World map": the open save's adventure map as a picture (terrain, towns, mines and the other
// capturable objects, heroes, boats, resources, artifacts and monsters, owned things in their
// owner's colour), darkened where the player chosen under "Seen by:" has not looked, zoomed
// to fit or 2x, 4x, 8x; the tile under the mouse told in one line; everything the picture
// shows also as a list with a search. Reveals the map for a player and changes who owns a
// capturable object, each written at once as the game writes it. Double-clicking a town
// opens it in Towns, a hero picks that hero in the main window.
#pragma once

#include "controls/VForm.h"
#include "savefile/MapPicture.h"
#include "savefile/WorldMap.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
namespace controls {
class Session;
}

// The picture itself: the map image drawn `tile` pixels a tile, the picked tile outlined.
class TMapView : public QWidget {
public:
    explicit TMapView(QWidget* parent);
    void setImage(const QImage& image) { image_ = image; }
    void setTileSize(double tile);
    double tileSize() const { return tile_; }
    void setMark(int x, int y);
    // The tile under a point of the view, false off the map.
    bool tileAt(QPoint point, int& x, int& y) const;

    std::function<void(int x, int y)> hovered;       // x = -1 when the mouse left the map
    std::function<void(int x, int y)> doubleClicked; // on a tile

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage image_; // a pixel a tile
    double tile_ = 1;
    int markX_ = -1, markY_ = -1;
};

class TWorldMap : public controls::VForm {
    Q_OBJECT
public:
    explicit TWorldMap(controls::Session& session);

    // Reads and walks the open save's map; false when it cannot (panel 0 of the main window
    // says where the walk failed).
    [[nodiscard]] bool loadMap();

    // The controls, for the tests that drive them as a user does.
    QComboBox* seenByList() const { return seenByList_; }
    QComboBox* zoomList() const { return zoomList_; }
    QPushButton* revealButton() const { return revealButton_; }
    QPushButton* pictureButton() const { return pictureButton_; }
    TMapView* view() const { return view_; }
    QScrollArea* scrollArea() const { return scroll_; }
    QLabel* hoverLine() const { return hoverLine_; }
    QLineEdit* searchBox() const { return searchBox_; }
    QListWidget* thingList() const { return thingList_; }
    QComboBox* ownerList() const { return ownerList_; }
    QLabel* messageLabel() const { return message_; }
    const QImage& picture() const { return image_; }
    // Where "Save picture..." asks for a file name; tests answer it.
    std::function<QString()> askPictureName;

private:
    void onSeenByChanged();
    void onZoomChanged();
    void onReveal();
    void onSavePicture();
    void onSearch();
    void onThingPicked(int row);
    void onThingActivated(int row);
    void onOwnerChosen();
    void onHover(int x, int y);
    void onTileDoubleClicked(int x, int y);

    // Shows `map` (read or written just now): the picture, the list, the choosers.
    void showMap(savefile::WorldMap map);
    void drawPicture();
    void fillList();
    void applyZoom();
    // The thing shown in list row `row`, or nullptr.
    const savefile::MapThing* thingOf(int row) const;
    // What MapThings and TileLine say, in the player's language.
    QString thingText(const savefile::MapThing& thing) const;
    QString tileLine(int x, int y) const;
    QString creatureName(int code) const;
    QString artifactCondition(int value) const;
    // Opens a town or picks a hero, as double-clicking it asks.
    void activate(const savefile::MapThing& thing);
    // Writes one map edit over the map as shown, then shows the save as it is now.
    void write(const savefile::MapEditor& edit, const QString& done);
    int seenBy() const; // the chosen player's index, -1 for everyone

    controls::Session& session_;
    std::optional<savefile::WorldMap> map_; // as read or last written
    std::vector<savefile::MapThing> things_;
    QImage image_; // the picture as drawn, a pixel a tile

    QLabel* seenByLabel_;
    QComboBox* seenByList_;
    QLabel* zoomLabel_;
    QComboBox* zoomList_;
    QPushButton* revealButton_;
    QPushButton* pictureButton_;
    QScrollArea* scroll_;
    TMapView* view_;
    QLabel* hoverLine_;
    QLabel* searchLabel_;
    QLineEdit* searchBox_;
    QListWidget* thingList_;
    QLabel* ownerLabel_;
    QComboBox* ownerList_;
    QLabel* message_;
    QPushButton* closeButton_;
};
