#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the program's own music and click sound into assets/.

    python3 tools/make_sounds.py [output folder, default: assets next to this folder]

music1.mid  a stately march in D major            2:05
music2.mid  a pastoral theme in F major, in three 2:38
music3.mid  a darker theme in D minor              2:45
Click.wav   a short synthesised click, 16-bit PCM mono, 44100 Hz

Each piece lasts exactly as long as the editor plays it before moving on. The output is the
same on every run, so the committed files can be checked by running this again. Standard
library only; not run by the build.
"""

import math
import os
import random
import struct
import sys
import wave

DIVISION = 480  # ticks per quarter note

# --------------------------------------------------------------------------------------
# Notes, durations and chords

NOTE_CLASS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
DURATION = {"w": 4.0, "h": 2.0, "q": 1.0, "e": 0.5, "s": 0.25}
CHORD_KIND = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7), "sus2": (0, 2, 7), "dim": (0, 3, 6),
    "5": (0, 7),
}


def pitch(name):
    """'C4' is 60, 'F#5' 78, 'Bb3' 58."""
    value = NOTE_CLASS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        value += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return value + 12 * (int(rest) + 1)


def duration(text):
    """'q' 1 beat, 'q.' 1.5, 'et' a triplet eighth, 'h+q' 3."""
    total = 0.0
    for part in text.split("+"):
        value = DURATION[part[0]]
        for mark in part[1:]:
            if mark == ".":
                value *= 1.5
            elif mark == "t":
                value *= 2.0 / 3.0
        total += value
    return total


def chord(symbol):
    """'D', 'Bm', 'A7', 'D/F#' -> (pitch classes, bass pitch class)."""
    symbol, _, bass = symbol.partition("/")
    root = NOTE_CLASS[symbol[0]]
    kind = symbol[1:]
    while kind and kind[0] in "#b":
        root += 1 if kind[0] == "#" else -1
        kind = kind[1:]
    classes = [(root + step) % 12 for step in CHORD_KIND[kind]]
    bass_class = pitch(bass + "0") % 12 if bass else root % 12
    return classes, bass_class


def lowest_at_least(pitch_class, low):
    value = low + (pitch_class - low) % 12
    return value


def voicing(classes, low, high, previous=None):
    """A close chord inside [low, high], the one nearest to the previous chord."""
    options = []
    for start in range(low, low + 12):
        if start % 12 not in classes:
            continue
        notes = []
        for pc in classes:
            note = lowest_at_least(pc, start)
            notes.append(note)
        notes.sort()
        if notes[-1] <= high:
            options.append(notes)
    if not options:
        options = [sorted(lowest_at_least(pc, low) for pc in classes)]
    if previous is None:
        return options[len(options) // 2]
    return min(options, key=lambda n: sum(abs(a - b) for a, b in zip(n, previous)))


# --------------------------------------------------------------------------------------
# Tracks and the file

class Track:
    def __init__(self, name, channel, program, volume=100, pan=64, reverb=50):
        self.name = name
        self.channel = channel
        self.program = program
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.notes = []  # (start beat, length in beats, pitch, velocity)

    def note(self, start, length, note, velocity):
        velocity = max(1, min(127, int(round(velocity))))
        self.notes.append((start, length, note, velocity))


class Piece:
    def __init__(self, title, beats_per_bar, tempo, seconds, key):
        self.title = title
        self.beats_per_bar = beats_per_bar
        self.tempo = tempo  # quarter notes per minute
        self.seconds = seconds
        self.key = key  # (sharps or -flats, 0 major / 1 minor)
        self.tracks = []
        self.random = random.Random(title)

    def track(self, *args, **kwargs):
        track = Track(*args, **kwargs)
        self.tracks.append(track)
        return track

    def bar(self, number):
        """First beat of bar `number`, counted from 0."""
        return number * self.beats_per_bar

    # A line of notes: "D5:q. E5:e F#5:q D5:q | ...", "r" is a rest, "-" holds the
    # previous note on. Every bar must add up to a full bar.
    def line(self, track, text, first_bar, velocity=90, transpose=0, accent=8, staccato=False):
        beat = self.bar(first_bar)
        last = []  # the notes sounding last, which a "-" holds on
        for number, bar in enumerate(text.split("|")):
            bar_start = beat
            for token in bar.split():
                name, _, length_text = token.partition(":")
                length = duration(length_text)
                if name == "-":
                    held = []
                    for old in last:
                        start, old_length, note, vel = old
                        track.notes.remove(old)
                        held.append((start, old_length + length, note, vel))
                    track.notes.extend(held)
                    last = held
                elif name == "r":
                    last = []
                else:
                    on_beat = (beat - bar_start) % 1.0 == 0
                    downbeat = beat == bar_start
                    vel = velocity + (accent if downbeat else accent / 2 if on_beat else 0)
                    vel += self.random.randint(-3, 3)
                    sounding = length * (0.55 if staccato else 0.95)
                    parts = name.split(",")
                    for part in parts:
                        track.note(beat, sounding, pitch(part) + transpose, vel)
                    last = track.notes[-len(parts):]
                beat += length
            if abs((beat - bar_start) - self.beats_per_bar) > 1e-6:
                raise ValueError(f"{self.title}: bar {first_bar + number} of a line lasts "
                                 f"{beat - bar_start} beats: {bar.strip()}")
        return beat

    def rhythm(self, track, note, pattern, first_bar, bars, velocity=80, accent=12):
        """Repeats a one-bar rhythm such as 'x:q x:e x:e r:h' on one note."""
        for b in range(bars):
            beat = self.bar(first_bar + b)
            for token in pattern.split():
                mark, _, length_text = token.partition(":")
                length = duration(length_text)
                if mark != "r":
                    vel = velocity + (accent if mark == "X" else 0) + self.random.randint(-4, 4)
                    track.note(beat, min(length, 0.5) * 0.9, note, vel)
                beat += length

    # Chord-driven parts. `chords` holds one entry per bar; an entry with two symbols
    # splits the bar in halves.
    def spans(self, chords, first_bar):
        for number, entry in enumerate(chords.split("|")):
            symbols = entry.split()
            length = self.beats_per_bar / len(symbols)
            for index, symbol in enumerate(symbols):
                yield self.bar(first_bar + number) + index * length, length, symbol

    def pad(self, track, chords, first_bar, low, high, velocity=60):
        previous = None
        for start, length, symbol in self.spans(chords, first_bar):
            classes, _ = chord(symbol)
            notes = voicing(classes, low, high, previous)
            previous = notes
            for note in notes:
                track.note(start, length * 0.98, note, velocity + self.random.randint(-2, 2))

    def bass(self, track, chords, first_bar, octave_low, pattern, velocity=85):
        """pattern: one-bar list of (beat, length, 'R' root / 'F' fifth / 'O' octave)."""
        for start, length, symbol in self.spans(chords, first_bar):
            classes, bass_class = chord(symbol)
            root = lowest_at_least(bass_class, octave_low)
            fifth = lowest_at_least((classes[0] + 7) % 12, octave_low)
            for at, size, which in pattern:
                if at >= length:
                    continue
                note = {"R": root, "F": fifth, "O": root + 12}[which]
                accent = 8 if at == 0 else 0
                track.note(start + at, size * 0.9, note, velocity + accent +
                           self.random.randint(-3, 3))

    def offbeat_chords(self, track, chords, first_bar, low, high, beats, velocity=65):
        previous = None
        for start, length, symbol in self.spans(chords, first_bar):
            classes, _ = chord(symbol)
            notes = voicing(classes, low, high, previous)
            previous = notes
            for at in beats:
                if at < length:
                    for note in notes:
                        track.note(start + at, 0.45, note, velocity + self.random.randint(-3, 3))

    def arpeggio(self, track, chords, first_bar, low, order, step, velocity=62):
        """Broken chords: `order` indexes the chord tones upwards from `low`, cycling."""
        for start, length, symbol in self.spans(chords, first_bar):
            classes, bass_class = chord(symbol)
            base = lowest_at_least(bass_class, low)
            tones = sorted({lowest_at_least(pc, base) for pc in classes})
            tones += [t + 12 for t in tones] + [t + 24 for t in tones]
            count = int(round(length / step))
            for i in range(count):
                note = tones[order[i % len(order)]]
                ring = min(step * 1.8, length - i * step)  # not into the next chord
                track.note(start + i * step, ring, note,
                           velocity + (6 if i == 0 else 0) + self.random.randint(-3, 3))

    def counterline(self, track, chords, first_bar, low, high, start_pitch, velocity=64):
        """Long notes on chord tones, each the nearest one to the note before."""
        current = start_pitch
        for start, length, symbol in self.spans(chords, first_bar):
            classes, _ = chord(symbol)
            candidates = [n for n in range(low, high + 1) if n % 12 in classes and n != current]
            current = min(candidates, key=lambda n: (abs(n - current), n))
            track.note(start, length * 0.96, current, velocity + self.random.randint(-2, 2))

    # ----------------------------------------------------------------------------------

    def write(self, path):
        ticks_per_beat = DIVISION
        end_tick = int(round(self.seconds * self.tempo / 60.0 * ticks_per_beat))
        us_per_quarter = int(round(60_000_000 / self.tempo))
        denominator = {4: 2, 3: 2, 6: 3}[self.beats_per_bar]
        numerator = self.beats_per_bar
        conductor = [
            (0, 0, b"\xff\x03" + vlq(len(self.title)) + self.title.encode("ascii")),
            (0, 0, b"\xff\x51\x03" + us_per_quarter.to_bytes(3, "big")),
            (0, 0, bytes([0xFF, 0x58, 4, numerator, denominator, 24, 8])),
            (0, 0, bytes([0xFF, 0x59, 2, self.key[0] & 0xFF, self.key[1]])),
        ]
        chunks = [track_chunk(conductor, end_tick)]
        for track in self.tracks:
            ch = track.channel
            events = [
                (0, 0, b"\xff\x03" + vlq(len(track.name)) + track.name.encode("ascii")),
                (0, 1, bytes([0xB0 | ch, 7, track.volume])),
                (0, 1, bytes([0xB0 | ch, 10, track.pan])),
                (0, 1, bytes([0xB0 | ch, 91, track.reverb])),
                (0, 1, bytes([0xB0 | ch, 93, 20])),
            ]
            if ch != 9:
                events.append((0, 2, bytes([0xC0 | ch, track.program])))
            for start, length, note, velocity in track.notes:
                on = int(round(start * ticks_per_beat))
                off = max(on + 1, int(round((start + length) * ticks_per_beat)))
                if off > end_tick or not 0 <= note < 128:
                    raise ValueError(f"{self.title}/{track.name}: note {note} at beat {start} "
                                     "lies outside the piece")
                # Note-offs sort before note-ons at the same tick, so repeats retrigger.
                events.append((off, 3, bytes([0x90 | ch, note, 0])))
                events.append((on, 4, bytes([0x90 | ch, note, velocity])))
            chunks.append(track_chunk(events, end_tick))
        header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), ticks_per_beat)
        with open(path, "wb") as out:
            out.write(header + b"".join(chunks))


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def track_chunk(events, end_tick):
    events = sorted(events, key=lambda e: (e[0], e[1]))
    data = bytearray()
    now = 0
    status = None
    for tick, _, message in events:
        data += vlq(tick - now)
        now = tick
        if message[0] < 0xF0 and message[0] == status:
            data += message[1:]  # running status
        else:
            data += message
            status = message[0] if message[0] < 0xF0 else None
    data += vlq(end_tick - now) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


# --------------------------------------------------------------------------------------
# music1: a stately march, D major, 100 beats a minute, 52 bars and a breath = 2:05

GM_PIANO, GM_TUBULAR_BELLS, GM_NYLON = 0, 14, 24
GM_VIOLIN, GM_CELLO, GM_CONTRABASS, GM_TREMOLO = 40, 42, 43, 44
GM_PIZZICATO, GM_HARP, GM_TIMPANI, GM_STRINGS, GM_SLOW_STRINGS = 45, 46, 47, 48, 49
GM_CHOIR, GM_TRUMPET, GM_TROMBONE, GM_TUBA, GM_HORN = 52, 56, 57, 58, 60
GM_OBOE, GM_ENGLISH_HORN, GM_BASSOON, GM_CLARINET, GM_PICCOLO, GM_FLUTE = 68, 69, 70, 71, 72, 73
KICK, LOW_FLOOR_TOM, SNARE, HIGH_FLOOR_TOM, CRASH, RIDE = 36, 41, 38, 43, 49, 51


def march():
    p = Piece("Banners of the Realm", 4, 100, 125.0, (2, 0))
    trumpet = p.track("Trumpets", 0, GM_TRUMPET, volume=104, pan=70)
    horns = p.track("Horns", 1, GM_HORN, volume=92, pan=50)
    trombones = p.track("Trombones", 2, GM_TROMBONE, volume=84, pan=80)
    tuba = p.track("Tuba", 3, GM_TUBA, volume=96, pan=64)
    strings = p.track("Strings", 4, GM_STRINGS, volume=82, pan=40)
    timpani = p.track("Timpani", 5, GM_TIMPANI, volume=100, pan=64)
    flute = p.track("Flute", 6, GM_FLUTE, volume=80, pan=90)
    drums = p.track("Drums", 9, 0, volume=88, pan=64)

    theme_a = ("D5:q. D5:e F#5:q. F#5:e | A5:h F#5:q D5:q | G5:q. G5:e B5:q. G5:e | A5:h. r:q |"
               "D5:q. D5:e F#5:q. F#5:e | B5:h A5:q F#5:q | G5:q E5:q C#5:q. E5:e | D5:h. r:q")
    chords_a = "D | D | G | A | D | Bm | Em7 A7 | D"
    theme_b = ("B4:q. C#5:e D5:q B4:q | A4:h F#4:q A4:q | G4:q. A4:e B4:q E5:q | C#5:h. r:q |"
               "D5:q. C#5:e B4:q D5:q | C#5:h A4:q C#5:q | B4:q D5:q E5:q G5:q | E5:q. C#5:e A4:h")
    chords_b = "G | D/F# | Em | A | Bm | F#m | G Em | A7"
    march_bass = [(0, 1, "R"), (1, 1, "F"), (2, 1, "R"), (3, 1, "F")]
    half_bass = [(0, 1, "R"), (1, 1, "F")]
    snare = "X:q x:e. x:s x:q x:e x:e"

    def timpani_hits(chords, first_bar, velocity=88):
        for start, length, symbol in p.spans(chords, first_bar):
            classes, _ = chord(symbol)
            if 2 in classes:
                timpani.note(start, 0.9, pitch("D3"), velocity + p.random.randint(-3, 3))
            elif 9 in classes:
                timpani.note(start, 0.9, pitch("A2"), velocity + p.random.randint(-3, 3))

    # Fanfare on the horns over a snare roll.
    p.line(horns, "D4:e. D4:s F#4:e. F#4:s A4:h | D5:q. A4:e D5:h", 0, velocity=96)
    p.line(trombones, "A3:e. A3:s D4:e. D4:s F#4:h | F#4:q. E4:e C#4:h", 0, velocity=84)
    for i in range(32):
        drums.note(p.bar(0) + i * 0.25, 0.2, SNARE, 40 + i * 2)
    timpani.note(p.bar(0), 1.9, pitch("D3"), 96)
    timpani.note(p.bar(1), 1.9, pitch("A2"), 96)
    timpani.note(p.bar(1) + 2, 1.9, pitch("A2"), 100)
    drums.note(p.bar(1) + 3, 0.5, CRASH, 70)

    bar = 2
    sections = [("A", 1), ("A", 2), ("B", 1), ("A", 3), ("B", 2), ("A", 4)]
    for part, turn in sections:
        chords = chords_a if part == "A" else chords_b
        if part == "A":
            p.line(trumpet, theme_a, bar, velocity=92 if turn == 1 else 100)
            if turn >= 2:
                p.line(flute, theme_a, bar, velocity=78, transpose=12)
                p.counterline(horns, chords, bar, pitch("F#3"), pitch("D5"), pitch("A4"),
                              velocity=78)
                p.offbeat_chords(trombones, chords, bar, pitch("D3"), pitch("A4"), [1, 3])
            else:
                p.offbeat_chords(strings, chords, bar, pitch("D4"), pitch("A5"), [1, 3],
                                 velocity=60)
            if turn >= 3:
                p.pad(strings, chords, bar, pitch("D4"), pitch("B5"), velocity=66)
                timpani_hits(chords, bar)
                drums.note(p.bar(bar), 1.5, CRASH, 92 if turn == 3 else 100)
            p.bass(tuba, chords, bar, pitch("D2"), march_bass)
            p.rhythm(drums, SNARE, snare, bar, 8, velocity=62 if turn == 1 else 74)
            p.rhythm(drums, KICK, "X:q r:q x:q r:q", bar, 8, velocity=70)
        else:
            if turn == 1:
                p.line(horns, theme_b, bar, velocity=92)
                p.line(strings, theme_b, bar, velocity=70, transpose=12)
                p.pad(trombones, chords, bar, pitch("D3"), pitch("A4"), velocity=52)
                p.rhythm(drums, KICK, "X:q r:q r:h", bar, 8, velocity=64)
                p.rhythm(drums, SNARE, "r:h r:q x:e x:e", bar, 8, velocity=50)
            else:
                p.line(trumpet, theme_b, bar, velocity=94, transpose=12)
                p.line(horns, theme_b, bar, velocity=86)
                p.pad(strings, chords, bar, pitch("D4"), pitch("A5"), velocity=64)
                p.offbeat_chords(trombones, chords, bar, pitch("D3"), pitch("A4"), [1, 3])
                p.rhythm(drums, SNARE, snare, bar, 8, velocity=66)
                p.rhythm(drums, KICK, "X:q r:q x:q r:q", bar, 8, velocity=66)
                timpani_hits(chords, bar, velocity=80)
            p.bass(tuba, chords, bar, pitch("D2"), half_bass if turn == 1 else march_bass)
        bar += 8

    # Ending: a broad cadence and a held D major chord with a timpani roll.
    p.line(trumpet, "A5:h F#5:q. E5:e | D5:w", bar, velocity=104)
    p.line(flute, "A6:h F#6:q. E6:e | D6:w", bar, velocity=80)
    p.line(horns, "C#5:h A4:q. G4:e | F#4:w", bar, velocity=92)
    p.line(trombones, "E4,G4:h C#4,E4:h | D4,F#4:w", bar, velocity=86)
    p.line(tuba, "A1:h A2:h | D2:w", bar, velocity=96)
    p.pad(strings, "A7 | D", bar, pitch("D4"), pitch("A5"), velocity=72)
    for i in range(24):
        timpani.note(p.bar(bar + 1) + i / 6, 0.16, pitch("D3"), 60 + i)
    drums.note(p.bar(bar + 1), 3.8, CRASH, 100)
    drums.note(p.bar(bar + 1), 0.5, KICK, 100)
    return p, bar + 2


# --------------------------------------------------------------------------------------
# music2: a pastoral theme, F major, 3/4 at 90 beats a minute, 79 bars = 2:38

def pastoral():
    p = Piece("Meadows by the River", 3, 90, 158.0, (-1, 0))
    flute = p.track("Flute", 0, GM_FLUTE, volume=96, pan=76)
    oboe = p.track("Oboe", 1, GM_OBOE, volume=92, pan=52)
    clarinet = p.track("Clarinet", 2, GM_CLARINET, volume=76, pan=84)
    harp = p.track("Harp", 3, GM_HARP, volume=90, pan=40)
    strings = p.track("Strings", 4, GM_SLOW_STRINGS, volume=74, pan=64)
    cello = p.track("Cello", 5, GM_CELLO, volume=84, pan=60)
    horn = p.track("Horn", 6, GM_HORN, volume=70, pan=70)
    pizz = p.track("Pizzicato", 7, GM_PIZZICATO, volume=82, pan=50)

    theme_a = ("A4:q C5:q F5:q | E5:h C5:q | D5:q. E5:e F5:q | D5:h. |"
               "C5:q. D5:e C5:q | Bb4:q A4:q G4:q | G4:q C5:q E5:q | G5:h. |"
               "A5:q. G5:e F5:q | E5:q G5:q C5:q | F5:q. E5:e D5:q | D5:h Bb4:q |"
               "Bb4:q D5:q G5:q | E5:q. F5:e G5:q | F5:h. | r:h.")
    chords_a = ("F | C/E | Dm | Bb | F | Gm7 | C | C7 |"
                "F | C/E | Dm | Bb | Gm | C7 | F | F")
    theme_b = ("D5:q F5:q A5:q | A5:q. G5:e E5:q | F5:h D5:q | C5:h. |"
               "D5:q G5:q Bb5:q | A5:h F5:q | E5:q. F5:e G5:q | C#5:h. |"
               "D5:q F5:q A5:q | C6:q. B5:e A5:q | Bb5:q A5:q G5:q | F5:h. |"
               "G5:q Bb5:q G5:q | E5:h. | G5:q E5:q C5:q | Bb4:h. ")
    chords_b1 = "Dm | Am | Bb | F | Gm | Dm/F | A7 | A7"
    chords_b2 = "Dm | Am | Bb | F | Gm | C | C7 | C7"
    chords_b = chords_b1 + " | " + chords_b2
    low_bass = [(0, 2.9, "R")]
    waltz_bass = [(0, 1, "R"), (1, 1, "F"), (2, 1, "F")]
    rising = [0, 1, 2, 3, 4, 5]
    rocking = [0, 2, 4, 5, 4, 2]

    # Introduction: harp and strings alone.
    intro = "F | Bb/F | F | C7"
    p.arpeggio(harp, intro, 0, pitch("F2"), rising, 0.5, velocity=66)
    p.pad(strings, intro, 0, pitch("C4"), pitch("A5"), velocity=48)
    p.bass(cello, intro, 0, pitch("F2"), low_bass, velocity=66)
    p.line(horn, "F4:h. | -:h. | -:h. | E4:h. ", 0, velocity=56)

    bar = 4
    # First time: the flute sings over the harp.
    p.line(flute, theme_a, bar, velocity=86)
    p.arpeggio(harp, chords_a, bar, pitch("F2"), rising, 0.5)
    p.pad(strings, chords_a, bar, pitch("C4"), pitch("A5"), velocity=50)
    p.bass(cello, chords_a, bar, pitch("F2"), low_bass, velocity=70)
    bar += 16
    # Second time: the oboe takes the tune, the flute answers with long notes.
    p.line(oboe, theme_a, bar, velocity=88)
    p.counterline(flute, chords_a, bar, pitch("C5"), pitch("C6"), pitch("A5"), velocity=62)
    p.arpeggio(harp, chords_a, bar, pitch("F2"), rocking, 0.5, velocity=58)
    p.pad(clarinet, chords_a, bar, pitch("A3"), pitch("F5"), velocity=50)
    p.bass(pizz, chords_a, bar, pitch("F2"), waltz_bass, velocity=74)
    bar += 16
    # Middle: the tune turns to D minor, oboe and clarinet over pizzicato strings.
    p.line(oboe, theme_b, bar, velocity=90)
    p.line(clarinet, theme_b, bar, velocity=62, transpose=-12)
    p.pad(strings, chords_b, bar, pitch("D4"), pitch("A5"), velocity=54)
    p.bass(pizz, chords_b, bar, pitch("D2"), waltz_bass, velocity=76)
    p.bass(cello, chords_b, bar, pitch("D2"), low_bass, velocity=64)
    p.arpeggio(harp, chords_b2, bar + 8, pitch("D3"), rising, 0.5, velocity=56)
    bar += 16
    # Last time: flute and oboe together, horn and full strings.
    p.line(flute, theme_a, bar, velocity=90, transpose=12)
    p.line(oboe, theme_a, bar, velocity=84)
    p.pad(strings, chords_a, bar, pitch("C4"), pitch("A5"), velocity=58)
    p.pad(horn, chords_a, bar, pitch("A3"), pitch("F4"), velocity=50)
    p.arpeggio(harp, chords_a, bar, pitch("F2"), rising, 0.5, velocity=60)
    p.bass(cello, chords_a, bar, pitch("F2"), low_bass, velocity=72)
    bar += 16
    # Coda: the opening phrase once more, slowly settling on F.
    coda = "F | Bb | F/C | C7 | F | Bb/F | F | F | F | F | F"
    p.line(flute, "A4:q C5:q F5:q | D5:h. | C5:q. A4:e F4:q | G4:h. | A4:h. |"
                  "Bb4:h D5:q | C5:h. | -:h. | r:h. | r:h. | r:h.", bar, velocity=80)
    p.line(oboe, "r:h. | F4:h. | A4:h. | Bb4:h. | C5:h. | D5:h. | A4:h. | -:h. |"
                 "r:h. | r:h. | r:h.", bar, velocity=64)
    p.arpeggio(harp, "F | Bb | F/C | C7 | F | Bb/F | F | F", bar, pitch("F2"), rising, 0.5,
               velocity=56)
    p.arpeggio(harp, "F", bar + 8, pitch("F2"), [0, 2, 4, 6, 7, 8], 0.5, velocity=50)
    p.pad(strings, coda[: coda.rindex("|")], bar, pitch("C4"), pitch("A5"), velocity=50)
    p.bass(cello, "F | Bb | C | C7 | F | Bb/F | F | F | F | F", bar, pitch("F2"), low_bass,
           velocity=64)
    return p, bar + 11


# --------------------------------------------------------------------------------------
# music3: a darker theme, D minor, 80 beats a minute, 55 bars = 2:45

def dark():
    p = Piece("Shadows over the Pass", 4, 80, 165.0, (-1, 1))
    cello = p.track("Cellos", 0, GM_CELLO, volume=100, pan=54)
    basses = p.track("Basses", 1, GM_CONTRABASS, volume=92, pan=60)
    choir = p.track("Choir", 2, GM_CHOIR, volume=78, pan=70)
    strings = p.track("Strings", 3, GM_SLOW_STRINGS, volume=76, pan=40)
    timpani = p.track("Timpani", 4, GM_TIMPANI, volume=100, pan=64)
    horns = p.track("Horns", 5, GM_HORN, volume=92, pan=80)
    bells = p.track("Bells", 6, GM_TUBULAR_BELLS, volume=70, pan=90)
    reed = p.track("English Horn", 7, GM_ENGLISH_HORN, volume=88, pan=76)
    tremolo = p.track("Tremolo", 8, GM_TREMOLO, volume=66, pan=30)
    drums = p.track("Drums", 9, 0, volume=84, pan=64)

    theme_a = ("D4:q. E4:e F4:h | D4:h Bb3:h | G3:q. A3:e Bb3:q D4:q | A3:q C#4:q E4:h |"
               "F4:q. E4:e D4:q A4:q | A4:h. G4:e F4:e | G4:q Bb4:q A4:q C#4:q | D4:w")
    chords_a = "Dm | Bb | Gm | A | Dm | F | Gm A | Dm"
    theme_b = ("F4:q. G4:e F4:q D4:q | A3:q C4:q F4:h | G4:q. A4:e Bb4:q G4:q | A4:w |"
               "Bb4:q. A4:e F4:q D4:q | E4:q. F4:e G4:q C4:q | C#4:h E4:h | G4:h. E4:q")
    chords_b = "Bb | F | Gm | Dm | Bb | C | A | A7"
    bridge = ("A4:h. G4:q | Bb4:h G4:h | A4:h. F4:q | E4:w |"
              "F4:h. D4:q | G4:h Bb4:h | A4:h C#5:h | E4:h. r:q")
    chords_bridge = "Dm | Gm/D | Dm | Dsus2 | Bb | Gm | A | A7"
    long_bass = [(0, 4, "R")]
    pulse_bass = [(i * 0.5, 0.5, "R") for i in range(8)]
    heartbeat = "X:e x:e r:q r:h"
    war_drums = "X:q x:e x:e r:q x:q"

    def drum_on_chords(chords, first_bar, pattern, velocity):
        """The timpani's rhythm on D, or on A where the chord has no D."""
        for number, entry in enumerate(chords.split("|")):
            classes, _ = chord(entry.split()[0])
            note = pitch("D2") if 2 in classes else pitch("A1")
            p.rhythm(timpani, note, pattern, first_bar + number, 1, velocity=velocity)

    def bells_on(chords, first_bar):
        for number, entry in enumerate(chords.split("|")):
            if number % 2 == 0:
                _, root = chord(entry.split()[0])
                bells.note(p.bar(first_bar + number), 3.5, lowest_at_least(root, pitch("C5")),
                           78 + p.random.randint(-3, 3))

    # Introduction: a low D with tremolo strings and a distant heartbeat.
    p.line(basses, "D2:w | -:w | -:w | A1:w", 0, velocity=70)
    p.pad(tremolo, "D5 | D5 | Bb5 | A5", 0, pitch("D3"), pitch("A4"), velocity=50)
    p.rhythm(timpani, pitch("D2"), heartbeat, 0, 4, velocity=66)
    p.line(reed, "r:w | A4:h. G4:q | F4:h E4:h | A3:w", 0, velocity=70)

    bar = 4
    # The cellos state the theme.
    p.line(cello, theme_a, bar, velocity=90)
    p.pad(strings, chords_a, bar, pitch("D3"), pitch("A4"), velocity=54)
    p.bass(basses, chords_a, bar, pitch("D2"), long_bass, velocity=74)
    drum_on_chords(chords_a, bar, heartbeat, 70)
    bar += 8
    # Horns join with the choir behind them.
    p.line(horns, theme_a, bar, velocity=88)
    p.line(cello, theme_a, bar, velocity=84, transpose=-12)
    p.pad(choir, chords_a, bar, pitch("A3"), pitch("F5"), velocity=62)
    p.bass(basses, chords_a, bar, pitch("D2"), pulse_bass, velocity=70)
    drum_on_chords(chords_a, bar, heartbeat, 74)
    bar += 8
    # Rising: the second tune, war drums and tremolo.
    p.line(horns, theme_b, bar, velocity=92)
    p.line(cello, theme_b, bar, velocity=84)
    p.line(strings, theme_b, bar, velocity=70, transpose=12)
    p.pad(tremolo, chords_b, bar, pitch("D4"), pitch("A5"), velocity=60)
    p.pad(choir, chords_b, bar, pitch("A3"), pitch("F5"), velocity=66)
    p.bass(basses, chords_b, bar, pitch("D2"), pulse_bass, velocity=78)
    p.rhythm(drums, LOW_FLOOR_TOM, war_drums, bar, 8, velocity=72)
    p.rhythm(drums, KICK, "X:q r:q x:q r:q", bar, 8, velocity=70)
    bar += 8
    # Full strength: horns and choir carry the theme, bells toll.
    p.line(horns, theme_a, bar, velocity=100)
    p.line(choir, theme_a, bar, velocity=80, transpose=12)
    p.line(cello, theme_a, bar, velocity=90, transpose=-12)
    p.pad(strings, chords_a, bar, pitch("D4"), pitch("A5"), velocity=64)
    p.bass(basses, chords_a, bar, pitch("D2"), pulse_bass, velocity=82)
    drum_on_chords(chords_a, bar, war_drums, 80)
    p.rhythm(drums, HIGH_FLOOR_TOM, "r:h x:e x:e x:q", bar, 8, velocity=66)
    drums.note(p.bar(bar), 2, CRASH, 84)
    bells_on(chords_a, bar)
    bar += 8
    # A quiet pass: the English horn alone over a drone.
    p.line(reed, bridge, bar, velocity=84)
    p.line(basses, "D2:w | -:w | -:w | -:w | Bb1:w | G1:w | A1:w | -:w", bar, velocity=66)
    p.pad(strings, chords_bridge, bar, pitch("D3"), pitch("A4"), velocity=46)
    bells.note(p.bar(bar + 4), 3.5, pitch("D5"), 64)
    bar += 8
    # The theme once more, low and fading.
    p.line(cello, theme_a, bar, velocity=86)
    p.pad(choir, chords_a, bar, pitch("A3"), pitch("F5"), velocity=56)
    p.pad(tremolo, chords_a, bar, pitch("D4"), pitch("A5"), velocity=46)
    p.bass(basses, chords_a, bar, pitch("D2"), long_bass, velocity=70)
    drum_on_chords(chords_a, bar, heartbeat, 64)
    bar += 8
    # Coda: D minor held, a last drum stroke.
    p.line(cello, "D3,A3:w | -:w | r:w", bar, velocity=74)
    p.line(basses, "D2:w | -:w | r:w", bar, velocity=70)
    p.pad(choir, "Dm | Dm", bar, pitch("A3"), pitch("F5"), velocity=54)
    p.pad(strings, "Dm | Dm", bar, pitch("D4"), pitch("A5"), velocity=50)
    timpani.note(p.bar(bar + 1), 2, pitch("D2"), 84)
    drums.note(p.bar(bar + 1), 2, KICK, 84)
    bells.note(p.bar(bar), 3.5, pitch("D5"), 66)
    return p, bar + 3


# --------------------------------------------------------------------------------------
# The click: a bright, fast-decaying tick with a little body, 12 ms at 44100 Hz.

def click(path):
    rate = 44100
    count = int(rate * 0.012)
    noise = random.Random(7)
    samples = []
    for i in range(count):
        t = i / rate
        tick = math.sin(2 * math.pi * 3100 * t) * math.exp(-t / 0.0012)
        body = math.sin(2 * math.pi * 1150 * t) * math.exp(-t / 0.0030)
        burst = (noise.random() * 2 - 1) * math.exp(-t / 0.0004)
        fade = min(1.0, (count - 1 - i) / (rate * 0.002))  # ends on silence
        value = (0.55 * tick + 0.35 * body + 0.25 * burst) * fade
        samples.append(int(round(max(-1.0, min(1.0, value)) * 26000)))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(struct.pack("<%dh" % len(samples), *samples))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    os.makedirs(target, exist_ok=True)
    for name, make in (("music1.mid", march), ("music2.mid", pastoral), ("music3.mid", dark)):
        piece, bars = make()
        music_seconds = piece.bar(bars) * 60.0 / piece.tempo
        if music_seconds > piece.seconds + 1e-6:
            raise ValueError(f"{name}: {bars} bars do not fit into {piece.seconds} s")
        piece.write(os.path.join(target, name))
    click(os.path.join(target, "Click.wav"))


if __name__ == "__main__":
    main()
