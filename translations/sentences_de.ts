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
        <source>the hero&apos;s secondary skills do not agree with their count in the save</source>
        <translation>die sekundären Fähigkeiten des Helden stimmen nicht mit ihrer Anzahl im Spielstand überein</translation>
    </message>
    <message>
        <source>%1 is not written</source>
        <translation>%1 wird nicht geschrieben</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 must be %2 to %3</source>
        <translation>%1 muss %2 bis %3 sein</translation>
    </message>
    <message>
        <source>attack</source>
        <translation>Angriff</translation>
    </message>
    <message>
        <source>defence</source>
        <translation>Verteidigung</translation>
    </message>
    <message>
        <source>spell power</source>
        <translation>Zauberkraft</translation>
    </message>
    <message>
        <source>knowledge</source>
        <translation>Wissen</translation>
    </message>
    <message>
        <source>artifact %1</source>
        <translation>Artefakt %1</translation>
    </message>
    <message>
        <source>a hero knows at most %1 secondary skills</source>
        <translation>ein Held kennt höchstens %1 sekundäre Fähigkeiten</translation>
    </message>
    <message>
        <source>no such primary skill</source>
        <translation>keine solche primäre Fähigkeit</translation>
    </message>
    <message>
        <source>%1 must be 0 to %2</source>
        <translation>%1 muss 0 bis %2 sein</translation>
    </message>
    <message>
        <source>spell points must be 0 to %1</source>
        <translation>Zauberpunkte müssen 0 bis %1 sein</translation>
    </message>
    <message>
        <source>experience must be 0 to %1</source>
        <translation>Erfahrung muss 0 bis %1 sein</translation>
    </message>
    <message>
        <source>no such secondary skill</source>
        <translation>keine solche sekundäre Fähigkeit</translation>
    </message>
    <message>
        <source>a secondary skill&apos;s level must be 0 to %1</source>
        <translation>die Stufe einer sekundären Fähigkeit muss 0 bis %1 sein</translation>
    </message>
    <message>
        <source>a known secondary skill&apos;s level must be 1 to %1</source>
        <translation>die Stufe einer bekannten sekundären Fähigkeit muss 1 bis %1 sein</translation>
    </message>
    <message>
        <source>%1 is listed twice</source>
        <translation>%1 steht zweimal in der Liste</translation>
    </message>
    <message>
        <source>giving %1 would take %2 to %3 (0 to %4)</source>
        <translation>%1 zu geben brächte %2 auf %3 (0 bis %4)</translation>
    </message>
    <message>
        <source>taking %1 would take %2 to %3 (0 to %4)</source>
        <translation>%1 zu nehmen brächte %2 auf %3 (0 bis %4)</translation>
    </message>
    <message>
        <source>no such artifact slot</source>
        <translation>kein solcher Artefaktplatz</translation>
    </message>
    <message>
        <source>%1 is no artifact of %2</source>
        <translation>%1 ist kein Artefakt %2</translation>
    </message>
    <message>
        <source>the expansion</source>
        <translation>der Erweiterung</translation>
    </message>
    <message>
        <source>the first release</source>
        <translation>der Erstausgabe</translation>
    </message>
    <message>
        <source>a Spell Scroll needs its spell</source>
        <translation>eine Zauberschriftrolle braucht ihren Zauber</translation>
    </message>
    <message>
        <source>no artifact given</source>
        <translation>kein Artefakt angegeben</translation>
    </message>
    <message>
        <source>all %1 artifact slots are taken</source>
        <translation>alle %1 Artefaktplätze sind belegt</translation>
    </message>
    <message>
        <source>the hero holds no %1</source>
        <translation>der Held trägt %1 nicht</translation>
    </message>
    <message>
        <source>movement left must be 0 to %1</source>
        <translation>Restbewegung muss 0 bis %1 sein</translation>
    </message>
    <message>
        <source>no such kind of object</source>
        <translation>keine solche Art von Objekt</translation>
    </message>
    <message>
        <source>no such resource</source>
        <translation>keine solche Ressource</translation>
    </message>
    <message>
        <source>bonus puzzle pieces must be 0 to %1</source>
        <translation>zusätzliche Puzzleteile müssen 0 bis %1 sein</translation>
    </message>
</context>
</TS>
