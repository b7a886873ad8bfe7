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
</context>
</TS>
