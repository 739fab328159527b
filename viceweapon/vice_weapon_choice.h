// Which secondary weapon the game's ship carries: the one the save selects, or for one level
// the weapon being tried out, which fires at the try-out's much faster base rates.
#pragma once

struct PlayerSave;

namespace viceweapon {

// The selected slot, 0 (the bare ship) when the saved choice is out of range.
int SelectedSlot(const PlayerSave& record);
// Mounts the selected slot on the ship (through the flow controller's weapon setter).
void MountSelectedWeapon();

// Base rates of a try-out and of normal play (the ship's jisuanshesu and jisuanshesu2).
inline constexpr float kTryOutInterval = 1;
inline constexpr float kTryOutCharge = 0.1f;
inline constexpr float kNormalInterval = 5;
inline constexpr float kNormalCharge = 0.5f;

// The base rates of a try-out (true) or of normal play, without a change of mount.
void TryOutRates(bool on);
// A try-out of `slot`: faster base rates, then the weapon is mounted.
void StartTryOut(int slot);
// The try-out is over: normal base rates again, and the player's own selection back on.
void EndTryOut();

}  // namespace viceweapon
