<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>ErrorBox</name>
    <message>
        <source>Heroes II Valmora</source>
        <translation>Heroes II Valmora</translation>
    </message>
    <message>
        <source>There was not enough memory for this</source>
        <translation>Dafür reichte der Speicher nicht</translation>
    </message>
    <message>
        <source>This stopped on an internal error (%1)</source>
        <translation>Das brach mit einem internen Fehler ab (%1)</translation>
    </message>
</context>
<context>
    <name>FieldTip</name>
    <message>
        <source>%1, %2 to %3</source>
        <translation>%1, %2 bis %3</translation>
    </message>
</context>
<context>
    <name>InfoDialogs</name>
    <message>
        <source>End Program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>End Program picture</source>
        <translation>Bild zu »Programm beenden«</translation>
    </message>
    <message>
        <source>Are you sure you want to quit?</source>
        <translation>Möchten Sie das Programm beenden?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>About Editor</source>
        <translation>Über den Editor</translation>
    </message>
    <message>
        <source>Heroes of Might and Magic II Valmora  v. 1.01</source>
        <translation>Heroes of Might and Magic II Valmora  v. 1.01</translation>
    </message>
    <message>
        <source>Written in C++20 with the Qt 6 Widgets toolkit,</source>
        <translation>Geschrieben in C++20 mit dem Toolkit Qt 6 Widgets,</translation>
    </message>
    <message>
        <source>and FluidSynth for the background music.</source>
        <translation>die Hintergrundmusik spielt FluidSynth.</translation>
    </message>
    <message>
        <source>This program is designed to modify Heroes of Might and Magic II save</source>
        <translation>Es ändert Spielstände von Heroes of Might and Magic II,</translation>
    </message>
    <message>
        <source>files if the game gets too hard for you... Heroes II Valmora supports</source>
        <translation>wenn Ihnen das Spiel zu schwer wird... Heroes II Valmora kann</translation>
    </message>
    <message>
        <source>both Original and Expansion saves.</source>
        <translation>Spielstände des Originals und der Erweiterung.</translation>
    </message>
    <message>
        <source>E-mail suggestions to kaarnikka@valmora.invalid, also ideas</source>
        <translation>Vorschläge an kaarnikka@valmora.invalid, auch Ideen</translation>
    </message>
    <message>
        <source>of new editors. The most popular ones will be carried out.</source>
        <translation>für neue Editoren. Die beliebtesten setzen wir um.</translation>
    </message>
    <message>
        <source>Note: It is recommended to run this program under high- or true-color</source>
        <translation>Hinweis: Das Programm läuft am besten mit High- oder True-Color;</translation>
    </message>
    <message>
        <source>mode, under 256-color mode the pictures will look messy!</source>
        <translation>mit 256 Farben sehen die Bilder unschön aus!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Information about Kaarnikka Software</source>
        <translation>Über Kaarnikka Software</translation>
    </message>
    <message>
        <source>Tapio Kaarnikka</source>
        <translation>Tapio Kaarnikka</translation>
    </message>
    <message>
        <source>Kaarnikka team</source>
        <translation>Kaarnikka-Team</translation>
    </message>
    <message>
        <source>Ilona Kaarnikka</source>
        <translation>Ilona Kaarnikka</translation>
    </message>
    <message>
        <source>Programming, save formats</source>
        <translation>Code, Speicherformate</translation>
    </message>
    <message>
        <source>and the music</source>
        <translation>und die Musik</translation>
    </message>
    <message>
        <source>Pictures, design, testing</source>
        <translation>Bilder, Gestaltung, Tests</translation>
    </message>
    <message>
        <source>and the user guide</source>
        <translation>und die Anleitung</translation>
    </message>
    <message>
        <source>Contact: team@valmora.invalid</source>
        <translation>Kontakt: team@valmora.invalid</translation>
    </message>
</context>
<context>
    <name>SaveBrowser</name>
    <message>
        <source>access denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>er existiert nicht</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>das ist kein Ordner</translation>
    </message>
    <message>
        <source>Saves</source>
        <translation>Spielstände</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Cannot open the folder %1: %2</source>
        <translation>Der Ordner %1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Ebene %1</translation>
    </message>
</context>
<context>
    <name>SaveMessages</name>
    <message>
        <source>No changes made!</source>
        <translation>Nichts geändert!</translation>
    </message>
    <message>
        <source>Nothing was written: another program changed the save.</source>
        <translation>Nichts geschrieben: Ein anderes Programm hat den Spielstand geändert.</translation>
    </message>
</context>
<context>
    <name>TBackupCopies</name>
    <message>
        <source>Backups</source>
        <translation>Sicherungskopien</translation>
    </message>
    <message>
        <source>&amp;Copies of this save, newest first:</source>
        <translation>&amp;Kopien dieses Spielstands, neueste zuerst:</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Kopien</translation>
    </message>
    <message>
        <source>C&amp;hanges from this copy to the save as it is now:</source>
        <translation>Än&amp;derungen von dieser Kopie zum jetzigen Spielstand:</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Änderungen</translation>
    </message>
    <message>
        <source>&amp;Put this copy back</source>
        <translation>Kopie &amp;zurückspielen</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Open the Backups &amp;folder</source>
        <translation>&amp;Ordner »Backups« öffnen</translation>
    </message>
    <message>
        <source>No copies of this save yet: the editor makes one before it writes into it.</source>
        <translation>Noch keine Kopien dieses Spielstands: Der Editor legt eine an, bevor er hineinschreibt.</translation>
    </message>
    <message>
        <source>This copy is of another kind or length than the save; it cannot be put back.</source>
        <translation>Diese Kopie hat eine andere Art oder Länge als der Spielstand; sie kann nicht zurückgespielt werden.</translation>
    </message>
    <message>
        <source>The save is as this copy is.</source>
        <translation>Der Spielstand gleicht dieser Kopie.</translation>
    </message>
    <message>
        <source>There is no Backups folder yet.</source>
        <translation>Es gibt noch keinen Ordner »Backups«.</translation>
    </message>
    <message>
        <source>The file manager could not show %1.</source>
        <translation>Die Dateiverwaltung konnte %1 nicht anzeigen.</translation>
    </message>
    <message>
        <source>The copy of %1 was put back</source>
        <translation>Die Kopie vom %1 ist zurückgespielt</translation>
    </message>
</context>
<context>
    <name>TDropChangesPrompt</name>
    <message>
        <source>Drop changes?</source>
        <translation>Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>The changes in this window are not saved.
Close it and drop them?</source>
        <translation>Die Änderungen hier sind nicht gespeichert.
Fenster schließen und sie verwerfen?</translation>
    </message>
    <message>
        <source>&amp;Drop changes</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Keep editing</source>
        <translation>&amp;Weiter ändern</translation>
    </message>
</context>
<context>
    <name>THeroDetails</name>
    <message>
        <source>Hero details</source>
        <translation>Details des Helden</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Formation</source>
        <translation>Formation</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Verteilt</translation>
    </message>
    <message>
        <source>Grouped</source>
        <translation>Gruppiert</translation>
    </message>
    <message>
        <source>Visit again (how many visited)</source>
        <translation>Wieder besuchen (Anzahl besucht)</translation>
    </message>
    <message>
        <source>Visit again: %1</source>
        <translation>Wieder besuchen: %1</translation>
    </message>
    <message>
        <source>Visit again: %1, %2 visited</source>
        <translation>Wieder besuchen: %1, %2 besucht</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Abandon</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 level</source>
        <translation>%1, Stufe</translation>
    </message>
    <message>
        <source>%1 scroll spell</source>
        <translation>%1, Zauber der Schriftrolle</translation>
    </message>
    <message>
        <source>Unknown %1 %2</source>
        <translation>Unbekannt: %1 %2</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Stufe %1</translation>
    </message>
    <message>
        <source>Hero details saved</source>
        <translation>Details des Helden gespeichert</translation>
    </message>
    <message>
        <source>The save was changed by another program since %1 was read: nothing was written. Close this window and pick the hero again to see the save as it is now.</source>
        <translation>Ein anderes Programm hat den Spielstand geändert, seit %1 gelesen wurde: Nichts wurde geschrieben. Schließen Sie dieses Fenster und wählen Sie den Helden erneut, um den Spielstand so zu sehen, wie er jetzt ist.</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>a refused edit, as the window ends it</comment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1 must be a number from %2 to %3.</source>
        <translation>%1 muss eine Zahl von %2 bis %3 sein.</translation>
    </message>
    <message>
        <source>%1 is chosen twice.</source>
        <translation>%1 ist zweimal gewählt.</translation>
    </message>
</context>
<context>
    <name>TKingdoms</name>
    <message>
        <source>Kingdoms</source>
        <translation>Königreiche</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Abandon</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Player %1, %2 to %3</source>
        <translation>Spieler %1, %2 bis %3</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 of the %2 player must be a number from %3 to %4.</source>
        <translation>%1 des Spielers %2 muss eine Zahl von %3 bis %4 sein.</translation>
    </message>
    <message>
        <source>Kingdoms saved</source>
        <translation>Königreiche gespeichert</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a player&apos;s colour and a resource: Blue gold</comment>
        <translation>%2 (%1)</translation>
    </message>
    <message>
        <source>The save was changed by another program since the kingdoms were read: nothing was written. Close this window and open Kingdoms again to see the save as it is now.</source>
        <translation>Ein anderes Programm hat den Spielstand geändert, seit die Königreiche gelesen wurden: Nichts wurde geschrieben. Schließen Sie dieses Fenster und öffnen Sie die Königreiche erneut, um den Spielstand so zu sehen, wie er jetzt ist.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source> Heroes II Valmora (No File)</source>
        <translation> Heroes II Valmora (keine Datei)</translation>
    </message>
    <message>
        <source>Modified: Yes</source>
        <translation>Geändert: Ja</translation>
    </message>
    <message>
        <source>Modified: No</source>
        <translation>Geändert: Nein</translation>
    </message>
    <message>
        <source>Heroes of Might and Magic II Valmora from Kaarnikka Software. This program goes for free!</source>
        <translation>Heroes of Might and Magic II Valmora von Kaarnikka Software. Dieses Programm ist kostenlos!</translation>
    </message>
    <message>
        <source>Choose the file you wish to modify</source>
        <translation>Wählen Sie die Datei, die Sie ändern möchten</translation>
    </message>
    <message>
        <source>Choose the directory which contains your saves. (For example C:\GAMES\HEROES2\GAMES)</source>
        <translation>Wählen Sie den Ordner mit Ihren Spielständen. (Zum Beispiel C:\GAMES\HEROES2\GAMES)</translation>
    </message>
    <message>
        <source>Open a save</source>
        <translation>Spielstand öffnen</translation>
    </message>
    <message>
        <source>Heroes II saves (*.gm? *.gx? *.GM? *.GX?);;All files (*)</source>
        <translation>Spielstände von Heroes II (*.gm? *.gx? *.GM? *.GX?);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>No saves opened yet</source>
        <translation>Noch keine Spielstände geöffnet</translation>
    </message>
    <message>
        <source> Heroes II Valmora (%1)</source>
        <translation> Heroes II Valmora (%1)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>All Heroes 2 save files</source>
        <translation>Alle Spielstände</translation>
    </message>
    <message>
        <source>Original saves (*.gm*)</source>
        <translation>Original (*.gm*)</translation>
    </message>
    <message>
        <source>Expans. saves (*.gx*)</source>
        <translation>Erweiterung (*.gx*)</translation>
    </message>
    <message>
        <source>%1 arrows</source>
        <translation>%1, Pfeile</translation>
    </message>
    <message>
        <source>%1 up</source>
        <translation>%1, aufwärts</translation>
    </message>
    <message>
        <source>%1 down</source>
        <translation>%1, abwärts</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Army slot %1 count</source>
        <translation>Armeeplatz %1, Anzahl</translation>
    </message>
    <message>
        <source>Army slot %1 creature</source>
        <translation>Armeeplatz %1, Kreatur</translation>
    </message>
    <message>
        <source>O&amp;pen...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Recent saves</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation>Eins&amp;tellungen</translation>
    </message>
    <message>
        <source>&amp;Save changes</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Abandon changes</source>
        <translation>&amp;Alles verwerfen</translation>
    </message>
    <message>
        <source>Hero &amp;details...</source>
        <translation>Helden&amp;details...</translation>
    </message>
    <message>
        <source>&amp;Kingdoms...</source>
        <translation>&amp;Königreiche...</translation>
    </message>
    <message>
        <source>T&amp;owns...</source>
        <translation>Städte (&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Backups...</source>
        <translation>Si&amp;cherungskopien...</translation>
    </message>
    <message>
        <source>&amp;World map...</source>
        <translation>&amp;Weltkarte...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>Beenden (&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>About &amp;Editor</source>
        <translation>Über den &amp;Editor</translation>
    </message>
    <message>
        <source>&amp;Kaarnikka Software</source>
        <translation>&amp;Kaarnikka Software</translation>
    </message>
    <message>
        <source>&amp;View Readme.txt</source>
        <translation>Readme.txt anzeigen (&amp;V)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>Date&amp;i</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Information</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Attack:</source>
        <translation>Angriff:</translation>
    </message>
    <message>
        <source>Defence:</source>
        <translation>Verteidigung:</translation>
    </message>
    <message>
        <source>Spell Power:</source>
        <translation>Zauberkraft:</translation>
    </message>
    <message>
        <source>Knowledge:</source>
        <translation>Wissen:</translation>
    </message>
    <message>
        <source>Saves</source>
        <translation>Spielstände</translation>
    </message>
    <message>
        <source>The saves of the folder; Enter or a double-click opens one</source>
        <translation>Die Spielstände des Ordners; Eingabe oder ein Doppelklick öffnet einen</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>The folders to browse for saves</source>
        <translation>Die Ordner, in denen Spielstände gesucht werden</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Open save</source>
        <translation>Offener Spielstand</translation>
    </message>
    <message>
        <source>Heroes II Valmora banner</source>
        <translation>Banner von Heroes II Valmora</translation>
    </message>
    <message>
        <source>Hero</source>
        <translation>Held</translation>
    </message>
    <message>
        <source>Hero shown</source>
        <translation>Angezeigter Held</translation>
    </message>
    <message>
        <source>Kaarnikka Software logo</source>
        <translation>Logo von Kaarnikka Software</translation>
    </message>
    <message>
        <source>Add / Remove spells</source>
        <translation>Zauber bearbeiten</translation>
    </message>
    <message>
        <source>Opens the spell book (Alt+B)</source>
        <translation>Öffnet das Zauberbuch (Alt+B)</translation>
    </message>
    <message>
        <source>Spell book</source>
        <translation>Zauberbuch</translation>
    </message>
    <message>
        <source>No changes made!</source>
        <translation>Nichts geändert!</translation>
    </message>
    <message>
        <source>Skills and armies saved</source>
        <translation>Fähigkeiten und Armee gespeichert</translation>
    </message>
    <message>
        <source>Changes Abandoned</source>
        <translation>Änderungen verworfen</translation>
    </message>
    <message>
        <source>Another program changed the save on disk: pick the hero again to see it as it is now.</source>
        <translation>Ein anderes Programm hat den Spielstand geändert: Wählen Sie den Helden erneut, um ihn so zu sehen, wie er jetzt ist.</translation>
    </message>
    <message>
        <source>Another program removed or renamed the open save.</source>
        <translation>Ein anderes Programm hat den offenen Spielstand gelöscht oder umbenannt.</translation>
    </message>
    <message>
        <source>The save was changed by another program since %1 was read: nothing was written. Pick the hero again to see the save as it is now.</source>
        <translation>Ein anderes Programm hat den Spielstand geändert, seit %1 gelesen wurde: Nichts wurde geschrieben. Wählen Sie den Helden erneut, um den Spielstand so zu sehen, wie er jetzt ist.</translation>
    </message>
</context>
<context>
    <name>TPutBackPrompt</name>
    <message>
        <source>Put this copy back?</source>
        <translation>Diese Kopie zurückspielen?</translation>
    </message>
    <message>
        <source>What will change</source>
        <translation>Was sich ändert</translation>
    </message>
    <message>
        <source>&amp;Put it back</source>
        <translation>&amp;Zurückspielen</translation>
    </message>
    <message>
        <source>&amp;Keep the save</source>
        <translation>Spielstand &amp;behalten</translation>
    </message>
    <message>
        <source>Putting back the copy of %1 changes the save as follows:</source>
        <translation>Die Kopie vom %1 ändert den Spielstand so:</translation>
    </message>
    <message>
        <source>Nothing: the save is as this copy is.</source>
        <translation>Nichts: Der Spielstand gleicht dieser Kopie.</translation>
    </message>
</context>
<context>
    <name>TReadmeForm</name>
    <message>
        <source>Failed to open file Readme.TXT!!!</source>
        <translation>Die Datei Readme.TXT ließ sich nicht öffnen!!!</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>sie ist größer als %1 MB</translation>
    </message>
    <message>
        <source>README</source>
        <translation>README</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Readme</source>
        <translation>Readme</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2.</source>
        <translation>%1 ließ sich nicht öffnen: %2.</translation>
    </message>
</context>
<context>
    <name>TSaveChangesPrompt</name>
    <message>
        <source>Save changes?</source>
        <translation>Änderungen speichern?</translation>
    </message>
    <message>
        <source>You didn&apos;t save your modifications, do you</source>
        <translation>Ihre Änderungen sind nicht gespeichert.</translation>
    </message>
    <message>
        <source>want to save them now?</source>
        <translation>Möchten Sie sie jetzt speichern?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Don&apos;t save</source>
        <translation>Verwerfen</translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <source>Rand</source>
        <translation>Zufall</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Current music:</source>
        <translation>Aktuell:</translation>
    </message>
    <message>
        <source> Choose the background music </source>
        <translation> Hintergrundmusik wählen </translation>
    </message>
    <message>
        <source>Background music 1</source>
        <translation>Hintergrundmusik 1</translation>
    </message>
    <message>
        <source>Background music 2</source>
        <translation>Hintergrundmusik 2</translation>
    </message>
    <message>
        <source>Background music 3</source>
        <translation>Hintergrundmusik 3</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Folge:</translation>
    </message>
    <message>
        <source>Vary between bg musics </source>
        <translation>Musik abwechseln </translation>
    </message>
    <message>
        <source>Choose the background music</source>
        <translation>Hintergrundmusik wählen</translation>
    </message>
    <message>
        <source>Vary between the background music pieces</source>
        <translation>Zwischen den Musikstücken abwechseln</translation>
    </message>
    <message>
        <source>No background music</source>
        <translation>Keine Musik</translation>
    </message>
    <message>
        <source> Sounds </source>
        <translation> Töne </translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Töne</translation>
    </message>
    <message>
        <source>Sounds ON</source>
        <translation>Töne AN</translation>
    </message>
    <message>
        <source>Sounds OFF</source>
        <translation>Töne AUS</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Current music</source>
        <translation>Aktuelle Musik</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Reihenfolge</translation>
    </message>
    <message>
        <source>No music</source>
        <translation>Keine Musik</translation>
    </message>
</context>
<context>
    <name>TSpellsList</name>
    <message>
        <source>Spell Book</source>
        <translation>Zauberbuch</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Save Spell List</source>
        <translation>Zauber speichern</translation>
    </message>
    <message>
        <source>Abandon changes</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>The save was changed by another program since the spell book was read: nothing was written. Open the spell book again to see the save as it is now.</source>
        <translation>Ein anderes Programm hat den Spielstand geändert, seit das Zauberbuch gelesen wurde: Nichts wurde geschrieben. Öffnen Sie das Zauberbuch erneut, um den Spielstand so zu sehen, wie er jetzt ist.</translation>
    </message>
</context>
<context>
    <name>TTowns</name>
    <message>
        <source>Not built</source>
        <translation>Nicht gebaut</translation>
    </message>
    <message>
        <source>Dwelling</source>
        <translation>Behausung</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Ausbau</translation>
    </message>
    <message>
        <source>Second upgrade</source>
        <translation>Zweiter Ausbau</translation>
    </message>
    <message>
        <source>Unknown faction</source>
        <translation>Unbekanntes Volk</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutral</translation>
    </message>
    <message>
        <source>Player %1</source>
        <translation>Spieler %1</translation>
    </message>
    <message>
        <source>neutral</source>
        <translation>neutral</translation>
    </message>
    <message>
        <source>owned by %1</source>
        <translation>gehört %1</translation>
    </message>
    <message>
        <source>dock at %1, %2</source>
        <translation>Anlegestelle bei %1, %2</translation>
    </message>
    <message>
        <source>inland, no dock</source>
        <translation>im Landesinneren, ohne Anlegestelle</translation>
    </message>
    <message>
        <source>%1 %2, %3; entrance at %4, %5; %6</source>
        <translation>%1, %2, %3; Eingang bei %4, %5; %6</translation>
    </message>
    <message>
        <source>castle</source>
        <translation>Burg</translation>
    </message>
    <message>
        <source>town (no castle)</source>
        <translation>Stadt (ohne Burg)</translation>
    </message>
    <message>
        <source>No mage guild: it teaches no spells.</source>
        <translation>Keine Magiergilde: Sie lehrt keine Zauber.</translation>
    </message>
    <message>
        <source>The mage guild teaches (the game chose the spells at its start):</source>
        <translation>Die Magiergilde lehrt (das Spiel wählte die Zauber zu Beginn):</translation>
    </message>
    <message>
        <source>Level %1: not built</source>
        <translation>Stufe %1: nicht gebaut</translation>
    </message>
    <message>
        <source>Level %1: %2</source>
        <translation>Stufe %1: %2</translation>
    </message>
    <message>
        <source>Towns</source>
        <translation>Städte</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>%1 slot %2</source>
        <translation>%1, Platz %2</translation>
    </message>
    <message>
        <source>%1 creature</source>
        <translation>%1, Kreatur</translation>
    </message>
    <message>
        <source>%1 count</source>
        <translation>%1, Anzahl</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Dwellings</source>
        <translation>Behausungen</translation>
    </message>
    <message>
        <source>%1 recruits</source>
        <translation>%1, Rekruten</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Stufe %1</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Abandon</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>The towns of this save are not where they should be (%1).</source>
        <translation>Die Städte dieses Spielstands liegen nicht, wo sie liegen sollten (%1).</translation>
    </message>
    <message>
        <source>town</source>
        <translation>Stadt</translation>
    </message>
    <message>
        <source>This save has no towns.</source>
        <translation>Dieser Spielstand hat keine Städte.</translation>
    </message>
    <message>
        <source>Unknown creature %1</source>
        <translation>Unbekannte Kreatur %1</translation>
    </message>
    <message>
        <source>The map gave this inland town a shipyard: with no dock, it launches no boat, and once taken down it cannot be built again</source>
        <translation>Die Karte gab dieser Stadt im Landesinneren eine Werft: Ohne Anlegestelle läuft kein Boot vom Stapel, und einmal abgerissen lässt sie sich nicht wieder bauen</translation>
    </message>
    <message>
        <source>%1 stays picked until this is mended: %2</source>
        <translation>%1 bleibt gewählt, bis dies behoben ist: %2</translation>
    </message>
    <message>
        <source>Towns saved</source>
        <translation>Städte gespeichert</translation>
    </message>
    <message>
        <source>A Necromancer town has a tavern only in expansion saves</source>
        <translation>Eine Stadt der Nekromanten hat eine Taverne nur in Spielständen der Erweiterung</translation>
    </message>
    <message>
        <source>A %1 town cannot have a %2</source>
        <translation>Eine Stadt (%1) kann kein Gebäude „%2“ haben</translation>
    </message>
    <message>
        <source>town of this faction</source>
        <translation>dieses Volkes</translation>
    </message>
    <message>
        <source>This town lies where no shipyard can be built</source>
        <translation>Diese Stadt liegt, wo keine Werft gebaut werden kann</translation>
    </message>
    <message>
        <source>The save was changed by another program since the towns were read: nothing was written. Close this window and open Towns again to see the save as it is now.</source>
        <translation>Ein anderes Programm hat den Spielstand geändert, seit die Städte gelesen wurden: Nichts wurde geschrieben. Schließen Sie dieses Fenster und öffnen Sie die Städte erneut, um den Spielstand so zu sehen, wie er jetzt ist.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>%1: the count must be a number from %2 to %3.</source>
        <translation>%1: die Anzahl muss eine Zahl von %2 bis %3 sein.</translation>
    </message>
    <message>
        <source>%1: the creatures to recruit must be a number from %2 to %3.</source>
        <translation>%1: die Rekruten müssen eine Zahl von %2 bis %3 sein.</translation>
    </message>
</context>
<context>
    <name>TWorldMap</name>
    <message>
        <source>World map picture</source>
        <translation>Bild der Weltkarte</translation>
    </message>
    <message>
        <source>World map</source>
        <translation>Weltkarte</translation>
    </message>
    <message>
        <source>Seen &amp;by:</source>
        <translation>Sic&amp;ht:</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Zoom:</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ganz</translation>
    </message>
    <message>
        <source>&amp;Reveal the map</source>
        <translation>Karte &amp;aufdecken</translation>
    </message>
    <message>
        <source>Save &amp;picture...</source>
        <translation>Bild s&amp;peichern...</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>gold mine, Blue, archer...</source>
        <translation>Goldmine, Blau, Bogenschütze...</translation>
    </message>
    <message>
        <source>What the map shows</source>
        <translation>Was die Karte zeigt</translation>
    </message>
    <message>
        <source>&amp;Owner:</source>
        <translation>&amp;Besitzer:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Everyone</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>&amp;Reveal for %1</source>
        <translation>Für %1 &amp;aufdecken</translation>
    </message>
    <message>
        <source>The map is revealed for %1.</source>
        <translation>Die Karte ist für %1 aufgedeckt.</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>The picture is saved as %1.</source>
        <translation>Das Bild ist als %1 gespeichert.</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1.</source>
        <translation>Das Bild ließ sich nicht als %1 speichern.</translation>
    </message>
    <message>
        <source>A town&apos;s owner is not written here. Double-click it to open it in Towns.</source>
        <translation>Der Besitzer einer Stadt wird hier nicht geschrieben. Ein Doppelklick öffnet sie in »Städte«.</translation>
    </message>
    <message>
        <source>The owner of this object is shown, not written.</source>
        <translation>Der Besitzer dieses Objekts wird nur gezeigt, nicht geschrieben.</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutral</translation>
    </message>
    <message>
        <source>The owner is written.</source>
        <translation>Der Besitzer ist gespeichert.</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1, %2: %3</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1, neutral</source>
        <translation>%1, neutral</translation>
    </message>
    <message>
        <source>%1, castle</source>
        <translation>%1, Burg</translation>
    </message>
    <message>
        <source>%1, town</source>
        <translation>%1, Stadt</translation>
    </message>
    <message>
        <source>%1, %2 castle</source>
        <translation>%1, Burg (%2)</translation>
    </message>
    <message>
        <source>%1, %2 town</source>
        <translation>%1, Stadt (%2)</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Boat</source>
        <translation>Boot</translation>
    </message>
    <message>
        <source>%1 pile, %2</source>
        <translation>Haufen %1, %2</translation>
    </message>
    <message>
        <source>resource</source>
        <translation>Rohstoff</translation>
    </message>
    <message>
        <source>artifact %1</source>
        <translation>Artefakt %1</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>creature %1</source>
        <translation>Kreatur %1</translation>
    </message>
    <message>
        <source>guarded by %1</source>
        <translation>bewacht von %1</translation>
    </message>
    <message>
        <source>free</source>
        <translation>frei</translation>
    </message>
    <message>
        <source>for 2 000 gold</source>
        <translation>für 2 000 Gold</translation>
    </message>
    <message>
        <source>needs Wisdom</source>
        <translation>braucht Weisheit</translation>
    </message>
    <message>
        <source>needs Leadership</source>
        <translation>braucht Führung</translation>
    </message>
    <message>
        <source>for gold and a resource</source>
        <translation>für Gold und einen Rohstoff</translation>
    </message>
    <message>
        <source>for 2 500 gold and 3 %1</source>
        <translation>für 2 500 Gold und 3 %1</translation>
    </message>
    <message>
        <source>condition %1</source>
        <translation>Bedingung %1</translation>
    </message>
    <message>
        <source>The save was changed by another program since the map was read: nothing was written. Close the window and open it again to see the map as it is now.</source>
        <translation>Ein anderes Programm hat den Spielstand geändert, seit die Karte gelesen wurde: Nichts wurde geschrieben. Schließen Sie das Fenster und öffnen Sie es erneut, um die Karte so zu sehen, wie sie jetzt ist.</translation>
    </message>
</context>
<context>
    <name>VEdit</name>
    <message>
        <source>Only numbers allowed!</source>
        <translation>Nur Zahlen erlaubt!</translation>
    </message>
</context>
</TS>
