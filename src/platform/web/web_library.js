// The browser's side of src/platform/web/js_bridge.h. Each function hands its numbers and strings
// to the page's scripts (page/*.js), which hold the canvas, the pictures, the sounds and the files.
mergeInto(LibraryManager.library, {
  wr_js_now_ms: function () { return performance.now(); },
  wr_js_canvas_size: function (w, h) {
    var size = WhiskerRooms.page.canvasSize();
    if (!size) return 0;
    HEAP32[w >> 2] = size[0];
    HEAP32[h >> 2] = size[1];
    return 1;
  },
  wr_js_pixel_ratio: function () { return WhiskerRooms.page.pixelRatio(); },
  wr_js_language: function () {
    var tag = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    var bytes = lengthBytesUTF8(tag) + 1;
    var p = _malloc(bytes);
    stringToUTF8(tag, p, bytes);
    return p;
  },
  wr_js_open_url: function (url) { WhiskerRooms.page.openUrl(UTF8ToString(url)); },
  wr_js_prefs_saved: function (file) { WhiskerRooms.page.prefsSaved(UTF8ToString(file)); },
  wr_js_scene_ready: function (name) { return WhiskerRooms.page.sceneReady(UTF8ToString(name)) ? 1 : 0; },
  wr_js_parse_xml: function (text, maxDepth) {
    var json = WhiskerRooms.xml.parse(UTF8ToString(text), maxDepth);
    var bytes = lengthBytesUTF8(json) + 1;
    var p = _malloc(bytes);
    stringToUTF8(json, p, bytes);
    return p;
  },
  wr_js_begin_frame: function (cw, ch, fx, ftop, fw, fh, r, g, b) {
    WhiskerRooms.draw.beginFrame(cw, ch, fx, ftop, fw, fh, r, g, b);
  },
  wr_js_set_target: function (target) { WhiskerRooms.draw.setTarget(target); },
  wr_js_draw_image: function (file, isSvg, w, h, m, r, g, b, a) {
    var k = m >> 2;
    return WhiskerRooms.draw.image(UTF8ToString(file), isSvg !== 0, w, h, HEAPF32[k], HEAPF32[k + 1], HEAPF32[k + 2],
                                   HEAPF32[k + 3], HEAPF32[k + 4], HEAPF32[k + 5], r, g, b, a) ? 1 : 0;
  },
  wr_js_fill_quad: function (m, r, g, b, a) {
    var k = m >> 2;
    WhiskerRooms.draw.fill(HEAPF32[k], HEAPF32[k + 1], HEAPF32[k + 2], HEAPF32[k + 3], HEAPF32[k + 4], HEAPF32[k + 5],
                           r, g, b, a);
  },
  wr_js_draw_text: function (text, lang, size, align, r, g, b, a, x, y, w, h) {
    WhiskerRooms.draw.text(UTF8ToString(text), UTF8ToString(lang), size, align, r, g, b, a, x, y, w, h);
  },
  wr_js_compose_run: function (inside) { WhiskerRooms.draw.composeRun(inside !== 0); },
  wr_js_clip_begin: function (x, y, w, h) { WhiskerRooms.draw.clipBegin(x, y, w, h); },
  wr_js_clip_end: function () { WhiskerRooms.draw.clipEnd(); },
  wr_js_audio_begin: function (master, paused) { WhiskerRooms.sound.begin(master, paused !== 0); },
  wr_js_audio_voice: function (id, serial, file, loop, gain, paused) {
    WhiskerRooms.sound.voice(id, serial, UTF8ToString(file), loop !== 0, gain, paused !== 0);
  },
  wr_js_audio_end: function () { WhiskerRooms.sound.end(); },
});
