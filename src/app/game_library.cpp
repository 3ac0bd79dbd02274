// Anchors the game library so it links even before any subsystem has sources.
namespace wr {
int GameLibraryAnchor() { return 0; }
}  // namespace wr
