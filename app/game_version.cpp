// Keeps the game library non-empty while subsystems are being filled in.
namespace splitfire {
const char* game_library_name() { return "splitfire"; }
}  // namespace splitfire
