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
        <source>%1 at %2, %3</source>
        <translation>%1 bei %2, %3</translation>
    </message>
    <message>
        <source>neutral</source>
        <translation>neutral</translation>
    </message>
    <message>
        <source>Creature %1</source>
        <translation>Kreatur %1</translation>
    </message>
    <message>
        <source>artifact %1</source>
        <translation>Artefakt %1</translation>
    </message>
    <message>
        <source>Wood pile</source>
        <translation>Holzhaufen</translation>
    </message>
    <message>
        <source>Mercury pile</source>
        <translation>Quecksilberhaufen</translation>
    </message>
    <message>
        <source>Ore pile</source>
        <translation>Erzhaufen</translation>
    </message>
    <message>
        <source>Sulfur pile</source>
        <translation>Schwefelhaufen</translation>
    </message>
    <message>
        <source>Crystal pile</source>
        <translation>Kristallhaufen</translation>
    </message>
    <message>
        <source>Gems pile</source>
        <translation>Edelsteinhaufen</translation>
    </message>
    <message>
        <source>Gold pile</source>
        <translation>Goldhaufen</translation>
    </message>
    <message>
        <source>Resource pile</source>
        <translation>Rohstoffhaufen</translation>
    </message>
    <message>
        <source>sees %1 more tile</source>
        <translation>sieht %1 Feld mehr</translation>
    </message>
    <message>
        <source>sees %1 more tiles</source>
        <translation>sieht %1 Felder mehr</translation>
    </message>
    <message>
        <source>sees %1 fewer tile</source>
        <translation>sieht %1 Feld weniger</translation>
    </message>
    <message>
        <source>sees %1 fewer tiles</source>
        <translation>sieht %1 Felder weniger</translation>
    </message>
    <message>
        <source>Artifact at %1, %2</source>
        <translation>Artefakt bei %1, %2</translation>
    </message>
    <message>
        <source>dug up</source>
        <translation>ausgegraben</translation>
    </message>
    <message>
        <source>Ultimate artifact</source>
        <translation>Höchstes Artefakt</translation>
    </message>
    <message>
        <source>buried at %1, %2</source>
        <translation>vergraben bei %1, %2</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>creature %1</source>
        <translation>Kreatur %1</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 (%2 %3)</source>
        <translation>%1 (%2 %3)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>order of the %1</source>
        <translation>Reihenfolge (%1)</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>formation</source>
        <translation>Formation</translation>
    </message>
    <message>
        <source>%1 visited</source>
        <translation>%1 besucht</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <source>%1 %2 → %3</source>
        <translation>%1 %2 → %3</translation>
    </message>
    <message>
        <source>%1 other byte</source>
        <translation>%1 weiteres Byte</translation>
    </message>
    <message>
        <source>%1 other bytes</source>
        <translation>%1 weitere Bytes</translation>
    </message>
    <message>
        <source>and %1 other byte</source>
        <translation>und %1 weiteres Byte</translation>
    </message>
    <message>
        <source>and %1 other bytes</source>
        <translation>und %1 weitere Bytes</translation>
    </message>
    <message>
        <source>player %1</source>
        <translation>Spieler %1</translation>
    </message>
</context>
</TS>
