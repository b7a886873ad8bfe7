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
</context>
</TS>
