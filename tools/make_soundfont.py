#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the program's own General MIDI SoundFont, assets/Valmora.sf2.

    python3 tools/make_soundfont.py [output file, default: assets/Valmora.sf2]

It holds only the instruments our three pieces (tools/make_sounds.py) play, a plain piano for
program 0 (what a channel plays before any program change), and a drum kit with the pieces'
drums. Every sample is synthesised here: additive synthesis of harmonic or inharmonic partials
for the pitched instruments, filtered noise and swept sines for the drums, 22 050 Hz mono
16-bit. Pitched samples are a short onset followed by a loop of a whole number of cycles of
every partial, so the loop is seamless; sustained instruments hold the loop, plucked and struck
ones let SoundFont's envelope die it away. Wide instruments get a sample per register, so high
and low notes keep their colour.

The output is the same on every run, so the committed file can be checked by running this
again. Standard library only; not run by the build.
"""

import math
import os
import random
import struct
import sys

RATE = 22050
NYQUIST_SAFE = 9000.0  # no partial above this at the sample's own pitch

# SoundFont generator numbers.
G_MOD_LFO_TO_PITCH, G_VIB_LFO_TO_PITCH, G_MOD_ENV_TO_PITCH = 5, 6, 7
G_FILTER_FC, G_FILTER_Q, G_MOD_LFO_TO_FC, G_MOD_ENV_TO_FC = 8, 9, 10, 11
G_MOD_LFO_TO_VOLUME, G_CHORUS, G_REVERB, G_PAN = 13, 15, 16, 17
G_DELAY_MOD_LFO, G_FREQ_MOD_LFO, G_DELAY_VIB_LFO, G_FREQ_VIB_LFO = 21, 22, 23, 24
G_DELAY_MOD_ENV, G_ATTACK_MOD_ENV, G_HOLD_MOD_ENV, G_DECAY_MOD_ENV = 25, 26, 27, 28
G_SUSTAIN_MOD_ENV, G_RELEASE_MOD_ENV = 29, 30
G_DELAY_VOL_ENV, G_ATTACK_VOL_ENV, G_HOLD_VOL_ENV, G_DECAY_VOL_ENV = 33, 34, 35, 36
G_SUSTAIN_VOL_ENV, G_RELEASE_VOL_ENV = 37, 38
G_INSTRUMENT, G_KEY_RANGE, G_ATTENUATION, G_FINE_TUNE = 41, 43, 48, 52
G_SAMPLE_ID, G_SAMPLE_MODES, G_EXCLUSIVE_CLASS, G_ROOT_KEY = 53, 54, 57, 58


def timecents(seconds):
    return int(round(1200 * math.log2(seconds)))


def abs_cents(hertz):
    """A frequency as SoundFont's absolute cents (8.176 Hz is 0)."""
    return int(round(1200 * math.log2(hertz / 8.176)))


def frequency(note):
    return 440.0 * 2 ** ((note - 69) / 12)


# --------------------------------------------------------------------------------------
# Spectra: the amplitude of a partial from its number and its frequency in hertz

def peak(f, centre, width, gain):
    return 1.0 + gain * math.exp(-((f - centre) / width) ** 2)


def rolloff(f, corner):
    return 1.0 / (1.0 + (f / corner) ** 4)


def brass(bright):
    def amp(k, f):
        return k ** -0.9 * peak(f, 1200 * bright, 700 * bright, 1.5) * rolloff(f, 2800 * bright)
    return amp


def strings(k, f):
    body = peak(f, 450, 200, 0.8) * peak(f, 1100, 350, 0.6) * peak(f, 2600, 700, 0.4)
    return body / k * rolloff(f, 4200)


def cello(k, f):
    body = peak(f, 230, 90, 1.0) * peak(f, 600, 200, 0.7) * peak(f, 1500, 500, 0.4)
    return body / k * rolloff(f, 3200)


def contrabass(k, f):
    return peak(f, 120, 60, 0.8) * peak(f, 400, 150, 0.5) / k * rolloff(f, 1600)


def flute(k, f):
    return (1.0, 0.32, 0.14, 0.06, 0.03, 0.015)[k - 1] if k <= 6 else 0.0


def oboe(k, f):
    return 0.6 / k ** 0.5 * peak(f, 1300, 450, 2.2) * peak(f, 3000, 600, 0.5) * rolloff(f, 4500)


def english_horn(k, f):
    return 0.7 / k ** 0.5 * peak(f, 950, 350, 2.0) * rolloff(f, 3200)


def clarinet(k, f):
    odd = 1.0 if k % 2 else (0.12 if f < 1800 else 0.5)
    return odd / k * rolloff(f, 3500)


def choir(k, f):
    # The vowel "ah": formants near 700, 1200 and 2600 Hz.
    formants = (peak(f, 700, 130, 3.0) * peak(f, 1200, 160, 2.0) * peak(f, 2600, 250, 1.0))
    return formants / k ** 1.2 * rolloff(f, 3500)


def plucked(bright):
    def amp(k, f):
        return k ** -1.4 * rolloff(f, 2500 * bright)
    return amp


def piano(k, f):
    return k ** -1.3 * rolloff(f, 3000) * (0.6 if k == 1 and f < 200 else 1.0)


# --------------------------------------------------------------------------------------
# Samples

class Sample:
    def __init__(self, name, data, root, correction=0, loop=None):
        self.name = name
        self.data = data  # floats, about -1..1
        self.root = root
        self.correction = correction  # cents
        self.loop = loop  # (start, end) or None


def loop_length(f, shortest, longest):
    """The loop length of [shortest, longest] whose whole number of cycles is nearest f."""
    best = None
    for length in range(shortest, longest + 1):
        cycles = max(1, round(f * length / RATE))
        error = abs(1200 * math.log2(cycles * RATE / length / f))
        if best is None or error < best[0] - 1e-9:
            best = (error, length, cycles)
    return best[1], best[2]


def tone(name, root, amp, ratios=None, ensemble=0, onset=0.05, loop_seconds=0.1,
         onset_bright=0.0, onset_noise=0.0, noise_corner=3000.0, seed=0):
    """A looped tone. `ratios` gives inharmonic partials. `ensemble` spreads every partial
    into a cluster of that many neighbours on each side, a few hertz apart, which beat slowly
    as a section of players does (the spread grows only with the square root of the partial's
    number, so the upper partials do not whirr). The onset brightens the upper partials and
    adds a burst of noise, both gone by the loop's start."""
    rng = random.Random(f"{name}/{seed}")
    f = frequency(root)
    shortest = int(loop_seconds * RATE)
    length, cycles = loop_length(f, shortest, int(shortest * 1.5))
    actual = cycles * RATE / length
    correction = int(round(1200 * math.log2(f / actual)))
    partials = []  # (cycles in the loop, amplitude, phase, onset boost)
    numbers = ratios or [k for k in range(1, 200)]
    for k, ratio in enumerate(numbers, start=1):
        hz = ratio * actual if ratios else k * actual
        if hz > NYQUIST_SAFE:
            break
        a = amp(k, hz)
        if a <= 0:
            continue
        for d in range(-ensemble, ensemble + 1):
            c = round(ratio * cycles) + d * max(1, round(k ** 0.5))
            if c <= 0:
                continue
            partials.append((c, a / (1 + abs(d) * 0.3), rng.random() * 2 * math.pi,
                             onset_bright * min(1.0, hz / 2000.0)))
    head = int(onset * RATE)
    total = head + length + 8
    data = []
    noise_state = 0.0
    alpha = math.exp(-2 * math.pi * noise_corner / RATE)
    for i in range(total):
        t = (i - head) / length  # in loops, 0 at the loop's start
        fade = (1 - i / head) ** 2 if i < head else 0.0
        value = 0.0
        for c, a, phase, boost in partials:
            value += a * (1 + boost * fade) * math.sin(2 * math.pi * c * t + phase)
        noise_state = alpha * noise_state + (1 - alpha) * (rng.random() * 2 - 1)
        value += onset_noise * fade * noise_state * 8
        data.append(value)
    # Scaled by the loop's level, so every sustained sample sits at the same loudness.
    rms = math.sqrt(sum(v * v for v in data[head:head + length]) / length)
    scale = 0.22 / rms
    top = max(abs(v) for v in data) * scale
    if top > 0.95:
        scale *= 0.95 / top
    return Sample(name, [v * scale for v in data], root, correction, (head, head + length))


def one_shot(name, seconds, make, seed=0):
    rng = random.Random(f"{name}/{seed}")
    count = int(seconds * RATE)
    data = [make(i / RATE, rng) for i in range(count)]
    fade = int(0.01 * RATE)  # ends on silence
    for i in range(fade):
        data[count - 1 - i] *= i / fade
    top = max(abs(v) for v in data)
    return Sample(name, [v * 0.9 / top for v in data], 60)


class Noise:
    """White noise through a one-pole low-pass and a one-pole high-pass."""
    def __init__(self, rng, low, high):
        self.rng = rng
        self.a = math.exp(-2 * math.pi * low / RATE)
        self.b = math.exp(-2 * math.pi * high / RATE)
        self.lp = 0.0
        self.hp_in = 0.0
        self.hp = 0.0

    def next(self):
        self.lp = self.a * self.lp + (1 - self.a) * (self.rng.random() * 2 - 1)
        self.hp = self.b * (self.hp + self.lp - self.hp_in)
        self.hp_in = self.lp
        return self.hp


def swept(start, end, time):
    """Phase of a sine swept exponentially from `start` to `end` hertz with time constant."""
    def phase(t):
        return 2 * math.pi * (end * t + (start - end) * time * (1 - math.exp(-t / time)))
    return phase


def kick_drum():
    phase = swept(140, 48, 0.04)
    state = {}

    def make(t, rng):
        noise = state.setdefault("n", Noise(rng, 3000, 200))
        return (math.sin(phase(t)) * math.exp(-t / 0.16) +
                0.5 * noise.next() * math.exp(-t / 0.004))
    return one_shot("Kick", 0.45, make)


def snare_drum():
    state = {}

    def make(t, rng):
        noise = state.setdefault("n", Noise(rng, 7000, 1200))
        body = (math.sin(2 * math.pi * 185 * t) * 0.7 + math.sin(2 * math.pi * 330 * t) * 0.4)
        return body * math.exp(-t / 0.045) + 2.2 * noise.next() * math.exp(-t / 0.085)
    return one_shot("Snare", 0.4, make)


def tom_drum():
    phase = swept(120, 98, 0.15)
    state = {}

    def make(t, rng):
        noise = state.setdefault("n", Noise(rng, 2500, 300))
        return (math.sin(phase(t)) * math.exp(-t / 0.28) +
                0.25 * math.sin(phase(t) * 1.6) * math.exp(-t / 0.12) +
                0.6 * noise.next() * math.exp(-t / 0.02))
    return one_shot("Tom", 0.8, make)


def crash_cymbal():
    """A bright burst falling into a looped wash, which the envelope dies away."""
    head, length = int(0.12 * RATE), int(0.5 * RATE)
    rng = random.Random("Crash")
    low = Noise(rng, 9000, 2500)
    high = Noise(rng, 10000, 5000)
    ring = [(rng.uniform(3000, 8000), rng.random() * 6.3) for _ in range(12)]
    raw = []
    for i in range(head + length):
        t = i / RATE
        burst = 1.0 + 2.0 * max(0.0, 1 - t / 0.12) ** 2
        metal = sum(math.sin(2 * math.pi * f * t + p) for f, p in ring) * 0.04
        raw.append((low.next() * 2.5 + high.next() * 1.5 + metal) * burst)
    # The loop's end is blended into its start, so the jump back is not heard.
    blend = int(0.05 * RATE)
    for j in range(blend):
        w = j / blend
        end = head + length - blend + j
        raw[end] = raw[end] * (1 - w) + raw[head - blend + j] * w
    data = raw + raw[head:head + 8]
    top = max(abs(v) for v in data)
    sample = Sample("Crash", [v * 0.9 / top for v in data], 60, 0, (head, head + length))
    return sample


# --------------------------------------------------------------------------------------
# Instruments

class Zone:
    def __init__(self, sample, low, high, gens=()):
        self.sample = sample
        self.low = low
        self.high = high
        self.gens = list(gens)


class Instrument:
    def __init__(self, name, zones, gens):
        self.name = name
        self.zones = zones
        self.gens = gens  # the global zone's generators


def envelope(attack, decay, sustain_db, release):
    """The volume envelope; sustain_db is how far the held note falls below its peak."""
    return [(G_ATTACK_VOL_ENV, timecents(attack)), (G_DECAY_VOL_ENV, timecents(decay)),
            (G_SUSTAIN_VOL_ENV, int(round(sustain_db * 10))),
            (G_RELEASE_VOL_ENV, timecents(release))]


def struck(attack, seconds_per_60db, release):
    """A struck or plucked note that dies away, held or not: SoundFont's decay runs down
    100 dB."""
    return envelope(attack, seconds_per_60db * 100 / 60, 100, release)


def vibrato(cents, hertz=5.5, delay=0.35):
    return [(G_VIB_LFO_TO_PITCH, cents), (G_FREQ_VIB_LFO, abs_cents(hertz)),
            (G_DELAY_VIB_LFO, timecents(delay))]


def brightening(base_hz, sweep_cents, attack, decay, sustain):
    """A filter that opens as the note starts and settles darker, as brass does."""
    return [(G_FILTER_FC, abs_cents(base_hz)), (G_MOD_ENV_TO_FC, sweep_cents),
            (G_ATTACK_MOD_ENV, timecents(attack)), (G_DECAY_MOD_ENV, timecents(decay)),
            (G_SUSTAIN_MOD_ENV, int(round((1 - sustain) * 1000)))]


def spread(roots):
    """Key ranges around each root, meeting halfway, covering the whole keyboard."""
    ranges = []
    for i, root in enumerate(roots):
        low = 0 if i == 0 else (roots[i - 1] + root) // 2 + 1
        high = 127 if i == len(roots) - 1 else (root + roots[i + 1]) // 2
        ranges.append((low, high))
    return ranges


def pitched(name, roots, gens, **tone_options):
    zones = []
    for root, (low, high) in zip(roots, spread(roots)):
        sample = tone(f"{name} {root}", root, **tone_options)
        zones.append(Zone(sample, low, high))
    return Instrument(name, zones, gens)


def shared(name, source, gens):
    """Another instrument on the same samples, with its own envelope and modulation."""
    return Instrument(name, [Zone(z.sample, z.low, z.high) for z in source.zones], gens)


LOOPED = (G_SAMPLE_MODES, 1)

# Every instrument is turned down by this much less its own level, so that the loudest can
# still be raised; the music back-end's gain makes up for it.
HEADROOM_DB = 13.0


# Each program's level in dB, balancing the instruments as the pieces' volumes expect them: a
# note held at velocity 90 plays about as loud as a General MIDI set plays it.
LEVELS = {0: 0.0, 14: 5.5, 42: 6.0, 43: 5.0, 44: 2.0, 45: 12.5, 46: 9.5, 47: 6.0, 48: -2.3,
          49: 1.8, 52: 1.7, 56: 2.7, 57: 0.2, 58: 1.0, 60: 8.0, 68: 5.7, 69: 3.4, 71: 2.0,
          73: 4.8}


def attenuation(level_db):
    # FluidSynth, as the EMU cards SoundFont was made for, applies 0.4 of the centibels given.
    return (G_ATTENUATION, int(round((HEADROOM_DB - level_db) * 10 / 0.4)))


def build():
    """The presets: (name, bank, program, instrument)."""
    presets = []

    def add(program, name, instrument, bank=0):
        if bank == 0:
            instrument.gens.append(attenuation(LEVELS[program]))
        presets.append((name, bank, program, instrument))

    string_section = pitched("Strings", [45, 57, 69, 81], [LOOPED] +
                             envelope(0.09, 0.5, 1.5, 0.35) + vibrato(9, 5.2, 0.25),
                             amp=strings, ensemble=1, loop_seconds=0.4, onset=0.06,
                             onset_noise=0.05, noise_corner=4000)
    add(48, "Strings", string_section)
    add(49, "Slow Strings", shared("Slow Strings", string_section, [LOOPED] +
                                   envelope(0.4, 0.8, 1.0, 0.7) + vibrato(8, 5.0, 0.4) +
                                   [(G_FILTER_FC, abs_cents(3500))]))
    add(44, "Tremolo Strings", shared("Tremolo Strings", string_section, [LOOPED] +
                                      envelope(0.05, 0.5, 1.0, 0.35) +
                                      [(G_MOD_LFO_TO_VOLUME, 90),
                                       (G_FREQ_MOD_LFO, abs_cents(11)),
                                       (G_DELAY_MOD_LFO, timecents(0.02))]))
    add(42, "Cello", pitched("Cello", [43, 55, 67], [LOOPED] + envelope(0.07, 0.6, 1.5, 0.3) +
                             vibrato(14, 5.3, 0.3), amp=cello, onset_noise=0.08,
                             noise_corner=2500))
    add(43, "Contrabass", pitched("Contrabass", [33, 45], [LOOPED] +
                                  envelope(0.08, 0.6, 1.5, 0.3) + vibrato(8, 5.0, 0.4),
                                  amp=contrabass, onset_noise=0.06, noise_corner=1500))
    add(45, "Pizzicato Strings", pitched("Pizzicato", [40, 50, 62], [LOOPED] +
                                         struck(0.002, 0.35, 0.12),
                                         amp=plucked(0.7), onset_bright=3.0, onset=0.04))
    add(46, "Harp", pitched("Harp", [45, 57, 69, 79], [LOOPED] +
                            struck(0.002, 1.6, 0.6),
                            amp=plucked(1.0), onset_bright=2.0, onset=0.05))
    add(47, "Timpani", pitched("Timpani", [38, 48], [LOOPED] + struck(0.002, 1.4, 0.8),
                               amp=lambda k, f: (1.0, 0.55, 0.35, 0.2, 0.12)[k - 1],
                               ratios=[1.0, 1.5, 1.98, 2.44, 2.9], onset=0.06,
                               onset_noise=0.9, noise_corner=900, loop_seconds=0.2))
    add(14, "Tubular Bells", pitched("Bells", [76], [LOOPED] + struck(0.001, 3.5, 1.5),
                                     amp=lambda k, f: (1.0, 0.6, 0.45, 0.3, 0.22, 0.12)[k - 1],
                                     ratios=[1.0, 2.0, 3.0, 4.16, 5.43, 6.79], onset=0.05,
                                     onset_bright=3.0, onset_noise=0.3, noise_corner=5000,
                                     loop_seconds=0.2))
    add(52, "Choir Aahs", pitched("Choir", [62, 74], [LOOPED] + envelope(0.22, 0.8, 1.0, 0.5) +
                                  vibrato(12, 5.0, 0.3), amp=choir, ensemble=1,
                                  loop_seconds=0.4, onset=0.03))
    add(56, "Trumpet", pitched("Trumpet", [76, 88], [LOOPED] + envelope(0.02, 0.5, 2.5, 0.15) +
                               brightening(2200, 1800, 0.03, 0.35, 0.55) + vibrato(10, 5.5, 0.4),
                               amp=brass(1.3), onset=0.03))
    add(57, "Trombone", pitched("Trombone", [55, 65], [LOOPED] +
                                envelope(0.03, 0.5, 2.0, 0.18) +
                                brightening(1300, 1800, 0.04, 0.4, 0.5) + vibrato(8, 5.0, 0.5),
                                amp=brass(0.9), onset=0.03))
    add(58, "Tuba", pitched("Tuba", [36, 46], [LOOPED] + envelope(0.03, 0.5, 2.0, 0.2) +
                            brightening(700, 1500, 0.05, 0.4, 0.5), amp=brass(0.5), onset=0.03))
    add(60, "French Horn", pitched("Horn", [58, 70], [LOOPED] + envelope(0.05, 0.6, 1.5, 0.25) +
                                   brightening(1000, 1200, 0.06, 0.5, 0.6) + vibrato(6, 5.0, 0.5),
                                   amp=brass(0.6), onset=0.03))
    add(68, "Oboe", pitched("Oboe", [69, 81], [LOOPED] + envelope(0.03, 0.5, 1.0, 0.12) +
                            vibrato(12, 5.4, 0.3), amp=oboe, onset=0.03))
    add(69, "English Horn", pitched("English Horn", [60, 70], [LOOPED] +
                                    envelope(0.04, 0.5, 1.0, 0.15) + vibrato(10, 5.0, 0.3),
                                    amp=english_horn, onset=0.03))
    add(71, "Clarinet", pitched("Clarinet", [60, 70], [LOOPED] + envelope(0.03, 0.5, 1.0, 0.12) +
                                vibrato(5, 5.0, 0.5), amp=clarinet, onset=0.03))
    add(73, "Flute", pitched("Flute", [72, 86], [LOOPED] + envelope(0.05, 0.5, 1.0, 0.15) +
                             vibrato(14, 5.2, 0.25), amp=flute, onset=0.05, onset_noise=0.12,
                             noise_corner=6000))
    add(0, "Piano", pitched("Piano", [48, 72], [LOOPED] + struck(0.001, 2.5, 0.35),
                            amp=piano, onset_bright=2.5, onset=0.05))

    # The drum kit. The drums' samples die away by themselves, and a note's end lets them
    # ring on; the cymbal's wash is looped and dies away with the envelope.
    kick, snare, tom, crash = kick_drum(), snare_drum(), tom_drum(), crash_cymbal()
    hit = envelope(0.001, 1.0, 0, 1.0)
    cymbal = [LOOPED, (G_EXCLUSIVE_CLASS, 1)] + struck(0.001, 2.4, 2.0)

    def drum(sample, key, root, gens, level):
        return Zone(sample, key, key, [(G_ROOT_KEY, root), attenuation(level)] + gens)
    drums = [drum(kick, 35, 34, hit, -4), drum(kick, 36, 36, hit, -4),
             drum(snare, 38, 38, hit, 3.5), drum(snare, 40, 39, hit, 3.5),
             drum(crash, 49, 49, cymbal, 0), drum(crash, 57, 56, cymbal, 0)]
    # The toms are one drum tuned up the kit: key 41 plays it as made.
    drums += [drum(tom, key, 41, hit, -2.5)
              for key in (41, 43, 45, 47, 48, 50)]
    add(0, "Standard Kit", Instrument("Drums", drums, []), bank=128)
    return presets


# --------------------------------------------------------------------------------------
# The file

def chunk(tag, data):
    if len(data) % 2:
        data += b"\0"
    return tag + struct.pack("<I", len(data)) + data


def riff_list(tag, parts):
    return chunk(b"LIST", tag + b"".join(parts))


def name20(text):
    raw = text.encode("ascii")[:19]
    return raw + b"\0" * (20 - len(raw))


def zstr(text):
    raw = text.encode("ascii") + b"\0"
    return raw + (b"\0" if len(raw) % 2 else b"")


def gen(oper, amount):
    if oper == G_KEY_RANGE:
        return struct.pack("<HBB", oper, amount[0], amount[1])
    return struct.pack("<Hh", oper, amount)


def ordered(gens):
    """Key range first, sample or instrument last, as SoundFont wants them."""
    first = [g for g in gens if g[0] == G_KEY_RANGE]
    last = [g for g in gens if g[0] in (G_SAMPLE_ID, G_INSTRUMENT)]
    middle = [g for g in gens if g not in first and g not in last]
    return first + middle + last


def write(presets, path):
    samples, sample_index = [], {}
    instruments, instrument_index = [], {}
    for _, _, _, instrument in presets:
        if id(instrument) not in instrument_index:
            instrument_index[id(instrument)] = len(instruments)
            instruments.append(instrument)
        for zone in instrument.zones:
            if id(zone.sample) not in sample_index:
                sample_index[id(zone.sample)] = len(samples)
                samples.append(zone.sample)

    smpl = bytearray()
    shdr = bytearray()
    for sample in samples:
        start = len(smpl) // 2
        values = [max(-32767, min(32767, int(round(v * 32767)))) for v in sample.data]
        smpl += struct.pack("<%dh" % len(values), *values)
        smpl += b"\0" * (2 * 46)  # the zero points every sample is followed by
        end = start + len(values)
        loop_start, loop_end = sample.loop if sample.loop else (0, len(values) - 8)
        shdr += name20(sample.name) + struct.pack(
            "<IIIIIBbHH", start, end, start + loop_start, start + loop_end, RATE,
            sample.root, sample.correction, 0, 1)
    shdr += name20("EOS") + b"\0" * 26

    inst, ibag, igen = bytearray(), bytearray(), bytearray()
    bags = gens = 0
    for instrument in instruments:
        inst += name20(instrument.name) + struct.pack("<H", bags)
        zones = []
        if instrument.gens:
            zones.append(ordered(instrument.gens))
        for zone in instrument.zones:
            zones.append(ordered([(G_KEY_RANGE, (zone.low, zone.high))] + zone.gens +
                                 [(G_SAMPLE_ID, sample_index[id(zone.sample)])]))
        for zone_gens in zones:
            ibag += struct.pack("<HH", gens, 0)
            bags += 1
            for oper, amount in zone_gens:
                igen += gen(oper, amount)
                gens += 1
    inst += name20("EOI") + struct.pack("<H", bags)
    ibag += struct.pack("<HH", gens, 0)
    igen += b"\0" * 4
    imod = b"\0" * 10

    phdr, pbag, pgen = bytearray(), bytearray(), bytearray()
    bags = gens = 0
    for name, bank, program, instrument in sorted(presets, key=lambda p: (p[1], p[2])):
        phdr += name20(name) + struct.pack("<HHHIII", program, bank, bags, 0, 0, 0)
        pbag += struct.pack("<HH", gens, 0)
        bags += 1
        pgen += gen(G_INSTRUMENT, instrument_index[id(instrument)])
        gens += 1
    phdr += name20("EOP") + struct.pack("<HHHIII", 0, 0, bags, 0, 0, 0)
    pbag += struct.pack("<HH", gens, 0)
    pgen += b"\0" * 4
    pmod = b"\0" * 10

    info = riff_list(b"INFO", [
        chunk(b"ifil", struct.pack("<HH", 2, 1)),
        chunk(b"isng", zstr("EMU8000")),
        chunk(b"INAM", zstr("Valmora")),
        chunk(b"ICOP", zstr("Synthesised by Valmora's make_soundfont.py")),
        chunk(b"ICMT", zstr("The instruments of Valmora's three pieces and a drum kit.")),
    ])
    sdta = riff_list(b"sdta", [chunk(b"smpl", bytes(smpl))])
    pdta = riff_list(b"pdta", [
        chunk(b"phdr", bytes(phdr)), chunk(b"pbag", bytes(pbag)), chunk(b"pmod", pmod),
        chunk(b"pgen", bytes(pgen)), chunk(b"inst", bytes(inst)), chunk(b"ibag", bytes(ibag)),
        chunk(b"imod", imod), chunk(b"igen", bytes(igen)), chunk(b"shdr", bytes(shdr)),
    ])
    with open(path, "wb") as out:
        out.write(chunk(b"RIFF", b"sfbk" + info + sdta + pdta))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets",
                                                                 "Valmora.sf2")
    write(build(), target)


if __name__ == "__main__":
    main()
