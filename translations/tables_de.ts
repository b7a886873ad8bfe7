<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
  <context>
    <name>savefile</name>
    <message>
      <source>0 spread, 1 grouped</source>
      <translation>0 verteilt, 1 gruppiert</translation>
    </message>
    <message>
      <source>1 to 12 printable ASCII characters, the rest of the field zero</source>
      <translation>1 bis 12 druckbare ASCII-Zeichen, der Rest des Feldes null</translation>
    </message>
    <message>
      <source>Abandoned mine</source>
      <translation>Verlassene Mine</translation>
    </message>
    <message>
      <source>Advanced</source>
      <translation>Fortgeschritten</translation>
    </message>
    <message>
      <source>Alchemist lab</source>
      <translation>Alchemistenlabor</translation>
    </message>
    <message>
      <source>Ammo Cart</source>
      <translation>Munitionswagen</translation>
    </message>
    <message>
      <source>Animate Dead</source>
      <translation>Tote erwecken</translation>
    </message>
    <message>
      <source>Animate dead</source>
      <translation>Tote erwecken</translation>
    </message>
    <message>
      <source>Ankh</source>
      <translation>Anch</translation>
    </message>
    <message>
      <source>Anti-Magic</source>
      <translation>Antimagie</translation>
    </message>
    <message>
      <source>Arcane Necklace of Magic</source>
      <translation>Arkanes Halsband der Magie</translation>
    </message>
    <message>
      <source>Archer</source>
      <translation>Bogenschütze</translation>
    </message>
    <message>
      <source>Archery</source>
      <translation>Bogenschießen</translation>
    </message>
    <message>
      <source>Arm of the Martyr</source>
      <translation>Arm des Märtyrers</translation>
    </message>
    <message>
      <source>Armageddon</source>
      <translation>Armageddon</translation>
    </message>
    <message>
      <source>Armored Gauntlets of Protection</source>
      <translation>Gepanzerte Handschuhe des Schutzes</translation>
    </message>
    <message>
      <source>Army</source>
      <translation>Armee</translation>
    </message>
    <message>
      <source>Army slot</source>
      <translation>Armeeplatz</translation>
    </message>
    <message>
      <source>Artifact slot</source>
      <translation>Artefaktplatz</translation>
    </message>
    <message>
      <source>Artifacts</source>
      <translation>Artefakte</translation>
    </message>
    <message>
      <source>Attack</source>
      <translation>Angriff</translation>
    </message>
    <message>
      <source>Ballista of Quickness</source>
      <translation>Balliste der Schnelligkeit</translation>
    </message>
    <message>
      <source>Ballistics</source>
      <translation>Ballistik</translation>
    </message>
    <message>
      <source>Barbarian</source>
      <translation>Barbar</translation>
    </message>
    <message>
      <source>Basic</source>
      <translation>Grundstufe</translation>
    </message>
    <message>
      <source>Battle Garb of Anduran</source>
      <translation>Kampfgewand von Anduran</translation>
    </message>
    <message>
      <source>Berzerker</source>
      <translation>Berserker</translation>
    </message>
    <message>
      <source>Black Pearl</source>
      <translation>Schwarze Perle</translation>
    </message>
    <message>
      <source>Bless</source>
      <translation>Segen</translation>
    </message>
    <message>
      <source>Blind</source>
      <translation>Blenden</translation>
    </message>
    <message>
      <source>Blood Lust</source>
      <translation>Blutrausch</translation>
    </message>
    <message>
      <source>Blue</source>
      <translation>Blau</translation>
    </message>
    <message>
      <source>Boar</source>
      <translation>Keiler</translation>
    </message>
    <message>
      <source>Bone Dragon</source>
      <translation>Knochendrache</translation>
    </message>
    <message>
      <source>Book of Elements</source>
      <translation>Buch der Elemente</translation>
    </message>
    <message>
      <source>Breastplate of Anduran</source>
      <translation>Brustpanzer von Anduran</translation>
    </message>
    <message>
      <source>Broach of Shielding</source>
      <translation>Brosche der Abschirmung</translation>
    </message>
    <message>
      <source>Buildings</source>
      <translation>Gebäude</translation>
    </message>
    <message>
      <source>Built today</source>
      <translation>Heute gebaut</translation>
    </message>
    <message>
      <source>Captain's quarters</source>
      <translation>Hauptmannsquartier</translation>
    </message>
    <message>
      <source>Caster's Bracelet of Magic</source>
      <translation>Armreif der Magie</translation>
    </message>
    <message>
      <source>Castle</source>
      <translation>Burg</translation>
    </message>
    <message>
      <source>Cavalry</source>
      <translation>Reiter</translation>
    </message>
    <message>
      <source>Centaur</source>
      <translation>Zentaur</translation>
    </message>
    <message>
      <source>Chain Lightning</source>
      <translation>Kettenblitz</translation>
    </message>
    <message>
      <source>Chain Lihtning</source>
      <translation>Kettenblitz</translation>
    </message>
    <message>
      <source>Champion</source>
      <translation>Champion</translation>
    </message>
    <message>
      <source>Cold Ray</source>
      <translation>Kältestrahl</translation>
    </message>
    <message>
      <source>Cold Ring</source>
      <translation>Kältering</translation>
    </message>
    <message>
      <source>Crusader</source>
      <translation>Kreuzritter</translation>
    </message>
    <message>
      <source>Crystal</source>
      <translation>Kristall</translation>
    </message>
    <message>
      <source>Crystal Ball</source>
      <translation>Kristallkugel</translation>
    </message>
    <message>
      <source>Crystal mine</source>
      <translation>Kristallmine</translation>
    </message>
    <message>
      <source>Cure</source>
      <translation>Heilung</translation>
    </message>
    <message>
      <source>Curse</source>
      <translation>Fluch</translation>
    </message>
    <message>
      <source>Cyclops</source>
      <translation>Zyklop</translation>
    </message>
    <message>
      <source>Death Ripple</source>
      <translation>Todeswelle</translation>
    </message>
    <message>
      <source>Death Wave</source>
      <translation>Todeswoge</translation>
    </message>
    <message>
      <source>Defence</source>
      <translation>Verteidigung</translation>
    </message>
    <message>
      <source>Defender Helm of Protection</source>
      <translation>Verteidigerhelm des Schutzes</translation>
    </message>
    <message>
      <source>Dimension Door</source>
      <translation>Dimensionstor</translation>
    </message>
    <message>
      <source>Diplomacy</source>
      <translation>Diplomatie</translation>
    </message>
    <message>
      <source>Dispel Magic</source>
      <translation>Magie bannen</translation>
    </message>
    <message>
      <source>Disrupting Ray</source>
      <translation>Zerfallsstrahl</translation>
    </message>
    <message>
      <source>Divine Breastplate of Protection</source>
      <translation>Göttlicher Brustpanzer des Schutzes</translation>
    </message>
    <message>
      <source>Dock</source>
      <translation>Anlegestelle</translation>
    </message>
    <message>
      <source>Dragon (Black)</source>
      <translation>Drache (schwarz)</translation>
    </message>
    <message>
      <source>Dragon (Green)</source>
      <translation>Drache (grün)</translation>
    </message>
    <message>
      <source>Dragon (Red)</source>
      <translation>Drache (rot)</translation>
    </message>
    <message>
      <source>Dragon Slayer</source>
      <translation>Drachentöter</translation>
    </message>
    <message>
      <source>Dragon Sword of Dominion</source>
      <translation>Drachenschwert der Herrschaft</translation>
    </message>
    <message>
      <source>Dragon city</source>
      <translation>Drachenstadt</translation>
    </message>
    <message>
      <source>Druid (Greater)</source>
      <translation>Druide (groß)</translation>
    </message>
    <message>
      <source>Druid (Normal)</source>
      <translation>Druide (normal)</translation>
    </message>
    <message>
      <source>Dwarf (Battle)</source>
      <translation>Zwerg (Kampf)</translation>
    </message>
    <message>
      <source>Dwarf (Normal)</source>
      <translation>Zwerg (normal)</translation>
    </message>
    <message>
      <source>Dwelling</source>
      <translation>Behausung</translation>
    </message>
    <message>
      <source>Eagle Eye</source>
      <translation>Adlerauge</translation>
    </message>
    <message>
      <source>Earthquake</source>
      <translation>Erdbeben</translation>
    </message>
    <message>
      <source>Element (Air)</source>
      <translation>Element (Luft)</translation>
    </message>
    <message>
      <source>Element (Earth)</source>
      <translation>Element (Erde)</translation>
    </message>
    <message>
      <source>Element (Fire)</source>
      <translation>Element (Feuer)</translation>
    </message>
    <message>
      <source>Element (Water)</source>
      <translation>Element (Wasser)</translation>
    </message>
    <message>
      <source>Elemental Ring</source>
      <translation>Elementarring</translation>
    </message>
    <message>
      <source>Elemental Storm</source>
      <translation>Elementarsturm</translation>
    </message>
    <message>
      <source>Elf (Grand)</source>
      <translation>Elf (Hoch)</translation>
    </message>
    <message>
      <source>Elf (Normal)</source>
      <translation>Elf (normal)</translation>
    </message>
    <message>
      <source>Enchanted Hourglass</source>
      <translation>Verzauberte Sanduhr</translation>
    </message>
    <message>
      <source>Endless Bag of Gold</source>
      <translation>Endloser Goldbeutel</translation>
    </message>
    <message>
      <source>Endless Cart of Ore</source>
      <translation>Endloser Erzkarren</translation>
    </message>
    <message>
      <source>Endless Cord of Wood</source>
      <translation>Endloser Holzstapel</translation>
    </message>
    <message>
      <source>Endless Pouch of Crystal</source>
      <translation>Endloser Kristallbeutel</translation>
    </message>
    <message>
      <source>Endless Pouch of Gems</source>
      <translation>Endloser Edelsteinbeutel</translation>
    </message>
    <message>
      <source>Endless Pouch of Sulfur</source>
      <translation>Endloser Schwefelbeutel</translation>
    </message>
    <message>
      <source>Endless Purse of Gold</source>
      <translation>Endlose Goldbörse</translation>
    </message>
    <message>
      <source>Endless Sack of Gold</source>
      <translation>Endloser Goldsack</translation>
    </message>
    <message>
      <source>Endless Vial of Mercury</source>
      <translation>Endloses Quecksilberfläschchen</translation>
    </message>
    <message>
      <source>Estates</source>
      <translation>Landgüter</translation>
    </message>
    <message>
      <source>Evercold Icicle</source>
      <translation>Ewig kalter Eiszapfen</translation>
    </message>
    <message>
      <source>Everhot Lava Rock</source>
      <translation>Ewig heißer Lavastein</translation>
    </message>
    <message>
      <source>Evil Eye</source>
      <translation>Böser Blick</translation>
    </message>
    <message>
      <source>Exists</source>
      <translation>Vorhanden</translation>
    </message>
    <message>
      <source>Experience</source>
      <translation>Erfahrung</translation>
    </message>
    <message>
      <source>Expert</source>
      <translation>Experte</translation>
    </message>
    <message>
      <source>FF FF: no shipyard can be built</source>
      <translation>FF FF: keine Werft baubar</translation>
    </message>
    <message>
      <source>Faction</source>
      <translation>Volk</translation>
    </message>
    <message>
      <source>Fire Ball</source>
      <translation>Feuerball</translation>
    </message>
    <message>
      <source>Fire Blast</source>
      <translation>Feuerstoß</translation>
    </message>
    <message>
      <source>Fire Cloak</source>
      <translation>Feuermantel</translation>
    </message>
    <message>
      <source>Fizbin of Misfortune</source>
      <translation>Fizbin des Unglücks</translation>
    </message>
    <message>
      <source>Foremost Scroll of Knowledge</source>
      <translation>Vorderste Schriftrolle des Wissens</translation>
    </message>
    <message>
      <source>Formation</source>
      <translation>Formation</translation>
    </message>
    <message>
      <source>Forts</source>
      <translation>Forts</translation>
    </message>
    <message>
      <source>Four-Leaf Clover</source>
      <translation>Vierblättriges Kleeblatt</translation>
    </message>
    <message>
      <source>Gambler's Lucky Coin</source>
      <translation>Glücksmünze des Spielers</translation>
    </message>
    <message>
      <source>Gargoyle</source>
      <translation>Wasserspeier</translation>
    </message>
    <message>
      <source>Garrison</source>
      <translation>Besatzung</translation>
    </message>
    <message>
      <source>Gazebos</source>
      <translation>Pavillons</translation>
    </message>
    <message>
      <source>Gems</source>
      <translation>Edelsteine</translation>
    </message>
    <message>
      <source>Gems mine</source>
      <translation>Edelsteinmine</translation>
    </message>
    <message>
      <source>Genie</source>
      <translation>Dschinn</translation>
    </message>
    <message>
      <source>Ghost</source>
      <translation>Geist</translation>
    </message>
    <message>
      <source>Giant</source>
      <translation>Riese</translation>
    </message>
    <message>
      <source>Giant Flail of Dominion</source>
      <translation>Riesenflegel der Herrschaft</translation>
    </message>
    <message>
      <source>Goblin</source>
      <translation>Kobold</translation>
    </message>
    <message>
      <source>Gold</source>
      <translation>Gold</translation>
    </message>
    <message>
      <source>Gold Watch</source>
      <translation>Goldene Uhr</translation>
    </message>
    <message>
      <source>Gold mine</source>
      <translation>Goldmine</translation>
    </message>
    <message>
      <source>Golden Bow</source>
      <translation>Goldener Bogen</translation>
    </message>
    <message>
      <source>Golden Goose</source>
      <translation>Goldene Gans</translation>
    </message>
    <message>
      <source>Golden Horseshoe</source>
      <translation>Goldenes Hufeisen</translation>
    </message>
    <message>
      <source>Golem (Iron)</source>
      <translation>Golem (Eisen)</translation>
    </message>
    <message>
      <source>Golem (Steel)</source>
      <translation>Golem (Stahl)</translation>
    </message>
    <message>
      <source>Green</source>
      <translation>Grün</translation>
    </message>
    <message>
      <source>Griffin</source>
      <translation>Greif</translation>
    </message>
    <message>
      <source>Growth building</source>
      <translation>Wachstumsgebäude</translation>
    </message>
    <message>
      <source>Guild spells</source>
      <translation>Zauber der Gilde</translation>
    </message>
    <message>
      <source>Halfling</source>
      <translation>Halbling</translation>
    </message>
    <message>
      <source>Haste</source>
      <translation>Eile</translation>
    </message>
    <message>
      <source>Haunt</source>
      <translation>Spuk</translation>
    </message>
    <message>
      <source>Heart of Fire</source>
      <translation>Herz des Feuers</translation>
    </message>
    <message>
      <source>Heart of Ice</source>
      <translation>Herz des Eises</translation>
    </message>
    <message>
      <source>Helmet of Anduran</source>
      <translation>Helm von Anduran</translation>
    </message>
    <message>
      <source>Hideous Mask</source>
      <translation>Scheußliche Maske</translation>
    </message>
    <message>
      <source>Holy Hammer</source>
      <translation>Heiliger Hammer</translation>
    </message>
    <message>
      <source>Holy Pendant</source>
      <translation>Heiliges Amulett</translation>
    </message>
    <message>
      <source>Holy Shout</source>
      <translation>Heiliger Ruf</translation>
    </message>
    <message>
      <source>Holy Word</source>
      <translation>Heiliges Wort</translation>
    </message>
    <message>
      <source>Hydra</source>
      <translation>Hydra</translation>
    </message>
    <message>
      <source>Hypnotize</source>
      <translation>Hypnose</translation>
    </message>
    <message>
      <source>Ice Cloak</source>
      <translation>Eismantel</translation>
    </message>
    <message>
      <source>Identify Hero</source>
      <translation>Held erkennen</translation>
    </message>
    <message>
      <source>Kinetic Pendant</source>
      <translation>Kinetisches Amulett</translation>
    </message>
    <message>
      <source>Knight</source>
      <translation>Ritter</translation>
    </message>
    <message>
      <source>Knowledge</source>
      <translation>Wissen</translation>
    </message>
    <message>
      <source>Leadership</source>
      <translation>Führung</translation>
    </message>
    <message>
      <source>Left turret</source>
      <translation>Linker Turm</translation>
    </message>
    <message>
      <source>Legendary Scepter</source>
      <translation>Legendäres Zepter</translation>
    </message>
    <message>
      <source>Level</source>
      <translation>Stufe</translation>
    </message>
    <message>
      <source>Lich (Normal)</source>
      <translation>Lich (normal)</translation>
    </message>
    <message>
      <source>Lich (Power)</source>
      <translation>Lich (mächtig)</translation>
    </message>
    <message>
      <source>Lighthouse</source>
      <translation>Leuchtturm</translation>
    </message>
    <message>
      <source>Lightning Bolt</source>
      <translation>Blitzschlag</translation>
    </message>
    <message>
      <source>Lightning Helm</source>
      <translation>Blitzhelm</translation>
    </message>
    <message>
      <source>Lightning Rod</source>
      <translation>Blitzableiter</translation>
    </message>
    <message>
      <source>Logistics</source>
      <translation>Logistik</translation>
    </message>
    <message>
      <source>Luck</source>
      <translation>Glück</translation>
    </message>
    <message>
      <source>Lucky Rabbit's Foot</source>
      <translation>Glückshasenpfote</translation>
    </message>
    <message>
      <source>Mage (Arch)</source>
      <translation>Magier (Erz)</translation>
    </message>
    <message>
      <source>Mage (Normal)</source>
      <translation>Magier (normal)</translation>
    </message>
    <message>
      <source>Mage guild</source>
      <translation>Magiergilde</translation>
    </message>
    <message>
      <source>Mage's Ring of Power</source>
      <translation>Magierring der Macht</translation>
    </message>
    <message>
      <source>Magic Arrow</source>
      <translation>Magischer Pfeil</translation>
    </message>
    <message>
      <source>Magic Book</source>
      <translation>Zauberbuch</translation>
    </message>
    <message>
      <source>Major Scroll of Knowledge</source>
      <translation>Große Schriftrolle des Wissens</translation>
    </message>
    <message>
      <source>Marketplace</source>
      <translation>Marktplatz</translation>
    </message>
    <message>
      <source>Mass Bless</source>
      <translation>Massensegen</translation>
    </message>
    <message>
      <source>Mass Cure</source>
      <translation>Massenheilung</translation>
    </message>
    <message>
      <source>Mass Curse</source>
      <translation>Massenfluch</translation>
    </message>
    <message>
      <source>Mass Dispel</source>
      <translation>Massenbann</translation>
    </message>
    <message>
      <source>Mass Haste</source>
      <translation>Masseneile</translation>
    </message>
    <message>
      <source>Mass Shield</source>
      <translation>Massenschild</translation>
    </message>
    <message>
      <source>Mass Slow</source>
      <translation>Massenverlangsamung</translation>
    </message>
    <message>
      <source>Masthead</source>
      <translation>Galionsfigur</translation>
    </message>
    <message>
      <source>Medal of Courage</source>
      <translation>Medaille des Mutes</translation>
    </message>
    <message>
      <source>Medal of Distinction</source>
      <translation>Medaille der Auszeichnung</translation>
    </message>
    <message>
      <source>Medal of Honor</source>
      <translation>Ehrenmedaille</translation>
    </message>
    <message>
      <source>Medal of Valor</source>
      <translation>Tapferkeitsmedaille</translation>
    </message>
    <message>
      <source>Medusa</source>
      <translation>Medusa</translation>
    </message>
    <message>
      <source>Mercenary camps</source>
      <translation>Söldnerlager</translation>
    </message>
    <message>
      <source>Mercury</source>
      <translation>Quecksilber</translation>
    </message>
    <message>
      <source>Meteor Shower</source>
      <translation>Meteorschauer</translation>
    </message>
    <message>
      <source>Minor Scroll of Knowledge</source>
      <translation>Kleine Schriftrolle des Wissens</translation>
    </message>
    <message>
      <source>Minotaur (King)</source>
      <translation>Minotaurus (König)</translation>
    </message>
    <message>
      <source>Minotaur (Normal)</source>
      <translation>Minotaurus (normal)</translation>
    </message>
    <message>
      <source>Mirror Image</source>
      <translation>Spiegelbild</translation>
    </message>
    <message>
      <source>Moat</source>
      <translation>Burggraben</translation>
    </message>
    <message>
      <source>Movement left</source>
      <translation>Restbewegung</translation>
    </message>
    <message>
      <source>Mummy (Normal)</source>
      <translation>Mumie (normal)</translation>
    </message>
    <message>
      <source>Mummy (Royal)</source>
      <translation>Mumie (königlich)</translation>
    </message>
    <message>
      <source>Mysticism</source>
      <translation>Mystik</translation>
    </message>
    <message>
      <source>Name</source>
      <translation>Name</translation>
    </message>
    <message>
      <source>Navigation</source>
      <translation>Navigation</translation>
    </message>
    <message>
      <source>Necromancer</source>
      <translation>Nekromant</translation>
    </message>
    <message>
      <source>Necromancy</source>
      <translation>Nekromantie</translation>
    </message>
    <message>
      <source>No creature</source>
      <translation>Keine Kreatur</translation>
    </message>
    <message>
      <source>Nomad</source>
      <translation>Nomade</translation>
    </message>
    <message>
      <source>Nomad Boots of Mobility</source>
      <translation>Nomadenstiefel der Beweglichkeit</translation>
    </message>
    <message>
      <source>Ogre (Lord)</source>
      <translation>Oger (Fürst)</translation>
    </message>
    <message>
      <source>Ogre (Normal)</source>
      <translation>Oger (normal)</translation>
    </message>
    <message>
      <source>Orange</source>
      <translation>Orange</translation>
    </message>
    <message>
      <source>Orc (Chieftain)</source>
      <translation>Ork (Häuptling)</translation>
    </message>
    <message>
      <source>Orc (Normal)</source>
      <translation>Ork (normal)</translation>
    </message>
    <message>
      <source>Ore</source>
      <translation>Erz</translation>
    </message>
    <message>
      <source>Ore mine</source>
      <translation>Erzmine</translation>
    </message>
    <message>
      <source>Owner</source>
      <translation>Besitzer</translation>
    </message>
    <message>
      <source>Paladin</source>
      <translation>Paladin</translation>
    </message>
    <message>
      <source>Paralyze</source>
      <translation>Lähmen</translation>
    </message>
    <message>
      <source>Pathfinding</source>
      <translation>Wegfindung</translation>
    </message>
    <message>
      <source>Peasant</source>
      <translation>Bauer</translation>
    </message>
    <message>
      <source>Pendant of Death</source>
      <translation>Amulett des Todes</translation>
    </message>
    <message>
      <source>Pendant of Free Will</source>
      <translation>Amulett des freien Willens</translation>
    </message>
    <message>
      <source>Pendant of Life</source>
      <translation>Amulett des Lebens</translation>
    </message>
    <message>
      <source>Phoenix</source>
      <translation>Phönix</translation>
    </message>
    <message>
      <source>Pikeman (Normal)</source>
      <translation>Pikenier (normal)</translation>
    </message>
    <message>
      <source>Pikeman (Veteran)</source>
      <translation>Pikenier (Veteran)</translation>
    </message>
    <message>
      <source>Position</source>
      <translation>Position</translation>
    </message>
    <message>
      <source>Power Axe of Dominion</source>
      <translation>Machtaxt der Herrschaft</translation>
    </message>
    <message>
      <source>Power Ring</source>
      <translation>Ring der Macht</translation>
    </message>
    <message>
      <source>Purple</source>
      <translation>Lila</translation>
    </message>
    <message>
      <source>Puzzle</source>
      <translation>Puzzle</translation>
    </message>
    <message>
      <source>Ranger</source>
      <translation>Waldläufer</translation>
    </message>
    <message>
      <source>Red</source>
      <translation>Rot</translation>
    </message>
    <message>
      <source>Resurrect</source>
      <translation>Auferstehung</translation>
    </message>
    <message>
      <source>Resurrect True</source>
      <translation>Wahre Auferstehung</translation>
    </message>
    <message>
      <source>Right turret</source>
      <translation>Rechter Turm</translation>
    </message>
    <message>
      <source>Roc</source>
      <translation>Roch</translation>
    </message>
    <message>
      <source>Rogue</source>
      <translation>Schurke</translation>
    </message>
    <message>
      <source>Sailor's Astrolabe of Mobility</source>
      <translation>Astrolabium der Seefahrt</translation>
    </message>
    <message>
      <source>Sawmill</source>
      <translation>Sägewerk</translation>
    </message>
    <message>
      <source>Scouting</source>
      <translation>Aufklärung</translation>
    </message>
    <message>
      <source>Secondary skill</source>
      <translation>Sekundäre Fähigkeit</translation>
    </message>
    <message>
      <source>Secondary skills</source>
      <translation>Sekundäre Fähigkeiten</translation>
    </message>
    <message>
      <source>Seeing-eye Pendant</source>
      <translation>Amulett des sehenden Auges</translation>
    </message>
    <message>
      <source>Serenity Pendant</source>
      <translation>Amulett der Gelassenheit</translation>
    </message>
    <message>
      <source>Set Air Guardian</source>
      <translation>Luftwächter</translation>
    </message>
    <message>
      <source>Set Earth Guardian</source>
      <translation>Erdwächter</translation>
    </message>
    <message>
      <source>Set Fire Guardian</source>
      <translation>Feuerwächter</translation>
    </message>
    <message>
      <source>Set Water Guardian</source>
      <translation>Wasserwächter</translation>
    </message>
    <message>
      <source>Shield</source>
      <translation>Schild</translation>
    </message>
    <message>
      <source>Shipyard</source>
      <translation>Werft</translation>
    </message>
    <message>
      <source>Skeleton</source>
      <translation>Skelett</translation>
    </message>
    <message>
      <source>Skullcap</source>
      <translation>Schädelkappe</translation>
    </message>
    <message>
      <source>Slow</source>
      <translation>Verlangsamen</translation>
    </message>
    <message>
      <source>Snake-Ring</source>
      <translation>Schlangenring</translation>
    </message>
    <message>
      <source>Sorceress</source>
      <translation>Zauberin</translation>
    </message>
    <message>
      <source>Spade of Necromancy</source>
      <translation>Spaten der Nekromantie</translation>
    </message>
    <message>
      <source>Special building</source>
      <translation>Sondergebäude</translation>
    </message>
    <message>
      <source>Spell</source>
      <translation>Zauber</translation>
    </message>
    <message>
      <source>Spell Scroll</source>
      <translation>Zauberschriftrolle</translation>
    </message>
    <message>
      <source>Spell points</source>
      <translation>Zauberpunkte</translation>
    </message>
    <message>
      <source>Spell power</source>
      <translation>Zauberkraft</translation>
    </message>
    <message>
      <source>Spells</source>
      <translation>Zauber</translation>
    </message>
    <message>
      <source>Sphere of Negation</source>
      <translation>Sphäre der Aufhebung</translation>
    </message>
    <message>
      <source>Spiked Helm</source>
      <translation>Stachelhelm</translation>
    </message>
    <message>
      <source>Spiked Shield</source>
      <translation>Stachelschild</translation>
    </message>
    <message>
      <source>Sprite</source>
      <translation>Fee</translation>
    </message>
    <message>
      <source>Staff of Wizardry</source>
      <translation>Stab der Zauberei</translation>
    </message>
    <message>
      <source>Standing stones</source>
      <translation>Steinkreise</translation>
    </message>
    <message>
      <source>Statesman's Quill</source>
      <translation>Feder des Staatsmannes</translation>
    </message>
    <message>
      <source>Statue</source>
      <translation>Statue</translation>
    </message>
    <message>
      <source>Stealth Shield of Protection</source>
      <translation>Tarnschild des Schutzes</translation>
    </message>
    <message>
      <source>Steelskin</source>
      <translation>Stahlhaut</translation>
    </message>
    <message>
      <source>Stoneskin</source>
      <translation>Steinhaut</translation>
    </message>
    <message>
      <source>Sulfur</source>
      <translation>Schwefel</translation>
    </message>
    <message>
      <source>Sulfur mine</source>
      <translation>Schwefelmine</translation>
    </message>
    <message>
      <source>Summon Air Elemental</source>
      <translation>Luftelementar rufen</translation>
    </message>
    <message>
      <source>Summon Boat</source>
      <translation>Boot rufen</translation>
    </message>
    <message>
      <source>Summon Earth Elemental</source>
      <translation>Erdelementar rufen</translation>
    </message>
    <message>
      <source>Summon Fire Elemental</source>
      <translation>Feuerelementar rufen</translation>
    </message>
    <message>
      <source>Summon Water Elemental</source>
      <translation>Wasserelementar rufen</translation>
    </message>
    <message>
      <source>Superior Scroll of Knowledge</source>
      <translation>Höhere Schriftrolle des Wissens</translation>
    </message>
    <message>
      <source>Sword Breaker</source>
      <translation>Schwertbrecher</translation>
    </message>
    <message>
      <source>Sword of Anduran</source>
      <translation>Schwert von Anduran</translation>
    </message>
    <message>
      <source>Swordsman (Master)</source>
      <translation>Schwertkämpfer (Meister)</translation>
    </message>
    <message>
      <source>Swordsman (Normal)</source>
      <translation>Schwertkämpfer (normal)</translation>
    </message>
    <message>
      <source>Tavern</source>
      <translation>Taverne</translation>
    </message>
    <message>
      <source>Tax Lien</source>
      <translation>Steuerpfand</translation>
    </message>
    <message>
      <source>Teleport</source>
      <translation>Teleport</translation>
    </message>
    <message>
      <source>Telescope</source>
      <translation>Fernrohr</translation>
    </message>
    <message>
      <source>Thieves' guild</source>
      <translation>Diebesgilde</translation>
    </message>
    <message>
      <source>Thunder Mace of Dominion</source>
      <translation>Donnerkeule der Herrschaft</translation>
    </message>
    <message>
      <source>Titan</source>
      <translation>Titan</translation>
    </message>
    <message>
      <source>To recruit</source>
      <translation>Zu rekrutieren</translation>
    </message>
    <message>
      <source>Town</source>
      <translation>Stadt</translation>
    </message>
    <message>
      <source>Town Gate</source>
      <translation>Stadttor</translation>
    </message>
    <message>
      <source>Town Portal</source>
      <translation>Stadtportal</translation>
    </message>
    <message>
      <source>Traveler's Boots of Mobility</source>
      <translation>Reisestiefel der Beweglichkeit</translation>
    </message>
    <message>
      <source>Trees of knowledge</source>
      <translation>Bäume des Wissens</translation>
    </message>
    <message>
      <source>Troll (Normal)</source>
      <translation>Troll (normal)</translation>
    </message>
    <message>
      <source>Troll (War)</source>
      <translation>Troll (Krieg)</translation>
    </message>
    <message>
      <source>True Compass of Mobility</source>
      <translation>Wahrer Kompass der Beweglichkeit</translation>
    </message>
    <message>
      <source>Ultimate Book of Knowledge</source>
      <translation>Höchstes Buch des Wissens</translation>
    </message>
    <message>
      <source>Ultimate Cloak of Protection</source>
      <translation>Höchster Umhang des Schutzes</translation>
    </message>
    <message>
      <source>Ultimate Crown</source>
      <translation>Höchste Krone</translation>
    </message>
    <message>
      <source>Ultimate Shield</source>
      <translation>Höchster Schild</translation>
    </message>
    <message>
      <source>Ultimate Staff</source>
      <translation>Höchster Stab</translation>
    </message>
    <message>
      <source>Ultimate Sword of Dominion</source>
      <translation>Höchstes Schwert der Herrschaft</translation>
    </message>
    <message>
      <source>Ultimate Wand of Magic</source>
      <translation>Höchster Zauberstab der Magie</translation>
    </message>
    <message>
      <source>Unicorn</source>
      <translation>Einhorn</translation>
    </message>
    <message>
      <source>Vampire (Lord)</source>
      <translation>Vampir (Fürst)</translation>
    </message>
    <message>
      <source>Vampire (Normal)</source>
      <translation>Vampir (normal)</translation>
    </message>
    <message>
      <source>View All</source>
      <translation>Alles sehen</translation>
    </message>
    <message>
      <source>View Artifacts</source>
      <translation>Artefakte sehen</translation>
    </message>
    <message>
      <source>View Heroes</source>
      <translation>Helden sehen</translation>
    </message>
    <message>
      <source>View Mines</source>
      <translation>Minen sehen</translation>
    </message>
    <message>
      <source>View Resouces</source>
      <translation>Rohstoffe sehen</translation>
    </message>
    <message>
      <source>View Resources</source>
      <translation>Rohstoffe sehen</translation>
    </message>
    <message>
      <source>View Towns</source>
      <translation>Städte sehen</translation>
    </message>
    <message>
      <source>Visions</source>
      <translation>Visionen</translation>
    </message>
    <message>
      <source>Wand of Negation</source>
      <translation>Stab der Aufhebung</translation>
    </message>
    <message>
      <source>Warlock</source>
      <translation>Hexenmeister</translation>
    </message>
    <message>
      <source>Well</source>
      <translation>Brunnen</translation>
    </message>
    <message>
      <source>White Pearl</source>
      <translation>Weiße Perle</translation>
    </message>
    <message>
      <source>Wisdom</source>
      <translation>Weisheit</translation>
    </message>
    <message>
      <source>Witch doctors' huts</source>
      <translation>Medizinmannhütten</translation>
    </message>
    <message>
      <source>Witch's Broach of Magic</source>
      <translation>Hexenbrosche der Magie</translation>
    </message>
    <message>
      <source>Wizard</source>
      <translation>Zauberer</translation>
    </message>
    <message>
      <source>Wizard's Hat</source>
      <translation>Zaubererhut</translation>
    </message>
    <message>
      <source>Wolf</source>
      <translation>Wolf</translation>
    </message>
    <message>
      <source>Wood</source>
      <translation>Holz</translation>
    </message>
    <message>
      <source>Xanadus</source>
      <translation>Xanadus</translation>
    </message>
    <message>
      <source>Yellow</source>
      <translation>Gelb</translation>
    </message>
    <message>
      <source>Zombie (Mutant)</source>
      <translation>Zombie (Mutant)</translation>
    </message>
    <message>
      <source>Zombie (Normal)</source>
      <translation>Zombie (normal)</translation>
    </message>
    <message>
      <source>army</source>
      <translation>Armee</translation>
    </message>
    <message>
      <source>army slot</source>
      <translation>Armeeplatz</translation>
    </message>
    <message>
      <source>artifact</source>
      <translation>Artefakt</translation>
    </message>
    <message>
      <source>artifact slot</source>
      <translation>Artefaktplatz</translation>
    </message>
    <message>
      <source>artifacts</source>
      <translation>Artefakte</translation>
    </message>
    <message>
      <source>attack</source>
      <translation>Angriff</translation>
    </message>
    <message>
      <source>beach</source>
      <translation>Strand</translation>
    </message>
    <message>
      <source>bit 0 of the buildings set from level 1; the spells offered per level at 80..84 follow</source>
      <translation>Bit 0 der Gebäude ab Stufe 1 gesetzt; die angebotenen Zauber je Stufe bei 80..84 folgen</translation>
    </message>
    <message>
      <source>bit 6 castle, bit 5 town without one</source>
      <translation>Bit 6 Burg, Bit 5 Stadt ohne Burg</translation>
    </message>
    <message>
      <source>bits 19..30 within the faction's mask; an upgrade clears its base bit and takes the recruits of what it replaces into its own slot</source>
      <translation>Bits 19..30 innerhalb der Maske des Volkes; ein Ausbau löscht sein Grundbit und übernimmt die Rekruten dessen, was er ersetzt, in seinen Platz</translation>
    </message>
    <message>
      <source>building</source>
      <translation>Gebäude</translation>
    </message>
    <message>
      <source>built today</source>
      <translation>heute gebaut</translation>
    </message>
    <message>
      <source>cleared, the town may build again this turn</source>
      <translation>gelöscht, darf die Stadt in dieser Runde wieder bauen</translation>
    </message>
    <message>
      <source>count</source>
      <translation>Anzahl</translation>
    </message>
    <message>
      <source>creature</source>
      <translation>Kreatur</translation>
    </message>
    <message>
      <source>creature code 0..65 or -1 empty; its count at 13 + 2 x slot (i16), 0 beside an empty slot</source>
      <translation>Kreaturcode 0..65 oder -1 leer; die Anzahl bei 13 + 2 x Platz (i16), 0 neben einem leeren Platz</translation>
    </message>
    <message>
      <source>crystal</source>
      <translation>Kristall</translation>
    </message>
    <message>
      <source>defence</source>
      <translation>Verteidigung</translation>
    </message>
    <message>
      <source>desert</source>
      <translation>Wüste</translation>
    </message>
    <message>
      <source>dirt</source>
      <translation>Erde</translation>
    </message>
    <message>
      <source>dwelling</source>
      <translation>Behausung</translation>
    </message>
    <message>
      <source>experience</source>
      <translation>Erfahrung</translation>
    </message>
    <message>
      <source>forgets</source>
      <translation>vergisst</translation>
    </message>
    <message>
      <source>forts</source>
      <translation>Forts</translation>
    </message>
    <message>
      <source>gains</source>
      <translation>erhält</translation>
    </message>
    <message>
      <source>garrison slot</source>
      <translation>Besatzungsplatz</translation>
    </message>
    <message>
      <source>gazebos</source>
      <translation>Pavillons</translation>
    </message>
    <message>
      <source>gems</source>
      <translation>Edelsteine</translation>
    </message>
    <message>
      <source>gold</source>
      <translation>Gold</translation>
    </message>
    <message>
      <source>grass</source>
      <translation>Gras</translation>
    </message>
    <message>
      <source>grouped</source>
      <translation>gruppiert</translation>
    </message>
    <message>
      <source>it follows experience</source>
      <translation>folgt der Erfahrung</translation>
    </message>
    <message>
      <source>knowledge</source>
      <translation>Wissen</translation>
    </message>
    <message>
      <source>lava</source>
      <translation>Lava</translation>
    </message>
    <message>
      <source>learns</source>
      <translation>lernt</translation>
    </message>
    <message>
      <source>level</source>
      <translation>Stufe</translation>
    </message>
    <message>
      <source>loses</source>
      <translation>verliert</translation>
    </message>
    <message>
      <source>mage guild</source>
      <translation>Magiergilde</translation>
    </message>
    <message>
      <source>mercenary camps</source>
      <translation>Söldnerlager</translation>
    </message>
    <message>
      <source>mercury</source>
      <translation>Quecksilber</translation>
    </message>
    <message>
      <source>movement left</source>
      <translation>Restbewegung</translation>
    </message>
    <message>
      <source>none</source>
      <translation>keine</translation>
    </message>
    <message>
      <source>ore</source>
      <translation>Erz</translation>
    </message>
    <message>
      <source>puzzle</source>
      <translation>Puzzle</translation>
    </message>
    <message>
      <source>recruits in slot</source>
      <translation>Rekruten in Platz</translation>
    </message>
    <message>
      <source>secondary skill</source>
      <translation>sekundäre Fähigkeit</translation>
    </message>
    <message>
      <source>secondary skills</source>
      <translation>sekundäre Fähigkeiten</translation>
    </message>
    <message>
      <source>slots 1..6 the dwellings, 7..11 the upgrades of 2..6, 12 the second upgrade of 6; only a slot the faction has, non-zero only where its building or the upgrade that replaced it is built</source>
      <translation>Plätze 1..6 die Behausungen, 7..11 die Ausbauten von 2..6, 12 der zweite Ausbau von 6; nur ein Platz, den das Volk hat, nicht null nur, wo sein Gebäude oder der Ausbau, der es ersetzte, gebaut ist</translation>
    </message>
    <message>
      <source>snow</source>
      <translation>Schnee</translation>
    </message>
    <message>
      <source>spell</source>
      <translation>Zauber</translation>
    </message>
    <message>
      <source>spell points</source>
      <translation>Zauberpunkte</translation>
    </message>
    <message>
      <source>spell power</source>
      <translation>Zauberkraft</translation>
    </message>
    <message>
      <source>spells</source>
      <translation>Zauber</translation>
    </message>
    <message>
      <source>spread</source>
      <translation>verteilt</translation>
    </message>
    <message>
      <source>standing stones</source>
      <translation>Steinkreise</translation>
    </message>
    <message>
      <source>sulfur</source>
      <translation>Schwefel</translation>
    </message>
    <message>
      <source>swamp</source>
      <translation>Sumpf</translation>
    </message>
    <message>
      <source>the level follows</source>
      <translation>die Stufe folgt</translation>
    </message>
    <message>
      <source>trees of knowledge</source>
      <translation>Bäume des Wissens</translation>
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
      <source>wasteland</source>
      <translation>Ödland</translation>
    </message>
    <message>
      <source>water</source>
      <translation>Wasser</translation>
    </message>
    <message>
      <source>witch doctors' huts</source>
      <translation>Medizinmannhütten</translation>
    </message>
    <message>
      <source>within the faction's mask (the Necromancer's tavern only in expansion saves); a shipyard needs a dock; the Wizard's Library adds a spell to each guild level</source>
      <translation>innerhalb der Maske des Volkes (die Taverne des Nekromanten nur in Spielständen der Erweiterung); eine Werft braucht eine Anlegestelle; die Bibliothek des Zauberers fügt jeder Gildenstufe einen Zauber hinzu</translation>
    </message>
    <message>
      <source>wood</source>
      <translation>Holz</translation>
    </message>
    <message>
      <source>xanadus</source>
      <translation>Xanadus</translation>
    </message>
  </context>
</TS>
