// Effects and music, synthesized in code under the file names the game plays them by. The
// files are WAV whatever their extension (".caf", ".mp3", ".m4a"): the audio engine decodes
// by content. Lengths fit the use: clicks 0.05-0.15 s, effects up to ~0.6 s, jingles about
// 1 s, loops 1-2 s, music 12-16 s loops.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/assets/AssetContext.h"
#include "tools/assets/Freshness.h"
#include "tools/assets/Image.h"
#include "tools/assets/SoundSynth.h"

namespace bsk::assets {

namespace {

using Recipe = std::function<void(SoundBuffer&)>;

// One output file and the function that renders it. Building an entry makes no samples; they are
// made when the recipe is called with a buffer.
struct SoundEntry {
  std::string fileName;
  Recipe make;
};

// Twelve semitones double the pitch: 440 with n = 12 gives 880. A negative n goes down.
double semitones(double hz, double n) { return hz * std::pow(2.0, n / 12.0); }

bool isPentatonic(int semitonesAboveC) {
  // The second modulo brings negative notes into 0..11: -3 % 12 is -3 in C++, and adding 12 gives
  // 9, which is in the scale.
  switch (((semitonesAboveC % 12) + 12) % 12) {
    case 0: case 2: case 4: case 7: case 9: return true;
    default: return false;
  }
}

// --- Building blocks -------------------------------------------------------------------

Recipe click(double fromHz, double toHz, double seconds = 0.07) {
  // The recipes capture by value because they run after the function that built them has returned;
  // a reference to its arguments would dangle.
  return [=](SoundBuffer& s) {
    // The braces fill ToneSpec in its field order: start and end pitch, seconds, wave, gain,
    // attack, release, then vibrato rate and depth. Reordering those fields would silently change
    // the sounds here.
    s.addTone({fromHz, toHz, seconds, Wave::Sine, 0.6, 0.002, seconds * 0.6});
    // A 12 ms burst of noise gives the click its hard edge. NoiseSpec is filled in order too:
    // seconds, gain, smoothing, attack, release, tremolo; the 7 is a fixed seed.
    s.addNoise({0.012, 0.25, 0.2, 0.001, 0.01}, 7);
  };
}

Recipe blip(double fromHz, double toHz, double seconds, Wave wave = Wave::Triangle) {
  // The release is half the length, so short and long blips fade in the same proportion.
  return [=](SoundBuffer& s) { s.addTone({fromHz, toHz, seconds, wave, 0.6, 0.004, seconds * 0.5}); };
}

Recipe drop(double hz) {  // a water drop: a fast upward bloop
  return [=](SoundBuffer& s) { s.addTone({hz, hz * 2.4, 0.14, Wave::Sine, 0.7, 0.002, 0.08}); };
}

Recipe knock(double hz, uint32_t seed) {  // wood, steps, kicks, thuds
  return [=](SoundBuffer& s) {
    // The pitch falls to 0.6 of its start, from 180 to 108 Hz for example, while a short noise
    // burst gives the impact. The seed keeps knocks of similar pitch from sharing the same noise.
    s.addTone({hz, hz * 0.6, 0.1, Wave::Sine, 0.7, 0.001, 0.08});
    s.addNoise({0.04, 0.3, 0.6, 0.001, 0.035}, seed);
  };
}

Recipe croak(double hz, double seconds, double wobble) {  // frogs
  return [=](SoundBuffer& s) {
    ToneSpec t{hz, hz * 0.85, seconds, Wave::Saw, 0.45, 0.01, seconds * 0.35, wobble, 0.08};
    s.addTone(t);
    t.wave = Wave::Square;
    // Both ends are scaled alike so that the second layer glides in parallel with the first. With
    // 2.01 instead of 2 it lies slightly off the octave: for 180 Hz it starts at 361.8, not 360,
    // and the two layers beat against each other.
    t.startHz *= 2.01;
    t.endHz *= 2.01;
    t.gain = 0.15;
    s.addTone(t);
  };
}

Recipe splash(double seconds, uint32_t seed, double smoothing = 0.55) {
  return [=](SoundBuffer& s) {
    s.addNoise({seconds, 0.7, smoothing, 0.003, seconds * 0.8}, seed);
    // A falling tone under the first half of the noise gives the splash some body.
    s.addTone({900, 300, seconds * 0.5, Wave::Sine, 0.2, 0.002, seconds * 0.3});
  };
}

// Notes in semitones above `baseHz`, one after another.
Recipe jingle(double baseHz, std::vector<double> notes, double step, Wave wave = Wave::Triangle) {
  return [=](SoundBuffer& s) {
    for (size_t i = 0; i < notes.size(); ++i) {
      const bool last = i + 1 == notes.size();
      // Notes sound longer than the step between them, so they overlap, and the last one rings on.
      // Two notes at step 0.08 start at 0 and 0.08 and last 0.112 and 0.24, ending at 0.32 s.
      const double len = last ? step * 3 : step * 1.4;
      s.addTone({semitones(baseHz, notes[i]), semitones(baseHz, notes[i]), len, wave, 0.5, 0.005, len * 0.7},
                step * static_cast<double>(i));
      // A quiet sine an octave higher brightens the note.
      s.addTone({semitones(baseHz, notes[i] + 12), semitones(baseHz, notes[i] + 12), len, Wave::Sine, 0.15,
                 0.005, len * 0.7},
                step * static_cast<double>(i));
    }
  };
}

Recipe claps(int count, uint32_t seed) {  // applause: more stars, longer and fuller
  return [=](SoundBuffer& s) {
    // A count of 1 gives 11 claps, 5 gives 31.
    const int hands = 6 + 5 * count;
    for (int i = 0; i < hands; ++i) {
      // The remainder shifts each clap by 0 to 4 times 13 ms, so the rhythm is uneven. For seed
      // 101 the first claps fall at 0.013, 0.045, 0.142 and 0.174 s. Since 7919 leaves 4 when
      // divided by 5, the gaps are 32 ms, with one of 97 ms in every five.
      const double at = 0.045 * i + 0.013 * ((i * 7919 + static_cast<int>(seed)) % 5);
      s.addNoise({0.05, 0.6, 0.25, 0.001, 0.04}, seed + static_cast<uint32_t>(i), at);
    }
  };
}

Recipe loop(double seconds, uint32_t seed, double smoothing, double hum, double tremolo) {
  return [=](SoundBuffer& s) {
    // Seamless: no fade at either end, so the loop does not pulse.
    s.addNoise({seconds, 0.5, smoothing, 0, 0, tremolo}, seed);
    // For a clean join, hum * seconds and tremolo * seconds should be whole numbers: 90 Hz and 24
    // Hz over 1.0 s end on full cycles. A hum of 0 leaves the tone out.
    if (hum > 0) s.addTone({hum, hum, seconds, Wave::Saw, 0.2, 0, 0, 0, 0});
  };
}

Recipe layered(std::vector<Recipe> parts, double gap) {
  return [=](SoundBuffer& s) {
    for (size_t i = 0; i < parts.size(); ++i) {
      // Recipes place their sound from time 0 of the buffer they get, so each part is rendered
      // into a buffer of its own and then shifted by mix. Part i starts at gap * i whatever the
      // length of the parts before it.
      SoundBuffer part;
      parts[i](part);
      s.mix(part, gap * static_cast<double>(i));
    }
  };
}

// --- Music ------------------------------------------------------------------------------

struct MusicSpec {
  double bpm;
  std::vector<int> chordRoots;  // semitones above C3, one chord a bar
  // Needs an entry for each chord root: the number of roots sets the number of bars, and this list
  // is read with the same index.
  std::vector<bool> minor;      // per bar
  // Drives both the melody's choices and the noise of the hats.
  uint32_t seed;
  Wave lead;
};

Recipe music(MusicSpec m) {
  return [m](SoundBuffer& s) {
    constexpr double kC3 = 130.81;
    const double beat = 60.0 / m.bpm;
    // Four beats a bar: 8 bars at 124 bpm are 32 beats of about 0.484 s, 15.5 s in all.
    const double total = beat * 4 * static_cast<double>(m.chordRoots.size());
    // The state is local to the call, so rendering the recipe again gives the same tune.
    uint32_t rng = m.seed;
    auto next = [&rng]() {
      rng = rng * 1664525u + 1013904223u;
      // The low bits of such a generator repeat after short cycles, so they are dropped before the
      // remainders below are taken.
      return rng >> 8;
    };
    int lastNote = 12;
    for (size_t bar = 0; bar < m.chordRoots.size(); ++bar) {
      const double barStart = beat * 4 * static_cast<double>(bar);
      const int root = m.chordRoots[bar];
      // The third of the chord, in semitones above its root: 3 for minor, 4 for major.
      const int third = m.minor[bar] ? 3 : 4;
      // Bass: root on beats 1 and 3, fifth on 2 and 4.
      for (int b = 0; b < 4; ++b) {
        // Half of C3 puts the bass an octave below it. Root 9 gives about 110 Hz, and the fifth
        // lies 7 semitones higher.
        const double hz = semitones(kC3 / 2, root + (b % 2 ? 7 : 0));
        s.addTone({hz, hz, beat * 0.85, Wave::Triangle, 0.35, 0.01, beat * 0.4}, barStart + beat * b);
      }
      // Soft chord on the off-beats.
      for (int b = 0; b < 4; ++b) {
        for (int n : {0, third, 7}) {
          // The added 12 lifts the chord an octave above C3, clear of the bass: root 0 in major
          // plays 12, 16 and 19.
          const double hz = semitones(kC3, root + n + 12);
          s.addTone({hz, hz, beat * 0.3, Wave::Sine, 0.07, 0.01, beat * 0.2}, barStart + beat * (b + 0.5));
        }
      }
      // Lead: eighth notes walking over the chord tones and the pentatonic scale.
      const int chordTones[] = {root, root + third, root + 7, root + 12, root + 12 + third};
      for (int e = 0; e < 8; ++e) {
        // The draw is made before e is tested, so the first eighth of a bar uses one up as well,
        // though it does not rest. The tune depends on the order and number of next() calls:
        // adding or removing one changes the notes after it.
        if (next() % 5 == 0 && e != 0) continue;  // a rest now and then
        // Even eighths take a chord tone; odd ones move at most two semitones from the last note,
        // before the folding below. The folding by octaves brings both into 7..26.
        int note = (e % 2 == 0) ? chordTones[next() % 5] : lastNote + static_cast<int>(next() % 5) - 2;
        while (note < 7) note += 12;
        while (note > 26) note -= 12;
        // Passing notes stay on the major pentatonic (C D E G A): nothing clashes.
        while (e % 2 == 1 && !isPentatonic(note)) ++note;
        // Raising a passing note can't leave the range, because 26 is itself in the scale (26 % 12
        // = 2). A rest skips this line, so the walk goes on from the last note chosen.
        lastNote = note;
        const double len = beat * (next() % 3 == 0 ? 0.9 : 0.45);
        const double at = barStart + beat * 0.5 * e;
        // A note that would pass the end is left out whole, since setLength would cut it off with
        // a click. This meets a long note on the last eighth: it starts half a beat before the end
        // and lasts 0.9 of a beat.
        if (at + len > total) continue;
        const double hz = semitones(kC3 * 2, note);
        // The lead is based an octave above C3, so note 12 is about 523 Hz. The last two values
        // add a faint vibrato.
        s.addTone({hz, hz, len, m.lead, 0.22, 0.008, len * 0.5, 5.5, 0.004}, at);
      }
      // A light hat on every off-beat.
      for (int b = 0; b < 4; ++b)
        s.addNoise({0.03, 0.08, 0.05, 0.001, 0.025}, m.seed + static_cast<uint32_t>(bar * 4 + b),
                   barStart + beat * (b + 0.5));
    }
    // Exactly the loop's length, so that it repeats in time.
    s.setLength(total);
  };
}

// --- The table --------------------------------------------------------------------------

std::vector<SoundEntry> soundTable() {
  std::vector<SoundEntry> t = {
      // Buttons and counters.
      {"tap.caf", click(1500, 900)},
      {"tap2.caf", click(900, 1400)},
      {"counter.caf", click(2200, 2000, 0.05)},
      {"counter-last.caf", jingle(880, {0, 7}, 0.08, Wave::Sine)},
      {"lock.caf", knock(300, 3)},
      {"unlock.caf", jingle(523, {0, 4, 7, 12}, 0.09)},
      {"lane-change.caf", blip(500, 900, 0.12, Wave::Sine)},
      // The clock.
      {"timerout.caf", blip(1320, 1320, 0.14, Wave::Square)},
      {"timer-stop.caf", blip(440, 220, 0.7, Wave::Square)},
      {"time-pick.caf", jingle(784, {0, 5, 12}, 0.07, Wave::Sine)},
      // Rewards.
      {"star-gain.caf", jingle(659, {0, 4, 7, 12, 16}, 0.09)},
      {"newachiev.caf", jingle(523, {0, 4, 7, 4, 12}, 0.12)},
      {"newrank.caf", jingle(392, {0, 4, 7, 12, 7, 12, 16}, 0.1, Wave::Square)},
      {"bonus1.caf", jingle(880, {0, 7, 12}, 0.07)},
      {"bonus2.caf", jingle(988, {0, 4, 12}, 0.07)},
      {"coin1.caf", jingle(1320, {0, 5}, 0.05, Wave::Square)},
      {"speedup.caf", blip(300, 1500, 0.55, Wave::Saw)},
      {"correct.mp3", jingle(660, {0, 4, 7}, 0.08, Wave::Sine)},
      {"wrong.mp3", blip(300, 150, 0.4, Wave::Square)},
      {"level19-error.caf", blip(220, 180, 0.35, Wave::Square)},
      {"level_miss.caf", blip(400, 200, 0.25, Wave::Triangle)},
      // Frogs.
      {"ribbit.caf", croak(180, 0.3, 28)},
      {"lick.caf", blip(1200, 2400, 0.08, Wave::Sine)},
      {"swallowing.caf", blip(400, 120, 0.35, Wave::Sine)},
      // Things.
      {"pop.caf", blip(700, 1800, 0.08, Wave::Sine)},
      {"hit.caf", knock(180, 11)},
      {"ball.caf", knock(260, 12)},
      {"cone1.caf", blip(800, 600, 0.2, Wave::Triangle)},
      {"wood-jump.caf", knock(420, 13)},
      {"helmet-crack.mp3", splash(0.25, 14, 0.1)},
      {"helmet-off.mp3", blip(500, 1500, 0.18, Wave::Sine)},
      {"splash.caf", splash(0.5, 15)},
      {"splash2.caf", splash(0.4, 16, 0.7)},
      {"level13-pump-in.caf", splash(0.35, 17, 0.85)},
      {"level13-pump-out.caf", blip(200, 600, 0.35, Wave::Saw)},
      // Loops, played looping while something runs.
      {"propeller.caf", loop(1.0, 18, 0.7, 90, 24)},
      {"jet-loop.caf", loop(1.0, 19, 0.4, 0, 0)},
      {"shower-loop.caf", loop(1.5, 20, 0.2, 0, 0)},
      // Music.
      {"music1.m4a", music({124, {0, 9, 5, 7, 0, 9, 5, 7}, {false, true, false, false, false, true, false, false},
                            12345, Wave::Triangle})},
      {"music.m4a", music({132, {0, 5, 7, 0, 9, 5, 7, 7}, {false, false, false, false, true, false, false, false},
                           777, Wave::Square})},
  };
  // Numbered families: each number its own pitch, so repeats do not sound the same.
  auto family = [&t](const char* pattern, int first, int last, auto make) {
    // Both ends are included, and make runs here with the number, so the stored recipe already
    // holds its own pitch and length. The pattern needs exactly one %d, as i is the one value
    // passed.
    for (int i = first; i <= last; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, pattern, i);
      t.push_back({name, make(i)});
    }
  };
  // From 175 Hz, 0.3 s and a wobble of 26 for the first to 250 Hz, 0.45 s and 38 for the fourth.
  family("ribbit%d.caf", 1, 4, [](int i) { return croak(150 + 25 * i, 0.25 + 0.05 * i, 22 + 4 * i); });
  family("space-ribbit%d.caf", 1, 2, [](int i) { return croak(240 + 60 * i, 0.4, 9); });
  family("smile%d.caf", 1, 3, [](int i) { return jingle(700 + 90 * i, {0, 4, 9}, 0.07, Wave::Sine); });
  family("claps%d.caf", 1, 5, [](int i) { return claps(i, 100 + static_cast<uint32_t>(i)); });
  family("drop%d.caf", 1, 6, [](int i) { return drop(400 + 70 * i); });
  family("bubble-pop%d.caf", 1, 4, [](int i) { return blip(500 + 120 * i, 1600 + 150 * i, 0.07, Wave::Sine); });
  family("bath%d.caf", 1, 5, [](int i) { return splash(0.3 + 0.04 * i, 200 + static_cast<uint32_t>(i), 0.75); });
  family("splat_%d.caf", 1, 2, [](int i) { return splash(0.22, 300 + static_cast<uint32_t>(i), 0.35); });
  family("chewinng_%d.caf", 1, 4, [](int i) {
    // Two knocks 0.09 s apart, the second 20 Hz higher: 170 and 190 Hz for the first file.
    return layered({knock(150 + 20 * i, 400 + static_cast<uint32_t>(i)), knock(170 + 20 * i, 410)}, 0.09);
  });
  family("level14-eat%d.caf", 1, 4, [](int i) {
    // The knock comes in at 0.06 s, before the 0.08 s blip has ended, so the two run into one
    // sound.
    return layered({blip(600 + 80 * i, 300, 0.08), knock(200, 500 + static_cast<uint32_t>(i))}, 0.06);
  });
  family("kick%d.caf", 1, 3, [](int i) { return knock(110 + 30 * i, 600 + static_cast<uint32_t>(i)); });
  family("sumo_%d.caf", 1, 4, [](int i) {
    // The croak starts 0.05 s after the knock, while the knock is still sounding.
    return layered({knock(90 + 15 * i, 700 + static_cast<uint32_t>(i)), croak(120 + 10 * i, 0.25, 14)}, 0.05);
  });
  family("vball%d.caf", 1, 5, [](int i) { return knock(240 + 40 * i, 800 + static_cast<uint32_t>(i)); });
  family("whistle%d.caf", 1, 3, [](int i) {
    // i is captured by value, as the number passed to the outer lambda is gone when the recipe
    // runs.
    return [i](SoundBuffer& s) {
      const double hz = 2000 + 150 * i;
      s.addTone({hz, hz, 0.45 + 0.1 * i, Wave::Sine, 0.6, 0.01, 0.08, 28, 0.03});
      // Faint noise, as long as the tone, adds breath to the whistle.
      s.addNoise({0.45 + 0.1 * i, 0.08, 0.1, 0.01, 0.08}, 900 + static_cast<uint32_t>(i));
    };
  });
  family("zorb%d.caf", 1, 2, [](int i) { return blip(180 + 50 * i, 90, 0.2, Wave::Sine); });
  family("level_%d.caf", 1, 3, [](int i) { return jingle(600 + 100 * i, {0, 7}, 0.06); });
  // These numbers have gaps, so they are listed and don't go through family. The pitch rises with
  // the number, from 204 Hz for step 1 to 404 Hz for step 51.
  for (int step : {1, 3, 5, 11, 21, 31, 41, 51}) {
    char name[32];
    std::snprintf(name, sizeof name, "step%d.caf", step);
    t.push_back({name, knock(200 + 4 * step, 1000 + static_cast<uint32_t>(step))});
  }
  // The lily-pad steps of zones 2, 4 and 6 (zone 6 has no sources made ahead, but plays).
  for (int step : {2, 4, 6, 61}) {
    char name[32];
    std::snprintf(name, sizeof name, "step%d.caf", step);
    // The same formula as above, so these steps fall between their neighbours: step 2 has 208 Hz,
    // between 204 and 212.
    t.push_back({name, knock(200 + 4 * step, 1000 + static_cast<uint32_t>(step))});
  }
  return t;
}

}  // namespace

bool buildSounds(AssetContext& ctx) {
  bool ok = true;
  for (const SoundEntry& e : soundTable()) {
    const std::filesystem::path out = ctx.outDir / e.fileName;
    if (!ctx.force && isCurrent({out}, {})) continue;
    // Recipes add to what the buffer holds, so every file needs a new one.
    SoundBuffer sound;
    e.make(sound);
    // Brings each file to the same peak, below full scale. Gains within a recipe therefore set the
    // balance of its layers, not how loud the file is.
    sound.normalize(0.8);
    if (!writeBytes(out, encodeWav(sound))) {
      // A failed write is noted and the loop goes on, so the remaining sounds are still made and
      // the step answers false at the end.
      ctx.fail("sound " + e.fileName + ": could not write it");
      ok = false;
    }
  }
  return ok;
}

}  // namespace bsk::assets
