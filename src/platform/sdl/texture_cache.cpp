#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_set>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sched.h>
#endif

#include "platform/assets.h"
#include "platform/content_limits.h"
#include "platform/log.h"
#include "platform/plain_picture.h"

namespace wr {

namespace {
constexpr float kHeadroom = 1.2f;          // raster size margin while a size animation runs
constexpr float kMaxDownscale = 1.25f;     // a raster serves drawings down to 1/1.25 of its width
constexpr uint64_t kRecentFrames = 10;     // "rasterised moments ago"
constexpr uint64_t kSettleFrames = 60;     // a larger raster draws a size this long at most
// A frame waits this long at most for a thread making the picture it needs, then makes it itself: a
// thread can lose its core for a time slice on a loaded machine.
constexpr std::chrono::milliseconds kMaxThreadWait{5};
constexpr size_t kMaxRastersPerFile = 4;
// A raster made while a size animated and not drawn for this long (the animation is over) goes.
constexpr uint64_t kAnimationRasterFrames = 120;
// A zoom passes each large in-between size once: such a raster goes when the next one is made.
constexpr size_t kLargeInBetweenBytes = 512u << 10;
// A size first drawn while the size changed, but not moments after a raster of it, goes the same
// way once this large: small ones cost little to keep and an effect played again needs them.
constexpr size_t kKeptStepBytes = 128u << 10;
// A raster this large of a picture no loaded object shows any more (an item's picture as it is
// taken, whose object is gone), not drawn for this long, goes.
constexpr size_t kGoneBytes = 256u << 10;
constexpr uint64_t kGoneFrames = 300;
// A decoded PNG this large not drawn for this long (a stage's title card after the stage began)
// goes; drawn again, it is decoded again.
constexpr size_t kIdlePngBytes = 512u << 10;
constexpr uint64_t kIdlePngFrames = 600;
constexpr size_t kPreparedBytesPerFrame = 4u << 20;  // textures made from prepared rasters in one frame
// A raster not drawn for this long may give its room to a picture one tap away.
constexpr uint64_t kStaleFrames = 60;
// Whether the surface is a filled rectangle: every pixel fully covered but the outermost ring,
// which an edge at a fraction of a pixel leaves partly covered.
bool FullyOpaque(SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  if (f->Amask == 0) return true;
  if (f->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  for (int y = 1; y + 1 < surface->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 1; x + 1 < surface->w; ++x) {
      if ((row[x] & f->Amask) != f->Amask) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

// The cores this process may run on (a process pinned to two of many gets two), not the machine's.
unsigned UsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return std::thread::hardware_concurrency();
}

size_t BytesOf(int w, int h) { return static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4; }
}  // namespace

int SvgRasterWidth(float needWidth, bool rasterisedRecently, int maxWidth) {
  float w = std::max(needWidth, 1.0f);
  if (rasterisedRecently) w *= kHeadroom;
  int width = static_cast<int>(std::ceil(w - 0.01f));
  return std::clamp(width, 1, std::max(maxWidth, 1));
}

bool SvgRasterServes(int rasterWidth, float needWidth) {
  float need = std::max(needWidth, 1.0f);
  return static_cast<float>(rasterWidth) + 0.5f >= need && static_cast<float>(rasterWidth) <= need * kMaxDownscale + 0.5f;
}

TextureCache::TextureCache(SDL_Renderer* renderer) { SetRenderer(renderer); }

void TextureCache::SetRenderer(SDL_Renderer* renderer) {
  if (m_Renderer || !renderer) return;
  m_Renderer = renderer;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    // A raster prepared larger than this renderer takes fails to become a texture and is made
    // again within the limit when it is drawn.
    int maxSize = std::min(info.max_texture_width, info.max_texture_height);
    if (maxSize > 0) m_MaxTextureSize = maxSize;
  }
}

TextureCache::~TextureCache() {
  StopPreparing();
  Clear();
}

void TextureCache::StopPreparing() {
  {
    std::lock_guard<std::mutex> lock(m_PrepareMutex);
    m_PrepareStop = true;
    m_PrepareQueue.clear();
  }
  m_PrepareWake.notify_all();
  for (std::thread& t : m_PrepareThreads) t.join();
  m_PrepareThreads.clear();
  for (Prepared& p : m_Prepared) SDL_FreeSurface(p.surface);
  m_Prepared.clear();
  m_PrepareBytes = 0;
}

void TextureCache::Clear() {
  for (auto& [file, entry] : m_Entries) {
    for (Raster& r : entry.rasters) SDL_DestroyTexture(r.texture);
  }
  m_Entries.clear();
  m_Bytes = 0;
  m_RasterBytes = 0;
}

void TextureCache::DropRaster(Entry& entry, size_t index) {
  Raster& r = entry.rasters[index];
  size_t bytes = BytesOf(r.width, r.height);
  m_Bytes -= std::min(m_Bytes, bytes);
  if (entry.svg) m_RasterBytes -= std::min(m_RasterBytes, bytes);  // a PNG is not in the budget
  SDL_DestroyTexture(r.texture);
  entry.rasters.erase(entry.rasters.begin() + static_cast<std::ptrdiff_t>(index));
}

bool TextureCache::DrawnThisFrame(const std::string& file) const {
  auto it = m_Entries.find(file);
  if (it == m_Entries.end()) return false;
  return std::any_of(it->second.rasters.begin(), it->second.rasters.end(),
                     [this](const Raster& r) { return r.lastUsed == m_Frame; });
}

void TextureCache::ForgetUnlisted(const std::vector<PictureUse>& keep) {
  std::unordered_set<std::string> listed;
  for (const PictureUse& use : keep) {
    if (use.sprite) listed.insert(use.sprite->file);
  }
  auto unwanted = [&](const std::string& file) { return !listed.contains(file) && !DrawnThisFrame(file); };
  {
    std::lock_guard<std::mutex> lock(m_PrepareMutex);
    std::erase_if(m_PrepareQueue, [&](const PrepareJob& job) {
      if (!unwanted(job.file)) return false;
      m_PrepareBytes -= std::min(m_PrepareBytes, job.bytes);
      return true;
    });
    std::erase_if(m_Prepared, [&](const Prepared& p) {
      if (!unwanted(p.file)) return false;
      m_PrepareBytes -= std::min(m_PrepareBytes, p.bytes);
      SDL_FreeSurface(p.surface);
      return true;
    });
    m_PrepareUnwanted.clear();
    for (const BusyJob& busy : m_PrepareBusy) {
      if (unwanted(busy.file)) m_PrepareUnwanted.push_back(busy.file);
    }
  }
  for (auto& [file, entry] : m_Entries) {
    if (listed.contains(file)) continue;
    for (size_t i = entry.rasters.size(); i-- > 0;) {
      if (entry.rasters[i].lastUsed < m_Frame) DropRaster(entry, i);
    }
  }
}

void TextureCache::ForgetGone(const std::vector<PictureUse>& listed) {
  std::unordered_set<std::string> files;
  for (const PictureUse& use : listed) {
    if (use.sprite) files.insert(use.sprite->file);
  }
  for (auto& [file, entry] : m_Entries) {
    if (!entry.svg || files.contains(file)) continue;
    for (size_t i = entry.rasters.size(); i-- > 0;) {
      const Raster& r = entry.rasters[i];
      if (BytesOf(r.width, r.height) >= kGoneBytes && r.lastUsed + kGoneFrames < m_Frame) DropRaster(entry, i);
    }
  }
}

size_t TextureCache::TextureCount() const {
  size_t n = 0;
  for (const auto& [file, entry] : m_Entries) n += entry.rasters.size();
  return n;
}

SDL_Texture* TextureCache::LoadPng(const std::string& file, bool& opaque) {
  // A PNG may claim any size in its header: checked before anything is decoded.
  float width = 0, height = 0;
  std::string why;
  if (!ReadPictureSize(file, width, height)) {
    Log::Warning("SDL renderer: cannot read the picture '" + file + "': not a PNG");
    return nullptr;
  }
  if (!PictureSizeAllowed(width, height, &why)) {
    Log::Warning("SDL renderer: refused the picture '" + file + "': " + why);
    return nullptr;
  }
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    Log::Warning("SDL renderer: cannot read the picture '" + file + "': " + IMG_GetError());
    return nullptr;
  }
  opaque = FullyOpaque(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// Touches nothing of the cache: the threads that prepare pictures call it too.
SDL_Surface* TextureCache::RasteriseSvg(const std::string& file, float pixelWidth, float pixelHeight, int width,
                                        int maxSize, bool& opaque) {
  // Both sides are given, so the rasteriser's own reading of the file's size cannot make the
  // surface bigger than what was bounded here.
  int rasterW = 0, rasterH = 0;
  BoundedRasterSize(pixelWidth, pixelHeight, width, maxSize, rasterW, rasterH);
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, rasterW, rasterH);
  SDL_RWclose(rw);
  if (surface) opaque = FullyOpaque(surface);
  return surface;
}

TextureCache::Raster* TextureCache::AddRaster(Entry& entry, SDL_Surface* surface, bool opaque, bool animating) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
  int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  ++m_Rasterisations;
  if (animating) DropLargeInBetweens(entry);
  if (entry.rasters.size() >= kMaxRastersPerFile) {
    auto oldest = std::min_element(entry.rasters.begin(), entry.rasters.end(),
                                   [](const Raster& a, const Raster& b) { return a.lastUsed < b.lastUsed; });
    // The raster in use this frame may still be queued for drawing; never drop it mid-frame.
    if (oldest->lastUsed < m_Frame) DropRaster(entry, static_cast<size_t>(oldest - entry.rasters.begin()));
  }
  entry.rasters.push_back({texture, w, h, m_Frame, opaque, animating});
  m_Bytes += BytesOf(w, h);
  m_RasterBytes += BytesOf(w, h);
  return &entry.rasters.back();
}

float TextureCache::NeededWidth(const Sprite& sprite, float drawWidth, float drawHeight) const {
  // The width the drawing needs, from whichever side asks more of the picture.
  float baseW = sprite.pixelWidth > 0 ? sprite.pixelWidth : 1.0f;
  float baseH = sprite.pixelHeight > 0 ? sprite.pixelHeight : 1.0f;
  float scale = std::max(std::fabs(drawWidth) / baseW, std::fabs(drawHeight) / baseH);
  float need = std::min(std::max(baseW * scale, 1.0f), static_cast<float>(m_MaxTextureSize));
  // Past the raster limits the picture is drawn from the largest raster allowed (enlarged), not
  // rasterised anew each frame in search of a size it may not have.
  int capW = 0, capH = 0;
  BoundedRasterSize(baseW, baseH, static_cast<int>(std::ceil(need)), m_MaxTextureSize, capW, capH);
  return std::min(need, static_cast<float>(capW));
}

TextureCache::Raster* TextureCache::Serving(Entry& entry, float need) {
  Raster* best = nullptr;
  for (Raster& r : entry.rasters) {
    if (SvgRasterServes(r.width, need) && (!best || r.width < best->width)) best = &r;
  }
  return best;
}

TextureCache::Raster* TextureCache::Larger(Entry& entry, float need) {
  Raster* best = nullptr;
  for (Raster& r : entry.rasters) {
    if (static_cast<float>(r.width) + 0.5f >= need && (!best || r.width < best->width)) best = &r;
  }
  return best;
}

const std::optional<Color>& TextureCache::PlainColour(Entry& entry, const Sprite& sprite) {
  if (!entry.plainRead) {
    entry.plainRead = true;
    if (sprite.isSvg) entry.plain = PlainSvgFileColour(sprite.file);
  }
  return entry.plain;
}

TextureCache::Picture TextureCache::Look(const Sprite& sprite, float drawWidth, float drawHeight) {
  Picture picture;
  if (!m_Renderer) return picture;  // nothing to draw with yet
  Entry& entry = m_Entries[sprite.file];
  if (const std::optional<Color>& plain = PlainColour(entry, sprite)) {
    picture.plain = plain;
    picture.opaque = plain->a >= 1;
    return picture;
  }
  Raster* raster = Find(entry, sprite, drawWidth, drawHeight);
  picture.texture = raster ? raster->texture : nullptr;
  picture.opaque = raster && raster->opaque;
  return picture;
}

SDL_Texture* TextureCache::Get(const Sprite& sprite, float drawWidth, float drawHeight, bool* opaque) {
  Picture picture = Look(sprite, drawWidth, drawHeight);
  if (opaque) *opaque = picture.texture && picture.opaque;
  return picture.texture;
}

TextureCache::Raster* TextureCache::Find(Entry& entry, const Sprite& sprite, float drawWidth, float drawHeight) {
  if (entry.failed) return nullptr;

  if (!sprite.isSvg) {
    if (entry.rasters.empty()) {
      Raster r;
      SDL_Texture* t = LoadPng(sprite.file, r.opaque);
      if (!t) {
        entry.failed = true;
        return nullptr;
      }
      r.texture = t;
      SDL_QueryTexture(t, nullptr, nullptr, &r.width, &r.height);
      m_Bytes += BytesOf(r.width, r.height);
      entry.rasters.push_back(r);
    }
    entry.rasters.front().lastUsed = m_Frame;
    return &entry.rasters.front();
  }

  entry.svg = true;
  float need = NeededWidth(sprite, drawWidth, drawHeight);
  const bool resizing = Resizing(entry, need);
  const bool moving = SizeMoving(entry, resizing);
  Raster* best = Serving(entry, need);
  // A size no raster serves but a larger one can draw (a zoom's first frames, every picture a zoom
  // grew as it settles, a view that shows a picture smaller) is drawn from the larger raster while
  // the threads make its own: parsing a large picture in the frame, whatever the size, stalls it.
  Raster* larger = best ? nullptr : Larger(entry, need);
  const bool drawLarger = larger && (moving || WaitsForThreads(entry));
  if (!best && (best = TakePrepared(entry, sprite.file, need, drawLarger))) {
    entry.lastRasterised = m_Frame;  // made for this frame: a size that grows next gets headroom
  }
  if (best) {
    entry.unservedSince = 0;
    best->lastUsed = m_Frame;
    if (m_Frame - entry.lastRasterised >= kRecentFrames) best->animating = false;  // the size has settled
    return best;
  }
  if (drawLarger) {
    // A size that is still changing is not worth a raster; one that stays (or a jump) is.
    if (!moving && !resizing) QueueSettledSize(sprite, need);
    larger->lastUsed = m_Frame;
    return larger;
  }
  bool recently = entry.lastRasterised != 0 && m_Frame - entry.lastRasterised < kRecentFrames;
  bool opaque = false;
  SDL_Surface* surface =
      RasteriseSvg(sprite.file, sprite.pixelWidth, sprite.pixelHeight, SvgRasterWidth(need, recently, m_MaxTextureSize),
                   m_MaxTextureSize, opaque);
  // A size reached while the size changes is an in-between one until it has stayed (see above);
  // a small one is kept, as an effect played again passes the same sizes.
  bool between = resizing && BytesOf(surface ? surface->w : 0, surface ? surface->h : 0) >= kKeptStepBytes;
  Raster* made = surface ? AddRaster(entry, surface, opaque, recently || between) : nullptr;
  if (!made) {
    Log::Warning("SDL renderer: cannot rasterise the picture '" + sprite.file + "': " + IMG_GetError());
    if (entry.rasters.empty()) entry.failed = true;
    return nullptr;
  }
  entry.lastRasterised = m_Frame;
  return made;
}

bool TextureCache::WaitsForThreads(Entry& entry) {
  // A run of frames without its own raster begins when the picture is first drawn unserved, or
  // again after frames it was not drawn in.
  if (entry.unservedSince == 0 || entry.unservedFrame + 1 < m_Frame) entry.unservedSince = m_Frame;
  entry.unservedFrame = m_Frame;
  return m_Frame - entry.unservedSince < kSettleFrames;
}

bool TextureCache::Resizing(Entry& entry, float need) {
  if (entry.drawnFrame != m_Frame) {
    entry.previousNeed = entry.drawnNeed;
    entry.previousFrame = entry.drawnFrame;
  }
  entry.drawnNeed = need;
  entry.drawnFrame = m_Frame;
  return entry.previousFrame != 0 && entry.previousFrame + 1 == m_Frame && std::fabs(entry.previousNeed - need) >= 0.5f;
}

bool TextureCache::SizeMoving(Entry& entry, bool resizing) {
  if (entry.stepFrame != m_Frame) {
    entry.stepFrame = m_Frame;
    // One change is a jump (another view); a second in the next frame is an animation.
    entry.sizeSteps = resizing ? entry.sizeSteps + 1 : 0;
    if (entry.sizeSteps >= 2) entry.sizeMoved = m_Frame;
  }
  return entry.sizeMoved != 0 && m_Frame - entry.sizeMoved < kRecentFrames;
}

TextureCache::Raster* TextureCache::TakePrepared(Entry& entry, const std::string& file, float need, bool drawnMeanwhile) {
  std::unique_lock<std::mutex> lock(m_PrepareMutex);
  if (!drawnMeanwhile) {
    // Being made now at a size that serves: nearer done than a rasterisation started here. One being
    // made at another size (listed where it was drawn a moment ago, grown since) is not waited for.
    m_PrepareDone.wait_for(lock, kMaxThreadWait, [&] {
      return std::none_of(m_PrepareBusy.begin(), m_PrepareBusy.end(),
                          [&](const BusyJob& busy) { return busy.file == file && SvgRasterServes(busy.width, need); });
    });
    std::erase_if(m_PrepareQueue, [&](const PrepareJob& job) {
      if (job.file != file) return false;
      m_PrepareBytes -= std::min(m_PrepareBytes, job.bytes);
      return true;
    });
  }
  for (size_t i = 0; i < m_Prepared.size(); ++i) {
    Prepared p = m_Prepared[i];
    if (p.file != file || !p.surface || !SvgRasterServes(p.surface->w, need)) continue;
    m_Prepared.erase(m_Prepared.begin() + static_cast<std::ptrdiff_t>(i));
    m_PrepareBytes -= std::min(m_PrepareBytes, p.bytes);
    lock.unlock();
    return AddRaster(entry, p.surface, p.opaque, false);
  }
  return nullptr;
}

std::optional<TextureCache::PrepareJob> TextureCache::JobFor(const PictureUse& use) {
  if (!use.sprite || !use.sprite->isSvg) return std::nullopt;
  const Sprite& sprite = *use.sprite;
  Entry& entry = m_Entries[sprite.file];
  if (PlainColour(entry, sprite)) return std::nullopt;  // drawn without a raster
  float need = NeededWidth(sprite, use.width, use.height);
  if (entry.failed || Serving(entry, need)) return std::nullopt;
  return JobAt(sprite, need, use.soon);
}

TextureCache::PrepareJob TextureCache::JobAt(const Sprite& sprite, float need, bool soon) const {
  PrepareJob job{sprite.file, sprite.pixelWidth, sprite.pixelHeight, SvgRasterWidth(need, false, m_MaxTextureSize),
                 m_MaxTextureSize, 0, soon};
  float aspect = job.pixelWidth > 0 ? job.pixelHeight / job.pixelWidth : 1.0f;
  job.bytes = BytesOf(job.width, static_cast<int>(std::ceil(job.width * aspect)));
  return job;
}

void TextureCache::QueueSettledSize(const Sprite& sprite, float need) {
  PrepareJob job = JobAt(sprite, need, true);
  {
    std::lock_guard<std::mutex> lock(m_PrepareMutex);
    if (Queued(job)) return;
    // It is drawn now, so it goes first and past the ahead-of-time share, as a frame's own would.
    m_PrepareBytes += job.bytes;
    m_PrepareQueue.push_front(std::move(job));
    StartPrepareThreads();
  }
  m_PrepareWake.notify_all();
}

bool TextureCache::Busy(const std::string& file) const {
  return std::any_of(m_PrepareBusy.begin(), m_PrepareBusy.end(), [&](const BusyJob& busy) { return busy.file == file; });
}

bool TextureCache::Queued(const PrepareJob& job) {
  // Wanted again while it is being made: kept when done.
  if (Busy(job.file)) std::erase(m_PrepareUnwanted, job.file);
  // Being made at another size is not this job: a picture drawn at two sizes in one frame gets both.
  for (const BusyJob& busy : m_PrepareBusy) {
    if (busy.file == job.file && busy.width == job.width) return true;
  }
  for (const PrepareJob& q : m_PrepareQueue) {
    if (q.file == job.file && q.width == job.width) return true;
  }
  for (const Prepared& p : m_Prepared) {
    if (p.file == job.file && p.surface && p.surface->w == job.width) return true;
  }
  return false;
}

void TextureCache::StartPrepareThreads() {
  if (!m_PrepareThreads.empty()) return;
  // A few threads, leaving the main thread (and the renderer's) their cores.
  unsigned cores = std::max(UsableCores(), 2u);
  for (unsigned i = 0; i < std::min(cores - 1, 3u); ++i) m_PrepareThreads.emplace_back([this] { PrepareLoop(); });
}

void TextureCache::Prepare(const std::vector<PictureUse>& uses) {
  std::vector<PrepareJob> jobs;
  std::unordered_set<std::string> soon;
  for (const PictureUse& use : uses) {
    if (use.soon && use.sprite) soon.insert(use.sprite->file);
    if (std::optional<PrepareJob> job = JobFor(use)) jobs.push_back(std::move(*job));
  }
  if (jobs.empty()) return;
  {
    std::lock_guard<std::mutex> lock(m_PrepareMutex);
    size_t bytes = 0;
    // Ahead of time only while half the budget has room for it beside what is held: the rest is
    // for what is drawn. What shows now or one tap away (listed first) may take the room of what has
    // not shown for a while; once it had to, nothing further is queued, or it would be made only to
    // make room again at the next view.
    bool tight = false;
    // What this frame drew is not ahead of time: what is soon has the half beside it.
    const size_t soonLimit = m_RasterBudget / 2 + DrawnBytes();
    auto nextLater = std::find_if(m_PrepareQueue.begin(), m_PrepareQueue.end(), [](const PrepareJob& q) { return !q.soon; });
    size_t soonAt = static_cast<size_t>(nextLater - m_PrepareQueue.begin());
    for (PrepareJob& job : jobs) {
      if (Queued(job)) continue;
      if (m_RasterBytes + m_PrepareBytes + job.bytes > (job.soon ? soonLimit : m_RasterBudget / 2)) {
        if (!job.soon) break;
        tight = true;
        if (!MakeAheadRoom(job.bytes, soonLimit, soon)) continue;
      }
      if (tight && !job.soon) break;
      m_PrepareBytes += job.bytes;
      bytes += job.bytes;
      // What is soon goes before what was queued further ahead.
      if (job.soon) {
        m_PrepareQueue.insert(m_PrepareQueue.begin() + static_cast<std::ptrdiff_t>(soonAt++), std::move(job));
      } else {
        m_PrepareQueue.push_back(std::move(job));
      }
    }
    if (bytes == 0) return;
    StartPrepareThreads();
  }
  m_PrepareWake.notify_all();
}

void TextureCache::PrepareFirstView(const std::vector<PictureUse>& uses) {
  std::vector<PrepareJob> jobs;
  size_t incoming = 0;
  for (const PictureUse& use : uses) {
    if (std::optional<PrepareJob> job = JobFor(use)) {
      incoming += job->bytes;
      jobs.push_back(std::move(*job));
    } else if (use.sprite && use.sprite->isSvg) {
      // What already serves the view is what this frame would draw: kept while room is made.
      Entry& entry = m_Entries[use.sprite->file];
      if (Raster* r = Serving(entry, NeededWidth(*use.sprite, use.width, use.height))) r->lastUsed = m_Frame;
    }
  }
  if (jobs.empty()) return;
  MakeRoom(incoming);
  {
    std::lock_guard<std::mutex> lock(m_PrepareMutex);
    size_t queued = 0;
    for (PrepareJob& job : jobs) {
      if (Queued(job)) continue;
      m_PrepareBytes += job.bytes;
      // Before whatever was queued ahead of time, in the order the view draws them.
      m_PrepareQueue.insert(m_PrepareQueue.begin() + static_cast<std::ptrdiff_t>(queued++), std::move(job));
    }
    if (queued == 0) return;
    StartPrepareThreads();
  }
  m_PrepareWake.notify_all();
}

void TextureCache::MakeRoom(size_t incoming) {
  size_t pending = 0;
  {
    std::lock_guard<std::mutex> lock(m_PrepareMutex);
    pending = m_PrepareBytes;
  }
  while (m_RasterBytes + pending + incoming > m_RasterBudget) {
    if (!DropLeastRecentlyUsed()) break;
  }
}

bool TextureCache::MakeReady(const std::vector<PictureUse>& uses) {
  if (!m_Renderer) return false;
  std::vector<const std::string*> missing;
  for (const PictureUse& use : uses) {
    if (!use.sprite) continue;
    const Sprite& sprite = *use.sprite;
    Entry& entry = m_Entries[sprite.file];
    if (!sprite.isSvg) {
      Find(entry, sprite, use.width, use.height);  // decoded once, or failed for good
    } else if (!PlainColour(entry, sprite) && !entry.failed && !Serving(entry, NeededWidth(sprite, use.width, use.height))) {
      missing.push_back(&sprite.file);
    }
  }
  // Only what the threads still have is worth waiting for: a picture they could not make is made
  // (or reported) when it is drawn.
  std::lock_guard<std::mutex> lock(m_PrepareMutex);
  return std::none_of(missing.begin(), missing.end(), [this](const std::string* file) { return InFlight(*file); });
}

bool TextureCache::InFlight(const std::string& file) const {
  if (Busy(file)) return true;
  auto same = [&](const auto& job) { return job.file == file; };
  return std::any_of(m_PrepareQueue.begin(), m_PrepareQueue.end(), same) ||
         std::any_of(m_Prepared.begin(), m_Prepared.end(), same);
}

void TextureCache::PrepareLoop() {
  std::unique_lock<std::mutex> lock(m_PrepareMutex);
  for (;;) {
    m_PrepareWake.wait(lock, [this] { return m_PrepareStop || !m_PrepareQueue.empty(); });
    if (m_PrepareStop) return;
    PrepareJob job = std::move(m_PrepareQueue.front());
    m_PrepareQueue.pop_front();
    m_PrepareBusy.push_back({job.file, job.width});
    lock.unlock();
    bool opaque = false;
    // A failure is left for the frame that draws the picture, which reports it.
    SDL_Surface* surface = RasteriseSvg(job.file, job.pixelWidth, job.pixelHeight, job.width, job.maxSize, opaque);
    lock.lock();
    m_PrepareBusy.erase(std::find_if(m_PrepareBusy.begin(), m_PrepareBusy.end(),
                                     [&](const BusyJob& busy) { return busy.file == job.file && busy.width == job.width; }));
    auto unwanted = std::find(m_PrepareUnwanted.begin(), m_PrepareUnwanted.end(), job.file);
    bool keep = unwanted == m_PrepareUnwanted.end();
    if (!keep) m_PrepareUnwanted.erase(unwanted);
    if (surface && keep) {
      m_Prepared.push_back({job.file, surface, opaque, job.bytes});
    } else {
      if (surface) SDL_FreeSurface(surface);
      m_PrepareBytes -= std::min(m_PrepareBytes, job.bytes);
    }
    m_PrepareDone.notify_all();
    if (m_PrepareQueue.empty() && m_PrepareBusy.empty()) {
      lock.unlock();
      ReturnFreedMemory();
      lock.lock();
    }
  }
}

void TextureCache::ReturnFreedMemory() {
#if defined(__GLIBC__)
  // Reading a file's shapes makes many small blocks on each thread, freed when its raster is done;
  // the heaps keep the pages they leave unless asked to give them back.
  malloc_trim(0);
#endif
}

void TextureCache::WaitPrepared() {
  std::unique_lock<std::mutex> lock(m_PrepareMutex);
  m_PrepareDone.wait(lock, [this] { return m_PrepareQueue.empty() && m_PrepareBusy.empty(); });
}

void TextureCache::BeginFrame() {
  if (!m_Renderer) return;  // prepared rasters wait for the renderer
  size_t made = 0;
  while (made < kPreparedBytesPerFrame) {
    Prepared p;
    {
      std::lock_guard<std::mutex> lock(m_PrepareMutex);
      if (m_Prepared.empty()) return;
      p = m_Prepared.front();
      m_Prepared.erase(m_Prepared.begin());
      m_PrepareBytes -= std::min(m_PrepareBytes, p.bytes);
    }
    made += BytesOf(p.surface->w, p.surface->h);
    Entry& entry = m_Entries[p.file];
    entry.svg = true;
    float width = static_cast<float>(p.surface->w);
    if (entry.failed || Serving(entry, width)) {
      SDL_FreeSurface(p.surface);  // drawn meanwhile at this size
      continue;
    }
    AddRaster(entry, p.surface, p.opaque, false);
  }
}

void TextureCache::DropLargeInBetweens(Entry& entry) {
  for (size_t i = entry.rasters.size(); i-- > 0;) {
    const Raster& r = entry.rasters[i];
    if (r.animating && r.lastUsed < m_Frame && BytesOf(r.width, r.height) >= kLargeInBetweenBytes) DropRaster(entry, i);
  }
}

void TextureCache::DropIdlePngs() {
  for (auto& [file, entry] : m_Entries) {
    if (entry.svg || entry.rasters.empty()) continue;
    const Raster& r = entry.rasters.front();
    if (BytesOf(r.width, r.height) >= kIdlePngBytes && r.lastUsed + kIdlePngFrames < m_Frame) DropRaster(entry, 0);
  }
}

void TextureCache::DropAnimationRasters() {
  for (auto& [file, entry] : m_Entries) {
    for (size_t i = entry.rasters.size(); i-- > 0;) {
      const Raster& r = entry.rasters[i];
      if (r.animating && r.lastUsed + kAnimationRasterFrames < m_Frame) DropRaster(entry, i);
    }
  }
}

size_t TextureCache::DrawnBytes() const {
  size_t bytes = 0;
  for (const auto& [file, entry] : m_Entries) {
    if (!entry.svg) continue;
    for (const Raster& r : entry.rasters) {
      if (r.lastUsed == m_Frame) bytes += BytesOf(r.width, r.height);
    }
  }
  return bytes;
}

bool TextureCache::MakeAheadRoom(size_t incoming, size_t limit, const std::unordered_set<std::string>& keep) {
  while (m_RasterBytes + m_PrepareBytes + incoming > limit) {
    Entry* victimEntry = nullptr;
    size_t victim = 0;
    uint64_t oldest = m_Frame;
    for (auto& [file, entry] : m_Entries) {
      if (!entry.svg || keep.contains(file)) continue;
      for (size_t i = 0; i < entry.rasters.size(); ++i) {
        uint64_t used = entry.rasters[i].lastUsed;
        if (used + kStaleFrames < m_Frame && used < oldest) {
          oldest = used;
          victimEntry = &entry;
          victim = i;
        }
      }
    }
    if (!victimEntry) return false;
    DropRaster(*victimEntry, victim);
  }
  return true;
}

bool TextureCache::DropLeastRecentlyUsed() {
  Entry* victimEntry = nullptr;
  size_t victim = 0;
  uint64_t oldest = m_Frame;
  for (auto& [file, entry] : m_Entries) {
    if (!entry.svg) continue;  // a PNG stays
    for (size_t i = 0; i < entry.rasters.size(); ++i) {
      if (entry.rasters[i].lastUsed < oldest) {
        oldest = entry.rasters[i].lastUsed;
        victimEntry = &entry;
        victim = i;
      }
    }
  }
  if (!victimEntry) return false;
  DropRaster(*victimEntry, victim);
  return true;
}

void TextureCache::EndFrame() {
  // The in-between sizes of an animation are kept while it may run again soon, not for good.
  if (m_Frame % 30 == 0) {
    DropAnimationRasters();
    DropIdlePngs();
  }
  // Over the budget, the rasters used longest ago go first; what this frame drew stays.
  while (m_RasterBytes > m_RasterBudget) {
    if (!DropLeastRecentlyUsed()) break;
  }
  ++m_Frame;
}

}  // namespace wr
