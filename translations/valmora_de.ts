<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>ErrorBox</name>
    <message>
        <source>Heroes II Valmora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was not enough memory for this</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This stopped on an internal error (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FieldTip</name>
    <message>
        <source>%1, %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoDialogs</name>
    <message>
        <source>End Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Program picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heroes of Might and Magic II Valmora  v. 1.01</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Written in C++20 with the Qt 6 Widgets toolkit,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and FluidSynth for the background music.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program is designed to modify Heroes of Might and Magic II save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>files if the game gets too hard for you... Heroes II Valmora supports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>both Original and Expansion saves.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail suggestions to kaarnikka@valmora.invalid, also ideas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of new editors. The most popular ones will be carried out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: It is recommended to run this program under high- or true-color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mode, under 256-color mode the pictures will look messy!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information about Kaarnikka Software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tapio Kaarnikka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kaarnikka team</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ilona Kaarnikka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programming, save formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and the music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures, design, testing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and the user guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact: team@valmora.invalid</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveBrowser</name>
    <message>
        <source>access denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the folder %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveMessages</name>
    <message>
        <source>No changes made!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TBackupCopies</name>
    <message>
        <source>Backups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copies of this save, newest first:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;hanges from this copy to the save as it is now:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Put this copy back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the Backups &amp;folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No copies of this save yet: the editor makes one before it writes into it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This copy is of another kind or length than the save; it cannot be put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The save is as this copy is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no Backups folder yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file manager could not show %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy of %1 was put back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDropChangesPrompt</name>
    <message>
        <source>Drop changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The changes in this window are not saved.
Close it and drop them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Drop changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep editing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THeroDetails</name>
    <message>
        <source>Hero details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grouped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit again: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abandon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 scroll spell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hero details saved</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TKingdoms</name>
    <message>
        <source>Kingdoms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abandon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player %1, %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of the %2 player must be a number from %3 to %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kingdoms saved</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source> Heroes II Valmora (No File)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified: Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified: No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heroes of Might and Magic II Valmora from Kaarnikka Software. This program goes for free!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the file you wish to modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the directory which contains your saves. (For example C:\GAMES\HEROES2\GAMES)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heroes II saves (*.gm? *.gx? *.GM? *.GX?);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No saves opened yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Heroes II Valmora (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Heroes 2 save files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original saves (*.gm*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expans. saves (*.gx*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 arrows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Army slot %1 count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Army slot %1 creature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O&amp;pen...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Recent saves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abandon changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hero &amp;details...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Kingdoms...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T&amp;owns...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Backups...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;World map...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About &amp;Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Kaarnikka Software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View Readme.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attack:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defence:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spell Power:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Knowledge:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saves of the folder; Enter or a double-click opens one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folders to browse for saves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heroes II Valmora banner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hero shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kaarnikka Software logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add / Remove spells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens the spell book (Alt+B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spell book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No changes made!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skills and armies saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes Abandoned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program changed the save on disk: pick the hero again to see it as it is now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program removed or renamed the open save.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPutBackPrompt</name>
    <message>
        <source>Put this copy back?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What will change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Put it back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep the save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Putting back the copy of %1 changes the save as follows:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing: the save is as this copy is.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TReadmeForm</name>
    <message>
        <source>Failed to open file Readme.TXT!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>README</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Readme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be opened: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSaveChangesPrompt</name>
    <message>
        <source>Save changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You didn&apos;t save your modifications, do you</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>want to save them now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <source>Rand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current music:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Choose the background music </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background music 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background music 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background music 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vary between bg musics </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the background music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vary between the background music pieces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No background music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Sounds </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sounds ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sounds OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No music</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSpellsList</name>
    <message>
        <source>Spell Book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Spell List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abandon changes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTowns</name>
    <message>
        <source>Not built</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dwelling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown faction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>neutral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>owned by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dock at %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inland, no dock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2, %3; entrance at %4, %5; %6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>castle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>town (no castle)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No mage guild: it teaches no spells.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mage guild teaches (the game chose the spells at its start):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level %1: not built</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Towns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 slot %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 creature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dwellings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 recruits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abandon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The towns of this save are not where they should be (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>town</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This save has no towns.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown creature %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The map gave this inland town a shipyard: with no dock, it launches no boat, and once taken down it cannot be built again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 stays picked until this is mended: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Towns saved</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TWorldMap</name>
    <message>
        <source>World map picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>World map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seen &amp;by:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reveal the map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;picture...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gold mine, Blue, archer...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the map shows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Owner:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everyone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reveal for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The map is revealed for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is saved as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture could not be saved as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A town&apos;s owner is not written here. Double-click it to open it in Towns.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The owner of this object is shown, not written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The owner is written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
