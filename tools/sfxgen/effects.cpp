// The gameplay effects. Kills and hits are frequent, so they are short and dry; the rare
// events (level cleared, warning, upgrade) may ring a little longer, yet all stay under 0.6 s.
#include <cmath>

#include "clips.h"

namespace sfxgen {
namespace {

// Pure pulse waves sound far louder than noisy hits at the same peak, so those clips
// finish a few decibels lower.
Buffer finish(Buffer b, double lowpass_hz = 9000, double peak_dbfs = kEffectPeakDbfs) {
  lowpass(b, lowpass_hz, false);
  fade_ends(b, 0.003);
  normalize(b, peak_dbfs);
  return b;
}

Buffer clear() {  // a bright chime: a rising major arpeggio of bells
  Buffer b(samples(0.58));
  const double notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) add_bell(b, 0.06 * i, midi_hz(notes[i]), 0.5, 0.58 - 0.06 * i);
  return finish(std::move(b), 10000);
}

Buffer level_coin() {  // a soft pluck
  Buffer b(samples(0.16));
  add_pluck(b, 0, midi_hz(88), 0.8, 0.16, 11);
  add_tone(b, {.length = 0.16, .f0 = midi_hz(100), .wave = Wave::Sine, .amp = 0.12, .tau = 0.03});
  return finish(std::move(b));
}

Buffer total_coin() {  // two quick plucks, a little brighter than the level coin
  Buffer b(samples(0.2));
  add_pluck(b, 0, midi_hz(91), 0.7, 0.1, 21);
  add_pluck(b, 0.05, midi_hz(96), 0.7, 0.15, 22);
  return finish(std::move(b));
}

Buffer player_death() {  // a low thud with noise, the heaviest effect of the game
  Buffer b(samples(0.58));
  add_tone(
      b, {.length = 0.5, .f0 = 110, .f1 = 32, .wave = Wave::Sine, .amp = 1.0, .tau = 0.18, .release = 0.05});
  add_tone(b, {.length = 0.3, .f0 = 220, .f1 = 55, .wave = Wave::Triangle, .amp = 0.3, .tau = 0.08});
  add_burst(b,
            {.length = 0.58, .amp = 1.2, .tau = 0.14, .release = 0.05, .lp0 = 5000, .lp1 = 300, .seed = 3});
  return finish(std::move(b), 6000);
}

Buffer virus_death() {  // a short thud with a puff of noise: many play at once
  Buffer b(samples(0.22));
  add_tone(b, {.length = 0.2, .f0 = 180, .f1 = 50, .wave = Wave::Sine, .amp = 1.0, .tau = 0.06});
  add_burst(b, {.length = 0.22, .amp = 0.9, .tau = 0.045, .lp0 = 6000, .lp1 = 600, .seed = 5});
  return finish(std::move(b), 7000);
}

Buffer prop() {  // picking something up: a quick upward pair of pulses
  Buffer b(samples(0.22));
  add_tone(b, {.length = 0.08, .f0 = midi_hz(79), .duty = 0.25, .amp = 0.5});
  add_tone(b, {.start = 0.07, .length = 0.15, .f0 = midi_hz(86), .duty = 0.25, .amp = 0.5, .tau = 0.08});
  return finish(std::move(b), 7000, -10);
}

// A loop of `count` ticks `spacing` apart, each a noise burst over a tone (each tick's own
// start is replaced): every tick must end inside the loop so that it joins without a seam.
Buffer ticking_loop(int count, double spacing, Burst burst, Tone tone) {
  Buffer b(samples(count * spacing));
  for (int i = 0; i < count; ++i) {
    burst.start = tone.start = spacing * i;
    add_burst(b, burst);
    add_tone(b, tone);
  }
  return b;
}

// The ship's gun while it fires, looped: one muffled tick per volley (0.1 s). Quieter than
// any hit.
Buffer player_shoot() {
  Buffer b =
      ticking_loop(4, 0.1, {.length = 0.035, .amp = 0.6, .tau = 0.008, .lp0 = 5000, .lp1 = 1500, .seed = 41},
                   {.length = 0.05, .f0 = 520, .f1 = 260, .wave = Wave::Sine, .amp = 0.5, .tau = 0.015});
  return finish(std::move(b), 6000, -16);
}

Buffer orb_hit() {  // a soft pop
  Buffer b(samples(0.18));
  add_tone(b, {.length = 0.12, .f0 = 600, .f1 = 150, .wave = Wave::Sine, .amp = 0.8, .tau = 0.04});
  add_burst(b, {.length = 0.18, .amp = 0.5, .tau = 0.03, .lp0 = 4000, .lp1 = 800, .seed = 7});
  return finish(std::move(b));
}

Buffer shell_hit() {  // a sharper crack with a body
  Buffer b(samples(0.3));
  add_burst(b, {.length = 0.3, .amp = 1.0, .tau = 0.06, .lp0 = 9000, .lp1 = 1200, .seed = 9});
  add_tone(b, {.length = 0.2, .f0 = 140, .f1 = 60, .wave = Wave::Sine, .amp = 0.7, .tau = 0.07});
  return finish(std::move(b));
}

Buffer beam_flash() {  // a downward zap
  Buffer b(samples(0.2));
  add_tone(b, {.length = 0.2, .f0 = 2400, .f1 = 300, .wave = Wave::Saw, .amp = 0.5, .tau = 0.07});
  add_tone(
      b, {.length = 0.2, .f0 = 1800, .f1 = 240, .wave = Wave::Square, .duty = 0.3, .amp = 0.2, .tau = 0.05});
  return finish(std::move(b), 8000);
}

Buffer missile_hit() {  // the biggest of the weapon explosions
  Buffer b(samples(0.45));
  add_burst(b, {.length = 0.45,
                .amp = 1.2,
                .attack = 0.002,
                .tau = 0.12,
                .release = 0.04,
                .lp0 = 7000,
                .lp1 = 250,
                .seed = 13});
  add_tone(b, {.length = 0.35, .f0 = 90, .f1 = 35, .wave = Wave::Sine, .amp = 0.9, .tau = 0.12});
  return finish(std::move(b), 6000);
}

Buffer drone_shot() {  // a tiny pew, the most frequent weapon sound
  Buffer b(samples(0.09));
  add_tone(b, {.length = 0.09, .f0 = 1400, .f1 = 600, .duty = 0.25, .amp = 0.5, .tau = 0.04});
  return finish(std::move(b), 6000, -12);
}

Buffer electric_hit() {  // a crackle: gated noise over a high buzz
  Buffer b(samples(0.3));
  for (int i = 0; i < 6; ++i)
    add_burst(b, {.start = 0.045 * i,
                  .length = 0.03,
                  .amp = 1.0 - 0.12 * i,
                  .tau = 0.01,
                  .lp0 = 9000,
                  .seed = 17u + static_cast<std::uint32_t>(i)});
  add_tone(b, {.length = 0.3,
               .f0 = 880,
               .f1 = 440,
               .wave = Wave::Saw,
               .amp = 0.25,
               .tau = 0.1,
               .vibrato_hz = 30,
               .vibrato_cents = 80});
  return finish(std::move(b), 9000);
}

Buffer weapon8() {  // a humming pulse with a wobble
  Buffer b(samples(0.3));
  add_tone(b, {.length = 0.3,
               .f0 = 330,
               .f1 = 660,
               .wave = Wave::Triangle,
               .amp = 0.8,
               .attack = 0.01,
               .tau = 0.15,
               .release = 0.05,
               .vibrato_hz = 18,
               .vibrato_cents = 60});
  add_tone(b, {.length = 0.3, .f0 = 660, .f1 = 1320, .duty = 0.125, .amp = 0.15, .tau = 0.1});
  return finish(std::move(b), 7000);
}

Buffer warning() {  // a two-note alarm, twice
  Buffer b(samples(0.56));
  for (int i = 0; i < 4; ++i)
    add_tone(
        b, {.start = 0.14 * i, .length = 0.13, .f0 = midi_hz(i % 2 ? 76 : 81), .amp = 0.5, .release = 0.015});
  return finish(std::move(b), 5000, -12);
}

Buffer upgrade_gun() {  // a rising sweep
  Buffer b(samples(0.5));
  add_tone(b, {.length = 0.5,
               .f0 = 220,
               .f1 = 1320,
               .duty = 0.25,
               .amp = 0.5,
               .attack = 0.01,
               .release = 0.08,
               .vibrato_hz = 12,
               .vibrato_cents = 40});
  add_tone(b, {.length = 0.5,
               .f0 = 440,
               .f1 = 2640,
               .wave = Wave::Triangle,
               .amp = 0.3,
               .attack = 0.01,
               .release = 0.08});
  return finish(std::move(b), 8000, -10);
}

Buffer unlock() {  // a latch click, then a rising fifth
  Buffer b(samples(0.42));
  add_burst(b, {.length = 0.02, .amp = 0.8, .tau = 0.005, .lp0 = 9000, .seed = 19});
  add_tone(b, {.start = 0.03, .length = 0.15, .f0 = midi_hz(74), .duty = 0.25, .amp = 0.45, .tau = 0.1});
  add_tone(b, {.start = 0.15, .length = 0.27, .f0 = midi_hz(81), .duty = 0.25, .amp = 0.45, .tau = 0.12});
  add_bell(b, 0.15, midi_hz(93), 0.25, 0.27);
  return finish(std::move(b), 8000);
}

Buffer button_click() {
  Buffer b(samples(0.05));
  add_tone(
      b,
      {.length = 0.05, .f0 = 1800, .f1 = 900, .wave = Wave::Sine, .amp = 0.7, .attack = 0.0005, .tau = 0.01});
  add_burst(b, {.length = 0.015, .amp = 0.4, .tau = 0.004, .lp0 = 9000, .seed = 23});
  return finish(std::move(b), 10000);
}

// Ratchet ticks, four per loop: played looping while the wheel turns.
Buffer wheel_spin() {
  Buffer b =
      ticking_loop(4, 0.1, {.length = 0.03, .amp = 0.7, .tau = 0.006, .lp0 = 7000, .seed = 29},
                   {.length = 0.04, .f0 = 1200, .f1 = 700, .wave = Wave::Sine, .amp = 0.5, .tau = 0.01});
  lowpass(b, 9000, true);
  normalize(b, kEffectPeakDbfs);
  return b;
}

Buffer fanfare() {  // a short major flourish, long enough to be cut off after two seconds
  Buffer b(samples(2.6));
  struct Note {
    double at, length, midi;
  };
  static constexpr Note kNotes[] = {{0.0, 0.15, 67}, {0.15, 0.15, 67}, {0.3, 0.15, 67},  {0.45, 0.45, 72},
                                    {0.9, 0.3, 76},  {1.2, 0.15, 74},  {1.35, 0.15, 76}, {1.5, 1.05, 79}};
  for (const auto& n : kNotes) {
    add_tone(b, {.start = n.at,
                 .length = n.length,
                 .f0 = midi_hz(n.midi),
                 .duty = 0.3,
                 .amp = 0.45,
                 .release = 0.03,
                 .vibrato_hz = 6,
                 .vibrato_cents = n.length > 0.5 ? 15.0 : 0.0});
    add_tone(b, {.start = n.at,
                 .length = n.length,
                 .f0 = midi_hz(n.midi - 12),
                 .wave = Wave::Triangle,
                 .amp = 0.35,
                 .release = 0.03});
  }
  add_bell(b, 1.5, midi_hz(91), 0.3, 1.0);
  return finish(std::move(b), 6000);
}

constexpr Clip kEffects[] = {
    {"Clear", clear},
    {"LevelCoin", level_coin},
    {"PlayerDeath", player_death},
    {"PlayerShoot", player_shoot},
    {"Prop", prop},
    {"TotalCoin", total_coin},
    {"ViceBullet1Explosion", orb_hit},
    {"ViceBullet2Explosion", shell_hit},
    {"ViceBullet3", beam_flash},
    {"ViceBullet4Explosion", missile_hit},
    {"ViceBullet6", drone_shot},
    {"ViceBullet7Explosion", electric_hit},
    {"ViceBullet8", weapon8},
    {"VirusDeath", virus_death},
    {"Waring", warning},
    {"UpgradeGun", upgrade_gun},
    {"Unlock", unlock},
};

constexpr Clip kInterface[] = {
    {"ButtonClick", button_click},
    {"WheelSpin", wheel_spin},
    {"Fanfare", fanfare},
};

}  // namespace

std::span<const Clip> effect_clips() { return kEffects; }
std::span<const Clip> interface_clips() { return kInterface; }

}  // namespace sfxgen
