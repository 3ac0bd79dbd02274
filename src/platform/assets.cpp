#include "platform/assets.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string_view>
#include <unistd.h>

#include "platform/content_limits.h"
#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "platform/world.h"
#include "platform/xml.h"

namespace wr {

namespace fs = std::filesystem;

namespace {
std::string g_Root;
// The caches are kept to the process's end (ClearCache empties them): freeing every entry at exit
// only cost time, and nothing a sprite or a clip holds needs closing.
auto& g_Sprites = *new std::map<std::string, std::shared_ptr<Sprite>>;
auto& g_Clips = *new std::map<std::string, std::shared_ptr<AudioClip>>;
auto& g_Prefabs = *new std::map<std::string, Ref<GameObject>>;
auto& g_PrefabsLoading = *new std::set<std::string>;

std::string DefaultRoot() {
  if (const char* env = std::getenv("WR_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      if (fs::is_directory(dir / "assets" / "scenes", ec)) return (dir / "assets").string();
    }
  }
  return WR_SOURCE_ASSETS;
}

std::string Stem(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

float ParseLength(const char* text) {
  if (!text || !*text) return 0;
  char* end = nullptr;
  float v = std::strtof(text, &end);
  return end != text ? v : 0;
}

// Through the platform's XML reader, so that the browser build (which reads XML with the page's
// parser) measures pictures the same way.
bool SvgRootSize(const XmlDocument& doc, float& width, float& height) {
  XmlElement svg = doc.Root();
  if (svg.IsNull() || svg.Name() != "svg") return false;
  width = ParseLength(svg.Attribute("width").c_str());
  height = ParseLength(svg.Attribute("height").c_str());
  if (width <= 0 || height <= 0) {
    float x, y, w, h;
    std::string viewBox = svg.Attribute("viewBox");
    if (std::sscanf(viewBox.c_str(), "%f %f %f %f", &x, &y, &w, &h) == 4 ||
        std::sscanf(viewBox.c_str(), "%f,%f,%f,%f", &x, &y, &w, &h) == 4) {
      width = w;
      height = h;
    }
  }
  return width > 0 && height > 0;
}

// The root element's start tag ("<svg ...>") at the head of the text, or empty when the head holds
// anything but an XML declaration, comments and white space before it, or the tag does not end.
std::string SvgStartTag(const std::string& head) {
  size_t at = 0;
  while (true) {
    at = head.find_first_not_of(" \t\r\n", at);
    if (at == std::string::npos) return {};
    if (head.compare(at, 5, "<?xml") == 0) {
      at = head.find("?>", at);
      if (at == std::string::npos) return {};
      at += 2;
    } else if (head.compare(at, 4, "<!--") == 0) {
      at = head.find("-->", at + 4);
      if (at == std::string::npos) return {};
      at += 3;
    } else {
      break;
    }
  }
  if (head.compare(at, 4, "<svg") != 0 || at + 4 >= head.size() || !std::strchr(" \t\r\n/>", head[at + 4])) return {};
  char quote = 0;
  for (size_t i = at + 4; i < head.size(); ++i) {
    char c = head[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return head.substr(at, i + 1 - at);
    }
  }
  return {};
}

// Only the start tag is read: the rest of a picture (its drawing, often most of the file) does not
// matter for its size, and every sprite a scene names is measured when the scene loads.
// A start tag is rarely past the first 512 bytes; a longer head is read only when it is not found
// there (the tag is looked for from the start, so a longer head finds the same one).
bool ReadSvgSize(const ReadOnlyFile& in, float& width, float& height) {
  std::string head;
  std::string tag;
  for (size_t bytes : {size_t{512}, size_t{4096}}) {
    if (!in.ReadAt(0, bytes, head)) return false;
    tag = SvgStartTag(head);
    if (!tag.empty() || head.size() < bytes) break;
  }
  if (!tag.empty()) {
    if (tag.size() < 2 || tag[tag.size() - 2] != '/') tag += "</svg>";
    XmlDocument doc;
    if (doc.Parse(tag)) return SvgRootSize(doc, width, height);
  }
  // An unusual head (a document type, a long comment, a huge start tag): read the whole document.
  XmlDocument doc;
  return in.ReadWhole(head) && doc.Parse(head) && SvgRootSize(doc, width, height);
}

bool ReadPngSize(const ReadOnlyFile& in, float& width, float& height) {
  std::string head;
  if (!in.ReadAt(0, 24, head) || head.size() < 24) return false;
  const auto* header = reinterpret_cast<const unsigned char*>(head.data());
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return false;
  auto be32 = [&](int at) {
    return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8) |
           uint32_t(header[at + 3]);
  };
  width = static_cast<float>(be32(16));
  height = static_cast<float>(be32(20));
  return width > 0 && height > 0;
}

uint32_t LittleEndian32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

bool ReadWavInfo(const ReadOnlyFile& in, float& length, int& frequency, int& channels) {
  // The chunks that matter sit in the first few dozen bytes of almost every file: one read of the
  // head, and a read of its own only for a chunk header past it.
  constexpr size_t kHead = 512;
  std::string head;
  if (!in.ReadAt(0, kHead, head) || head.size() < 12 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0) {
    return false;
  }
  const bool wholeFile = head.size() < kHead;
  uint32_t byteRate = 0, dataSize = 0;
  bool haveFormat = false, haveData = false;
  std::string far;
  // Chunk by chunk from the head: the format and the data chunk's size, never the samples.
  for (int64_t at = 12; !(haveFormat && haveData);) {
    std::string_view bytes;
    if (wholeFile || at + 8 + 16 <= static_cast<int64_t>(head.size())) {
      if (at >= static_cast<int64_t>(head.size())) break;
      bytes = std::string_view(head).substr(static_cast<size_t>(at), 8 + 16);
    } else {
      if (!in.ReadAt(at, 8 + 16, far)) break;
      bytes = far;
    }
    if (bytes.size() < 8) break;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const uint32_t size = LittleEndian32(p + 4);
    if (bytes.compare(0, 4, "fmt ") == 0 && size >= 16) {
      if (bytes.size() < 8 + 16) break;
      const unsigned char* fmt = p + 8;
      channels = fmt[2] | (fmt[3] << 8);
      frequency = static_cast<int>(LittleEndian32(fmt + 4));
      byteRate = LittleEndian32(fmt + 8);
      haveFormat = true;
    } else if (bytes.compare(0, 4, "data") == 0) {
      dataSize = size;
      haveData = true;
    }
    at += 8 + static_cast<int64_t>(size) + (size & 1);
  }
  if (!haveFormat || !haveData || byteRate == 0) return false;
  length = static_cast<float>(dataSize) / static_cast<float>(byteRate);
  return true;
}

uint64_t LittleEndian(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// An Ogg page header at `at` (27 bytes and its segment table within the buffer); its data size.
bool OggPageAt(const std::string& buffer, size_t at, size_t& headerSize, size_t& dataSize) {
  if (at + 27 > buffer.size() || buffer.compare(at, 4, "OggS") != 0 || buffer[at + 4] != 0) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(buffer.data() + at);
  size_t segments = p[26];
  if (at + 27 + segments > buffer.size()) return false;
  dataSize = 0;
  for (size_t i = 0; i < segments; ++i) dataSize += p[27 + i];
  headerSize = 27 + segments;
  return true;
}

// Rate and channels from the identification header on the first page, the length from the
// granule position (samples) of the stream's last page: no decoder is set up.
// The granule position of the stream's last page that ends a packet, searched from the end of
// `tail` (the file's last bytes) backwards.
bool LastGranule(const std::string& tail, uint32_t serial, uint64_t& granule) {
  size_t headerSize = 0, dataSize = 0;
  for (size_t at = tail.rfind("OggS"); at != std::string::npos; at = at == 0 ? std::string::npos : tail.rfind("OggS", at - 1)) {
    if (!OggPageAt(tail, at, headerSize, dataSize)) continue;
    const auto* page = reinterpret_cast<const unsigned char*>(tail.data() + at);
    if (LittleEndian(page + 14, 4) != serial) continue;
    granule = LittleEndian(page + 6, 8);
    if (granule == ~uint64_t(0)) continue;  // no packet ends on this page
    return true;
  }
  return false;
}

bool ReadOggInfo(const ReadOnlyFile& in, float& length, int& frequency, int& channels) {
  const int64_t size = in.Size();
  if (size < 58) return false;
  std::string head;
  if (!in.ReadAt(0, static_cast<size_t>(std::min<int64_t>(size, 4096)), head)) return false;
  size_t headerSize = 0, dataSize = 0;
  if (!OggPageAt(head, 0, headerSize, dataSize) || dataSize < 30 || headerSize + 30 > head.size()) return false;
  const auto* id = reinterpret_cast<const unsigned char*>(head.data() + headerSize);
  if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || LittleEndian(id + 7, 4) != 0) return false;
  const uint32_t serial = static_cast<uint32_t>(LittleEndian(reinterpret_cast<const unsigned char*>(head.data()) + 14, 4));
  channels = id[11];
  frequency = static_cast<int>(LittleEndian(id + 12, 4));
  if (channels <= 0 || frequency <= 0) return false;
  // The last page of the stream lies within its last 64 KiB (a page holds at most 65 307 bytes),
  // and mostly within far less: the last few KiB are searched first. Searched from the end either
  // way, both find the same page.
  for (int64_t window : {int64_t(8192), int64_t(65536 + 65307)}) {
    const int64_t tailSize = std::min(size, window);
    std::string tail;
    if (!in.ReadAt(size - tailSize, static_cast<size_t>(tailSize), tail) || tail.size() != static_cast<size_t>(tailSize)) {
      return false;
    }
    uint64_t granule = 0;
    if (LastGranule(tail, serial, granule)) {
      length = static_cast<float>(static_cast<double>(granule) / frequency);
      return true;
    }
    if (tailSize == size) break;
  }
  return false;
}
}  // namespace

void Assets::SetRoot(const std::string& root) { g_Root = root; }

const std::string& Assets::Root() {
  if (g_Root.empty()) g_Root = DefaultRoot();
  return g_Root;
}

bool Assets::RootExists() {
  std::error_code ec;
  return fs::is_directory(fs::path(Root()) / "scenes", ec);
}

namespace {
// A path already in its clean form: relative, "/" between non-empty parts, none of them "." or
// "..", no drive letter and no NUL. Most content paths are; they need no rebuilding.
bool AlreadyClean(const std::string& path) {
  if (path.empty() || path[0] == '/' || (path.size() > 1 && path[1] == ':')) return false;
  size_t partStart = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    const char c = i < path.size() ? path[i] : '/';
    if (c == '\\' || c == '\0') return false;
    if (c != '/') continue;
    const size_t length = i - partStart;
    if (length == 0) return false;
    if (path[partStart] == '.' && (length == 1 || (length == 2 && path[partStart + 1] == '.'))) return false;
    partStart = i + 1;
  }
  return true;
}
}  // namespace

std::optional<std::string> Assets::CleanPath(const std::string& raw) {
  if (AlreadyClean(raw)) return raw;
  std::string path = raw;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  bool absolute = !path.empty() && (path[0] == '/' || (path.size() > 1 && path[1] == ':'));
  std::string clean;
  size_t start = 0;
  bool climbs = false;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") climbs = true;
    if (!part.empty() && part != ".") clean += (clean.empty() ? "" : "/") + part;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (absolute || climbs || clean.empty() || path.find('\0') != std::string::npos) {
    Log::Warning("Resources: refused the path '" + raw + "' (absolute, empty or outside the assets folder)");
    return std::nullopt;
  }
  return clean;
}

std::optional<std::string> Assets::FindFile(const std::string& assetPath, const std::vector<std::string>& extensions) {
  auto clean = CleanPath(assetPath);
  if (!clean) return std::nullopt;
  const std::string& root = Root();
  std::string file = root;
  if (!file.empty() && file.back() != '/') file += '/';
  file += *clean;
  const size_t stem = file.size();
  for (const std::string& ext : extensions) {
    file.resize(stem);
    file += ext;
    if (IsRegularFile(file)) return file;
  }
  return std::nullopt;
}

namespace {
bool EndsWith(const std::string& text, const char* end) {
  const size_t n = std::strlen(end);
  return text.size() > n && text.compare(text.size() - n, n, end) == 0;
}

// The file for a clean asset path with the first of the extensions that names a regular file,
// opened (as FindFile finds it, with one open per extension tried instead of a look up and then
// an open); nullopt when none does.
std::optional<std::string> OpenAssetFile(const std::string& clean, std::initializer_list<const char*> extensions,
                                         ReadOnlyFile& opened) {
  std::string file = Assets::Root();
  if (!file.empty() && file.back() != '/') file += '/';
  file += clean;
  const size_t stem = file.size();
  for (const char* ext : extensions) {
    file.resize(stem);
    file += ext;
    opened = ReadOnlyFile::OpenRegular(file);
    if (opened.IsOpen()) return file;
  }
  return std::nullopt;
}

void DropByteOrderMark(std::string& text) {
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
      static_cast<unsigned char>(text[2]) == 0xBF) {
    text.erase(0, 3);
  }
}

bool ReadPictureSizeOf(const ReadOnlyFile& in, bool svg, float& width, float& height) {
  return svg ? ReadSvgSize(in, width, height) : ReadPngSize(in, width, height);
}

bool ReadAudioInfoOf(const ReadOnlyFile& in, bool ogg, float& length, int& frequency, int& channels) {
  return ogg ? ReadOggInfo(in, length, frequency, channels) : ReadWavInfo(in, length, frequency, channels);
}
}  // namespace

SpriteRef Assets::LoadSprite(const std::string& assetPath) {
  auto clean = CleanPath(assetPath);
  if (!clean) return nullptr;
  if (auto it = g_Sprites.find(*clean); it != g_Sprites.end()) return it->second;
  ReadOnlyFile in;
  auto file = OpenAssetFile(*clean, {".svg", ".png"}, in);
  if (!file) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->path = *clean;
  sprite->name = Stem(*clean);
  sprite->file = *file;
  sprite->isSvg = EndsWith(*file, ".svg");
  if (!ReadPictureSizeOf(in, sprite->isSvg, sprite->pixelWidth, sprite->pixelHeight)) {
    Log::Warning("Resources: cannot read the picture '" + *file + "'");
    return nullptr;
  }
  // A picture may claim any size in its header; one the renderer must not decode is no sprite.
  if (std::string why; !PictureSizeAllowed(sprite->pixelWidth, sprite->pixelHeight, &why)) {
    Log::Warning("Resources: refused the picture '" + *file + "': " + why);
    return nullptr;
  }
  g_Sprites[*clean] = sprite;
  return sprite;
}

AudioClipRef Assets::LoadAudioClip(const std::string& assetPath) {
  auto clean = CleanPath(assetPath);
  if (!clean) return nullptr;
  if (auto it = g_Clips.find(*clean); it != g_Clips.end()) return it->second;
  ReadOnlyFile in;
  auto file = OpenAssetFile(*clean, {".wav", ".ogg"}, in);
  if (!file) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->path = *clean;
  clip->name = Stem(*clean);
  clip->file = *file;
  if (!ReadAudioInfoOf(in, EndsWith(*file, ".ogg"), clip->length, clip->frequency, clip->channels)) {
    Log::Warning("Resources: cannot read the sound '" + *file + "'");
    return nullptr;
  }
  g_Clips[*clean] = clip;
  return clip;
}

std::optional<std::string> Assets::LoadText(const std::string& assetPath) {
  auto clean = CleanPath(assetPath);
  if (!clean) return std::nullopt;
  ReadOnlyFile in;
  std::string text;
  if (!OpenAssetFile(*clean, {".xml", ".txt", ".json", ""}, in) || !in.ReadWhole(text)) return std::nullopt;
  DropByteOrderMark(text);
  return text;
}

Ref<GameObject> Assets::LoadPrefab(const std::string& assetPath) {
  auto clean = CleanPath(assetPath);
  if (!clean) return {};
  if (auto it = g_Prefabs.find(*clean); it != g_Prefabs.end() && it->second) return it->second;
  ReadOnlyFile in;
  auto file = OpenAssetFile(*clean, {".json"}, in);
  if (!file) return {};
  if (g_PrefabsLoading.count(*clean)) {
    Log::Warning("Resources: the prefab '" + *clean + "' refers to itself");
    return {};
  }
  // Every prefab inside another adds a level, so a chain longer than the depth limit cannot fit;
  // stopping here also keeps the loader's own nesting bounded.
  if (g_PrefabsLoading.size() >= static_cast<size_t>(kMaxObjectDepth)) {
    Log::Warning("Resources: the prefab '" + *clean + "' sits inside more than " + std::to_string(kMaxObjectDepth) +
                 " prefabs");
    return {};
  }
  std::string text;
  const bool readable = in.ReadWhole(text);
  in = ReadOnlyFile();  // closed before the prefabs inside it are opened
  if (!readable) {
    Log::Error(*file + ": cannot be read");
    return {};
  }
  std::vector<std::string> errors;
  g_PrefabsLoading.insert(*clean);
  auto root = SceneLoader::LoadPrefabText(text, *file, errors);
  g_PrefabsLoading.erase(*clean);
  if (!root) {
    for (const auto& e : errors) Log::Error(e);
    return {};
  }
  g_Prefabs[*clean] = root;
  return root;
}

void Assets::UnloadUnused() {
  std::erase_if(g_Sprites, [](const auto& kv) { return kv.second.use_count() == 1; });
  std::erase_if(g_Clips, [](const auto& kv) { return kv.second.use_count() == 1; });
  std::erase_if(g_Prefabs, [](const auto& kv) { return !kv.second; });
}

void Assets::ClearCache() {
  g_Sprites.clear();
  g_Clips.clear();
  g_Prefabs.clear();
}

size_t Assets::CachedCount() { return g_Sprites.size() + g_Clips.size() + g_Prefabs.size(); }

// A resource path is checked on its own before it is placed under Resources/, so "/etc/x" is
// refused rather than read as "Resources/etc/x".
static std::optional<std::string> ResourcePath(const std::string& path) {
  auto clean = Assets::CleanPath(path);
  if (!clean) return std::nullopt;
  return "Resources/" + *clean;
}

SpriteRef Resources::LoadSprite(const std::string& path) {
  auto p = ResourcePath(path);
  return p ? Assets::LoadSprite(*p) : nullptr;
}
AudioClipRef Resources::LoadAudioClip(const std::string& path) {
  auto p = ResourcePath(path);
  return p ? Assets::LoadAudioClip(*p) : nullptr;
}
std::optional<std::string> Resources::LoadText(const std::string& path) {
  auto p = ResourcePath(path);
  return p ? Assets::LoadText(*p) : std::nullopt;
}
Ref<GameObject> Resources::LoadPrefab(const std::string& path) {
  auto p = ResourcePath(path);
  return p ? Assets::LoadPrefab(*p) : Ref<GameObject>();
}

bool ReadPictureSize(const std::string& file, float& width, float& height) {
  return ReadPictureSizeOf(ReadOnlyFile(file), EndsWith(file, ".svg"), width, height);
}

std::optional<std::string> ReadTextFile(const std::string& file) {
  std::string text;
  if (!ReadOnlyFile::ReadAll(file, text)) return std::nullopt;
  DropByteOrderMark(text);
  return text;
}

bool SvgDocumentReadable(const std::string& file) {
  std::string text;
  XmlDocument doc;
  return ReadOnlyFile::ReadAll(file, text) && doc.Parse(text) && !doc.Root().IsNull() && doc.Root().Name() == "svg";
}

bool ReadAudioInfo(const std::string& file, float& length, int& frequency, int& channels) {
  return ReadAudioInfoOf(ReadOnlyFile(file), EndsWith(file, ".ogg"), length, frequency, channels);
}

}  // namespace wr
