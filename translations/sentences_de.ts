<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>savefile</name>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a first-release campaign save&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an expansion save&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an expansion campaign save&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a first-release save&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>first-release campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expansion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expansion campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>first release</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>end in .GX1 to .GX6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>end in .GM1 to .GM6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>opening it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reading it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>writing it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reserving the space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>flushing it to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>closing it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>making the folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>removing it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>naming it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setting its permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>listing the folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>locking it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keeping its owner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run the command again to apply it to the save as it is now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open it again to see the save as it is now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy could not be opened: %1; nothing was put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy could not be read: %1; nothing was put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was written: the copy of the save, %1, could not be made (%2: %3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing the save failed (%1: %2); the save is as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The changes were written, but flushing the save&apos;s folder to disk failed (%1: %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The changes were written, but closing the save failed: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing the save failed (%1: %2) and its old bytes could not be put back (%3): put back its copy from the Backups folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This copy is of another kind or length than the save; nothing was put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This copy was made of another save; nothing was put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This copy was made of another save, %1; nothing was put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The save was changed by another program since it was read: nothing was written. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program was writing into the save and did not finish within a few seconds; nothing was written. Try again in a moment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another file took the save&apos;s name since it was opened (a copy put back, or the game saving anew); nothing was written. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This copy is the save itself; nothing was put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 at byte %2 reaches past the end of the file (%3 bytes)</source>
        <translation>der Block „%1“ bei Byte %2 reicht über das Dateiende hinaus (%3 Bytes)</translation>
    </message>
    <message>
        <source>the marker after %1</source>
        <translation>Markierung nach „%1“</translation>
    </message>
    <message>
        <source>the marker after %1 is missing at byte %2</source>
        <translation>die Markierung nach „%1“ fehlt bei Byte %2</translation>
    </message>
    <message>
        <source>%1 at byte %2 has a negative count (%3)</source>
        <translation>der Block „%1“ bei Byte %2 hat eine negative Anzahl (%3)</translation>
    </message>
    <message>
        <source>the sawmill</source>
        <translation>das Sägewerk</translation>
    </message>
    <message>
        <source>the alchemist lab</source>
        <translation>das Alchemistenlabor</translation>
    </message>
    <message>
        <source>the ore mine</source>
        <translation>die Erzmine</translation>
    </message>
    <message>
        <source>the sulfur mine</source>
        <translation>die Schwefelmine</translation>
    </message>
    <message>
        <source>the crystal mine</source>
        <translation>die Kristallmine</translation>
    </message>
    <message>
        <source>the gems mine</source>
        <translation>die Edelsteinmine</translation>
    </message>
    <message>
        <source>the gold mine</source>
        <translation>die Goldmine</translation>
    </message>
    <message>
        <source>the lighthouse</source>
        <translation>der Leuchtturm</translation>
    </message>
    <message>
        <source>the object</source>
        <translation>das Objekt</translation>
    </message>
    <message>
        <source>the owner of dragon cities is not written: how the game flags them is not known well enough</source>
        <translation>der Besitzer von Drachenstädten wird nicht geschrieben: Wie das Spiel sie beflaggt, ist nicht genau genug bekannt</translation>
    </message>
    <message>
        <source>the owner of abandoned mines is not written: how the game flags them is not known well enough</source>
        <translation>der Besitzer verlassener Minen wird nicht geschrieben: Wie das Spiel sie beflaggt, ist nicht genau genug bekannt</translation>
    </message>
    <message>
        <source>the owner of objects of kind %1 is not written: how the game flags them is not known well enough</source>
        <translation>der Besitzer von Objekten der Art %1 wird nicht geschrieben: Wie das Spiel sie beflaggt, ist nicht genau genug bekannt</translation>
    </message>
    <message>
        <source>player %1 takes no part in this game</source>
        <translation>Spieler %1 nimmt an dieser Partie nicht teil</translation>
    </message>
    <message>
        <source>tile %1 is off the map</source>
        <translation>Feld %1 liegt außerhalb der Karte</translation>
    </message>
    <message>
        <source>the map&apos;s width and height</source>
        <translation>Breite und Höhe der Karte</translation>
    </message>
    <message>
        <source>the map&apos;s size %1 x %2 at byte %3 is no map&apos;s</source>
        <translation>die Kartengröße %1 x %2 bei Byte %3 ist die keiner Karte</translation>
    </message>
    <message>
        <source>the rumour text</source>
        <translation>Gerüchtetext</translation>
    </message>
    <message>
        <source>the rumour list</source>
        <translation>Gerüchteliste</translation>
    </message>
    <message>
        <source>the timed-event list</source>
        <translation>Liste der zeitgesteuerten Ereignisse</translation>
    </message>
    <message>
        <source>the map-event list</source>
        <translation>Liste der Kartenereignisse</translation>
    </message>
    <message>
        <source>the number of map extras</source>
        <translation>Anzahl der Kartenzusätze</translation>
    </message>
    <message>
        <source>the number of map extras at byte %1 is negative (%2)</source>
        <translation>die Anzahl der Kartenzusätze bei Byte %1 ist negativ (%2)</translation>
    </message>
    <message>
        <source>map extra %1</source>
        <translation>Kartenzusatz %1</translation>
    </message>
    <message>
        <source>map extra %1&apos;s size at byte %2 is negative</source>
        <translation>die Größe von Kartenzusatz %1 bei Byte %2 ist negativ</translation>
    </message>
    <message>
        <source>the map extras</source>
        <translation>Kartenzusätze</translation>
    </message>
    <message>
        <source>the fog of war</source>
        <translation>Kriegsnebel</translation>
    </message>
    <message>
        <source>the second width and height</source>
        <translation>zweite Breite und Höhe</translation>
    </message>
    <message>
        <source>the width and height at byte %1 (%2 x %3) are not the header&apos;s (%4 x %5)</source>
        <translation>Breite und Höhe bei Byte %1 (%2 x %3) sind nicht die des Kopfes (%4 x %5)</translation>
    </message>
    <message>
        <source>the tiles</source>
        <translation>Felder</translation>
    </message>
    <message>
        <source>the number of cell extras</source>
        <translation>Anzahl der Feldzusätze</translation>
    </message>
    <message>
        <source>the number of cell extras at byte %1 is negative (%2)</source>
        <translation>die Anzahl der Feldzusätze bei Byte %1 ist negativ (%2)</translation>
    </message>
    <message>
        <source>the cell extras</source>
        <translation>Feldzusätze</translation>
    </message>
    <message>
        <source>the map ends at byte %1, but the file has %2 more byte</source>
        <translation>die Karte endet bei Byte %1, doch die Datei hat noch %2 Byte mehr</translation>
    </message>
    <message>
        <source>the map ends at byte %1, but the file has %2 more bytes</source>
        <translation>die Karte endet bei Byte %1, doch die Datei hat noch %2 Bytes mehr</translation>
    </message>
    <message>
        <source>the cell extras of tile %1 point past their block</source>
        <translation>die Feldzusätze von Feld %1 zeigen über ihren Block hinaus</translation>
    </message>
    <message>
        <source>the cell extras of tile %1 run into another chain</source>
        <translation>die Feldzusätze von Feld %1 laufen in eine andere Kette</translation>
    </message>
    <message>
        <source>the cell extras of tile %1 pass through a free entry</source>
        <translation>die Feldzusätze von Feld %1 führen durch einen freien Eintrag</translation>
    </message>
    <message>
        <source>capturable object %1 lies off the map (%2)</source>
        <translation>das einnehmbare Objekt %1 liegt außerhalb der Karte (%2)</translation>
    </message>
    <message>
        <source>no mine, sawmill, alchemist lab or lighthouse has its entrance at %1</source>
        <translation>keine Mine, kein Sägewerk, Alchemistenlabor oder Leuchtturm hat den Eingang bei %1</translation>
    </message>
    <message>
        <source>the flag of %1 at %2 would lie off the map</source>
        <translation>%1 bei %2: Die Flagge läge außerhalb der Karte</translation>
    </message>
    <message>
        <source>%1 at %2 has no room for a flag on the map: the game would add a piece to the save, and this editor never changes a save&apos;s length</source>
        <translation>%1 bei %2 hat keinen Platz für eine Flagge: Das Spiel würde den Spielstand verlängern, und dieser Editor ändert nie seine Länge</translation>
    </message>
    <message>
        <source>no resource lies at %1</source>
        <translation>bei %1 liegt keine Ressource</translation>
    </message>
    <message>
        <source>a gold pile holds 100 to %1 gold, in hundreds</source>
        <translation>ein Goldhaufen hält 100 bis %1 Gold, in Hunderterschritten</translation>
    </message>
    <message>
        <source>a resource pile holds 1 to %1</source>
        <translation>ein Ressourcenhaufen hält 1 bis %1</translation>
    </message>
    <message>
        <source>no monster stands at %1</source>
        <translation>bei %1 steht kein Monster</translation>
    </message>
    <message>
        <source>a monster stack holds 1 to %1 creatures</source>
        <translation>ein Monstertrupp zählt 1 bis %1 Kreaturen</translation>
    </message>
    <message>
        <source>no artifact lies at %1</source>
        <translation>bei %1 liegt kein Artefakt</translation>
    </message>
    <message>
        <source>an artifact&apos;s code is 0 to %1 in this save</source>
        <translation>der Code eines Artefakts ist in diesem Spielstand 0 bis %1</translation>
    </message>
    <message>
        <source>the ultimate artifact has been dug up</source>
        <translation>das ultimative Artefakt ist schon ausgegraben</translation>
    </message>
    <message>
        <source>the ultimate artifact is one of 0 to %1</source>
        <translation>das ultimative Artefakt ist eines von 0 bis %1</translation>
    </message>
    <message>
        <source>the game buries the ultimate artifact only on an empty land tile at least %1 tiles from every edge, and %2 is not one</source>
        <translation>das Spiel vergräbt das ultimative Artefakt nur auf einem leeren Landfeld mindestens %1 Felder von jedem Rand entfernt, und %2 ist keines</translation>
    </message>
    <message>
        <source>The map of this save could not be read: %1; nothing was written.</source>
        <translation>Die Karte dieses Spielstands konnte nicht gelesen werden: %1; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The map of this save could not be read: %1.</source>
        <translation>Die Karte dieses Spielstands konnte nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>a save named %1</source>
        <translation>Spielstand namens %1</translation>
    </message>
    <message>
        <source>a game of another map or length</source>
        <translation>Spiel mit anderer Karte oder Länge</translation>
    </message>
</context>
</TS>
