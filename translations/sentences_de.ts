<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>savefile</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>a first-release campaign save&apos;s</source>
        <translation>die eines Kampagnen-Spielstands der Erstausgabe</translation>
    </message>
    <message>
        <source>an expansion save&apos;s</source>
        <translation>die eines Spielstands der Erweiterung</translation>
    </message>
    <message>
        <source>an expansion campaign save&apos;s</source>
        <translation>die eines Kampagnen-Spielstands der Erweiterung</translation>
    </message>
    <message>
        <source>a first-release save&apos;s</source>
        <translation>die eines Spielstands der Erstausgabe</translation>
    </message>
    <message>
        <source>first-release campaign</source>
        <translation>Kampagne der Erstausgabe</translation>
    </message>
    <message>
        <source>expansion</source>
        <translation>Erweiterung</translation>
    </message>
    <message>
        <source>expansion campaign</source>
        <translation>Kampagne der Erweiterung</translation>
    </message>
    <message>
        <source>first release</source>
        <translation>Erstausgabe</translation>
    </message>
    <message>
        <source>end in .GX1 to .GX6</source>
        <translation>auf .GX1 bis .GX6 enden</translation>
    </message>
    <message>
        <source>end in .GM1 to .GM6</source>
        <translation>auf .GM1 bis .GM6 enden</translation>
    </message>
    <message>
        <source>opening it</source>
        <translation>beim Öffnen</translation>
    </message>
    <message>
        <source>reading it</source>
        <translation>beim Lesen</translation>
    </message>
    <message>
        <source>writing it</source>
        <translation>beim Schreiben</translation>
    </message>
    <message>
        <source>reserving the space</source>
        <translation>beim Reservieren des Platzes</translation>
    </message>
    <message>
        <source>flushing it to disk</source>
        <translation>beim Schreiben auf die Platte</translation>
    </message>
    <message>
        <source>closing it</source>
        <translation>beim Schließen</translation>
    </message>
    <message>
        <source>making the folder</source>
        <translation>beim Anlegen des Ordners</translation>
    </message>
    <message>
        <source>removing it</source>
        <translation>beim Entfernen</translation>
    </message>
    <message>
        <source>naming it</source>
        <translation>beim Benennen</translation>
    </message>
    <message>
        <source>setting its permissions</source>
        <translation>beim Setzen der Zugriffsrechte</translation>
    </message>
    <message>
        <source>listing the folder</source>
        <translation>beim Auflisten des Ordners</translation>
    </message>
    <message>
        <source>locking it</source>
        <translation>beim Sperren</translation>
    </message>
    <message>
        <source>keeping its owner</source>
        <translation>beim Erhalten des Eigentümers</translation>
    </message>
    <message>
        <source>Run the command again to apply it to the save as it is now.</source>
        <translation>Führen Sie den Befehl erneut aus, um ihn auf den Spielstand anzuwenden, wie er jetzt ist.</translation>
    </message>
    <message>
        <source>Open it again to see the save as it is now.</source>
        <translation>Öffnen Sie ihn erneut, um den Spielstand so zu sehen, wie er jetzt ist.</translation>
    </message>
    <message>
        <source>The copy could not be opened: %1; nothing was put back.</source>
        <translation>Die Kopie konnte nicht geöffnet werden: %1; nichts wurde zurückgelegt.</translation>
    </message>
    <message>
        <source>The copy could not be read: %1; nothing was put back.</source>
        <translation>Die Kopie konnte nicht gelesen werden: %1; nichts wurde zurückgelegt.</translation>
    </message>
    <message>
        <source>Nothing was written: the copy of the save, %1, could not be made (%2: %3).</source>
        <translation>Nichts wurde geschrieben: Die Kopie des Spielstands, %1, konnte nicht angelegt werden (%2: %3).</translation>
    </message>
    <message>
        <source>Writing the save failed (%1: %2); the save is as it was.</source>
        <translation>Das Schreiben des Spielstands ist fehlgeschlagen (%1: %2); der Spielstand ist unverändert.</translation>
    </message>
    <message>
        <source>The changes were written, but flushing the save&apos;s folder to disk failed (%1: %2).</source>
        <translation>Die Änderungen wurden geschrieben, aber der Ordner des Spielstands konnte nicht auf die Platte geschrieben werden (%1: %2).</translation>
    </message>
    <message>
        <source>The changes were written, but closing the save failed: %1.</source>
        <translation>Die Änderungen wurden geschrieben, aber das Schließen des Spielstands ist fehlgeschlagen: %1.</translation>
    </message>
    <message>
        <source>Writing the save failed (%1: %2) and its old bytes could not be put back (%3): put back its copy from the Backups folder.</source>
        <translation>Das Schreiben des Spielstands ist fehlgeschlagen (%1: %2), und seine alten Bytes konnten nicht zurückgeschrieben werden (%3): Legen Sie seine Kopie aus dem Ordner Backups zurück.</translation>
    </message>
    <message>
        <source>This copy is of another kind or length than the save; nothing was put back.</source>
        <translation>Diese Kopie hat eine andere Art oder Länge als der Spielstand; nichts wurde zurückgelegt.</translation>
    </message>
    <message>
        <source>This copy was made of another save; nothing was put back.</source>
        <translation>Diese Kopie stammt von einem anderen Spielstand; nichts wurde zurückgelegt.</translation>
    </message>
    <message>
        <source>This copy was made of another save, %1; nothing was put back.</source>
        <translation>Diese Kopie stammt von einem anderen Spielstand, %1; nichts wurde zurückgelegt.</translation>
    </message>
    <message>
        <source>The save was changed by another program since it was read: nothing was written. %1</source>
        <translation>Ein anderes Programm hat den Spielstand geändert, seit er gelesen wurde: Nichts wurde geschrieben. %1</translation>
    </message>
    <message>
        <source>Another program was writing into the save and did not finish within a few seconds; nothing was written. Try again in a moment.</source>
        <translation>Ein anderes Programm schrieb in den Spielstand und wurde nicht binnen weniger Sekunden fertig; nichts wurde geschrieben. Versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>Another file took the save&apos;s name since it was opened (a copy put back, or the game saving anew); nothing was written. %1</source>
        <translation>Eine andere Datei hat seit dem Öffnen den Namen des Spielstands übernommen (eine zurückgelegte Kopie oder ein neues Speichern des Spiels); nichts wurde geschrieben. %1</translation>
    </message>
    <message>
        <source>This copy is the save itself; nothing was put back.</source>
        <translation>Diese Kopie ist der Spielstand selbst; nichts wurde zurückgelegt.</translation>
    </message>
    <message>
        <source>The save could not be opened for writing: %1.</source>
        <translation>Der Spielstand konnte nicht zum Schreiben geöffnet werden: %1.</translation>
    </message>
    <message>
        <source>The save could not be opened for reading: %1.</source>
        <translation>Der Spielstand konnte nicht zum Lesen geöffnet werden: %1.</translation>
    </message>
    <message>
        <source>This is %1, not a save file; nothing was written.</source>
        <translation>Dies ist %1, kein Spielstand; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>This is %1, not a save file.</source>
        <translation>Dies ist %1, kein Spielstand.</translation>
    </message>
    <message>
        <source>This file is not a Heroes of Might and Magic II save; nothing was written.</source>
        <translation>Diese Datei ist kein Spielstand von Heroes of Might and Magic II; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>This file is not a Heroes of Might and Magic II save.</source>
        <translation>Diese Datei ist kein Spielstand von Heroes of Might and Magic II.</translation>
    </message>
    <message>
        <source>Nothing was written: its contents are %1 while its name says %2: rename it to %3.</source>
        <translation>Nichts wurde geschrieben: Ihr Inhalt ist %1, ihr Name aber sagt %2: Benennen Sie sie so um, dass sie %3.</translation>
    </message>
    <message>
        <source>Its contents are %1 while its name says %2: rename it to %3.</source>
        <translation>Ihr Inhalt ist %1, ihr Name aber sagt %2: Benennen Sie sie so um, dass sie %3.</translation>
    </message>
    <message>
        <source>Hero record %1 of this file does not hold its own number: it is damaged or not a %2 save; nothing was written.</source>
        <translation>Heldeneintrag %1 dieser Datei trägt nicht seine eigene Nummer: Sie ist beschädigt oder kein Spielstand der Art %2; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>Hero record %1 of this file does not hold its own number: it is damaged or not a %2 save.</source>
        <translation>Heldeneintrag %1 dieser Datei trägt nicht seine eigene Nummer: Sie ist beschädigt oder kein Spielstand der Art %2.</translation>
    </message>
    <message>
        <source>The save file is too short for this hero; nothing was written.</source>
        <translation>Die Spielstanddatei ist zu kurz für diesen Helden; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The save file is too short for its kind.</source>
        <translation>Die Spielstanddatei ist zu kurz für ihre Art.</translation>
    </message>
    <message>
        <source>The save could not be read: %1; nothing was written.</source>
        <translation>Der Spielstand konnte nicht gelesen werden: %1; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The save could not be read: %1.</source>
        <translation>Der Spielstand konnte nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>This file is not a Heroes of Might and Magic II save: it is %1 bytes long, and no save is longer than %2 bytes (%3); nothing was written.</source>
        <translation>Diese Datei ist kein Spielstand von Heroes of Might and Magic II: Sie ist %1 Bytes lang, und kein Spielstand ist länger als %2 Bytes (%3); nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>This file is not a Heroes of Might and Magic II save: it is %1 bytes long, and no save is longer than %2 bytes (%3).</source>
        <translation>Diese Datei ist kein Spielstand von Heroes of Might and Magic II: Sie ist %1 Bytes lang, und kein Spielstand ist länger als %2 Bytes (%3).</translation>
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
        <source>Nothing was written: %1 is a link, and the editor never keeps copies through a link: make it a folder.</source>
        <translation>Nichts wurde geschrieben: %1 ist ein Verweis, und der Editor legt Kopien nie über einen Verweis ab: Machen Sie daraus einen Ordner.</translation>
    </message>
    <message>
        <source>%1 is a link, and the editor never keeps copies through a link; its copies are not listed.</source>
        <translation>%1 ist ein Verweis, und der Editor legt Kopien nie über einen Verweis ab; seine Kopien werden nicht aufgeführt.</translation>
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
    <message>
        <source>%1 must be a number from %2 to %3, not &quot;%4&quot;</source>
        <translation>%1 muss eine Zahl von %2 bis %3 sein, nicht „%4“</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 is yes or no, not &quot;%2&quot;</source>
        <translation>%1 ist yes oder no, nicht „%2“</translation>
    </message>
    <message>
        <source>%1 is %2, not &quot;%3&quot;</source>
        <translation>%1 ist %2, nicht „%3“</translation>
    </message>
    <message>
        <source>a tier is %1, not &quot;%2&quot;</source>
        <translation>eine Stufe ist %1, nicht „%2“</translation>
    </message>
    <message>
        <source>there is no town %1</source>
        <translation>es gibt keine Stadt %1</translation>
    </message>
    <message>
        <source>a town&apos;s field is never written</source>
        <translation>ein Feld einer Stadt wird nie geschrieben</translation>
    </message>
    <message>
        <source>a town&apos;s %1 is never written</source>
        <translation>%1 einer Stadt wird nie geschrieben</translation>
    </message>
    <message>
        <source>town of this faction</source>
        <translation>dieses Volkes</translation>
    </message>
    <message>
        <source>dwelling</source>
        <translation>Behausung</translation>
    </message>
    <message>
        <source>upgrade</source>
        <translation>Ausbau</translation>
    </message>
    <message>
        <source>upgrade2</source>
        <translation>zweiter Ausbau</translation>
    </message>
    <message>
        <source>dwelling %1&apos;s upgrade</source>
        <translation>Ausbau von Behausung %1</translation>
    </message>
    <message>
        <source>dwelling %1&apos;s second upgrade</source>
        <translation>zweiter Ausbau von Behausung %1</translation>
    </message>
    <message>
        <source>dwelling %1</source>
        <translation>Behausung %1</translation>
    </message>
    <message>
        <source>a town&apos;s name must be 1 to 12 characters</source>
        <translation>der Name einer Stadt muss 1 bis 12 Zeichen lang sein</translation>
    </message>
    <message>
        <source>a town&apos;s name may hold only printable ASCII characters (letters, digits, spaces and punctuation)</source>
        <translation>der Name einer Stadt darf nur druckbare ASCII-Zeichen enthalten (Buchstaben, Ziffern, Leerzeichen und Satzzeichen)</translation>
    </message>
    <message>
        <source>no such garrison slot</source>
        <translation>diesen Besatzungsplatz gibt es nicht</translation>
    </message>
    <message>
        <source>%1 is no creature</source>
        <translation>%1 ist keine Kreatur</translation>
    </message>
    <message>
        <source>a garrison slot holds 1 to %1 creatures</source>
        <translation>ein Besatzungsplatz fasst 1 bis %1 Kreaturen</translation>
    </message>
    <message>
        <source>no such dwelling tier</source>
        <translation>diese Behausungsstufe gibt es nicht</translation>
    </message>
    <message>
        <source>dwelling %1 has no second upgrade</source>
        <translation>Behausung %1 hat keinen zweiten Ausbau</translation>
    </message>
    <message>
        <source>dwelling %1 has no upgrade</source>
        <translation>Behausung %1 hat keinen Ausbau</translation>
    </message>
    <message>
        <source>a %1 town cannot have dwelling %2&apos;s %3</source>
        <translation>eine Stadt (%1) kann bei Behausung %2 nicht „%3“ haben</translation>
    </message>
    <message>
        <source>that building is not set on its own</source>
        <translation>dieses Gebäude wird nicht einzeln gesetzt</translation>
    </message>
    <message>
        <source>a Necromancer town has a tavern only in expansion saves</source>
        <translation>eine Stadt der Nekromanten hat eine Taverne nur in Spielständen der Erweiterung</translation>
    </message>
    <message>
        <source>a %1 town cannot have a %2</source>
        <translation>eine Stadt (%1) kann kein Gebäude „%2“ haben</translation>
    </message>
    <message>
        <source>this town lies where no shipyard can be built</source>
        <translation>diese Stadt liegt, wo keine Werft gebaut werden kann</translation>
    </message>
    <message>
        <source>the mage guild&apos;s level must be 0 to %1</source>
        <translation>die Stufe der Magiergilde muss 0 bis %1 sein</translation>
    </message>
    <message>
        <source>this town cannot have a mage guild</source>
        <translation>diese Stadt kann keine Magiergilde haben</translation>
    </message>
    <message>
        <source>no such dwelling slot</source>
        <translation>diesen Platz einer Behausung gibt es nicht</translation>
    </message>
    <message>
        <source>creatures to recruit must be 0 to %1</source>
        <translation>die Zahl der Rekruten muss 0 bis %1 sein</translation>
    </message>
    <message>
        <source>a %1 town has no %2, so slot %3 holds no creatures to recruit</source>
        <translation>eine Stadt (%1) hat kein Gebäude „%2“, daher hat Platz %3 keine Rekruten</translation>
    </message>
    <message>
        <source>%1 is not built, so it has no creatures to recruit</source>
        <translation>%1 ist nicht gebaut und hat daher keine Rekruten</translation>
    </message>
    <message>
        <source>town record %1 does not hold its own number</source>
        <translation>Stadteintrag %1 trägt nicht seine eigene Nummer</translation>
    </message>
    <message>
        <source>town record %1 holds no exists byte</source>
        <translation>Stadteintrag %1 hat kein gültiges Byte „existiert“</translation>
    </message>
    <message>
        <source>town record %1 disagrees with the owner copy</source>
        <translation>Stadteintrag %1 widerspricht der Kopie des Besitzers</translation>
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
        <source>%1 (%2 %3)</source>
        <translation>%1 (%2 %3)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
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
        <source>a save named %1</source>
        <translation>Spielstand namens %1</translation>
    </message>
    <message>
        <source>a game of another map or length</source>
        <translation>Spiel mit anderer Karte oder Länge</translation>
    </message>
</context>
</TS>
