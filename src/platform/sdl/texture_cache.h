#pragma once
// Textures of sprites for the SDL renderer. PNG files are decoded once and kept (a large one until
// it has not been drawn for ten seconds, like a stage's title card); SVG files are rasterised
// at the size they are drawn at, so a picture stays sharp on any screen. A raster is made once and
// kept: a view left and entered again, or a size that settles after an animation within a fifth of
// an existing raster, draws from what is there. While a size animates it is drawn from a larger
// raster where there is one, and otherwise rasters get headroom so an animation costs a few
// rasterisations, not one a frame; the in-between ones go a while after the animation (a large one
// as soon as the next is made), the one it settles at stays. Rasters beyond a memory budget are
// dropped least recently used first. Pictures the scenes may show soon (inactive close-ups, later
// views) are rasterised ahead on threads of their own, so opening a view does not stall a frame and
// the first frame of a scene is rasterised by several threads at once.

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render_model.h"

namespace wr {

struct Sprite;

// The raster width to make for an SVG that is drawn needWidth px wide: exact for a still picture,
// with headroom when the file was rasterised moments ago (a size animation), never above maxWidth.
int SvgRasterWidth(float needWidth, bool rasterisedRecently, int maxWidth);
// Whether a raster of rasterWidth px serves a drawing of needWidth px: never upscaled (blur), and
// downscaled by at most a fifth.
bool SvgRasterServes(int rasterWidth, float needWidth);

class TextureCache {
 public:
  // The renderer may come later (SetRenderer): pictures can be prepared before there is one.
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  // Sets the renderer the textures are made for, once (a cache has one renderer for its life).
  void SetRenderer(SDL_Renderer* renderer);

  // What to draw a sprite drawWidth x drawHeight screen px with.
  struct Picture {
    SDL_Texture* texture = nullptr;  // null for a plain colour, or when the file cannot be read
    std::optional<Color> plain;      // one colour over the whole picture: drawn without a texture
    bool opaque = false;             // every pixel fully covered
  };
  Picture Look(const Sprite& sprite, float drawWidth, float drawHeight);
  // The texture alone; null also for a plain colour (reported once per file when unreadable).
  SDL_Texture* Get(const Sprite& sprite, float drawWidth, float drawHeight, bool* opaque = nullptr);

  // Queues, for the threads that rasterise ahead, every SVG of `uses` without a raster for its size
  // (while half the budget has room). Get() takes a prepared raster when the picture is drawn, waits for
  // one in work, and rasterises one still queued itself. A use marked soon has that half beside what
  // this frame drew, and when it does not fit makes room: rasters not drawn for a second and not soon
  // themselves go, least recently used first.
  void Prepare(const std::vector<PictureUse>& uses);
  // A scene has gone: drops the pictures of files `keep` does not list (rasters, decoded PNGs, and
  // rasters queued, in work or made ahead), never one this frame drew. Left for the budget, they
  // would hold memory the next scenes need and keep those from being rasterised ahead.
  void ForgetUnlisted(const std::vector<PictureUse>& keep);
  // The scenes' objects changed: drops the large rasters of pictures `listed` (every picture a loaded
  // object shows) no longer names, not drawn for five seconds. They belonged to objects that are
  // gone (a picture shown as an item is taken); a prefab made again rasterises them again.
  void ForgetGone(const std::vector<PictureUse>& listed);
  // Queues the pictures a scene's first view draws, under a cover that hides them for now: ahead of
  // everything else and past the ahead-of-time half of the budget, since they are drawn next. Rasters
  // that serve the view are kept; to make room, rasters no longer drawn go first.
  void PrepareFirstView(const std::vector<PictureUse>& uses);
  // Whether drawing `uses` has nothing left to wait for: each picture has a texture for its size, is
  // a plain colour, or is not with the threads (it cannot be read, or was never queued). PNG
  // pictures of it are decoded on the way (they are small).
  bool MakeReady(const std::vector<PictureUse>& uses);
  // Waits until the threads have finished everything queued (tests).
  void WaitPrepared();
  // Starts a frame: turns a few finished rasters into textures (a bounded number of bytes a frame).
  void BeginFrame();
  // Ends a frame: past the memory budget, drops the rasters used longest ago.
  void EndFrame();
  void Clear();
  size_t TextureCount() const;
  // How many times SVG files were rasterised so far (tests, diagnostics, benchmarks).
  long RasterCount() const { return m_Rasterisations; }
  // Bytes of pixels held by the textures (4 a pixel).
  size_t TextureBytes() const { return m_Bytes; }
  // The most bytes of SVG rasters kept between frames (PNG pictures are not in it).
  void SetRasterBudget(size_t bytes) { m_RasterBudget = bytes; }

 private:
  struct Raster {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
    bool opaque = false;  // a filled rectangle (a mask of it clips like its box)
    bool animating = false;  // made while the picture's size animated, not yet drawn at a settled size
  };
  struct Entry {
    std::vector<Raster> rasters;
    bool plainRead = false;  // whether the file was looked at for a plain colour
    std::optional<Color> plain;
    uint64_t lastRasterised = 0;
    bool svg = false;  // PNG pictures are not in the budget
    bool failed = false;
    // The width it was last drawn at, and the one of the frame before that it was drawn in.
    float drawnNeed = 0, previousNeed = 0;
    uint64_t drawnFrame = 0, previousFrame = 0;
    // Size changes in frames running, and the last frame of such a run (a zoom, a grow).
    int sizeSteps = 0;
    uint64_t stepFrame = 0, sizeMoved = 0;
    // The first and the latest frame of the run of frames drawn from a larger raster while the
    // threads make the picture's own size.
    uint64_t unservedSince = 0, unservedFrame = 0;
  };
  // A picture to rasterise ahead, and what came of it.
  struct PrepareJob {
    std::string file;
    float pixelWidth = 0, pixelHeight = 0;
    int width = 0;
    int maxSize = 0;   // the texture size limit when queued (the thread never reads the cache's)
    size_t bytes = 0;  // what the raster will hold
    bool soon = false;
  };
  struct Prepared {
    std::string file;
    SDL_Surface* surface = nullptr;
    bool opaque = false;
    size_t bytes = 0;  // as counted when queued
  };
  void DropRaster(Entry& entry, size_t index);
  bool DrawnThisFrame(const std::string& file) const;
  // The entry's plain colour, read from its file the first time (SVG only).
  const std::optional<Color>& PlainColour(Entry& entry, const Sprite& sprite);
  Raster* Find(Entry& entry, const Sprite& sprite, float drawWidth, float drawHeight);
  // Notes the width the picture is drawn at this frame; true when the frame before drew it at
  // another: its size is changing, so a raster made for it now is an in-between one. A size an
  // animation starts from or passes through slowly is no longer kept as if it had settled.
  bool Resizing(Entry& entry, float need);
  // True while the picture's size is moving: it changed in two frames running (resizing), the
  // last such change a moment ago.
  bool SizeMoving(Entry& entry, bool resizing);
  // Notes that no raster serves the picture this frame; true while a larger one may draw it
  // until the threads have made its size (a short while: then the frame makes it itself).
  bool WaitsForThreads(Entry& entry);
  // The width the picture needs to be drawn drawWidth x drawHeight.
  float NeededWidth(const Sprite& sprite, float drawWidth, float drawHeight) const;
  Raster* Serving(Entry& entry, float need);
  // The smallest raster at least `need` px wide, however much larger.
  Raster* Larger(Entry& entry, float need);
  Raster* AddRaster(Entry& entry, SDL_Surface* surface, bool opaque, bool animating);
  // A size animation made a new raster: its large in-between ones not drawn this frame go.
  void DropLargeInBetweens(Entry& entry);
  // Drops the rasters made while a size animated that have not been drawn for a while.
  void DropAnimationRasters();
  // Drops the large decoded PNGs not drawn for a while.
  void DropIdlePngs();
  // A prepared raster of the file that serves `need`, waiting a moment for it while it is being made
  // at a size that serves; a job still queued for the file is dropped (the caller rasterises now).
  // drawnMeanwhile: a larger raster draws the picture until its own is made, so the frame neither
  // waits for a thread nor takes over the job.
  Raster* TakePrepared(Entry& entry, const std::string& file, float need, bool drawnMeanwhile = false);
  void QueueSettledSize(const Sprite& sprite, float need);
  // A job for the picture at its size when none of its rasters serves it (null: nothing to make).
  std::optional<PrepareJob> JobFor(const PictureUse& use);
  PrepareJob JobAt(const Sprite& sprite, float need, bool soon) const;
  // Whether the file at this width is being made, queued or made already (the lock is held). One
  // being made that a scene change let go of is wanted again.
  bool Queued(const PrepareJob& job);
  // Whether a thread is rasterising the file now (lock held).
  bool Busy(const std::string& file) const;
  // Whether the threads have the file queued, in work, or made and not yet a texture (lock held).
  bool InFlight(const std::string& file) const;
  void StartPrepareThreads();
  // Drops rasters not drawn this frame, least recently used first, until `incoming` more bytes fit
  // in the budget.
  void MakeRoom(size_t incoming);
  // Drops the SVG raster used longest ago, if one was not drawn this frame.
  bool DropLeastRecentlyUsed();
  // Makes room within `limit` bytes held or pending for `incoming` more by dropping rasters not
  // drawn for a while of files `keep` does not hold; false when that is not enough (the lock is held).
  bool MakeAheadRoom(size_t incoming, size_t limit, const std::unordered_set<std::string>& keep);
  // Bytes of the SVG rasters this frame drew.
  size_t DrawnBytes() const;
  void PrepareLoop();
  // Gives the pages the heaps hold free back to the system (the threads, once they run out of work).
  static void ReturnFreedMemory();
  void StopPreparing();
  SDL_Texture* LoadPng(const std::string& file, bool& opaque);
  static SDL_Surface* RasteriseSvg(const std::string& file, float pixelWidth, float pixelHeight, int width, int maxSize,
                                   bool& opaque);

  SDL_Renderer* m_Renderer = nullptr;
  std::unordered_map<std::string, Entry> m_Entries;
  uint64_t m_Frame = 1;
  long m_Rasterisations = 0;
  int m_MaxTextureSize = 4096;
  size_t m_Bytes = 0;
  size_t m_RasterBytes = 0;
  // About sixteen full-window pictures: what a stage shows in a while; half of it may be made ahead.
  size_t m_RasterBudget = 32u << 20;

  std::mutex m_PrepareMutex;
  std::condition_variable m_PrepareWake;  // a job was queued, or the thread is to stop
  std::condition_variable m_PrepareDone;  // a job was finished
  std::deque<PrepareJob> m_PrepareQueue;
  std::vector<Prepared> m_Prepared;
  struct BusyJob {
    std::string file;
    int width = 0;
  };
  std::vector<BusyJob> m_PrepareBusy;  // the pictures being rasterised now, at the widths asked for
  std::vector<std::string> m_PrepareUnwanted;  // of those, forgotten meanwhile: freed when done
  size_t m_PrepareBytes = 0;  // queued, in work or finished, not yet textures
  bool m_PrepareStop = false;
  std::vector<std::thread> m_PrepareThreads;
};

}  // namespace wr
