// The keyboard commands of the graphics window (Shift with a letter or sign key) and the
// steps they share with the full-screen click menu: the perspective distance and the stereo
// angle. The idle handler reads the keyboard and runs them through here; the window's command
// ids 8210 to 8225 reach the same commands.
#pragma once
#include <string>

class EventPump;
class KeyState;

// The window command ids of the keyboard commands.
namespace KeyCommand {
inline constexpr int rotatex = 8210;
inline constexpr int rotatey = 8211;
inline constexpr int rotatez = 8212;
inline constexpr int faster = 8213;
inline constexpr int slower = 8214;
inline constexpr int initial = 8215;
inline constexpr int original = 8216;
inline constexpr int closer = 8217;
inline constexpr int halt = 8218;
inline constexpr int vibrate = 8219;
inline constexpr int smaller = 8220;
inline constexpr int larger = 8221;
inline constexpr int thermal = 8222;
inline constexpr int stereoup = 8223;
inline constexpr int stereodown = 8224;
inline constexpr int further = 8225;
inline constexpr int first = 8210;
inline constexpr int last = 8225;
}  // namespace KeyCommand

// The right bar's fields that the steps write.
inline constexpr int IDC_STEREOANGLE = 8047;
inline constexpr int IDC_PERSPDIST = 8048;

struct KeyBinding {
  int key;  // as KeyState::down reads it
  int id;   // its command
};
// The keys the idle handler tests with Shift held and no animation running, in the order it
// tests them.
extern const KeyBinding idlekeys[13];

// itemrot: bc.autorotaxis, kept while a key command rotates about a fixed axis.
extern int itemrot;

// How a bar field shows a value: "%7.2f".
std::string barfield(double value);

// Stereo-angle steps, only in the stereo drawing modes (1, 3 and 4): x 1.2 kept within
// -10 .. 10, or / 1.2 with a magnitude of at least 0.01 unless it is 0. True when the angle
// was stepped. They neither write the bar nor redraw.
bool strotup();
bool strotdn();
// The step and then, when the right bar exists, its stereo field; marks the structure
// modified. True when it stepped.
bool stereostep(bool up, EventPump& pump);
// Perspective distance / 1.2 (closer) or x 1.2, only while perspective is on, with the right
// bar's field; marks the structure modified. True when it stepped.
bool perspstep(bool closer, EventPump& pump);

// The command `id` (KeyCommand) with its conditions; `fromkey` when the idle handler runs it
// (the stereo keys then also need no animation to be running). Requests the redraw the
// command asks for; true when the command acted.
bool keycommand(int id, EventPump& pump, KeyState& keys, bool fromkey = false);

// The Shift part of one idle pass: with no animation running every key of idlekeys that is
// down runs its command, one after the other; while one runs, only Q (halt) acts.
void idleshift(EventPump& pump, KeyState& keys);
// Whether the idle pass leaves full-screen mode: Esc down, full-screen mode on and no
// animation running.
bool escapeleaves(KeyState& keys);
