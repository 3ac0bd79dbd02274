#pragma once
// The functions the page gives the web backend (web_library.js). Sizes and positions are canvas
// px; "frame-local" ones have their origin at the frame's top-left corner, y down.

#include <cstdint>

extern "C" {
double wr_js_now_ms();
// The canvas's size in px after fitting it to the page (device px); false until it has a size.
int wr_js_canvas_size(int* width, int* height);
float wr_js_pixel_ratio();
char* wr_js_language();  // malloc'd, the browser's first language ("en-GB")
void wr_js_open_url(const char* url);
void wr_js_prefs_saved(const char* file);
// 1 when the scene's files are in the page's file system; otherwise starts fetching them.
int wr_js_scene_ready(const char* name);

// Drawing. target: 0 the canvas, 1 the run of masked items, 2 the masks of the run.
void wr_js_begin_frame(int canvasW, int canvasH, int frameX, int frameTop, int frameW, int frameH, float r, float g,
                       float b);
void wr_js_set_target(int target);
// Draws the picture through the matrix that takes the unit square (origin top-left) to frame-local
// px; 0 while the picture is still being decoded.
int wr_js_draw_image(const char* file, int isSvg, float width, float height, const float* matrix, float r, float g,
                     float b, float a);
void wr_js_fill_quad(const float* matrix, float r, float g, float b, float a);
void wr_js_draw_text(const char* text, const char* language, float fontSize, int alignment, float r, float g, float b,
                     float a, float x, float y, float w, float h);
// Applies the masks (target 2) to the run (target 1), inside or outside, and draws it on the canvas.
void wr_js_compose_run(int inside);
// Until the end, what is drawn on the canvas shows only inside the frame-local rectangle.
void wr_js_clip_begin(float x, float y, float w, float h);
void wr_js_clip_end();

// Sound: every frame names each voice that plays or is paused; the others fall silent.
void wr_js_audio_begin(float masterVolume, int listenerPaused);
void wr_js_audio_voice(double id, double serial, const char* file, int loop, float gain, int paused);
void wr_js_audio_end();
}
