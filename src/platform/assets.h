#pragma once
// Asset types and the resource store. Content refers to assets by path relative to assets/
// ("sprites/home/door"); Resources::Load* takes paths relative to assets/Resources/ ("Prefabs/CommonData").
// File extensions are never part of a path. A backslash counts as a folder separator. A path that
// is absolute or climbs out with ".." is refused, reported and never opened.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/types.h"

namespace wr {

class GameObject;

// Pixels per world unit of every picture (1080 x 1920 reference, view size 5).
constexpr float kPixelsPerUnit = 192.0f;

struct Sprite {
  std::string name;      // the texture (file) name without folder or extension
  std::string path;      // asset path without extension
  std::string file;      // the file on disk
  float pixelWidth = 0;  // size at the reference resolution
  float pixelHeight = 0;
  Vector2 pivot{0.5f, 0.5f};
  bool isSvg = false;
  Vector2 WorldSize() const { return {pixelWidth / kPixelsPerUnit, pixelHeight / kPixelsPerUnit}; }
};
using SpriteRef = std::shared_ptr<const Sprite>;

struct AudioClip {
  std::string name;  // the asset (file) name without folder or extension
  std::string path;
  std::string file;
  float length = 0;  // seconds
  int frequency = 0;
  int channels = 0;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

class Assets {
 public:
  // The assets folder: --assets, WR_ASSETS, next to the binary, or the source tree's.
  static void SetRoot(const std::string& root);
  static const std::string& Root();
  static bool RootExists();

  // Normalises separators; returns nullopt (and logs) for absolute or climbing paths.
  static std::optional<std::string> CleanPath(const std::string& path);
  // The file for an asset path with one of the extensions, or nullopt.
  static std::optional<std::string> FindFile(const std::string& assetPath, const std::vector<std::string>& extensions);

  static SpriteRef LoadSprite(const std::string& assetPath);
  static AudioClipRef LoadAudioClip(const std::string& assetPath);
  static std::optional<std::string> LoadText(const std::string& assetPath);  // UTF-8, BOM removed
  // A prefab asset: a template object tree, never active. Empty on a missing or broken file.
  static Ref<GameObject> LoadPrefab(const std::string& assetPath);

  // Releases cached sprites, clips and texts that nothing references any more.
  static void UnloadUnused();
  static void ClearCache();
  static size_t CachedCount();
};

// Run-time loading by path under assets/Resources/.
class Resources {
 public:
  static SpriteRef LoadSprite(const std::string& path);
  static AudioClipRef LoadAudioClip(const std::string& path);
  static std::optional<std::string> LoadText(const std::string& path);
  static Ref<GameObject> LoadPrefab(const std::string& path);
  static void UnloadUnusedAssets() { Assets::UnloadUnused(); }
};

// A text file's contents as UTF-8 with any byte order mark removed; nullopt when unreadable.
std::optional<std::string> ReadTextFile(const std::string& file);
// Reads the pixel size of a PNG or SVG file without decoding it; false when unreadable.
bool ReadPictureSize(const std::string& file, float& width, float& height);
// Whether an SVG file is a whole, well-formed document with an <svg> root (ReadPictureSize reads
// only the root's start tag).
bool SvgDocumentReadable(const std::string& file);
// Length in seconds of a WAV or OGG file; false when unreadable.
bool ReadAudioInfo(const std::string& file, float& length, int& frequency, int& channels);

}  // namespace wr
